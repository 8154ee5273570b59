// The problem reports of the SAGRES checks and the run's error list: A4
// lists over their client datasets, with the installation's header.

#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/report/dataset_pipeline.h"
#include "platform/report/layout_xml.h"
#include "platform/report/measure.h"
#include "platform/report/model.h"
#include "sagres/VerificacoesSagres.h"

namespace sagres {

namespace {

// Texts go into the XML escaped, so an ampersand or angle bracket in a name or heading cannot
// break the layout; the `extra` attributes are inserted as written.
QString esc(const QString& t)
{
    return t.toHtmlEscaped();
}

// A one-line label 5 high at the given place; `extra` holds further attributes, such as bold or
// alignment, copied into the tag unchanged.
QString rotulo(const char* nome, double left, double top, double width, const QString& texto,
               const char* extra = "")
{
    return QStringLiteral("<label name=\"%1\" left=\"%2\" top=\"%3\" width=\"%4\" height=\"5\" %5>%6</label>")
        .arg(QLatin1String(nome)).arg(left).arg(top).arg(width).arg(QLatin1String(extra), esc(texto));
}

// A data field bound to the dataset column `field`, laid out like rotulo; `extra` carries its
// format and alignment attributes.
QString campo(const char* nome, const char* field, double left, double top, double width,
              const char* extra = "")
{
    return QStringLiteral("<text name=\"%1\" field=\"%2\" left=\"%3\" top=\"%4\" width=\"%5\" height=\"5\" %6/>")
        .arg(QLatin1String(nome), QLatin1String(field)).arg(left).arg(top).arg(width).arg(QLatin1String(extra));
}

// Page header: title lines, and (for all but the cheque list) exercise,
// installation name, address, tax number and "Página N de M".
QString cabecalhoXml(const QStringList& titulos, const CabecalhoRelatorio* c)
{
    QString x;
    // Running top of the next row: with the installation block the titles start at 21, or 26 with
    // a reference line, and without it at 0.
    double top = 0;
    if (c) {
        x += rotulo("lblExercicio", 0, 0, 60, c->exercicio, "bold=\"true\"");
        x += QStringLiteral("<system name=\"pagina\" kind=\"page-n-of-m\" left=\"140\" top=\"0\" width=\"57\" "
                            "height=\"5\" align=\"right\"/>");
        x += rotulo("lblNome", 0, 5, 197, c->nome, "bold=\"true\"");
        x += rotulo("lblEndereco", 0, 10, 197, c->endereco);
        x += rotulo("lblCGC", 0, 15, 197, c->cgc);
        top = 21;
        if (!c->referencia.isEmpty()) {
            x += rotulo("lblReferencia", 0, top, 197, c->referencia);
            top += 5;
        }
    }
    int i = 0;
    for (const QString& t : titulos) {
        x += QStringLiteral("<label name=\"lblTitulo%1\" left=\"0\" top=\"%2\" width=\"197\" height=\"6\" "
                            "bold=\"true\" align=\"center\">%3</label>")
                 .arg(i++).arg(top).arg(esc(t));
        top += 6;
    }
    // The band ends 8 below the last title and its rule 6 below it. One title under the
    // installation block puts the title at 21, top at 27, the rule at 33 and the band height at
    // 35; without the block, the rule is at 12 and the height 14.
    return QStringLiteral("<band kind=\"pageHeader\" name=\"cabecalho\" height=\"%1\">").arg(top + 8) + x
        + QStringLiteral("<line name=\"linhaCab\" left=\"0\" top=\"%1\" width=\"197\" height=\"0\"/>").arg(top + 6)
        + QStringLiteral("</band>");
}

// One column of a list: its heading, dataset field, width, and extra attributes for its data
// field.
struct Coluna {
    const char* titulo;
    const char* campo;
    double largura;
    const char* extra;
};

// The light band drawn behind every other detail row (see sombreiaLinhas).
const char* const kSombra = "sombra";

// Headings go in a title band and fields in a 5-high detail band, placed left to right by running
// width, lblColN above txtColN. The ppReport columns span 165 (25+30+20+30+25+35) and the
// RelContas ones 197.
QString tabelaXml(const QList<Coluna>& colunas, bool sombreada = false)
{
    QString titulos, dados;
    double left = 0;
    int i = 0;
    for (const Coluna& c : colunas) {
        titulos += rotulo(QStringLiteral("lblCol%1").arg(i).toLatin1().constData(), left, 0, c.largura,
                          QString::fromUtf8(c.titulo), "bold=\"true\"");
        dados += campo(QStringLiteral("txtCol%1").arg(i).toLatin1().constData(), c.campo, left, 0, c.largura, c.extra);
        left += c.largura;
        ++i;
    }
    // The shading rectangle is put ahead of the fields, as wide as all the columns together: 155
    // for RelRestos (25+30+30+40+30).
    if (sombreada)
        dados.prepend(QStringLiteral("<rect name=\"%1\" left=\"0\" top=\"0\" width=\"%2\" height=\"5\" "
                                     "fill=\"#DBDBDB\" pen=\"0\"/>")
                          .arg(QLatin1String(kSombra))
                          .arg(left));
    return QStringLiteral("<band kind=\"title\" name=\"titulos\" height=\"6\">") + titulos + QStringLiteral("</band>")
        + QStringLiteral("<band kind=\"detail\" name=\"detalhe\" height=\"5\">") + dados + QStringLiteral("</band>");
}

// Rows shaded alternately: the band behind the row is switched before each
// row, starting unshaded at every pass over the data.
void sombreiaLinhas(platform::report::Report& report)
{
    // The rectangle is found by the name tabelaXml gave it, so this must run after the layout is
    // applied.
    platform::report::Component* sombra = report[QString::fromLatin1(kSombra)];
    // Set visible before each pass, so the first row's toggle hides it: rows 1, 3 and 5 print
    // unshaded, rows 2 and 4 shaded.
    report.beforePrint = [sombra](platform::report::Report&) { sombra->visible = true; };
    report.detail->beforePrint = [sombra](platform::report::PrintContext&) { sombra->visible = !sombra->visible; };
}

// "Tipo:" / "ID:" groups with "Erro:" and "Solução:" rows.
QString errosXml(const char* campoTipo, const char* campoChave, const char* campoValor)
{
    // The CAMPO label and field appear only when a value column is named: RelErro passes VALOR,
    // Relatorio passes none.
    QString valor;
    if (campoValor)
        valor = rotulo("lblCampo", 130, 1, 15, QStringLiteral("CAMPO:"), "bold=\"true\"")
            + campo("txtCampo", campoValor, 146, 1, 50);
    // Rows group first by type, then by key, each group showing only a header, so type and ID
    // print once for each run of equal values above their error rows.
    return QStringLiteral("<group name=\"grpTipo\" field=\"%1\" header-only=\"true\"><header height=\"7\">")
               .arg(QLatin1String(campoTipo))
        + rotulo("lblTipo", 0, 1, 12, QStringLiteral("Tipo:"), "bold=\"true\"") + campo("txtTipo", campoTipo, 13, 1, 120)
        + QStringLiteral("</header></group>")
        + QStringLiteral("<group name=\"grpChave\" field=\"%1\" header-only=\"true\"><header height=\"6\">")
              .arg(QLatin1String(campoChave))
        + rotulo("lblId", 5, 0.5, 10, QStringLiteral("ID:"), "bold=\"true\"") + campo("txtId", campoChave, 16, 0.5, 110)
        + valor + QStringLiteral("</header></group>")
        + QStringLiteral("<band kind=\"detail\" name=\"detalhe\" height=\"11\">")
        + rotulo("lblErro", 10, 0, 18, QStringLiteral("Erro:"), "bold=\"true\"")
        + QStringLiteral("<memo name=\"txtErro\" field=\"ERRO\" left=\"29\" top=\"0\" width=\"168\" height=\"5\" "
                         "stretch=\"true\"/>")
        + rotulo("lblSolucao", 10, 5, 18, QString::fromUtf8("Solução:"), "bold=\"true\"")
        + QStringLiteral("<memo name=\"txtSolucao\" field=\"SOLUCAO\" left=\"29\" top=\"5\" width=\"168\" height=\"5\" "
                         "stretch=\"true\"/>")
        + QStringLiteral("</band>");
}

// The error of a row shows whole, on as many lines as it takes, and the
// "Solução:" row follows its last line: before each row prints, the error's
// box takes the height of its lines and what lies below it in the band goes
// down by as much, and the band with it.
void solucaoAbaixoDoErro(platform::report::Report& report)
{
    using platform::report::Component;
    // The layout's box, band height and lower tops are copied once; each row is computed from
    // them, so a tall row's growth never carries into the next.
    Component* erro = report[QStringLiteral("txtErro")];
    platform::report::Band* banda = report.detail.get();
    const QRectF caixa = erro->rect;
    const double altura = banda->height;
    std::vector<std::pair<Component*, double>> abaixo;   // with their tops in the layout
    // Components whose top is at or below the box's bottom, with 0.01 of slack for rounding, move
    // with it: lblSolucao and txtSolucao at 5, under a box ending at 5, qualify.
    for (const auto& c : banda->components)
        if (c->rect.top() >= caixa.bottom() - 0.01)
            abaixo.emplace_back(c.get(), c->rect.top());
    banda->beforePrint = [erro, banda, caixa, altura, abaixo](platform::report::PrintContext& ctx) {
        const qsizetype linhas =
            platform::report::wrapText(erro->font, ctx.row.value(erro->dataField).toString(), caixa.width()).size();
        // Growth is the height of the wrapped lines beyond the box, never negative. With lines of,
        // say, 4 high, three lines make 12, so the box grows by 7, the Solução row moves from 5 to
        // 12 and the band from 11 to 18.
        const double cresce = std::max(0.0, double(linhas) * platform::report::lineHeightMm(erro->font) - caixa.height());
        erro->rect.setHeight(caixa.height() + cresce);
        for (const auto& [c, topo] : abaixo)
            c->rect.moveTop(topo + cresce);
        banda->height = altura + cresce;
    };
}

// The report's heading, which also titles its preview window.
QString titulo(RelatorioProblema qual)
{
    // A value outside the switch gives an empty title.
    switch (qual) {
    case RelatorioProblema::ppReport:
        return QString::fromUtf8("Relação de Ordens de Pagamentos com mais de um CHEQUE cadastrado");
    case RelatorioProblema::RelRestos:
        return QString::fromUtf8("RELAÇÃO DE RESTOS A PAGAR COM DATA DE EMPENHO IGUAL A DATA DO EXERCÍCIO");
    case RelatorioProblema::RelContas:
        return QString::fromUtf8("RELAÇÃO DE CONTAS BANCÁRIAS DUPLICADAS PARA ENVIO DO SAGRES");
    case RelatorioProblema::RelErro: return QString::fromUtf8("RELAÇÃO DE PROBLEMAS ENCONTRADOS");
    case RelatorioProblema::Relatorio: return QString::fromUtf8("RELATORIO DE ERROS EXPORTAÇÃO SAGRES");
    }
    return {};
}

// The report's bands as XML. Every list but ppReport carries the installation header; RelRestos is
// shaded, RelContas groups by SAGRES account and closes with guidance text, and RelErro and
// Relatorio list errors with their solutions.
QString corpo(RelatorioProblema qual, const CabecalhoRelatorio& c)
{
    switch (qual) {
    case RelatorioProblema::ppReport:
        // The cheque list has no installation header (nullptr) and instead a fixed footer line on
        // each page.
        return cabecalhoXml({titulo(qual)},
                            nullptr)
            + tabelaXml({{"Entidade", "EMPRESA", 25, ""}, {"Ordem Pag.", "ORDPG", 30, ""}, {"Ano", "EXTRACT", 20, ""},
                         {"Empenho", "NEMPG", 30, ""}, {"Parcela", "NUMSUB", 25, ""},
                         {"Qtd. de Cheques", "COUNT", 35, ""}})
            + QStringLiteral("<band kind=\"pageFooter\" name=\"rodape\" height=\"6\">")
            + rotulo("lblRodape", 0, 0, 197, QString::fromUtf8("Inconsistencias para Exportação de Arquivos para o SAGRES"))
            + QStringLiteral("</band>");
    case RelatorioProblema::RelRestos:
        return cabecalhoXml({titulo(qual)},
                            &c)
            + tabelaXml({{"Entidade", "EMPRESA", 25, ""}, {"Empenho", "NEMPG", 30, ""},
                         {"Data do Emp.", "DATAE", 30, "format=\"dd/mm/yyyy\""},
                         {"Valor Emp.", "VADEM", 40, "format=\"#,0.00;-#,0.00\" align=\"right\""},
                         {"Ano do Restos", "ANO_RESTO", 30, "align=\"center\""}},
                        true);
    // Rows are grouped under their SAGRES account, and the columns fill the whole 197
    // (12+15+20+30+40+80); the summary memo's text is escaped like the labels.
    case RelatorioProblema::RelContas:
        return cabecalhoXml({titulo(qual)}, &c)
            + QStringLiteral("<group name=\"grpSagres\" field=\"sagres\" header-only=\"true\"><header height=\"7\">")
            + rotulo("lblSagres", 0, 1, 45, QString::fromUtf8("Conta Bancária SAGRES: "), "bold=\"true\"")
            + campo("txtSagres", "sagres", 46, 1, 60, "bold=\"true\"") + QStringLiteral("</header></group>")
            + tabelaXml({{"Ent.", "empresa", 12, ""}, {"Banco", "banco", 15, ""}, {"Agência", "agencia", 20, ""},
                         {"Conta", "conta", 30, ""}, {"Conta Completa", "contac", 40, ""},
                         {"Descrição", "recur", 80, ""}})
            + QStringLiteral("<band kind=\"summary\" name=\"resumo\" height=\"40\">"
                             "<memo name=\"memoFinal\" left=\"0\" top=\"4\" width=\"197\" height=\"30\" stretch=\"true\">")
            + esc(QString::fromUtf8(
                "As contas relacionadas anteriormente causam duplicidade no sistema SAGRES, então, é de extrema "
                "importância eliminar essa duplicidade, para tanto será necessário alterar uma ou mais contas para que "
                "assim possam ficar diferentes.\nApós alterar as informações com objetivo de diferenciar as contas, "
                "deve-se:\n-Fazer um rateio de pagamento;\n-Refazer os lançamentos do Diário/Razão\n-Gerar novamente os "
                "arquivos para o SAGRES."))
            + QStringLiteral("</memo></band>");
    case RelatorioProblema::RelErro:
        return cabecalhoXml({titulo(qual)}, &c)
            + errosXml("TIPO", "CHAVE", "VALOR");
    // Relatorio groups on ID instead of CHAVE and shows no CAMPO value.
    case RelatorioProblema::Relatorio:
        return cabecalhoXml({titulo(qual)}, &c)
            + errosXml("TIPO", "ID", nullptr);
    }
    return {};
}

// Names both the Report object and the root element of its XML; a value outside the switch gives
// an empty name.
const char* nomeRelatorio(RelatorioProblema qual)
{
    switch (qual) {
    case RelatorioProblema::ppReport: return "ppReport";
    case RelatorioProblema::RelRestos: return "RelRestos";
    case RelatorioProblema::RelContas: return "RelContas";
    case RelatorioProblema::RelErro: return "RelErro";
    case RelatorioProblema::Relatorio: return "Relatorio";
    }
    return "";
}

} // namespace

// Defined out of line, so the unique_ptr members are destroyed here, where the report and pipeline
// types are complete.
RelatorioMontado::RelatorioMontado() = default;
RelatorioMontado::RelatorioMontado(RelatorioMontado&&) noexcept = default;
RelatorioMontado::~RelatorioMontado() = default;

RelatorioMontado MontaRelatorio(RelatorioProblema qual, platform::ClientDataSet& dados,
                                const CabecalhoRelatorio& cabecalho)
{
    RelatorioMontado r;
    r.report = std::make_unique<platform::report::Report>(QString::fromLatin1(nomeRelatorio(qual)));
    // Portrait A4 with 6.35 margins: 210 − 2×6.35 ≈ 197.3 leaves room for the 197-wide bands and
    // rules.
    const QString xml = QStringLiteral("<report name=\"%1\" paper=\"A4\" orientation=\"portrait\" margins=\"6.35\">")
                            .arg(QLatin1String(nomeRelatorio(qual)))
        + corpo(qual, cabecalho) + QStringLiteral("</report>");
    platform::report::applyLayoutXml(*r.report, xml.toUtf8());
    r.report->title = titulo(qual);
    // The hooks come after applyLayoutXml, since both look their components up by name in the
    // applied layout.
    if (qual == RelatorioProblema::RelRestos)
        sombreiaLinhas(*r.report);
    if (qual == RelatorioProblema::RelErro || qual == RelatorioProblema::Relatorio)
        solucaoAbaixoDoErro(*r.report);
    // The pipeline is held in the result beside the report, whose data pointer refers to it, so
    // both live and die together.
    r.dados = std::make_unique<platform::report::DataSetPipeline>(dados);
    r.report->data = r.dados.get();
    return r;
}

} // namespace sagres
