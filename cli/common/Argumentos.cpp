/*
 * Checks shared by every command's arguments and readers for typed option values. Each refusal
 * throws FimDoComando carrying the exit code falha gives for kArgumentosInvalidos, so a command
 * stops before doing any work. ExigeArgumentos applies its checks in a fixed order: bytes that are
 * not valid text, then empty option values, then leftover words. LeData, DataDaOpcao,
 * NumeroDaOpcao and ExigePastaDeSaida turn a bad value into a refusal named after its option
 * through RecusaOpcao.
 */
#include "Argumentos.h"

#include <QCommandLineParser>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

#include "platform/files.h"
#include "platform/systemerror.h"
#include "platform/typedinput.h"
#include "saida.h"

namespace cli {

namespace {

// The options whose value is a path: an empty one asks for a path.
const char* const kOpcoesDeCaminho[] = {"out", "program-dir", "database", "tables"};

bool opcaoDeCaminho(const QString& nome)
{
    for (const char* opcao : kOpcoesDeCaminho)
        if (nome == QLatin1String(opcao))
            return true;
    return false;
}

// The option whose value `argumento` holds ("out" for "c\uFFFDx.txt" or
// "--out=c\uFFFDx.txt"), with `valor` its value; empty for a word that is
// no option's value.
QString opcaoDoValor(const QCommandLineParser& parser, const QString& argumento, QString& valor)
{
    for (const QString& nome : parser.optionNames())
        for (const QString& v : parser.values(nome))
            if (argumento == v || (argumento.startsWith(QLatin1Char('-')) && argumento.endsWith(QLatin1Char('=') + v))) {
                valor = v;
                return nome;
            }
    valor = argumento;
    return {};
}

// The arguments' text is made from their bytes as UTF-8, each invalid byte
// a U+FFFD: two names would land on one file.
void exigeUtf8(const QCommandLineParser& parser, const QList<QByteArray>& brutos)
{
    for (const QByteArray& bruto : brutos) {
        // Decoding and re-encoding gives back the same bytes only for valid input. An invalid byte
        // becomes U+FFFD, which encodes to different bytes, so any difference means the argument
        // cannot be shown or used as typed.
        const QString texto = QString::fromLocal8Bit(bruto);
        if (texto.toLocal8Bit() == bruto)
            continue;
        QString valor;
        const QString opcao = opcaoDoValor(parser, texto, valor);
        const QString recusa = QString::fromUtf8("'%1' não é um texto UTF-8 válido (\uFFFD marca os bytes "
                                                 "inválidos): use um nome em UTF-8.")
                                   .arg(valor);
        // Only the first bad argument is reported. It is worded under its option when one holds
        // it.
        if (!opcao.isEmpty())
            RecusaOpcao(opcao, recusa);
        throw FimDoComando{falha(recusa, kArgumentosInvalidos)};
    }
}

void exigeValores(const QCommandLineParser& parser)
{
    // A flag has no values, so only options that take one can be refused here. The trim makes
    // blanks-only count as empty.
    for (const QString& nome : parser.optionNames())
        for (const QString& valor : parser.values(nome))
            if (valor.trimmed().isEmpty())
                RecusaOpcao(nome, opcaoDeCaminho(nome) ? QStringLiteral("informe um caminho")
                                                       : QStringLiteral("informe um valor"));
}

} // namespace

void RecusaSobras(const QStringList& sobras)
{
    if (!sobras.isEmpty())
        throw FimDoComando{
            falha(QStringLiteral("sobram argumentos: %1 (veja --help)").arg(sobras.join(QLatin1Char(' '))),
                  kArgumentosInvalidos)};
}

void RecusaOpcao(const QString& opcao, const QString& recusa)
{
    throw FimDoComando{falha(QStringLiteral("--") + opcao + QStringLiteral(": ") + recusa, kArgumentosInvalidos)};
}

void ExigeArgumentos(const QCommandLineParser& parser, const QList<QByteArray>& brutos, bool palavras)
{
    exigeUtf8(parser, brutos);
    exigeValores(parser);
    if (!palavras)
        RecusaSobras(parser.positionalArguments());
}

bool LeData(const QString& texto, QDate& data, QString* recusa)
{
    const QString t = texto.trimmed();
    // The formats are tried in order. A date valid in one format but outside
    // kPrimeiroAno..kUltimoAno is refused at once with the year message: "1/1/1800" gets the year
    // range. "31/02/2024" is valid in neither format and gets the general message.
    for (const char* formato : {"d/M/yyyy", "yyyy-MM-dd"}) {
        data = QDate::fromString(t, QString::fromLatin1(formato));
        if (!data.isValid())
            continue;
        if (data.year() >= kPrimeiroAno && data.year() <= kUltimoAno)
            return true;
        // The date is reset to null so a caller never holds an out-of-range date after false.
        data = QDate();
        if (recusa)
            *recusa = QString::fromUtf8("'%1' não é uma data válida: o ano vai de %2 a %3.")
                          .arg(t)
                          .arg(kPrimeiroAno)
                          .arg(kUltimoAno);
        return false;
    }
    if (recusa)
        *recusa = QString::fromUtf8("'%1' não é uma data válida. Informe dia, mês e ano (dd/mm/aaaa).").arg(t);
    return false;
}

QDate DataDaOpcao(const QCommandLineParser& parser, const QString& opcao)
{
    if (!parser.isSet(opcao))
        return {};
    QDate data;
    QString recusa;
    if (!LeData(parser.value(opcao), data, &recusa))
        RecusaOpcao(opcao, recusa);
    return data;
}

qint64 NumeroDaOpcao(const QCommandLineParser& parser, const QString& opcao, qint64 minimo, qint64 maximo,
                     qint64 padrao)
{
    if (!parser.isSet(opcao))
        return padrao;
    qint64 numero = 0;
    // An empty refusal means the text was accepted and numero was filled.
    const QString recusa = platform::WholeNumberRefusal(parser.value(opcao), minimo, maximo, &numero);
    if (!recusa.isEmpty())
        RecusaOpcao(opcao, recusa);
    return numero;
}

void ExigePastaDeSaida(const QString& opcao, const QString& pasta)
{
    const QString recusa = platform::outputFolderRefusal(pasta);
    if (!recusa.isEmpty())
        RecusaOpcao(opcao, recusa);
    // ErroDoCaminho reports only a broken path (a file in place of a folder above, a loop of
    // links). A path that exists as a file is turned into ENOTDIR here. A missing folder passes
    // and is left to be made later.
    int erro = ErroDoCaminho(pasta);
    struct stat info {};
    if (erro == 0 && ::stat(QFile::encodeName(pasta).constData(), &info) == 0 && !S_ISDIR(info.st_mode))
        erro = ENOTDIR;
    if (erro != 0)
        RecusaOpcao(opcao, QString::fromUtf8("A pasta de saída %1 não pode ser usada: %2.")
                               .arg(pasta, platform::systemErrorText(erro)));
}

int ErroDoCaminho(const QString& caminho)
{
    struct stat info {};
    if (::stat(QFile::encodeName(caminho).constData(), &info) == 0)
        return 0;
    // errno is read right after the failed stat. Only ENOTDIR and ELOOP count, so a missing entry
    // (ENOENT) or a denied one gives 0.
    return errno == ENOTDIR || errno == ELOOP ? errno : 0;
}

}  // namespace cli
