/*
 * Turns a kind code such as "D", "BA2" or "TD" into a folder or database path. Each call reads
 * ZUNK.INI into a ConfiguracaoZunk, picks the server or the local rule table, and runs the first
 * rule whose code matches. A rule may also name a folder to make sure of: RetornaCaminho creates
 * it, CaminhoDoTipo does not. CaminhoBanco maps a kind to its database kind and appends a file
 * name, PreparaConexao points a connection at that path, and TestaConexao opens and closes a
 * throw-away connection, turning thrown errors into false with a reason. The remaining functions
 * read single keys of section ZUNK or wrap one platform or Qt call.
 */
#include "core/uRetornaCaminho.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

#include "core/ConfiguracaoZunk.h"
#include "core/DiretorioIni.h"
#include "core/classe.cadcli.h"
#include "core/uDm.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/format.h"
#include "platform/ini.h"
#include "platform/inputfile.h"
#include "platform/text.h"

namespace {

const QString kSecaoZunk = QStringLiteral("ZUNK");

// One request: the kind, its year offset and the settings.
struct Pedido {
    // Only a reference is held, so the settings must outlive the request; resolveCaminho builds
    // both on its own stack, the settings first.
    const ConfiguracaoZunk& c;
    // Set by casa when a rule matches: empty for an exact rule, the rest of the code for a prefix
    // rule ("BA2" against "BA" gives "2").
    QString sufixo;   // characters after the matched prefix
    QString ss;       // server separator
    // Stays empty unless the rule's lambda calls garante; resolveCaminho creates it only when
    // asked to.
    QString garantir; // folder to make sure of, when any

    // Parses c.ano again on every call; the settings' year text is the only source of the year.
    int ano() const { return platform::StrToInt(c.ano); }
    // Y - n, or Y + semNumero when there is no number.
    QString anoMenos(int semNumero) const
    {
        // With year 2024: "BA" (no number) and anoMenos(-1) give 2023, "BA2" gives 2022; "DS" with
        // anoMenos(+1) gives 2025.
        return QString::number(sufixo.isEmpty() ? ano() + semNumero : ano() - platform::StrToInt(sufixo));
    }
    // With year 2024: "BP" and anoMais(+1) give 2025, "BP3" gives 2027.
    QString anoMais(int semNumero) const
    {
        return QString::number(sufixo.isEmpty() ? ano() + semNumero : ano() + platform::StrToInt(sufixo));
    }
    // Records the folder and returns it unchanged, so a lambda can name, remember and return one
    // path in a single expression.
    QString garante(const QString& caminho) { garantir = caminho; return caminho; }
};

// Exato needs the whole code to be equal; both prefix kinds accept the code followed by anything
// and are matched the same way by casa.
enum class Casa { Exato, Prefixo2, Prefixo3 };

// The folder of this workstation a kind is made of (or makes sure of), or
// none: a database as the server sees it. In local mode every kind is a
// folder of this workstation under Caminho_Base_Dados.
enum class Pasta { Servidor, Estacao, EstacaoTabdef, EstacaoFotos };

// One code: how it matches, whose workstation key must be valid before building, and the lambda
// that builds the path from the request.
struct Regra {
    const char* tipo;
    Casa casa;
    Pasta pasta;
    std::function<QString(Pedido&)> caminho;
};

// Appends the separator unless the text already ends with it: "C:/X" with "/" gives "C:/X/"; an
// empty text gives just "/".
QString comBarra(const QString& texto, const QString& sep)
{
    return texto.endsWith(sep) ? texto : texto + sep;
}

// A photo base that already names an .FDB file (extension compared in capitals) is used as is;
// otherwise it is taken as a folder: "/dados/" with "/" gives "/dados/FOTOS/ZUNKFOTOS.FDB".
QString fotos(const QString& fb, const QString& ss)
{
    return QFileInfo(platform::trimWin(fb)).suffix().toUpper() == "FDB" ? fb
                                                                        : fb + "FOTOS" + ss + "ZUNKFOTOS.FDB";
}

// Server mode: databases seen by the server ("host:path"), folders seen by
// this workstation (local paths with "/").
const std::vector<Regra>& regrasServidor()
{
    // Built once per process. resolveCaminho takes the first match, and a prefix rule takes any
    // code that begins with its name ("BA" takes "BA2", "BA10" or any longer code starting with
    // BA), so a new code beginning with a prefix rule's name must be placed before that rule.
    static const std::vector<Regra> regras = {
        {"D", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.c.dirServidor + "ARQ" + p.c.ano + "/"; }},
        {"DF", Casa::Exato, Pasta::EstacaoFotos, [](Pedido& p) { return p.c.dirServidorFotos + "FOTOS/"; }},
        {"B", Casa::Exato, Pasta::Servidor, [](Pedido& p) { return p.c.servidor + ":" + p.c.baseDados + "ARQ" + p.c.ano + p.ss; }},
        {"BF", Casa::Exato, Pasta::Servidor, [](Pedido& p) { return p.c.servidorFotos + ":" + fotos(p.c.baseFotos, p.ss); }},
        {"DA", Casa::Prefixo2, Pasta::Estacao, [](Pedido& p) { return p.c.dirServidor + "ARQ" + p.anoMenos(-1) + "/"; }},
        {"DS", Casa::Prefixo2, Pasta::Estacao, [](Pedido& p) { return p.c.dirServidor + "ARQ" + p.anoMenos(+1) + "/"; }},
        {"BA", Casa::Prefixo2, Pasta::Servidor, [](Pedido& p) { return p.c.servidor + ":" + p.c.baseDados + "ARQ" + p.anoMenos(-1) + p.ss; }},
        {"BP", Casa::Prefixo2, Pasta::Servidor, [](Pedido& p) { return p.c.servidor + ":" + p.c.baseDados + "ARQ" + p.anoMais(+1) + p.ss; }},
        {"BS", Casa::Prefixo2, Pasta::Servidor, [](Pedido& p) { return p.c.servidor + ":" + p.c.baseDados + "ARQ" + p.anoMenos(+1) + p.ss; }},
        {"B2A", Casa::Prefixo3, Pasta::Servidor, [](Pedido& p) { return p.c.servidor + ":" + p.c.baseDados + "ARQ" + QString::number(p.ano() - 2) + p.ss; }},
        {"B3A", Casa::Prefixo3, Pasta::Servidor, [](Pedido& p) { return p.c.servidor + ":" + p.c.baseDados + "ARQ" + QString::number(p.ano() - 3) + p.ss; }},
        {"B4A", Casa::Prefixo3, Pasta::Servidor, [](Pedido& p) { return p.c.servidor + ":" + p.c.baseDados + "ARQ" + QString::number(p.ano() - 4) + p.ss; }},
        {"B5A", Casa::Prefixo3, Pasta::Servidor, [](Pedido& p) { return p.c.servidor + ":" + p.c.baseDados + "ARQ" + QString::number(p.ano() - 5) + p.ss; }},
        {"TD", Casa::Exato, Pasta::EstacaoTabdef, [](Pedido& p) { return p.garante(comBarra(RaizCaminho(p.c.dirServidorTabdef), "/") + "TABDEF/"); }},
        {"TB", Casa::Exato, Pasta::Servidor, [](Pedido& p) { return p.c.servidorTabdef + ":" + comBarra(p.c.baseDadosTabdef, p.ss) + "TABDEF" + p.ss; }},
        {"BK", Casa::Exato, Pasta::Servidor, [](Pedido& p) { return p.c.baseDados + "ARQ" + p.c.ano + p.ss; }},
        {"BKF", Casa::Exato, Pasta::Servidor, [](Pedido& p) { return fotos(p.c.baseFotos, p.ss); }},
        {"BKA", Casa::Exato, Pasta::Servidor, [](Pedido& p) { return p.c.baseDados + "ARQ" + QString::number(p.ano() - 1) + p.ss; }},
        {"BKT", Casa::Exato, Pasta::Servidor, [](Pedido& p) { return p.c.baseDados + "ARQ" + p.c.ano + p.ss + "TEMP" + p.ss; }},
        {"BKAD", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.garante(p.c.dirServidor + "ARQ" + p.c.ano + "/BCK/"); }},
        {"BKAB", Casa::Exato, Pasta::Estacao, [](Pedido& p) {
             // The backup folder is created as this workstation sees it, but the path returned is
             // the same folder as the database server sees it, built from baseDados and the server
             // separator.
             p.garante(p.c.dirServidor + "ARQ" + p.c.ano + "/BCK/");
             return p.c.baseDados + "ARQ" + p.c.ano + p.ss + "BCK" + p.ss; }},
        {"AP", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.c.dirServidor; }},
        {"TPD", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.garante(p.c.dirServidor + "ARQ" + p.c.ano + "/TEMP/"); }},
        {"TPB", Casa::Exato, Pasta::Estacao, [](Pedido& p) {
             // As with BKAB: the temporary folder is made through the workstation's path, while
             // the server's view of it is returned.
             p.garante(p.c.dirServidor + "ARQ" + p.c.ano + "/TEMP/");
             return p.c.baseDados + "ARQ" + p.c.ano + p.ss + "TEMP" + p.ss; }},
        {"DE", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.garante(p.c.dirServidor + "ARQ" + p.c.ano + "/EXPORTA/"); }},
        {"DI", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.garante(p.c.dirServidor + "ARQ" + p.c.ano + "/IMPORTA/"); }},
        {"RTM", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.garante(p.c.dirServidor + "RTM/"); }},
        {"EXE", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return comBarra(RaizCaminho(p.c.dirServidor), "/"); }},
    };
    return regras;
}

// Local mode: the embedded engine opens local files, so every path uses "/".
const std::vector<Regra>& regrasLocal()
{
    // In local mode several codes share one folder. Any code not listed here, TD included, falls
    // through to the table-definition fallback at the end of resolveCaminho, which creates no
    // folder.
    static const std::vector<Regra> regras = {
        {"B", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.c.baseDados + "ARQ" + p.c.ano + "/"; }},
        {"D", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.c.baseDados + "ARQ" + p.c.ano + "/"; }},
        {"BK", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.c.baseDados + "ARQ" + p.c.ano + "/"; }},
        {"BA", Casa::Prefixo2, Pasta::Estacao, [](Pedido& p) { return p.c.baseDados + "ARQ" + p.anoMenos(-1) + "/"; }},
        {"DA", Casa::Prefixo2, Pasta::Estacao, [](Pedido& p) { return p.c.baseDados + "ARQ" + p.anoMenos(-1) + "/"; }},
        {"B2A", Casa::Prefixo3, Pasta::Estacao, [](Pedido& p) { return p.c.baseDados + "ARQ" + QString::number(p.ano() - 2) + "/"; }},
        {"B3A", Casa::Prefixo3, Pasta::Estacao, [](Pedido& p) { return p.c.baseDados + "ARQ" + QString::number(p.ano() - 3) + "/"; }},
        {"B4A", Casa::Prefixo3, Pasta::Estacao, [](Pedido& p) { return p.c.baseDados + "ARQ" + QString::number(p.ano() - 4) + "/"; }},
        {"AP", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.c.baseDados; }},
        {"BKAD", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.garante(p.c.baseDados + "ARQ" + p.c.ano + "/BCK/"); }},
        {"BKAB", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.garante(p.c.baseDados + "ARQ" + p.c.ano + "/BCK/"); }},
        {"TPB", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.garante(p.c.baseDados + "ARQ" + p.c.ano + "/TEMP/"); }},
        {"TPD", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.garante(p.c.baseDados + "ARQ" + p.c.ano + "/TEMP/"); }},
        {"DE", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.garante(p.c.baseDados + "ARQ" + p.c.ano + "/EXPORTA/"); }},
        {"DI", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.garante(p.c.baseDados + "ARQ" + p.c.ano + "/IMPORTA/"); }},
        {"RTM", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return p.garante(p.c.baseDados + "RTM/"); }},
        {"EXE", Casa::Exato, Pasta::Estacao, [](Pedido& p) { return comBarra(RaizCaminho(p.c.baseDados), "/"); }},
    };
    return regras;
}

// On a failed prefix test sufixo keeps its earlier value; that is harmless because resolveCaminho
// reads it only after a match. Example: "BA2" fails exact "B", then matches prefix "BA" with
// sufixo "2"; "BA" alone matches with an empty sufixo, so the year rule's default applies.
bool casa(const Regra& r, const QString& tipo, QString& sufixo)
{
    const QString nome = QString::fromLatin1(r.tipo);
    switch (r.casa) {
    case Casa::Exato:
        sufixo.clear();
        return tipo == nome;
    case Casa::Prefixo2:
    case Casa::Prefixo3:
        if (!tipo.startsWith(nome))
            return false;
        sufixo = tipo.mid(nome.size());
        return true;
    }
    return false;
}

// An empty path means the rule named no folder. An existing folder is left untouched; mkpath also
// creates any missing parent folders, and a failure throws with the path in the message.
void garantePasta(const QString& pasta)
{
    if (pasta.isEmpty() || QDir(pasta).exists())
        return;
    if (!QDir().mkpath(pasta))
        throw platform::Error(QString::fromUtf8("Não é possível criar o diretório: ") + pasta);
}

} // namespace

// The name is converted to the local 8-bit encoding; an unset variable gives an empty string.
QString LeVariavelAmbiente(const QString& nome)
{
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

namespace {

// The key (and its value) of this workstation's folder that a kind of
// `pasta` is made of; none for a database as the server sees it.
struct ChaveDaPasta {
    // chave is the ZUNK.INI key name and valor its value; an empty chave means there is no
    // workstation folder to check.
    QString chave, valor;
};

// Local mode always answers Caminho_Base_Dados, whatever the kind's folder; server mode picks the
// key by folder, and a database as the server sees it gets no key, so no check is made.
ChaveDaPasta chaveDaPasta(const ConfiguracaoZunk& c, Pasta pasta)
{
    if (!c.modoServidor())
        return {QStringLiteral("Caminho_Base_Dados"), c.baseDados};
    switch (pasta) {
    case Pasta::Estacao:
        return {QStringLiteral("Diretorio_Servidor"), c.dirServidor};
    case Pasta::EstacaoTabdef:
        return {c.chaveDirServidorTabdef, c.dirServidorTabdef};
    case Pasta::EstacaoFotos:
        return {c.chaveDirServidorFotos, c.dirServidorFotos};
    case Pasta::Servidor:
        break;
    }
    return {};
}

// A folder of this workstation is never made of an empty or relative key:
// it would name a folder under the current one. Throws what is wrong with
// ZUNK.INI.
void exigePastaDaEstacao(const ConfiguracaoZunk& c, Pasta pasta)
{
    const ChaveDaPasta p = chaveDaPasta(c, pasta);
    if (p.chave.isEmpty())
        return;
    const QString defeito = DefeitoPastaDaEstacao(p.chave, p.valor);
    if (defeito.isEmpty())
        return;
    // A problem with ZUNK.INI as a whole is reported in place of the single key's defect; only
    // when there is none is the defect wrapped with the file's name.
    const QString problema = ProblemaZunkIni();
    throw platform::Error(problema.isEmpty() ? ZunkIniDanificado(ArquivoZunkIni(), defeito) : problema);
}

// The path of the kind; with `garante`, the folder the kind makes sure of is
// made when missing.
QString resolveCaminho(const QString& tipoPedido, bool garante)
{
    // Nothing is cached here: ZUNK.INI is read again on every call.
    const ConfiguracaoZunk c = ConfiguracaoZunk::le(platform::IniFile(ArquivoZunkIni()));
    // Codes are upper-cased, so "ba2" and "BA2" match the same rule.
    const QString tipo = platform::upperAscii(tipoPedido);
    Pedido p{c, {}, c.separadorServidor(), {}};
    const auto& regras = c.modoServidor() ? regrasServidor() : regrasLocal();
    for (const Regra& r : regras) {
        if (!casa(r, tipo, p.sufixo))
            continue;
        // The key is checked before the lambda runs, so a bad workstation folder throws before any
        // path is built or any folder is created.
        exigePastaDaEstacao(c, r.pasta);
        const QString caminho = r.caminho(p);
        // Without garante, the lambda still records its folder, but nothing is created.
        if (garante)
            garantePasta(p.garantir);
        return caminho;
    }
    // An unknown code gives an empty path in server mode; in local mode it gives the TABDEF folder
    // under the root of Caminho_Base_Dados, after that key is checked.
    if (c.modoServidor())
        return {};
    exigePastaDaEstacao(c, Pasta::Estacao);
    return comBarra(RaizCaminho(c.baseDados), "/") + "TABDEF/";
}

} // namespace

QString RetornaCaminho(const QString& tipo)
{
    return resolveCaminho(tipo, true);
}

QString CaminhoDoTipo(const QString& tipo)
{
    return resolveCaminho(tipo, false);
}

bool TestaConexao(const QString& arquivo, const QString& tipo)
{
    QString caminho;
    QString motivo;
    // Passes scratch variables and drops the path and the reason.
    return TestaConexao(arquivo, tipo, caminho, motivo);
}

namespace {

// Runs `passo`; an error it throws gives false with its text in `motivo`.
template <class Passo>
bool semErro(QString& motivo, Passo passo)
{
    // A platform::Error gives its trimmed message; another std::exception gives what() in the
    // local encoding; any other exception type passes through to the caller.
    try {
        return passo();
    } catch (const platform::Error& e) {
        motivo = e.message().trimmed();
    } catch (const std::exception& e) {
        motivo = QString::fromLocal8Bit(e.what());
    }
    return false;
}

} // namespace

bool CaminhoBanco(const QString& arquivo, const QString& tipo, QString& caminho, QString& motivo)
{
    // caminho starts as the bare file name, so a failure before resolving still leaves the caller
    // a value.
    caminho = arquivo;
    motivo.clear();
    return semErro(motivo, [&] {
        // A problem with ZUNK.INI stops here with its own text as the reason, and no path is
        // resolved.
        motivo = ProblemaZunkIni();
        if (!motivo.isEmpty())
            return false;
        QString tipoBanco = tipo;
        // Only the first upper-case 'D' becomes 'B': "D" gives "B", "DA2" gives "BA2", "TD" gives
        // "TB", "BKAD" gives "BKAB".
        const int d = tipoBanco.indexOf('D');
        if (d >= 0)
            tipoBanco[d] = 'B';
        // RetornaCaminho may create the folder the B kind makes sure of; any error it throws
        // becomes false with that error's text.
        caminho = RetornaCaminho(tipoBanco) + arquivo;
        return true;
    });
}

bool PreparaConexao(platform::Connection& conexao, const QString& arquivo, const QString& tipo, QString& caminho,
                    QString& motivo)
{
    // The && skips the connection entirely when no path is found; credentials are read from
    // ZUNK.INI each time.
    return CaminhoBanco(arquivo, tipo, caminho, motivo) && semErro(motivo, [&] {
               conexao.setCredentials(CredenciaisBanco());
               conexao.setDatabase(caminho);
               return true;
           });
}

bool TestaConexao(const QString& arquivo, const QString& tipo, QString& caminho, QString& motivo)
{
    // Gives each test connection its own name, "FBConnection_teste_1", "_2" and so on; atomic so
    // calls from several threads never take the same number.
    static std::atomic<int> contador{0};
    // The outer catch takes whatever semErro lets through, so this function never throws; motivo
    // then keeps what was set before.
    try {
        return semErro(motivo, [&] {
            platform::Connection teste(QStringLiteral("FBConnection_teste_%1").arg(++contador));
            if (!PreparaConexao(teste, arquivo, tipo, caminho, motivo))
                return false;
            // An error from open is caught by semErro; a connection that opens is closed before
            // the result is returned.
            teste.open();
            const bool ok = teste.isOpen();
            teste.close();
            return ok;
        });
    } catch (...) {
    }
    return false;
}

QString NomeModulo()
{
    // Without an application instance, "morva" stands for the program's file; completeBaseName
    // drops only the last extension.
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                      : QStringLiteral("morva");
    return platform::trimWin(QFileInfo(exe).completeBaseName().toLower());
}

QString RetornaFiltroDB(const QString& alias, const QString& conector)
{
    // Before dm or its Cadcli exist, an empty filter is returned instead of dereferencing them.
    if (!dm || !dm->Cadcli)
        return {};
    return dm->Cadcli->FiltraDB(alias, conector);
}

bool ExecutaPrograma(const QString& programa, const QStringList& argumentos)
{
    // Returns whether the process started; no shell is used, so each argument reaches the program
    // exactly as given.
    return QProcess::startDetached(programa, argumentos);
}

QString TextoAteAspas(const QString& texto, int inicio)
{
    // inicio is 1-based and anything below 1 starts at the first character. For 'ab"cd"' and
    // inicio 2: start 1, quote at 2, result line feed + 'b"'; with inicio 3 the result is line
    // feed + '"'.
    const int desde = qMax(0, inicio - 1);
    const int aspas = texto.indexOf('"', desde);
    const QString trecho = aspas < 0 ? texto.mid(desde) : texto.mid(desde, aspas - desde + 1);
    return "\n" + trecho;
}

platform::Credentials CredenciaisBanco()
{
    platform::IniFile ini(ArquivoZunkIni());
    return {ini.readString(kSecaoZunk, "UsuarioBanco", "EYNLGLP1"),
            ini.readString(kSecaoZunk, "SenhaBanco", "wolk")};
}

QString OperadorEspecial()
{
    platform::IniFile ini(ArquivoZunkIni());
    return ini.readString(kSecaoZunk, "OperadorEspecial", "zerevi");
}

QString AnoExercicio()
{
    platform::IniFile ini(ArquivoZunkIni());
    return ini.readString(kSecaoZunk, "Ano");
}

QString DllCliente()
{
    platform::IniFile ini(ArquivoZunkIni());
    return ini.readString(kSecaoZunk, "DLL");
}
