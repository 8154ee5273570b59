// Rows for the relationship of tables: in each of its four modes some rows
// already related to a court code and some still to relate. None of these
// sheets has a movement, so no court file or annex changes. A sheet still
// to relate is not marked for sending: the screen refuses to save a mark
// without a court code, so the demo holds none.

#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

int nextKey(Demo& d, const char* table)
{
    QSqlQuery q = d.select(QStringLiteral("SELECT COALESCE(MAX(FICHA), 0) FROM %1").arg(QLatin1String(table)));
    return q.next() ? q.value(0).toInt() + 1 : 1;
}

// A revenue sheet of the town hall with the funding of the ordinary
// resources, as the other sheets carry it.
// An extra-budgetary sheet takes its funding from its extra record (the
// first one, of the town hall), which carries no source group or use.
void revenueSheet(Demo& d, int ficha, const char* codre, bool extra, const QVariant& balcoTce, const QVariant& codTce)
{
    const auto orcamentaria = [extra](const char* valor) { return extra ? QVariant() : QVariant(valor); };
    d.insert("RECDIS", {{"FICHA", ficha}, {"EMPRESA", 1}, {"CODRE", codre}, {"EXTRA", extra ? "S" : "N"},
                        {"BALCO", extra ? QVariant("321801") : QVariant()}, {"BALCO_TCE", balcoTce},
                        {"COD_TCE", codTce}, {"EXP_TCE", extra && !codTce.isNull() ? "S" : "N"},
                        {"FICHA_EXTRA", extra ? QVariant(1) : QVariant()}, {"FONRO", "15000000"},
                        {"VINGRUPO", "001"}, {"VINCODIGO", "000"}, {"TIPO", "OD"}, {"FONGRUPO", orcamentaria("1")},
                        {"FONCODIGO", orcamentaria("150")}, {"FONINDUSO", orcamentaria("1")},
                        {"FONTE_STN", Demo::fonteStn(QStringLiteral("15000000"))}, {"PREV", "N"},
                        {"INSS", "N"}, {"IRRF", "N"}, {"ISSQN", "N"}});
}

}  // namespace

void buildRelationships(Demo& d)
{
    // Budget revenue: a code without a court code that the automatic
    // classification relates to the IPTU's, and a sheet for the ITR whose
    // FUNDEB deduction is still to relate.
    d.insert("RECTAB", {{"CODRE", "1112.50.01.01"}, {"NOMRE", QStringLiteral("IPTU - Multas e Juros de Mora")},
                        {"VALIDO", "S"}, {"CODRENUMERO", "1112500101"}});
    d.insert("RECTAB", {{"CODRE", "1721.01.05.00"}, {"NOMRE", QStringLiteral("Cota-Parte do ITR")},
                        {"COD_TCE", "172101050"}, {"VALIDO", "S"}, {"CODRE_ORIGEM", "17210105000"},
                        {"CODRENUMERO", "1721010500"}});
    d.insert("RECTAB", {{"CODRE", "9510.17.21.05"}, {"NOMRE", QStringLiteral("Dedução para o FUNDEB - ITR")},
                        {"COD_TCE", "951017250"}, {"VALIDO", "S"}, {"CODRE_ORIGEM", "95101725000"},
                        {"CODRENUMERO", "951017210500"}});
    // Extra-budgetary revenue: the ISS withheld from suppliers, one sheet
    // related and shown on opening, one still without a court code.
    d.insert("RECTAB", {{"CODRE", "2188.01.02.00"}, {"NOMRE", QStringLiteral("ISS Retido de Terceiros")},
                        {"VALIDO", "S"}, {"CODRENUMERO", "2188010200"}});
    int ficha = nextKey(d, "RECDIS");
    revenueSheet(d, ficha++, "1112.50.01.01", false, {}, {});
    const int itr = ficha++;
    revenueSheet(d, itr, "1721.01.05.00", false, {}, {});
    revenueSheet(d, ficha++, "2188.01.02.00", true, "218810102", "10000053");
    revenueSheet(d, ficha++, "2188.01.02.00", true, "218810102", {});
    d.insert("RECORC_DEDUCOES", {{"FICHA", itr}, {"CODRE_REF", "9510.17.21.05.00"}, {"CODRE", "1721.01.05.00"},
                                 {"VALOR", 0.0}});

    // Extra-budgetary expense: the payments of the withheld ISS, one sheet
    // related and one still to relate, on the unit of the town hall's first
    // budget sheet.
    const Sheet* modelo = nullptr;
    for (const Sheet& s : d.sheets)
        if (s.empresa == 1 && !s.reserva() && !s.pessoal()) {
            modelo = &s;
            break;
        }
    if (!modelo)
        return;
    int despesa = nextKey(d, "DESDIS");
    for (const QVariant& codTce : {QVariant("20000053"), QVariant()})
        d.insert("DESDIS", {{"FICHA", despesa++}, {"EMPRESA", 1}, {"CODLO", modelo->codlo},
                            {"PODER", modelo->codlo.left(2)}, {"ORGAO", modelo->codlo.mid(2, 3)},
                            {"UNIDADE", modelo->codlo.mid(5, 2)}, {"EXTRA", "S"}, {"BALCO", "321801"},
                            {"BALCO_TCE", "218810102"}, {"COD_TCE", codTce},
                            {"EXP_TCE", codTce.isNull() ? "N" : "S"}, {"FICHA_EXTRA", 1},
                            {"FONRO", "15000000"}, {"VINGRUPO", "001"}, {"VINCODIGO", "000"},
                            {"FONTE_STN", Demo::fonteStn(QStringLiteral("15000000"))}, {"DOTAC", 0.0}});
}

}  // namespace demo
