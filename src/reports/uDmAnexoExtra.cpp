/*
 * Builds the extra annex for one kind of expense sheet as a single streamed query. The "situacao"
 * statement over the month's movements is joined on PKEMP to a "lookup" statement that supplies
 * descriptive fields. Calculated fields show each date only where its amount is nonzero, and PRODU
 * is truncated. abre() builds the pipeline and moves to the first row, and mostra() prints the
 * rows as the report reads them, opening the pipeline first if abre() was not called.
 */
#include "reports/uDmAnexoExtra.h"

#include "platform/report/layout_xml.h"
#include "reports/uConsultaMedidas.h"
#include "reports/uSqlRelatorio.h"

namespace reports {

namespace {

const QString kFormAnexoExtra = QStringLiteral("FRMANEXO_EXTRA");

// The statement `secao` over the month's movements, for the sheets of `tipo`.
QString comTipo(const QString& secao, TipoEmpenhos tipo)
{
    // {MOVIMENTOS} is replaced with the "movimentos" section text and {TIPO} with " AND " plus the
    // sheet condition, so both statements filter by the same kind.
    return TextoSql(kFormAnexoExtra, secao)
        .replace(QStringLiteral("{MOVIMENTOS}"), TextoSql(kFormAnexoExtra, QStringLiteral("movimentos")))
        .replace(QStringLiteral("{TIPO}"), QStringLiteral(" AND ") + CondicaoTipoEmpenhos(tipo));
}

// The row's date in a date column only when that column's amount is not 0.
QVariant dataSe(const QVariantMap& l, const char* valor)
{
    // For a row with V = 0 and P = 150, DTEMISSAO is null and DTPAGTO is DATAE.
    return l.value(QLatin1String(valor)).toDouble() != 0 ? l.value(QStringLiteral("DATAE")) : QVariant();
}

} // namespace

QString CondicaoTipoEmpenhos(TipoEmpenhos tipo)
{
    switch (tipo) {
    case TipoEmpenhos::ExtraOrcamentarios:
        // Extra-budget sheets are split by BALCO: prefix 3211 means carried-over commitments,
        // anything else is extra-budgetary.
        return QStringLiteral("DESDIS.EXTRA='S' AND DESDIS.BALCO NOT LIKE '3211%'");
    case TipoEmpenhos::RestosAPagar:
        return QStringLiteral("DESDIS.EXTRA='S' AND DESDIS.BALCO LIKE '3211%'");
    default:
        return QStringLiteral("DESDIS.EXTRA='N'");
    }
}

QDate TdmAnexoExtra::PrimeiroDia() const
{
    // FormTag 1 gives 2 January and FormTag 3 gives 1 March. A FormTag outside 1 to 12 gives an
    // invalid QDate.
    return QDate(Exercicio(), FormTag, FormTag == 1 ? 2 : 1);
}

void TdmAnexoExtra::abre()
{
    const QStringList campos = {"TPEM", "INSMF", "NOME", "PODER", "ORGAO", "UNIDADE", "FUNCAO", "SUBFUNCAO",
                                "PROGRAMA", "PROJATIV", "ELEMENTO", "DESDOBRO", "VINGRUPO", "VINCODIGO", "PRODU"};
    // The lookup copies PRODU among its fields, and the later calculated PRODU replaces it with
    // its first 180 characters.
    QSITUACAO = ConsultaMedidas(comTipo(QStringLiteral("situacao"), tipo))
                    .medida({comTipo(QStringLiteral("lookup"), tipo), {QStringLiteral("PKEMP")}, campos, {}})
                    .calculado(QStringLiteral("DTEMISSAO"), [](const QVariantMap& l) { return dataSe(l, "V"); })
                    .calculado(QStringLiteral("DTLIQUIDACAO"), [](const QVariantMap& l) { return dataSe(l, "L"); })
                    .calculado(QStringLiteral("DTPAGTO"), [](const QVariantMap& l) { return dataSe(l, "P"); })
                    .calculado(QStringLiteral("PRODU"),
                               [](const QVariantMap& l) { return l.value(QStringLiteral("PRODU")).toString().left(180); })
                    .fluxo(*Conexao(), {{"INI", PrimeiroDia()},
                                        {"FIM", UltimoDia()},
                                        {"MES_EXERCICIO", Exercicio() * 100 + FormTag}});
    // first() starts the walk: the lookup is read whole and the situacao statement is opened on
    // its first row.
    QSITUACAO->first();
}

void TdmAnexoExtra::mostra()
{
    platform::report::Report relatorio(kFormAnexoExtra);
    platform::report::loadLayoutFile(relatorio, QStringLiteral(":/forms/relatorios/") + kFormAnexoExtra + QStringLiteral(".xml"));
    if (!QSITUACAO)
        abre();
    // The report reads straight from the pipeline owned by QSITUACAO, which outlives this local
    // report.
    relatorio.data = QSITUACAO.get();
    relatorio.beforePrint = [this](platform::report::Report& r) {
        PreencheCabecalho(r, QString(), Assinaturas::A);
        if (platform::report::Component* c = r.component(QStringLiteral("PPNOME")))
            c->text = LeCliente().CLNT1;
        if (platform::report::Component* c = r.component(QStringLiteral("PPMES")))
            c->text = textoMes;
    };
    Saida(relatorio);
}

} // namespace reports
