/*
 * Reads section ZUNK of ZUNK.INI into a ConfiguracaoZunk and checks it at start-up, turning the
 * first problem found into a Portuguese message. ProblemaZunkIni runs the checks in a fixed order:
 * the file can be read, the section exists, then Ano, the server keys, the folder keys of the
 * mode, and last whether this workstation's folders are on disk. Each check returns an empty text
 * when sound, so the first non-empty one ends the chain. The mode's ChavePasta table decides, key
 * by key, whether a folder is judged as a workstation path or as a path of the server's system.
 */
#include "core/ConfiguracaoZunk.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>

#include "core/DiretorioIni.h"
#include "platform/ini.h"
#include "platform/inputfile.h"
#include "platform/text.h"

namespace {

const QString kSecao = QStringLiteral("ZUNK");

// Which machine reads a folder key: this workstation (a local path) or the
// database server (sent as it is, written for the server's system).
enum class Vista { Estacao, Servidor };

// A folder key checked at start-up. Required keys must be there; the
// others, when given, must be usable. The root of the databases ends with
// its separator, since folder names are joined to it as they are.
struct ChavePasta {
    const char* chave;
    // Chooses the form check: defeitoFormaServidor for Servidor, defeitoFormaEstacao for Estacao.
    Vista vista;
    // A required key goes through defeitoPresenca first; a blank key that is not required is
    // skipped with no form check.
    bool exigida;
    bool comSeparadorFinal;
    const char* papel;   // what it is, told when it is missing (server mode)
};

// Local mode checks only the databases' root, as this workstation reads it.
const ChavePasta kPastasLocal[] = {
    {"Caminho_Base_Dados", Vista::Estacao, true, true, nullptr},
};

// Server mode checks the databases' root as the server sees it and as this workstation sees it,
// plus the optional TABDEF keys in each view; the order of the rows sets which defect is reported
// first.
const ChavePasta kPastasServidor[] = {
    {"Caminho_Base_Dados", Vista::Servidor, true, true, nullptr},
    {"Diretorio_Servidor", Vista::Estacao, true, true,
     "com Servidor preenchido, é a pasta compartilhada das bases de dados como esta estação a vê"},
    {"Caminho_Base_Dados_TABDEF", Vista::Servidor, false, false, nullptr},
    {"Diretorio_Servidor_TABDEF", Vista::Estacao, false, false, nullptr},
};

// With a role, "falta a chave X na seção [ZUNK]" becomes "falta a chave X na seção [ZUNK]
// (<papel>)."; without one, only a final period is added.
QString comPapel(const QString& texto, const char* papel)
{
    return papel ? texto + QStringLiteral(" (") + QString::fromUtf8(papel) + QStringLiteral(").")
                 : texto + QLatin1Char('.');
}

// Why ZUNK.INI cannot be read at all, or empty when it can: missing, a link
// that leads nowhere, a file the user may not read, something that is not
// a file. (The settings reader takes an unreadable file for an empty one,
// which would then be reported as damaged.)
QString zunkIniIlegivel(const QString& arquivo)
{
    // The input-file reader opens the file first, so an unreadable file is told apart from an
    // empty one before an IniFile is built.
    platform::InputFile leitura;
    const platform::InputFile::Status estado = leitura.open(arquivo, platform::FileKind::Settings);
    if (estado == platform::InputFile::Opened)
        return {};
    const QFileInfo info(arquivo);
    const auto texto = [&](const char* modelo, const QString& motivo) {
        return QString::fromUtf8(modelo).arg(motivo, arquivo);
    };
    // A Refused status carries the reader's own reason text.
    if (estado == platform::InputFile::Refused)
        return texto("O arquivo de configuração ZUNK.INI não pode ser lido: %1.\rArquivo: %2", leitura.reason());
    // ELOOP: the link leads to itself or to a cycle of links.
    if (leitura.error() == ELOOP)
        return texto("O arquivo de configuração ZUNK.INI é um link que não leva a nenhum arquivo: %1.\rArquivo: %2",
                     QString::fromUtf8("o link leva a si mesmo (ou a um ciclo de links)"));
    // ENOENT on a path that is itself a symlink means the link exists but its target does not, so
    // the target is named.
    if (leitura.error() == ENOENT && info.isSymLink())
        return texto("O arquivo de configuração ZUNK.INI é um link que não leva a nenhum arquivo: %1.\rArquivo: %2",
                     QString::fromUtf8("o destino %1 não existe").arg(info.symLinkTarget()));
    // Plain ENOENT means there is no file at all; this message has no separate "Arquivo:" line.
    if (leitura.error() == ENOENT)
        return QString::fromUtf8("Arquivo de configuração não encontrado: ") + arquivo;
    if (leitura.error() == EACCES)
        return texto("O arquivo de configuração ZUNK.INI não pode ser lido: %1.\rArquivo: %2",
                     QString::fromUtf8("o usuário não tem permissão de leitura"));
    // Any other error falls back to the reader's reason.
    return texto("O arquivo de configuração ZUNK.INI não pode ser lido: %1.\rArquivo: %2", leitura.reason());
}

// A required key that is missing or blank.
QString defeitoPresenca(const platform::IniFile& ini, const QString& chave, const char* papel)
{
    // An absent key and a blank one get different messages; after trimWin, a value of only spaces
    // counts as blank.
    if (!ini.valueExists(kSecao, chave))
        return comPapel(QString::fromUtf8("falta a chave %1 na seção [ZUNK]").arg(chave), papel);
    if (platform::trimWin(ini.readString(kSecao, chave)).isEmpty())
        return comPapel(QString::fromUtf8("a chave %1 da seção [ZUNK] está vazia").arg(chave), papel);
    return {};
}

QString defeitoAno(const QString& ano)
{
    // Exactly four characters, each '0' to '9'; "123", "12345" or "12a4" fail.
    const bool quatroAlgarismos =
        ano.size() == 4 && std::all_of(ano.begin(), ano.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    if (quatroAlgarismos)
        return {};
    return QString::fromUtf8("a chave Ano da seção [ZUNK] não traz um ano de quatro algarismos (\"%1\").").arg(ano);
}

} // namespace

// The form of a server key (Servidor, ServidorTABDEF): the database
// server's host, or host/port, as the program puts it in front of
// ":<path>". A colon would be read as the end of the host ("localhost:3071"
// connects to the default port with the path "3071:/..."), and a port must
// be a number.
QString DefeitoServidor(const QString& chave, const QString& valor)
{
    // Every refusal names the key, the value as written and the reason.
    const auto recusa = [&](const char* porque) {
        return QString::fromUtf8("a chave %1 da seção [ZUNK] (\"%2\") não está na forma host ou host/porta "
                                 "(como servidor ou servidor/3050): %3.")
            .arg(chave, valor, QString::fromUtf8(porque));
    };
    // Whitespace anywhere in the value is refused before any parsing.
    if (std::any_of(valor.begin(), valor.end(), [](QChar c) { return c.isSpace(); }))
        return recusa("ela tem espaços");
    // An IPv6 address goes between brackets: [::1] or [::1]/3050. The port
    // follows the first slash after the host.
    const bool ipv6 = valor.startsWith(QLatin1Char('['));
    // For IPv6, fimIpv6 is the index of the first "]"; otherwise it is 0, so the slash search
    // starts at the beginning. For "[::1]/3050", fimIpv6 is 4, barra is 5 and host is "[::1]".
    const qsizetype fimIpv6 = ipv6 ? valor.indexOf(QLatin1Char(']')) : 0;
    if (fimIpv6 < 0)
        return recusa("falta o \"]\" que fecha o endereço");
    const qsizetype barra = valor.indexOf(QLatin1Char('/'), fimIpv6);
    const QString host = barra < 0 ? valor : valor.left(barra);
    // "/3050" leaves an empty host, and "[]/3050" leaves empty brackets; both are refused.
    if (host.isEmpty() || host == QLatin1String("[]"))
        return recusa("falta o host");
    // The host must end at the "]": for "[::1]x/3050", host "[::1]x" has size 6, but fimIpv6 + 1
    // is 5.
    if (ipv6 && host.size() != fimIpv6 + 1)
        return recusa("depois do \"]\" só pode vir a barra e a porta");
    // "localhost:3071" has no slash, so host is the whole value; it holds a colon and is refused.
    if (!ipv6 && host.contains(QLatin1Char(':')))
        return recusa("a porta se separa do host por uma barra, não por dois-pontos (servidor/3050)");
    if (host.contains(QLatin1Char('\\')))
        return recusa("o host não pode ter uma barra invertida");
    if (host.startsWith(QLatin1Char('-')))
        return recusa("o host não pode começar com hífen");
    // No slash: a bare host is accepted.
    if (barra < 0)
        return {};
    const QString porta = valor.mid(barra + 1);
    if (porta.isEmpty())
        return recusa("falta a porta depois da barra");
    // Only characters '0' to '9' pass, so a sign is refused before toInt; toInt then clears numero
    // when the digits overflow an int.
    bool numero = std::all_of(porta.begin(), porta.end(), [](QChar c) { return c >= '0' && c <= '9'; });
    const int valorPorta = numero ? porta.toInt(&numero) : 0;
    if (!numero)
        return recusa("a porta depois da barra não é um número");
    // The TCP port range: "0" and "70000" fail here.
    if (valorPorta < 1 || valorPorta > 65535)
        return recusa("a porta deve ser um número de 1 a 65535");
    return {};
}

namespace {

// The server keys this program sends to the database server: Servidor
// (empty: local mode) and, when given, ServidorTABDEF.
QString defeitoServidores(const ConfiguracaoZunk& c, const platform::IniFile& ini)
{
    // Local mode sends nothing to a server, so neither key is checked.
    if (!c.modoServidor())
        return {};
    for (const char* chave : {"Servidor", "ServidorTABDEF"}) {
        const QString valor = ini.readString(kSecao, QString::fromLatin1(chave));
        // le fills an empty ServidorTABDEF from Servidor, so only values actually written are
        // judged here; in server mode Servidor is never empty.
        if (valor.isEmpty())
            continue;
        if (const QString d = DefeitoServidor(QString::fromLatin1(chave), valor); !d.isEmpty())
            return d;
    }
    return {};
}

// A path of the server's: from "/" on a Linux server; on a Windows server
// from a drive ("C:\", "C:/") or a share ("\\host\").
bool absolutoNoServidor(const QString& caminho, bool linux)
{
    // A Linux server's absolute path starts with "/".
    if (linux)
        return caminho.startsWith(QLatin1Char('/'));
    // A Windows path must start with a drive and either slash, or with two backslashes:
    // "C:/ZUNK_8/" and "\\host\x" pass, "ZUNK_8\" fails.
    static const QRegularExpression windows(QStringLiteral(R"(^([A-Za-z]:[\\/]|\\\\))"));
    return windows.match(caminho).hasMatch();
}

QString defeitoFormaServidor(const ConfiguracaoZunk& c, const ChavePasta& p, const QString& valor)
{
    const QString chave = QString::fromLatin1(p.chave);
    // Any SO_Servidor other than exactly "LINUX" is treated as Windows.
    const bool linux = c.separadorServidor() == QLatin1String("/");
    if (!absolutoNoServidor(valor, linux))
        return linux ? QString::fromUtf8("a chave %1 da seção [ZUNK] não traz um caminho absoluto no servidor "
                                         "(\"%2\"): com SO_Servidor=LINUX, escreva a pasta a partir da raiz, "
                                         "como /srv/zunk/ZUNK_8/.")
                           .arg(chave, valor)
                     : QString::fromUtf8("a chave %1 da seção [ZUNK] não traz um caminho absoluto de um servidor "
                                         "Windows (\"%2\"), como C:\\ZUNK_8\\; se o servidor é Linux, escreva "
                                         "também SO_Servidor=LINUX.")
                           .arg(chave, valor);
    // A Windows server's path may end with either separator; a Linux path must end with "/".
    const bool separadorFinal = linux ? valor.endsWith(QLatin1Char('/'))
                                      : valor.endsWith(QLatin1Char('\\')) || valor.endsWith(QLatin1Char('/'));
    // Only keys with comSeparadorFinal set need the final separator; the message shows it joined
    // to "ARQ" plus the Ano value.
    if (p.comSeparadorFinal && !separadorFinal)
        return QString::fromUtf8("a chave %1 da seção [ZUNK] não termina com \"%2\" (\"%3\"): o programa junta a ela "
                                 "o nome das pastas, como ARQ%4.")
            .arg(chave, c.separadorServidor(), valor, c.ano);
    return {};
}

QString defeitoFormaEstacao(const ConfiguracaoZunk& c, const ChavePasta& p, const QString& valor)
{
    const QString chave = QString::fromLatin1(p.chave);
    // DefeitoPastaDaEstacao checks for blank and for a missing leading "/"; after it, a root key
    // must also end with "/".
    const QString defeito = DefeitoPastaDaEstacao(chave, valor);
    if (!defeito.isEmpty())
        return defeito;
    if (p.comSeparadorFinal && !valor.endsWith(QLatin1Char('/')))
        return QString::fromUtf8("a chave %1 da seção [ZUNK] não termina com \"/\" (\"%2\"): o programa junta a ela "
                                 "o nome das pastas, como ARQ%3/.")
            .arg(chave, valor, c.ano);
    return {};
}

// The folder keys of the mode: required ones there, every one given in a
// form that names a folder.
QString defeitoPastas(const platform::IniFile& ini, const ConfiguracaoZunk& c)
{
    // Generic over both tables; returns the first defect in row order, or an empty text.
    const auto verifica = [&](const auto& chaves) -> QString {
        for (const ChavePasta& p : chaves) {
            const QString chave = QString::fromLatin1(p.chave);
            if (p.exigida) {
                if (const QString d = defeitoPresenca(ini, chave, p.papel); !d.isEmpty())
                    return d;
            }
            const QString valor = ini.readString(kSecao, chave);
            // A blank value reaches here only for a key that is not required, and is then left
            // unchecked.
            if (platform::trimWin(valor).isEmpty())
                continue;
            const QString d = p.vista == Vista::Servidor ? defeitoFormaServidor(c, p, valor)
                                                         : defeitoFormaEstacao(c, p, valor);
            if (!d.isEmpty())
                return d;
        }
        return QString();
    };
    return c.modoServidor() ? verifica(kPastasServidor) : verifica(kPastasLocal);
}

// A folder this workstation must see, named with the key it comes from.
struct PastaDaEstacao {
    QString caminho;
    QString descricao;   // "a pasta do exercício", ...
    QString chave;
};

// Trailing slashes are chopped before QFileInfo, so "/srv/x/" is tested as "/srv/x"; the size > 1
// guard keeps "/" itself. Something that exists but is not a folder is reported as "não é uma
// pasta".
QString pastaAusente(const PastaDaEstacao& p)
{
    QString semBarra = p.caminho;
    while (semBarra.size() > 1 && semBarra.endsWith(QLatin1Char('/')))
        semBarra.chop(1);
    const QFileInfo info(semBarra);
    if (info.isDir())
        return {};
    const QString estado = info.exists() ? QString::fromUtf8("não é uma pasta") : QString::fromUtf8("não existe");
    QString texto = QStringLiteral("%1 %2 %3 (chave %4 da seção [ZUNK]").arg(p.descricao, p.caminho, estado, p.chave);
    // Both Diretorio_Servidor and Diretorio_Servidor_TABDEF get the explanation of the shared
    // folder.
    if (p.chave.startsWith(QLatin1String("Diretorio_Servidor")))
        texto += QString::fromUtf8(": a pasta compartilhada das bases de dados como esta estação a vê");
    return texto + QStringLiteral(").");
}

QString defeitoPastasDaEstacao(const ConfiguracaoZunk& c)
{
    QList<PastaDaEstacao> pastas;
    if (c.modoServidor()) {
        // The exercise folder is dirServidor + "ARQ" + ano + "/": "/mnt/zunk/ZUNK_8/" with Ano
        // "1234" gives "/mnt/zunk/ZUNK_8/ARQ1234/".
        pastas << PastaDaEstacao{c.dirServidor + QStringLiteral("ARQ") + c.ano + QLatin1Char('/'),
                                 QString::fromUtf8("a pasta do exercício"), QStringLiteral("Diretorio_Servidor")};
        // The table folder is the root of dirServidorTabdef (up to ZUNK_8), with "/" ensured, plus
        // "TABDEF/". The key it names is the one le recorded: its own key or Diretorio_Servidor.
        QString raiz = RaizCaminho(c.dirServidorTabdef);
        if (!raiz.endsWith(QLatin1Char('/')))
            raiz += QLatin1Char('/');
        pastas << PastaDaEstacao{raiz + QStringLiteral("TABDEF/"), QString::fromUtf8("a pasta de tabelas"),
                                 c.chaveDirServidorTabdef};
    } else {
        // In local mode, only the databases' root must be a folder here.
        pastas << PastaDaEstacao{c.baseDados, QStringLiteral("a pasta"), QStringLiteral("Caminho_Base_Dados")};
    }
    for (const PastaDaEstacao& p : pastas) {
        if (const QString d = pastaAusente(p); !d.isEmpty())
            return d;
    }
    return {};
}

QString zunkIniSemPasta(const QString& arquivo, const QString& defeito)
{
    return QString::fromUtf8("O arquivo de configuração ZUNK.INI não dá uma pasta desta estação: %1\rArquivo: %2")
        .arg(defeito, arquivo);
}

} // namespace

QString RaizCaminho(const QString& caminho)
{
    // pos + 6 keeps the six characters of "ZUNK_8" in their own case: "/a/zunk_8/ARQ/" has pos 3
    // and gives "/a/zunk_8".
    const int pos = caminho.indexOf("ZUNK_8", 0, Qt::CaseInsensitive);
    return pos < 0 ? caminho : caminho.left(pos + 6);
}

ConfiguracaoZunk ConfiguracaoZunk::le(const platform::IniFile& ini)
{
    // Reads a key of section ZUNK, with an optional default.
    auto k = [&](const char* chave, const QString& def = {}) {
        return ini.readString(kSecao, QString::fromLatin1(chave), def);
    };
    ConfiguracaoZunk c;
    c.ano = k("Ano");
    c.servidor = k("Servidor");
    c.servidorFotos = k("ServidorFOTOS");
    c.servidorTabdef = k("ServidorTABDEF");
    // SO_Servidor defaults to WINDOWS, so separadorServidor gives "\" unless it says LINUX.
    c.soServidor = k("SO_Servidor", QStringLiteral("WINDOWS"));
    c.baseDados = k("Caminho_Base_Dados");
    c.baseFotos = k("Caminho_Base_Fotos");
    c.dirServidor = k("Diretorio_Servidor");
    c.baseDadosTabdef = k("Caminho_Base_Dados_TABDEF");
    c.dirServidorTabdef = k("Diretorio_Servidor_TABDEF");
    c.dirServidorFotos = k("Diretorio_Servidor_FOTOS");
    c.chaveDirServidorTabdef = QStringLiteral("Diretorio_Servidor_TABDEF");
    c.chaveDirServidorFotos = QStringLiteral("Diretorio_Servidor_FOTOS");
    // An empty ServidorTABDEF takes Servidor, and an empty Caminho_Base_Dados_TABDEF takes the
    // root of Caminho_Base_Dados.
    if (c.servidorTabdef.isEmpty())
        c.servidorTabdef = c.servidor;
    if (c.baseDadosTabdef.isEmpty())
        c.baseDadosTabdef = RaizCaminho(c.baseDados);
    // Workstation TABDEF and FOTOS folders that are blank after trimWin take Diretorio_Servidor.
    // The recorded key name switches with them, so messages name the key the value came from.
    if (platform::trimWin(c.dirServidorTabdef).isEmpty()) {
        c.dirServidorTabdef = c.dirServidor;
        c.chaveDirServidorTabdef = QStringLiteral("Diretorio_Servidor");
    }
    if (platform::trimWin(c.dirServidorFotos).isEmpty()) {
        c.dirServidorFotos = c.dirServidor;
        c.chaveDirServidorFotos = QStringLiteral("Diretorio_Servidor");
    }
    return c;
}

QString ConfiguracaoZunk::separadorServidor() const
{
    return soServidor == QLatin1String("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
}

QString ZunkIniDanificado(const QString& arquivo, const QString& defeito)
{
    return QString::fromUtf8("O arquivo de configuração ZUNK.INI está danificado: %1\rArquivo: %2")
        .arg(defeito, arquivo);
}

QString DefeitoPastaDaEstacao(const QString& chave, const QString& valor)
{
    // Blank or spaces-only values get the "vazia" message; any other value that does not start
    // with "/" would be read relative to the current folder.
    if (platform::trimWin(valor).isEmpty())
        return QString::fromUtf8("a chave %1 da seção [ZUNK] está vazia.").arg(chave);
    if (!valor.startsWith(QLatin1Char('/')))
        return QString::fromUtf8("a chave %1 da seção [ZUNK] não traz um caminho absoluto (\"%2\"): escreva a "
                                 "pasta a partir da raiz, como /srv/zunk/ZUNK_8/.")
            .arg(chave, valor);
    return {};
}

QString ProblemaZunkIni()
{
    // ArquivoZunkIni goes through DiretorioIni, which also runs the exception-handler installer.
    const QString arquivo = ArquivoZunkIni();
    const QString ilegivel = zunkIniIlegivel(arquivo);
    if (!ilegivel.isEmpty())
        return ilegivel;
    const platform::IniFile ini(arquivo);
    if (!ini.sectionExists(kSecao))
        return ZunkIniDanificado(arquivo, QString::fromUtf8("falta a seção [ZUNK]."));
    // le runs before the checks, so the Ano form and the server and folder checks see parsed
    // values and fallbacks. The braced list builds every text first, but only the first non-empty
    // one is reported, in the order Ano present, Ano form, servers, folders.
    const ConfiguracaoZunk c = ConfiguracaoZunk::le(ini);
    for (const QString& defeito : {defeitoPresenca(ini, QStringLiteral("Ano"), nullptr), defeitoAno(c.ano),
                                   defeitoServidores(c, ini), defeitoPastas(ini, c)}) {
        if (!defeito.isEmpty())
            return ZunkIniDanificado(arquivo, defeito);
    }
    // Folders on disk are checked only once every form check passes, and under their own heading.
    const QString ausente = defeitoPastasDaEstacao(c);
    return ausente.isEmpty() ? QString() : zunkIniSemPasta(arquivo, ausente);
}
