/*
 * Checks the NAME=VALUE options of morva-relatorio against one table that says which report takes
 * which option and what kind of value it holds. LeOpcaoRelatorio walks the rows of the given
 * report, gathering their names for its refusal message. It hands the matching row to recusaValor,
 * which checks the value by its kind and rewrites it into the form the report reads before it is
 * stored. AjudaOpcoesRelatorio builds the help from the same table, so the rows of one report must
 * stay next to each other or the report is named twice.
 */
#include "OpcoesRelatorio.h"

#include <QStringList>

#include "platform/format.h"

#include "Argumentos.h"

namespace cli {

namespace {

enum class Valor {
    Lista,    // one of the alternatives of `forma`, without regard to case
    Oficio,   // the letter's number: a digit first, then digits, "/", "-" or "."
    Data,     // a date (Argumentos.h)
    Texto,    // any text
};

struct OpcaoRelatorio {
    const char* relatorio;
    const char* nome;
    const char* forma;   // as the help shows the value
    Valor valor;
};

// What each report module reads from its options (uDmAnexo_I, uDmAnexosExtraCaixa,
// uDm_Anexo_Oficio, uDm_Extrato, the ANEXO-EXTRA row of uTabelaRegionais).
const OpcaoRelatorio kOpcoes[] = {
    {"TC-01", "variante", "0|1|2", Valor::Lista},
    {"TC-17", "processar", "0|1", Valor::Lista},
    {"TC-18", "oficio", "NÚMERO", Valor::Oficio},
    {"TC-18", "data", "DD/MM/AAAA", Valor::Data},
    {"TC-18", "destinatario", "TEXTO", Valor::Texto},
    {"TC-18", "timbrado", "S|N", Valor::Lista},
    {"EXTRATO", "conta", "CONTA", Valor::Texto},
    {"EXTRATO", "banco", "BANCO", Valor::Texto},
    {"EXTRATO", "ordem", "Cheque|Valor", Valor::Lista},
    {"EXTRATO", "caixa", "S|N", Valor::Lista},
    {"EXTRATO", "descontos", "S|N", Valor::Lista},
    {"EXTRATO", "quebra", "S|N", Valor::Lista},
    {"ANEXO-EXTRA", "tipo", "0|1|2", Valor::Lista},
};

// "0, 1 ou 2"
QString alternativas(const QStringList& lista)
{
    // A list of one name gives that name alone, and an empty list gives an empty string.
    return lista.size() < 2 ? lista.join(QString())
                            : QStringList(lista.mid(0, lista.size() - 1)).join(QStringLiteral(", "))
                                  + QStringLiteral(" ou ") + lista.last();
}

bool numeroDeOficio(const QString& texto)
{
    // For example "012/2024" passes, "A12" fails on its first character, and "12a" fails in the
    // loop.
    if (texto.isEmpty() || !texto.front().isDigit())
        return false;
    for (const QChar c : texto)
        if (!(c.isDigit() || c == u'/' || c == u'-' || c == u'.'))
            return false;
    return true;
}

// Why `valor` is no value of `o`; empty when it is one, with `valor` as the
// report reads it.
QString recusaValor(const OpcaoRelatorio& o, QString& valor)
{
    // Every check works on the trimmed text, but Texto returns without touching `valor`, so a text
    // value is kept exactly as typed.
    const QString t = valor.trimmed();
    switch (o.valor) {
    case Valor::Lista: {
        const QStringList lista = QString::fromUtf8(o.forma).split(QLatin1Char('|'));
        for (const QString& a : lista)
            if (a.compare(t, Qt::CaseInsensitive) == 0) {
                // The table's spelling replaces the typed one, so "cheque" is stored as "Cheque".
                valor = a;
                return {};
            }
        return QString::fromUtf8("'%1' não é um valor aceito: use %2.").arg(t, alternativas(lista));
    }
    case Valor::Oficio:
        if (numeroDeOficio(t)) {
            valor = t;
            return {};
        }
        return QString::fromUtf8("'%1' não é um número de ofício: use algarismos, como 12 ou 012/2024.").arg(t);
    case Valor::Data: {
        QDate data;
        QString recusa;
        if (!LeData(t, data, &recusa))
            return recusa;
        // The date is stored as the regional settings write it, not as it was typed.
        valor = platform::DateToStr(data);
        return {};
    }
    case Valor::Texto:
        return {};
    }
    return {};
}

} // namespace

QString AjudaOpcoesRelatorio()
{
    QStringList relatorios;
    QString ajuda;
    for (const OpcaoRelatorio& o : kOpcoes) {
        const QString relatorio = QString::fromLatin1(o.relatorio);
        const QString opcao = QString::fromLatin1(o.nome) + QLatin1Char('=') + QString::fromUtf8(o.forma);
        // Only the last report written is compared, so a row joins the running group only when the
        // row before it belongs to the same report.
        if (!relatorios.isEmpty() && relatorios.last() == relatorio) {
            ajuda += QStringLiteral(", ") + opcao;
            continue;
        }
        ajuda += (relatorios.isEmpty() ? QString() : QStringLiteral("; ")) + relatorio + QStringLiteral(": ") + opcao;
        relatorios << relatorio;
    }
    return ajuda;
}

QString LeOpcaoRelatorio(const QString& relatorio, const QString& texto, QMap<QString, QString>& opcoes)
{
    const qsizetype igual = texto.indexOf(QLatin1Char('='));
    // A text with no '=' (-1) or with '=' first (an empty name, as in "=5") is refused.
    if (igual <= 0)
        return QString::fromUtf8("'%1' não tem a forma NOME=VALOR.").arg(texto);
    // Table names are lower case and matched exactly, while the report code is compared without
    // regard to case.
    const QString nome = texto.left(igual).trimmed().toLower();
    QStringList nomes;
    for (const OpcaoRelatorio& o : kOpcoes) {
        if (relatorio.compare(QLatin1String(o.relatorio), Qt::CaseInsensitive) != 0)
            continue;
        nomes << QString::fromLatin1(o.nome);
        if (nome != QLatin1String(o.nome))
            continue;
        // The value is everything after the first '=', so it may itself contain '='.
        QString valor = texto.mid(igual + 1);
        const QString recusa = recusaValor(o, valor);
        if (!recusa.isEmpty())
            return nome + QStringLiteral(": ") + recusa;
        // insert replaces an earlier value of the same name, so the last --option given for a name
        // wins.
        opcoes.insert(nome, valor);
        return {};
    }
    // An empty list means the table has no row at all for this report.
    if (nomes.isEmpty())
        return QString::fromUtf8("%1 não tem opções: '%2' não vale para ele.").arg(relatorio, nome);
    return QString::fromUtf8("%1 não tem a opção '%2' (tem %3).").arg(relatorio, nome, alternativas(nomes));
}

}  // namespace cli
