#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include <algorithm>

#include "harness.h"
#include "platform/dataset/clientdataset.h"
#include "platform/report/layout.h"
#include "platform/report/output.h"
#include "sagres/VerificacoesSagres.h"
#include "sagres/uLogErros.h"

using platform::FieldType;

namespace {

// The tops of the shading bands on the first page, and of the rows' first column.
struct Faixas {
    QList<double> sombras;
    QList<double> linhas;
};

Faixas faixas(const platform::report::Document& doc)
{
    Faixas f;
    for (const platform::report::Primitive& p : doc.pages.first().items) {
        if (p.kind == platform::report::Primitive::Rect && p.component == QLatin1String("sombra"))
            f.sombras << p.rect.top();
        if (p.kind == platform::report::Primitive::Text && p.component == QLatin1String("txtCol0"))
            f.linhas << p.rect.top();
    }
    return f;
}

} // namespace

// Carried-over commitments dated on the exercise's first day: every other row
// is shaded, starting with the second, the same at every layout.
TEST(RelatoriosSagres, RestosShadeEveryOtherRow)
{
    platform::ClientDataSet restos(QStringLiteral("cdsRESTOS"));
    restos.AddFieldDef(QStringLiteral("EMPRESA"), FieldType::Integer, 0);
    restos.AddFieldDef(QStringLiteral("NEMPG"), FieldType::Integer, 0);
    restos.AddFieldDef(QStringLiteral("DATAE"), FieldType::DateTime, 0);
    restos.AddFieldDef(QStringLiteral("VADEM"), FieldType::Float, 0);
    restos.AddFieldDef(QStringLiteral("ANO_RESTO"), FieldType::String, 4);
    restos.CreateDataSet();
    for (int i = 1; i <= 5; ++i) {
        restos.Append();
        restos.FieldByName(QStringLiteral("EMPRESA")).setValue(1);
        restos.FieldByName(QStringLiteral("NEMPG")).setValue(i);
        restos.FieldByName(QStringLiteral("DATAE")).setValue(QDate(2024, 1, 1));
        restos.FieldByName(QStringLiteral("VADEM")).setValue(100.0 * i);
        restos.FieldByName(QStringLiteral("ANO_RESTO")).setValue(QStringLiteral("2023"));
        restos.Post();
    }
    restos.First();

    sagres::RelatorioMontado rel =
        sagres::MontaRelatorio(sagres::RelatorioProblema::RelRestos, restos, {QStringLiteral("2024")});
    for (int vez = 0; vez < 2; ++vez) {
        const Faixas f = faixas(platform::report::layoutReport(*rel.report));
        ASSERT_EQ(f.linhas.size(), 5);
        EXPECT_EQ(f.sombras, (QList<double>{f.linhas[1], f.linhas[3]}));
    }

    // The other lists have no shading.
    sagres::RelatorioMontado erros =
        sagres::MontaRelatorio(sagres::RelatorioProblema::ppReport, restos, {QStringLiteral("2024")});
    EXPECT_EQ(erros.report->component(QStringLiteral("sombra")), nullptr);
}

namespace {

// A reason longer than a line of the list.
const QString kErroLongo = QString::fromUtf8(
    "O CPF 123.456.789-09 do credor do empenho 2024/000123 não confere com o do cadastro de fornecedores, e o "
    "tribunal recusa o arquivo inteiro enquanto os dois forem diferentes; veja a ficha do credor e o empenho "
    "até o fim desta frase que termina aqui");

// The list's rows: a long reason first, a short one after.
void preencheErros(platform::ClientDataSet& erros, const char* campoChave)
{
    const struct {
        const char* chave;
        QString erro;
        const char* solucao;
    } linhas[] = {{"1", kErroLongo, "Corrija o CPF no cadastro do credor."}, {"2", QStringLiteral("Curto"), "Nada."}};
    for (const auto& l : linhas) {
        erros.Append();
        erros.FieldByName(QStringLiteral("TIPO")).setValue(QStringLiteral("EMPENHO"));
        erros.FieldByName(QLatin1String(campoChave)).setValue(QLatin1String(l.chave));
        erros.FieldByName(QStringLiteral("ERRO")).setValue(l.erro);
        erros.FieldByName(QStringLiteral("SOLUCAO")).setValue(QString::fromUtf8(l.solucao));
        erros.Post();
    }
    erros.First();
}

} // namespace

// The printed error lists ("Imprimir Erros", its preview and PDF, and the
// checks' problem list) show a reason whole, wrapped on as many lines as it
// takes, and the "Solução:" row follows its last line; a short reason keeps
// its row as laid out. Before, the reason was cut at the right margin and
// could not be read on paper.
TEST(RelatoriosSagres, TheErrorListsWrapALongReasonWholeAboveItsSolution)
{
    platform::ClientDataSet log(QStringLiteral("cdsXML_Erros"));
    sagres::CriaLogErros(log);
    preencheErros(log, "ID");
    platform::ClientDataSet verificacoes(QStringLiteral("cdsErro"));
    for (const char* campo : {"TIPO", "CHAVE", "VALOR", "ERRO", "SOLUCAO"})
        verificacoes.AddFieldDef(QLatin1String(campo), FieldType::String, 250);
    verificacoes.CreateDataSet();
    preencheErros(verificacoes, "CHAVE");

    const struct {
        sagres::RelatorioProblema qual;
        platform::ClientDataSet* dados;
    } relatorios[] = {{sagres::RelatorioProblema::Relatorio, &log}, {sagres::RelatorioProblema::RelErro, &verificacoes}};
    for (const auto& r : relatorios) {
        SCOPED_TRACE(int(r.qual));
        sagres::RelatorioMontado rel =
            sagres::MontaRelatorio(r.qual, *r.dados, {QStringLiteral("2024"), QStringLiteral("PREFEITURA")});
        const platform::report::Document doc = platform::report::layoutReport(*rel.report);
        ASSERT_EQ(doc.pages.size(), 1);
        const platform::report::Page& pagina = doc.pages.first();

        // The lines of each row's reason, and the tops of its "Solução:" row.
        const QList<const platform::report::Primitive*> erro = pagina.byComponent(QStringLiteral("txtErro"));
        const QList<const platform::report::Primitive*> rotulo = pagina.byComponent(QStringLiteral("lblSolucao"));
        const QList<const platform::report::Primitive*> solucao = pagina.byComponent(QStringLiteral("txtSolucao"));
        ASSERT_EQ(rotulo.size(), 2);
        ASSERT_EQ(solucao.size(), 2);
        QList<QStringList> linhas(2);
        QList<double> fundo(2, 0);
        for (const platform::report::Primitive* p : erro) {
            const int linha = p->rect.top() < rotulo[0]->rect.top() ? 0 : 1;
            linhas[linha] << p->text;
            fundo[linha] = std::max(fundo[linha], p->rect.bottom());
        }
        EXPECT_GT(linhas[0].size(), 1);
        EXPECT_EQ(linhas[0].join(QLatin1Char(' ')).toStdString(), kErroLongo.toStdString());
        EXPECT_EQ(linhas[1], QStringList{QStringLiteral("Curto")});
        for (int i = 0; i < 2; ++i) {
            EXPECT_GE(rotulo[i]->rect.top(), fundo[i] - 0.01) << "the solution of row " << i << " over its reason";
            EXPECT_DOUBLE_EQ(solucao[i]->rect.top(), rotulo[i]->rect.top());
        }
        // The short row as laid out: its solution 5 mm below its reason.
        EXPECT_NEAR(rotulo[1]->rect.top() - erro.last()->rect.top(), 5.0, 0.01);
        // The next row starts below the long row's solution.
        EXPECT_GT(erro.last()->rect.top(), solucao[0]->rect.bottom() - 0.01);

        // On paper: the whole reason.
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("erros.pdf"));
        platform::report::writePdf(doc, pdf);
        EXPECT_TRUE(testsupport::textoPdf(pdf).simplified().contains(kErroLongo))
            << testsupport::textoPdf(pdf).toStdString();
    }
}
