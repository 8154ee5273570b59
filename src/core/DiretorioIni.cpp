/*
 * Finds the folder that settings files are read from and holds the installer of the global
 * exception handler. DiretorioIni runs that installer, then reads TERMINAL_SERVICES from the
 * program folder's ZUNK.INI. With "S" and a per-user folder, it uses the per-user copy of the
 * file, copying it from the program folder when it is missing. Any failure falls back to the
 * program folder.
 */
#include "core/DiretorioIni.h"

#include <QDir>
#include <QFileInfo>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/inputfile.h"
#include "platform/text.h"

namespace {

std::function<void()>& instalador()
{
    // Empty until setInstaladorTratadorExcecoes stores a function; until then
    // InstalaTratadorExcecoes does nothing.
    static std::function<void()> f;
    return f;
}

// Copies the program folder's `nomeArquivo` into the per-user folder.
bool copiaParaUsuario(const QString& pasta, const QString& nomeArquivo)
{
    if (!QDir().mkpath(pasta))
        return false;
    const QString origem = platform::findFileNoCase(platform::programDir(), nomeArquivo);
    if (!QFileInfo::exists(origem))
        return false;
    try {
        // A platform::Error while reading or writing turns into false, so DiretorioIni falls back
        // to the program folder.
        platform::writeFileSafely(pasta + nomeArquivo, platform::readInputFile(origem, platform::FileKind::Settings));
        return true;
    } catch (const platform::Error&) {
        return false;
    }
}

} // namespace

void setInstaladorTratadorExcecoes(std::function<void()> f)
{
    instalador() = std::move(f);
}

void InstalaTratadorExcecoes()
{
    if (instalador())
        instalador()();
}

QString DiretorioIni(const QString& nomeArquivo)
{
    InstalaTratadorExcecoes();
    const QString programa = platform::includeTrailingSeparator(platform::programDir());
    // The per-user folder (APPDATA/Varendo/ZUNK_8/ or its XDG counterpart).
    const QString usuario = platform::userDir();
    platform::IniFile ini(platform::findFileNoCase(platform::programDir(), "ZUNK.INI"));
    // The default is "N"; only "S", after trimming, selects the per-user folder.
    const bool porUsuario = platform::trimWin(ini.readString("ZUNK", "TERMINAL_SERVICES", "N")) == "S";
    if (!porUsuario || usuario.isEmpty())
        return programa;
    if (!platform::fileExistsNoCase(usuario, nomeArquivo) && !copiaParaUsuario(usuario, nomeArquivo))
        return programa;
    // Checked again after the copy; if the file is still not there, the program folder is used.
    return platform::fileExistsNoCase(usuario, nomeArquivo) ? usuario : programa;
}

QString ArquivoZunkIni()
{
    return platform::findFileNoCase(DiretorioIni("ZUNK.INI"), "ZUNK.INI");
}
