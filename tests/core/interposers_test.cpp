/*
 * Checks the Intercept interposers. Forms built on Intercept::TForm report an analytics page view
 * each time they are shown, except classes on the exclusion list and the wait window. Datasets
 * built on Intercept::TClientDataSet flag certain key fields and give new rows negative temporary
 * keys and DB -1. They also turn the DB parameter into an integer and leave required-field checks
 * to the platform alone.
 */
#include <QDialog>
#include <QMainWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/InterceptTClientDataSet.h"
#include "core/InterceptTForm.h"
#include "core/UAguardeVista.h"
#include "core/uAnalytics.h"
#include "platform/dataset/provider.h"
#include "platform/ui/messagebox.h"
#include "testdb.h"

// A main window built on the form interposer (its class name is what the
// analytics see); the backdrop and the wait window are the program's own.
class TFrmJanelaPrincipalTeste : public Intercept::TForm<QMainWindow> {
    Q_OBJECT
public:
    using Intercept::TForm<QMainWindow>::TForm;
};

// A dialog whose class is on the exclusion list.
class TFrmFundo2 : public Intercept::TForm<QDialog> {
    Q_OBJECT
public:
    using Intercept::TForm<QDialog>::TForm;
};

namespace {

using platform::FieldType;

// The provider flags expected on a key field: used in updates, in the WHERE clause and as key.
constexpr int kChave = platform::pfInUpdate | platform::pfInWhere | platform::pfInKey;

// Installs a fresh TAnalyticsRegistro as the analytics sink while in scope and clears it on
// destruction, so each test sees only its own page views.
class RegistroAnalytics {
public:
    RegistroAnalytics() { DefineAnalytics(registro); }
    ~RegistroAnalytics() { DefineAnalytics({}); }
    std::shared_ptr<TAnalyticsRegistro> registro = std::make_shared<TAnalyticsRegistro>();
};

} // namespace

// The page recorded is the class name twice, joined by a bar. TFrmFundo2 and the wait window add
// nothing, and the name tfrmfundo is not excluded.
TEST(InterceptTForm, UmPageViewPorJanelaExibidaNenhumParaFundoOuAguarde)
{
    RegistroAnalytics analytics;
    TFrmJanelaPrincipalTeste principal;
    principal.show();
    TFrmFundo2 fundo;
    fundo.show();
    TfrmAguardeVista aguarde;
    aguarde.show();
    EXPECT_EQ(analytics.registro->paginas, QStringList{"TFrmJanelaPrincipalTeste|TFrmJanelaPrincipalTeste"});
    // Shown again after being hidden: one more page view.
    principal.hide();
    principal.show();
    EXPECT_EQ(analytics.registro->paginas.size(), 2);
    EXPECT_TRUE(Intercept::ExcluidoDePageView("TFrmPesquisaEmpresa"));
    EXPECT_FALSE(Intercept::ExcluidoDePageView("tfrmfundo"));
}

// pk_item, a LargeInt, and DB receive the full key flags, while the Integer fields PK_AD_REQ and
// PK_OUTRO do not get pfInKey.
TEST(InterceptTClientDataSet, ChavesMarcadasETemporariasNegativas)
{
    Intercept::TClientDataSet cds("cdsTeste");
    cds.AddFieldDef("PK_AD_REQ", FieldType::Integer);
    cds.AddFieldDef("pk_item", FieldType::LargeInt);
    cds.AddFieldDef("PK_OUTRO", FieldType::Integer);
    cds.AddFieldDef("DB", FieldType::Integer);
    cds.AddFieldDef("NOME", FieldType::String, 20);
    cds.CreateDataSet();
    cds.AfterOpen(cds);   // an in-memory dataset is ready as it is created
    EXPECT_EQ(cds.FieldByName("pk_item").ProviderFlags(), kChave);
    EXPECT_EQ(cds.FieldByName("DB").ProviderFlags(), kChave);
    EXPECT_NE(cds.FieldByName("PK_AD_REQ").ProviderFlags() & platform::pfInKey, platform::pfInKey);
    EXPECT_NE(cds.FieldByName("PK_OUTRO").ProviderFlags() & platform::pfInKey, platform::pfInKey);

    QList<qint64> chaves;
    // Each Append fills DB with -1 and pk_item with the next negative number: -1, -2, -3, then -4
    // for the fourth row.
    for (int i = 0; i < 3; ++i) {
        cds.Append();
        EXPECT_EQ(cds.FieldByName("DB").AsInteger(), -1);   // single-entity database
        chaves << cds.FieldByName("pk_item").AsLargeInt();
        cds.FieldByName("NOME").setValue(QString::number(i));
        cds.Post();
    }
    EXPECT_EQ(chaves, (QList<qint64>{-1, -2, -3}));
    // Never repeated in one dataset.
    cds.Append();
    EXPECT_EQ(cds.FieldByName("pk_item").AsLargeInt(), -4);
}

TEST(InterceptTClientDataSet, SemCampoDbAindaRecebeChaveTemporaria)
{
    Intercept::TClientDataSet cds("cdsSemDb");
    cds.AddFieldDef("PK_X", FieldType::Integer);
    cds.CreateDataSet();
    cds.Append();
    // Even with no DB field in the dataset, the integer key PK_X starts at -1.
    EXPECT_EQ(cds.FieldByName("PK_X").AsInteger(), -1);
}

TEST(InterceptTClientDataSet, ParametroDbInteiroComEntidadeDaInstalacao)
{
    QTemporaryDir pasta;
    const QString banco = testsupport::freshAccountingDb(pasta.path());
    ASSERT_FALSE(banco.isEmpty());
    {
        testsupport::OpenDb db(banco);
        db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, DB) VALUES (1, 'SEM ENTIDADE', -1)");
        db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, DB) VALUES (2, 'OUTRA', 5)");
    }
    platform::Connection conexao("interposers_test");
    conexao.setCredentials({dbscript::defaultUser(), dbscript::defaultPassword()});
    conexao.setDatabase(banco);
    platform::Provider dsp(conexao);
    dsp.setCommandText("SELECT EMPRESA, NOME, DB FROM TABEMPRESA WHERE DB = :DB");
    Intercept::TClientDataSet cds("cdsEmpresa");
    cds.setProvider(&dsp);
    // Set to text here, the DB parameter is an Int of value -1 after Open, so only the row with DB
    // -1, EMPRESA 1, comes back.
    cds.setParam("DB", "texto");
    cds.Open();
    EXPECT_EQ(cds.Param("DB").typeId(), QMetaType::Int);
    EXPECT_EQ(cds.Param("DB").toInt(), -1);
    ASSERT_EQ(cds.RecordCount(), 1);
    EXPECT_EQ(cds.FieldByName("EMPRESA").AsInteger(), 1);
    EXPECT_EQ(cds.FieldByName("DB").ProviderFlags(), kChave);
}

TEST(InterceptTClientDataSet, CamposRequeridosSoParaOOperadorEspecial)
{
    // The test program has no operator argument: the platform's own check
    // alone applies and no list is shown.
    platform::ui::RecordingSink sink;
    // NOME is required, so Post throws the platform's DatasetError and no message box is recorded.
    Intercept::TClientDataSet cds("cdsReq");
    cds.AddFieldDef("PK_A", FieldType::Integer);
    cds.AddFieldDef("NOME", FieldType::String, 10, true);
    cds.CreateDataSet();
    cds.Append();
    EXPECT_THROW(cds.Post(), platform::DatasetError);
    EXPECT_TRUE(sink.boxes.isEmpty());
}

#include "interposers_test.moc"
