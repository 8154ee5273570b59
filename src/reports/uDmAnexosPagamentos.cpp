/*
 * Fills and prints the payment annexes TC-12, TC-13 and TC-14. Each imprime first runs abre, which
 * runs the statements of the module's form into its table. It then hands that table to
 * imprimeLista, which loads the layout, binds the table and fills header layout B when printing
 * starts. TC-12 and TC-13 take the period range as INI and FIM, and TC-14 takes the month's
 * parameters.
 */
#include "reports/uDmAnexosPagamentos.h"

#include "reports/uConsultaMedidas.h"
#include "reports/uSqlRelatorio.h"

namespace reports {

namespace {

const QString kFormXII = QStringLiteral("FrmAnexo_XII");
const QString kFormXIII = QStringLiteral("FrmAnexo_XIII");
const QString kFormXIV = QStringLiteral("frmAnexo_XIV");

// The run common to the three: header and signature layout B, the rows,
// the layout and the output.
void imprimeLista(TdmRelatorio& m, const QString& formulario, const QString& mesRef,
                  platform::report::MemoryTable& dados)
{
    platform::report::Report relatorio(QStringLiteral("relatorio"));
    m.CarregaLayout(relatorio, formulario);
    relatorio.data = &dados;
    // The header is filled when the report starts printing. `m` is captured by reference and must
    // outlive the output, while `mesRef` is captured by value.
    relatorio.beforePrint = [&m, mesRef](platform::report::Report& r) {
        m.PreencheCabecalho(r, mesRef, Assinaturas::B);
    };
    m.Saida(relatorio);
}

} // namespace

void TdmAnexo_XII::abre()
{
    ConsultaMedidas(TextoSql(kFormXII, QStringLiteral("empenhos")))
        .executa(*Conexao(), {{"INI", DataInicio()}, {"FIM", DataFim()}}, cdsEmpenhos);
}

void TdmAnexo_XII::imprime()
{
    // abre runs first, so each print reads the rows afresh.
    abre();
    imprimeLista(*this, kFormXII, RotuloPeriodo(), cdsEmpenhos);
}

void TdmAnexo_XIII::abre()
{
    ConsultaMedidas(TextoSql(kFormXIII, QStringLiteral("empenhos")))
        .executa(*Conexao(), {{"INI", DataInicio()}, {"FIM", DataFim()}}, cdsEmpenhos);
}

void TdmAnexo_XIII::imprime()
{
    abre();
    imprimeLista(*this, kFormXIII, RotuloPeriodo(), cdsEmpenhos);
}

void TdmAnexo_XIV::abre()
{
    ConsultaMedidas c(TextoSql(kFormXIV, QStringLiteral("orgaos")));
    // Two statements keyed by ORGAO add the committed and the paid amounts to the base statement,
    // each for the month and up to it.
    c.medida({TextoSql(kFormXIV, QStringLiteral("empenhado")), {"ORGAO"}, {"EMP_NO_MES", "EMP_ATE_MES"}, {}})
        .medida({TextoSql(kFormXIV, QStringLiteral("pago")), {"ORGAO"}, {"PAG_NO_MES", "PAG_ATE_MES"}, {}});
    c.executa(*Conexao(), ParametrosMes(), QrDesDis);
}

void TdmAnexo_XIV::imprime()
{
    abre();
    imprimeLista(*this, kFormXIV, RotuloMes(), QrDesDis);
}

} // namespace reports
