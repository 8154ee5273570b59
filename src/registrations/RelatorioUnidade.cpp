/*
 * Builds the budget-unit diagnostic report. prepara first finds the unit's SAGRES code, then
 * reopens cdsRel with the unit and that code as parameters. It then builds a new report from an
 * XML layout made from kColunas, wiring the alternating shade and the empty-report label. The
 * report reads its rows through a pipeline over cdsRel that this object owns, so prepara must
 * succeed before the report is printed.
 */
#include "registrations/RelatorioUnidade.h"

#include "platform/db.h"
#include "platform/report/layout_xml.h"
#include "registrations/ConsultasCadastro.h"

namespace {

QString sqlRelatorioUnidade(const char* secao)
{
    return TextoSqlCadastro(QStringLiteral("RelatorioUnidade"), QLatin1String(secao));
}

// Escapes &, <, > and double quotes, so titles can sit inside XML text and attributes.
QString esc(const QString& t)
{
    return t.toHtmlEscaped();
}

struct Coluna {
    const char* titulo;
    const char* campo;
    double largura;
    bool centro;
};

// Landscape letter, 6.35 mm margins: 266.7 mm of printable width.
const Coluna kColunas[] = {
    {"Entidadae", "ENTIDADE", 22, true}, {"Empenho", "EMPENHO", 25, true}, {"Poder", "PODER", 18, true},
    {"Unidade Orc.", "UNI_ORC", 25, true}, {"SAGRES", "SAGRES", 22, true}, {"Descrição", "NOME", 110, false},
    {"CPF Agente", "CPF", 44.7, false},
};
// This equals the sum of the column widths: 22+25+18+25+22+110+44.7 = 266.7.
const double kLargura = 266.7;
// Printed instead of the lines when there is none.
const char* const kSemInformacao = "Nenhuma informação encontrada";

// Each column's left edge is the sum of the widths before it: 0, 22, 47, 65, 90, 112 and 222. The
// last column ends at 266.7. Labels and fields share index i, so lblColN sits over txtColN.
QString layoutXml()
{
    QString titulos, dados;
    double left = 0;
    int i = 0;
    for (const Coluna& c : kColunas) {
        const QString alinha = c.centro ? QStringLiteral("center") : QStringLiteral("left");
        titulos += QStringLiteral("<label name=\"lblCol%1\" left=\"%2\" top=\"9\" width=\"%3\" height=\"5\" "
                                  "font=\"Tahoma\" size=\"8\" align=\"%4\">%5</label>")
                       .arg(i).arg(left).arg(c.largura).arg(alinha, esc(QString::fromUtf8(c.titulo)));
        dados += QStringLiteral("<text name=\"txtCol%1\" field=\"%2\" left=\"%3\" top=\"0\" width=\"%4\" height=\"5\" "
                                "font=\"Tahoma\" size=\"8\" align=\"%5\"/>")
                     .arg(i).arg(QLatin1String(c.campo)).arg(left).arg(c.largura).arg(alinha);
        left += c.largura;
        ++i;
    }
    // The page counter starts at 200 with width kLargura - 200 = 66.7, so its right edge meets the
    // printable edge.
    return QStringLiteral("<report name=\"relatorio\" paper=\"Letter\" orientation=\"landscape\" margins=\"6.35\">"
                          "<band kind=\"pageHeader\" name=\"cabecalho\" height=\"16\">"
                          "<label name=\"lblTitulo\" left=\"0\" top=\"0\" width=\"180\" height=\"7\" font=\"Tahoma\" "
                          "size=\"12\">%1</label>"
                          "<system name=\"pagina\" kind=\"page-n-of-m\" left=\"200\" top=\"0\" width=\"%2\" height=\"5\" "
                          "align=\"right\"/>")
               .arg(esc(QString::fromUtf8("Empenhos Com Unidade Orçamentária Diferente no Exercício Atual")))
               .arg(kLargura - 200)
        + titulos
        + QStringLiteral("<line name=\"linhaCab\" left=\"0\" top=\"15\" width=\"%1\" height=\"0\"/></band>").arg(kLargura)
        + QStringLiteral("<band kind=\"detail\" name=\"detalhe\" height=\"5\">"
                         "<rect name=\"sombra\" left=\"0\" top=\"0\" width=\"%1\" height=\"5\" fill=\"#DBDBDB\" pen=\"0\"/>")
              .arg(kLargura)
        + dados
        + QStringLiteral("</band><band kind=\"summary\" name=\"resumo\" height=\"8\">"
                         "<label name=\"lblSemInformacao\" left=\"0\" top=\"2\" width=\"%1\" height=\"5\" "
                         "font=\"Tahoma\" size=\"8\" visible=\"false\">%2</label></band>"
                         "<band kind=\"pageFooter\" name=\"rodape\" height=\"5\"></band></report>")
              .arg(kLargura)
              .arg(esc(QString::fromUtf8(kSemInformacao)));
}

} // namespace

// The provider holds the "linhas" statement. cdsRel is only opened by prepara, once its parameters
// are set.
RelatorioUnidade::RelatorioUnidade(platform::Connection& conexao)
    : dspRel(conexao), cdsRel(QStringLiteral("cdsRel")), m_conexao(conexao)
{
    dspRel.setCommandText(sqlRelatorioUnidade("linhas"));
    cdsRel.setProvider(&dspRel);
}

RelatorioUnidade::~RelatorioUnidade() = default;

QString RelatorioUnidade::prepara(const QString& unidade)
{
    platform::Query q(m_conexao);
    q.setSql(sqlRelatorioUnidade("sagres"));
    q.setParam(QStringLiteral("UO"), unidade);
    q.open();
    // When no entity is found, the method returns early, leaving cdsRel and any earlier report as
    // they were.
    if (q.eof())
        return QString::fromUtf8("Nenhuma Entidade Localizada para o Código ( ") + unidade + " )";
    const int sagres = q.value(0).toInt();
    q.close();

    // The dataset is closed first so that Open runs the statement again with the new parameters.
    cdsRel.Close();
    cdsRel.setParam(QStringLiteral("UO"), unidade);
    cdsRel.setParam(QStringLiteral("S"), sagres);
    cdsRel.Open();

    // Each call replaces the previous report, and the pipeline is replaced a few lines below.
    relatorio = std::make_unique<platform::report::Report>(QStringLiteral("relatorio"));
    platform::report::applyLayoutXml(*relatorio, layoutXml().toUtf8());
    relatorio->title = QString::fromUtf8("Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes");
    // The grey band behind alternate lines, switched before each line.
    platform::report::Component* sombra = (*relatorio)[QStringLiteral("sombra")];
    relatorio->beforePrint = [sombra](platform::report::Report&) { sombra->visible = true; };
    relatorio->detail->beforePrint = [sombra](platform::report::PrintContext&) { sombra->visible = !sombra->visible; };
    // With no rows, the detail band is hidden and the summary shows the "nothing found" label
    // instead.
    const bool semLinhas = cdsRel.RecordCount() == 0;
    relatorio->detail->visible = !semLinhas;
    (*relatorio)[QStringLiteral("lblSemInformacao")]->visible = semLinhas;
    m_dados = std::make_unique<platform::report::DataSetPipeline>(cdsRel);
    relatorio->data = m_dados.get();
    return {};
}
