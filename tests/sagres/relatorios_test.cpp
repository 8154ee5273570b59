#include <gtest/gtest.h>

#include <QDate>

#include "platform/dataset/clientdataset.h"
#include "platform/report/layout.h"
#include "sagres/VerificacoesSagres.h"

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
