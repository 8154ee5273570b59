#include "reports/uDm_Anexo_TC217.h"

#include "platform/report/layout_xml.h"
#include "platform/report/model.h"
#include "reports/uConsultaMedidas.h"
#include "reports/uSqlRelatorio.h"

namespace reports {

namespace {

const QString kSqlTC5 = QStringLiteral("FrmAnexo_TC5");
const QString kFormTC6 = QStringLiteral("FrmAnexo_TC6");

// Annex and title lines of the page header (labels lblAnexo, Titulo,
// Titulo2, Titulo3 when the layout has them).
void poeTitulos(platform::report::Report& r, const QString& anexo, const QStringList& titulo)
{
    r[QStringLiteral("lblAnexo")]->text = QStringLiteral("ANEXO ") + anexo;
    const char* const linhas[] = {"Titulo", "Titulo2", "Titulo3"};
    for (int i = 0; i < 3; ++i)
        if (platform::report::Component* c = r.component(QString::fromLatin1(linhas[i])))
            c->text = titulo.value(i);
}

// Built-in layout, then the installation's template when the annex takes one.
void carrega(const TdmRelatorio& m, platform::report::Report& r, const QString& formulario, bool usaModelo)
{
    if (usaModelo)
        m.CarregaLayout(r, formulario);
    else
        platform::report::loadLayoutFile(r, QStringLiteral(":/forms/relatorios/") + formulario + QStringLiteral(".xml"));
}

struct Valores6 {
    const char* processado;
    const char* naoProcessado;
    const char* anexo;
    const char* titulo;
    const char* coluna;
    const char* total;
};

const Valores6& valores6(TdmAnexo_TC6::Relatorio r)
{
    static const Valores6 pagos{"PAGOPROCESSADO", "PAGONAOPROCESSADO", "V-A",
                                "RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR INSCRITOS EM EXERCÍCIOS ANTERIORES CUJO "
                                "PAGAMENTO TENHA OCORRIDO NO EXERCÍCIO",
                                "Valor pago R$", "PAGOS NO EXERCÍCIO"};
    static const Valores6 cancelados{"ANULAPROCESSADO", "ANULANAOPROCESSADO", "V-B",
                                     "RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR INSCRITOS EM EXERCÍCIOS ANTERIORES CUJO "
                                     "CANCELAMENTO TENHA OCORRIDO NO EXERCÍCIO",
                                     "Valor Cancelado R$", "CANCELADOS NO EXERCÍCIO"};
    return r == TdmAnexo_TC6::Relatorio::Pagos6A ? pagos : cancelados;
}

} // namespace

const VarianteAnexoTC5& AnexoIVA()
{
    static const VarianteAnexoTC5 v{QStringLiteral("IV-A"), QStringLiteral("IV-A"), QStringLiteral("FrmAnexo_TC5A"), true,
        {QStringLiteral("RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS, INSCRITOS NO EXERCÍCIO")}};
    return v;
}

const VarianteAnexoTC5& AnexoIVB()
{
    static const VarianteAnexoTC5 v{QStringLiteral("IV-B"), QStringLiteral("IV-B"), QStringLiteral("FrmAnexo_TC5B"), true,
        {QStringLiteral("RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS"),
         QStringLiteral("DO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL, INSCRITOS NO EXERCÍCIO")}};
    return v;
}

const VarianteAnexoTC5& AnexoIVC()
{
    static const VarianteAnexoTC5 v{QStringLiteral("IV-C"), QStringLiteral("IV-C"), QStringLiteral("FrmAnexo_TC5A"), false,
        {QStringLiteral("RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS, INSCRITOS EM EXERCÍCIOS ANTERIORES"),
         QStringLiteral("COM SALDOS A PAGAR ATÉ 31/12/ DO EXERCÍCIO REFERENTE À PRESTAÇÃO DE CONTAS")}};
    return v;
}

const VarianteAnexoTC5& AnexoIVD()
{
    static const VarianteAnexoTC5 v{QStringLiteral("IV-D"), QStringLiteral("IV-D"), QStringLiteral("FrmAnexo_TC5B"), false,
        {QStringLiteral("RELAÇÃO CONSOLIDADA DE RESTOS A PAGAR PROCESSADOS E NÃO PROCESSADOS"),
         QStringLiteral("INSCRITOS EM EXERCÍCIOS ANTERIORES COM SALDOS A PAGAR ATÉ 31/12/ DO EXERCÍCIO"),
         QStringLiteral("REFERENTE À PRESTAÇÃO DE CONTAS DO REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL")}};
    return v;
}

QDate ArgumentoCalculaApagar(const QDate& corte)
{
    return corte.addDays(1);
}

// ---------------------------------------------------------------- IV

void TdmAnexo_TC5::abre()
{
    ConsultaMedidas(TextoSql(kSqlTC5, m_variante.secaoSql))
        .executa(*Conexao(), {{"data_fim", ArgumentoCalculaApagar(DataCorte())}}, cdsREL);
}

void TdmAnexo_TC5::imprime()
{
    abre();
    platform::report::Report relatorio(QStringLiteral("Relatorio"));
    carrega(*this, relatorio, m_variante.formulario, m_variante.usaModelo);
    relatorio.data = &cdsREL;
    const QString mesRef = RotuloMes();
    relatorio.beforePrint = [this, mesRef](platform::report::Report& r) {
        poeTitulos(r, m_variante.anexo, m_variante.titulo);
        PreencheCabecalho(r, mesRef, Assinaturas::B);
    };
    Saida(relatorio);
}

// ---------------------------------------------------------------- V

void TdmAnexo_TC6::abre()
{
    ConsultaMedidas(TextoSql(kFormTC6, QStringLiteral("restos"))).executa(*Conexao(), {{"data_fim", DataCorte()}}, cdsREL);
}

platform::report::MemoryTable TdmAnexo_TC6::LinhasDo(Relatorio relatorio) const
{
    const Valores6& v = valores6(relatorio);
    platform::report::MemoryTable linhas(cdsREL.fieldNames());
    for (int i = 0; i < cdsREL.rowCount(); ++i) {
        const QVariantMap& l = cdsREL.row(i);
        if (l.value(QLatin1String(v.processado)).toDouble() != 0 || l.value(QLatin1String(v.naoProcessado)).toDouble() != 0)
            linhas.append(l);
    }
    return linhas;
}

void TdmAnexo_TC6::imprimeRelatorio(Relatorio qual)
{
    abre();
    platform::report::MemoryTable linhas = LinhasDo(qual);
    const Valores6& v = valores6(qual);
    platform::report::Report relatorio(qual == Relatorio::Pagos6A ? QStringLiteral("Relatorio6A") : QStringLiteral("Relatorio6B"));
    carrega(*this, relatorio, kFormTC6, false);
    relatorio.data = &linhas;
    const QString processado = QString::fromLatin1(v.processado);
    const QString naoProcessado = QString::fromLatin1(v.naoProcessado);
    for (const char* nome : {"txtProcessado", "sumFuncaoProc", "sumRecurProc", "sumTotalProc"})
        relatorio[QString::fromLatin1(nome)]->dataField = processado;
    for (const char* nome : {"txtNProcessado", "sumFuncaoNProc", "sumRecurNProc", "sumTotalNProc"})
        relatorio[QString::fromLatin1(nome)]->dataField = naoProcessado;
    relatorio[QStringLiteral("lblValores")]->text = QString::fromUtf8(v.coluna);
    relatorio[QStringLiteral("lblTotal2")]->text = QString::fromUtf8(v.total);
    const QString mesRef = RotuloMes();
    relatorio.beforePrint = [this, mesRef, &v](platform::report::Report& r) {
        poeTitulos(r, QString::fromLatin1(v.anexo), {QString::fromUtf8(v.titulo)});
        PreencheCabecalho(r, mesRef, Assinaturas::B);
    };
    Saida(relatorio);
}

void TdmAnexo_TC6::imprime6A() { imprimeRelatorio(Relatorio::Pagos6A); }
void TdmAnexo_TC6::imprime6B() { imprimeRelatorio(Relatorio::Cancelados6B); }

void TdmAnexo_TC6::imprime()
{
    if (m_relatorio == Relatorio::Pagos6A)
        imprime6A();
    else
        imprime6B();
}

} // namespace reports
