/*
 * Builds the texts that name a LICON record: its quoted code and labels for messages, and the
 * parts and whole file name of its workbook. It also checks that a name read from the folder's
 * list is one NomeArquivo could give. ParteDoNome keeps the old lossy replacement for column parts
 * and escapes only the code part. That escaping is what keeps two codes from sharing one name.
 */
#include "court_exports/LiconNomes.h"

#include <algorithm>

#include "platform/text.h"

namespace licon {

namespace {

const QString kForaDosNomes = QStringLiteral("/\\:*?\"<>|");
constexpr QChar kEscape = u'%';

// These are the characters the code part rewrites as "%XX". Besides those no file system takes,
// "%" and "_" are escaped too, so in a code part "%" only ever starts an escape and "_" only ever
// stands for "/".
bool Escapado(QChar c)
{
    return platform::isControlChar(c) || kForaDosNomes.contains(c) || c == kEscape || c == u'_';
}

// A column's text as the workbooks were always named: what no file system
// takes becomes "_", and a part of dots alone ("..") too.
QString ParteDaColuna(const QString& texto)
{
    QString parte = texto;
    for (QChar& c : parte)
        if (platform::isControlChar(c) || kForaDosNomes.contains(c))
            c = u'_';
    // A part made of dots only is wholly replaced: "." becomes "_" and ".." becomes "__". A part
    // with any other character, such as "..x", keeps its dots.
    if (!parte.isEmpty() && parte.count(u'.') == parte.size())
        parte.fill(u'_');
    return parte;
}

} // namespace

QString CodigoCitado(const QString& codigo)
{
    QString citado = QStringLiteral("'");
    for (const QChar c : codigo) {
        // A control character closes the quote, writes "#" and its code point, and reopens the
        // quote. The closing quote appended at the end ends whatever is open.
        if (platform::isControlChar(c))
            citado += QStringLiteral("'#%1'").arg(c.unicode());
        else if (c == u'\'')
            citado += QStringLiteral("''");
        else
            citado += c;
    }
    return citado + u'\'';
}

QString RotuloLicitacao(const QString& numero, const QString& ano, const QString& registro)
{
    return QStringLiteral("Licitação %1/%2, registro %3").arg(numero.trimmed(), ano.trimmed(), registro);
}

QString RotuloContrato(const QString& codigo)
{
    return QStringLiteral("Contrato ") + CodigoCitado(codigo);
}

QString ParteDoNome(const QString& texto, TipoParte tipo)
{
    if (tipo == TipoParte::Coluna)
        return ParteDaColuna(texto);
    QString parte;
    // The hex is padded to two upper-case digits: ":" (U+003A) gives "%3A", and a tab (U+0009)
    // gives "%09".
    for (const QChar c : texto) {
        // Every character escaped is below U+00A0: two hex digits.
        if (c == u'/')
            parte += u'_';
        else if (Escapado(c))
            parte += kEscape + QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            parte += c;
    }
    return parte;
}

QString NomeArquivo(const ConfiguracaoLicon& configuracao, const std::function<QString(const QString&)>& coluna)
{
    QString nome;
    for (const ParteNome& parte : configuracao.nome) {
        nome += QString::fromUtf8(parte.texto);
        if (parte.coluna)
            nome += ParteDoNome(coluna(QString::fromUtf8(parte.coluna)), TipoParte::Coluna);
    }
    const QString chave = configuracao.contrato ? QStringLiteral("CODIGO") : QStringLiteral("NLICITACAO");
    return nome + u'_' + ParteDoNome(coluna(chave), TipoParte::Codigo) + QStringLiteral(".xls");
}

QString NomeRecusado(const QString& nome)
{
    if (nome.startsWith(u'/'))
        return QStringLiteral("é um caminho absoluto");
    // Splitting on "/" finds ".." as any whole segment, in "a/../b" as well as in "..", and does
    // so before the plainer "/" check so that such names get the more telling reason. "..x" is no
    // such segment and passes this check.
    if (nome.split(u'/').contains(QStringLiteral("..")))
        return QStringLiteral("sai da pasta por \"..\"");
    if (nome.contains(u'/'))
        return QStringLiteral("é de outra pasta (tem \"/\")");
    if (std::any_of(nome.cbegin(), nome.cend(), [](QChar c) { return platform::isControlChar(c); }))
        return QStringLiteral("tem caracteres de controle");
    const QList<ConfiguracaoLicon>& tipos = ConfiguracoesLicon();
    const bool doTipo = std::any_of(tipos.cbegin(), tipos.cend(), [&](const ConfiguracaoLicon& c) {
        // Only the fixed text of each kind's first part is compared, so the name must begin the
        // way some kind's names begin.
        return nome.startsWith(QString::fromUtf8(c.nome.first().texto));
    });
    const bool semForaDosNomes = std::none_of(nome.cbegin(), nome.cend(), [](QChar c) { return kForaDosNomes.contains(c); });
    // "/" was already refused above. "%" and "_" are not in kForaDosNomes, so the names escaping
    // produces pass this check.
    if (!doTipo || !nome.endsWith(QStringLiteral(".xls")) || !semForaDosNomes)
        return QStringLiteral("não é o nome de uma planilha do LICON");
    return {};
}

} // namespace licon
