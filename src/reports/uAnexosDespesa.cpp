/*
 * Builds the ConfiguracaoAnexo of each expense annex: the form name TextoSql uses to find its
 * statements, an optional parameters hook, a factory for the ConsultaMedidas, and sometimes an
 * ajusta hook run on the filled report. Each factory starts from a main statement, adds measure
 * statements whose fields join the rows by their key columns, and then adds calculated fields. A
 * calculated field that reads another is declared after it, as SALDODISPONIVEL comes after
 * DOTACAOATU.
 */
#include "reports/uAnexosDespesa.h"

#include "reports/uSqlRelatorio.h"

namespace reports {

namespace {

// Reads a field as a number; a missing or null field counts as 0, since an invalid QVariant
// converts to 0.0.
double v(const QVariantMap& l, const char* campo)
{
    return l.value(QLatin1String(campo)).toDouble();
}

// A measure of one field keyed by the budget record.
Medida porFicha(const QString& formulario, const char* secao, const char* campo)
{
    return {TextoSql(formulario, QString::fromLatin1(secao)), {QStringLiteral("FICHA")}, {QString::fromLatin1(campo)}, {}};
}

// A measure of one field keyed by budget unit and category.
Medida porUnidadeCategoria(const QString& formulario, const char* secao, const char* campo)
{
    return {TextoSql(formulario, QString::fromLatin1(secao)), {QStringLiteral("CODLO"), QStringLiteral("CATEC")},
            {QString::fromLatin1(campo)}, {}};
}

// The allocation as it stands (the initial one with every supplement and
// reduction up to the month) and the month's supplementation.
ConsultaMedidas& calculaDotacaoAtual(ConsultaMedidas& consulta)
{
    // Reductions are added as they stand. Example: DOTAC 1000, SUPLEPOSANT 200, SUPLENEGANT -100,
    // SUPLEPOSMES 50 and SUPLENEGMES -20 give DOTACAOATU 1130 and SUPLEMENTACAO 30.
    return consulta
        .calculado("DOTACAOATU", [](const QVariantMap& l) {
            return v(l, "DOTAC") + v(l, "SUPLEPOSANT") + v(l, "SUPLENEGANT") + v(l, "SUPLEPOSMES") + v(l, "SUPLENEGMES");
        })
        .calculado("SUPLEMENTACAO", [](const QVariantMap& l) { return v(l, "SUPLEPOSMES") + v(l, "SUPLENEGMES"); });
}

// What was paid in the month and up to it, commitments and their
// instalments together.
ConsultaMedidas& calculaPagos(ConsultaMedidas& consulta)
{
    return consulta
        .calculado("PAGOSMES", [](const QVariantMap& l) { return v(l, "EMPPAGMES") + v(l, "SUBPAGMES"); })
        .calculado("PAGOSACU", [](const QVariantMap& l) { return v(l, "EMPPAGACU") + v(l, "SUBPAGACU"); });
}

// The month of the exercise the statements read (TdmRelatorio::ParametrosMes).
void parametrosDoMes(const TdmRelatorio& m, QVariantMap& p)
{
    // Serves as the parameters hook of V, VI, X and XI; IX and XVI leave that hook unset.
    p.insert(m.ParametrosMes());
}

} // namespace

QString EspecieCredito(const QString& ie)
{
    // Indexed by IE minus 1: " 3 " trims to 3 and gives "Superávit Financeiro", while "0", "6", an
    // empty IE or a non-numeric IE give an empty string.
    static const char* const especies[] = {"Anulação", "Excesso", "Superávit Financeiro", "Operação Crédito",
                                           "Superávit de Previsão"};
    bool ok = false;
    const int n = ie.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 5 ? QString::fromUtf8(especies[n - 1]) : QString();
}

ConfiguracaoAnexo ConfiguracaoAnexo_X()
{
    ConfiguracaoAnexo c;
    c.formulario = QStringLiteral("FrmAnexo_X");
    c.parametros = parametrosDoMes;
    // TC-10 reads one statement with no measures or calculated fields.
    c.consulta = [](const QVariantMap&) { return ConsultaMedidas(TextoSql(QStringLiteral("FrmAnexo_X"), QStringLiteral("relatorio"))); };
    return c;
}

ConfiguracaoAnexo ConfiguracaoAnexo_V()
{
    ConfiguracaoAnexo c;
    c.formulario = QStringLiteral("FrmAnexo_V");
    c.parametros = parametrosDoMes;
    // The form name is captured by value, so the factory stays valid after c is returned.
    c.consulta = [f = c.formulario](const QVariantMap&) {
        ConsultaMedidas consulta(TextoSql(f, QStringLiteral("contas")));
        const struct { const char* secao; const char* campo; } medidas[] = {
            {"suplementado_anterior", "SUPLEPOSANT"}, {"reduzido_anterior", "SUPLENEGANT"},
            {"suplementado_mes", "SUPLEPOSMES"},      {"reduzido_mes", "SUPLENEGMES"},
            {"empenhado_mes", "EMPMES"},              {"empenhado_acumulado", "EMPACU"},
            {"pago_mes", "EMPPAGMES"},                {"pago_acumulado", "EMPPAGACU"},
            {"pago_parcelas_mes", "SUBPAGMES"},       {"pago_parcelas_acumulado", "SUBPAGACU"},
            {"reservado", "EMPRESERVA"},
        };
        // Each of the eleven measures is its own statement keyed by CODLO and CATEC and adds one
        // field to the main rows.
        for (const auto& m : medidas)
            consulta.medida(porUnidadeCategoria(f, m.secao, m.campo));
        // The current allocation less every commitment: DOTACAOATU 1130 and EMPACU 400 leave 730.
        calculaDotacaoAtual(consulta)
            .calculado("SALDODISPONIVEL", [](const QVariantMap& l) { return v(l, "DOTACAOATU") - v(l, "EMPACU"); });
        // Committed up to the month and not yet paid, commitments and instalments alike: EMPACU
        // 400, EMPPAGACU 250 and SUBPAGACU 50 leave 100.
        calculaPagos(consulta)
            .calculado("RESTOSPAGAR", [](const QVariantMap& l) { return v(l, "EMPACU") - v(l, "EMPPAGACU") - v(l, "SUBPAGACU"); });
        return consulta;
    };
    return c;
}

ConfiguracaoAnexo ConfiguracaoAnexo_VI()
{
    ConfiguracaoAnexo c;
    c.formulario = QStringLiteral("FrmAnexo_VI");
    c.parametros = parametrosDoMes;
    c.consulta = [f = c.formulario](const QVariantMap&) {
        ConsultaMedidas consulta(TextoSql(f, QStringLiteral("contas")));
        // One statement per table, each with the measures it sums.
        const struct { const char* secao; QStringList campos; } medidas[] = {
            {"alteracoes", {"SUPLEPOSANT", "SUPLENEGANT", "SUPLEPOSMES", "SUPLENEGMES"}},
            {"empenhos", {"EMPMES", "EMPACU", "EMPANUMES", "EMPANUACU", "EMPPAGMES", "EMPPAGACU", "EMPLIQMES", "EMPLIQACU"}},
            {"parcelas", {"SUBPAGMES", "SUBPAGACU", "SUBLIQMES", "SUBLIQACU"}},
        };
        // Unlike TC-05, these measures are keyed by FICHA, and each statement brings several
        // fields at once.
        for (const auto& m : medidas)
            consulta.medida({TextoSql(f, QString::fromLatin1(m.secao)), {QStringLiteral("FICHA")}, m.campos, {}});
        calculaDotacaoAtual(consulta)
            .calculado("TOTALCREDITOS", [](const QVariantMap& l) { return v(l, "DOTACAOATU"); })
            .calculado("SALDODISPONIVEL", [](const QVariantMap& l) {
                // Annulments are taken off as well as commitments: 1130 - (30 + 400) = 700.
                return v(l, "DOTACAOATU") - (v(l, "EMPANUACU") + v(l, "EMPACU"));
            });
        calculaPagos(consulta)
            .calculado("LIQUIDADOMES", [](const QVariantMap& l) { return v(l, "EMPLIQMES") + v(l, "SUBLIQMES"); })
            .calculado("LIQUIDADOACU", [](const QVariantMap& l) { return v(l, "EMPLIQACU") + v(l, "SUBLIQACU"); })
            // What was liquidated in the month and not paid in it; nothing
            // without a liquidation.
            .calculado("RESTOSPAGAR", [](const QVariantMap& l) {
                const double liquidado = v(l, "LIQUIDADOMES");
                // Example: LIQUIDADOMES 500, with 300 paid and 50 paid in instalments, gives 150.
                // A month with no liquidation, or a negative one, gives 0.
                return liquidado > 0 ? liquidado - v(l, "EMPPAGMES") - v(l, "SUBPAGMES") : 0.0;
            })
            .calculado("PAGTOEFETUAR", [](const QVariantMap& l) {
                const double anulado = v(l, "EMPANUACU");
                const double pago = v(l, "EMPPAGACU") + v(l, "SUBPAGACU");
                // Either branch subtracts the annulment's absolute value: EMPACU 1000 with 600
                // paid gives 300 whether EMPANUACU is 100 or -100.
                return anulado > 0 ? v(l, "EMPACU") - anulado - pago : v(l, "EMPACU") + anulado - pago;
            });
        return consulta;
    };
    return c;
}

QString TituloFuncional(const QString& cfpro, const QString& acao, const QString& projativ)
{
    // A CFPRO shorter than 18 characters makes mid return an empty string, which differs from
    // "0000" and so picks acao.
    return cfpro.mid(17, 4) != QLatin1String("0000") ? acao : projativ;
}

ConfiguracaoAnexo ConfiguracaoAnexo_IX()
{
    ConfiguracaoAnexo c;
    c.formulario = QStringLiteral("FrmAnexo_IX");
    c.consulta = [f = c.formulario](const QVariantMap&) {
        ConsultaMedidas consulta(TextoSql(f, QStringLiteral("analitico")));
        // Every measure is keyed by FICHA. Example: DOTAC 1000, ORCAMAIS 300, ORCAMENOS -100,
        // EXTRAMAIS 50, EXTRAMENOS 0 and REALIZADA 1200 give ORCAMENTARIO 1200, EXTRAORCAMENTARIO
        // 50, TOTAL 1250 and DIFERENCA 50.
        consulta.medida(porFicha(f, "realizada", "REALIZADA"))
            .medida(porFicha(f, "orcamentario_mais", "ORCAMAIS"))
            .medida(porFicha(f, "orcamentario_menos", "ORCAMENOS"))
            .medida(porFicha(f, "extra_mais", "EXTRAMAIS"))
            .medida(porFicha(f, "extra_menos", "EXTRAMENOS"))
            .calculado("ORCAMENTARIO", [](const QVariantMap& l) {
                return v(l, "DOTAC") + v(l, "ORCAMAIS") + v(l, "ORCAMENOS");
            })
            .calculado("EXTRAORCAMENTARIO", [](const QVariantMap& l) { return v(l, "EXTRAMAIS") + v(l, "EXTRAMENOS"); })
            .calculado("TOTAL", [](const QVariantMap& l) { return v(l, "ORCAMENTARIO") + v(l, "EXTRAORCAMENTARIO"); })
            .calculado("DIFERENCA", [](const QVariantMap& l) { return v(l, "TOTAL") - v(l, "REALIZADA"); })
            .calculado("TITULOFUNCIONAL", [](const QVariantMap& l) {
                return TituloFuncional(l.value("CFPRO").toString(), l.value("ACAO").toString(),
                                       l.value("PROJATIV").toString());
            });
        return consulta;
    };
    return c;
}

ConfiguracaoAnexo ConfiguracaoAnexo_XI()
{
    ConfiguracaoAnexo c;
    c.formulario = QStringLiteral("FrmAnexo_XI");
    c.assinaturas = Assinaturas::B;
    c.parametros = parametrosDoMes;
    c.consulta = [f = c.formulario](const QVariantMap&) {
        ConsultaMedidas consulta(TextoSql(f, QStringLiteral("contas")));
        // TC-11 reads allocation changes as one field per period (SUPLEANT, SUPLEMES). Unlike
        // calculaPagos it counts no instalments, so PAGOSMES and PAGOSACU just copy EMPPAGMES and
        // EMPPAGACU.
        consulta.medida(porFicha(f, "empenhado_mes", "EMPMES"))
            .medida(porFicha(f, "empenhado_acumulado", "EMPACU"))
            .medida(porFicha(f, "pago_mes", "EMPPAGMES"))
            .medida(porFicha(f, "pago_acumulado", "EMPPAGACU"))
            .medida(porFicha(f, "alteracoes_anteriores", "SUPLEANT"))
            .medida(porFicha(f, "alteracoes_mes", "SUPLEMES"))
            .calculado("PAGOSMES", [](const QVariantMap& l) { return v(l, "EMPPAGMES"); })
            .calculado("PAGOSACU", [](const QVariantMap& l) { return v(l, "EMPPAGACU"); })
            .calculado("DOTACAOATU", [](const QVariantMap& l) { return v(l, "DOTAC") + v(l, "SUPLEANT") + v(l, "SUPLEMES"); })
            .calculado("SUPLEMENTACAOACU", [](const QVariantMap& l) { return v(l, "SUPLEANT") + v(l, "SUPLEMES"); })
            .calculado("SALDODISPONIVEL", [](const QVariantMap& l) { return v(l, "DOTACAOATU") - v(l, "EMPACU"); })
            .calculado("RESTOSPAGAR", [](const QVariantMap& l) { return v(l, "EMPACU") - v(l, "PAGOSACU"); });
        return consulta;
    };
    return c;
}

ConfiguracaoAnexo ConfiguracaoAnexo_XVI()
{
    ConfiguracaoAnexo c;
    c.formulario = QStringLiteral("FrmAnexo_XVI");
    c.assinaturas = Assinaturas::B;
    c.consulta = [](const QVariantMap&) {
        ConsultaMedidas consulta(TextoSql(QStringLiteral("FrmAnexo_XVI"), QStringLiteral("analitico")));
        // Supplementary credits on records with an appropriation, special
        // credits on new records.
        consulta.calculado("SUPLEMENTAR", [](const QVariantMap& l) {
            // Each row carries VALOR in exactly one of SUPLEMENTAR and ESPECIAL and a null value
            // in the other; a DOTAC of 0 or a missing DOTAC counts as a new record.
            return l.value("DOTAC").toDouble() != 0 ? l.value("VALOR") : QVariant();
        });
        consulta.calculado("ESPECIAL", [](const QVariantMap& l) {
            return l.value("DOTAC").toDouble() == 0 ? l.value("VALOR") : QVariant();
        });
        consulta.calculado("ESPECIE", [](const QVariantMap& l) { return EspecieCredito(l.value("IE").toString()); });
        return consulta;
    };
    c.ajusta = [](platform::report::Report& r, const platform::report::MemoryTable& linhas, const QVariantMap&) {
        // The no-movement label shows only when the statement returned no rows and is hidden
        // otherwise.
        r[QStringLiteral("lblSemMovimento")]->visible = linhas.rowCount() == 0;
    };
    return c;
}

} // namespace reports
