// The frame every report module shares: header and signature layouts A and
// B from the installation row, the period label, and the installation's
// template (present, absent, from the Windows designer, malformed).

#include <QDate>
#include <QFile>

#include "fixture_relatorios.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "reports/uDmAnexo_I.h"

using namespace reports;
using platform::report::Report;

namespace {

class Moldura : public FixtureRelatorios {
protected:
    void SetUp() override
    {
        FixtureRelatorios::SetUp();
        modulo.GravaConexao(&conexao);
        modulo.DTAINICIO = "01.03.2023";
        modulo.DTAFIM = "31.03.2023";
        modulo.FormTag = 3;
        modulo.ArquivoPdf = pasta.filePath("saida.pdf");
        modulo.PastaModelos = pasta.filePath("RTM/");
        QDir().mkpath(modulo.PastaModelos);
    }
    void TearDown() override
    {
        modulo.GravaConexao(nullptr);
        FixtureRelatorios::TearDown();
    }
    void modelo(const QString& nome, const QByteArray& conteudo)
    {
        QFile f(modulo.PastaModelos + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    QString imprime()
    {
        modulo.imprime();
        return textoPdf(modulo.ArquivoPdf);
    }
    TdmAnexo_I modulo;
};

void relatorioAssinaturas(Report& r)
{
    for (const char* nome : {"Nome", "MesRef", "nome1", "cargo1", "nome2", "cargo2", "nome3", "cargo3", "cidade", "nomedata"})
        r.summary->addLabel(nome, QRectF(0, 0, 10, 4), "-");
}

} // namespace

TEST_F(Moldura, SignatureLayoutsAAndBAndThePeriodLabel)
{
    EXPECT_EQ(modulo.RotuloPeriodo(), QString::fromUtf8("01/03/2023 até 31/03/2023"));
    modulo.mes = QString::fromUtf8("Março");
    EXPECT_EQ(modulo.RotuloMes(), QString::fromUtf8("Março/2023"));

    Report a;
    relatorioAssinaturas(a);
    modulo.PreencheCabecalho(a, modulo.RotuloPeriodo(), Assinaturas::A);
    EXPECT_EQ(a["Nome"]->text, "PREFEITURA MUNICIPAL DE VILA NOVA");
    EXPECT_EQ(a["MesRef"]->text, QString::fromUtf8("01/03/2023 até 31/03/2023"));
    EXPECT_EQ(a["nome1"]->text, "ANA CONTADORA");
    EXPECT_EQ(a["cargo1"]->text, "Contadora");
    EXPECT_EQ(a["nome2"]->text, "JOAO PREFEITO");
    EXPECT_EQ(a["cargo2"]->text, "Prefeito");
    EXPECT_EQ(a["nome3"]->text, "MARIA TESOUREIRA");
    EXPECT_EQ(a["cargo3"]->text, "Tesoureira");
    EXPECT_EQ(a["cidade"]->text, "-");

    Report b;
    relatorioAssinaturas(b);
    modulo.PreencheCabecalho(b, modulo.RotuloMes(), Assinaturas::B);
    EXPECT_EQ(b["nome1"]->text, "ANA CONTADORA");
    EXPECT_EQ(b["nome2"]->text, "JOAO PREFEITO");
    EXPECT_EQ(b["nome3"]->text, "-") << "layout B has two blocks";
    EXPECT_EQ(b["cidade"]->text, "VILA NOVA,") << "the city and the date are apart";
    // The date line is the day of printing, not the period's end.
    EXPECT_EQ(b["nomedata"]->text,
              platform::FormatDateTime("dddddd", QDate::currentDate().startOfDay()));
    EXPECT_NE(b["nomedata"]->text,
              platform::FormatDateTime("dddddd", QDate(2023, 3, 31).startOfDay()));
}

TEST_F(Moldura, TemplateOfTheInstallationReplacesTheBuiltInLayout)
{
    // Absent: built-in layout.
    EXPECT_TRUE(imprime().contains("TRIBUNAL DE CONTAS"));
    // Present (its name found without regard to case).
    modelo("morva_frmanexo_i.rtm",
           "<report><set name=\"lblTribunal\" text=\"TRIBUNAL DE CONTAS DO ESTADO - MODELO LOCAL\"/></report>");
    EXPECT_TRUE(imprime().contains("MODELO LOCAL"));
    QFile::remove(modulo.PastaModelos + "morva_frmanexo_i.rtm");
    // A file of the Windows designer counts as absent.
    modelo("MORVA_FrmAnexo_I.RTM", QByteArray("TPF0\x0bTppReport\x00\x01", 16));
    const QString legado = imprime();
    EXPECT_TRUE(legado.contains("TRIBUNAL DE CONTAS"));
    EXPECT_FALSE(legado.contains("MODELO LOCAL"));
    // A malformed file of our format stops the report.
    modelo("MORVA_FrmAnexo_I.RTM", "<report><band name=\"naoExiste\"/></report>");
    EXPECT_THROW(modulo.imprime(), platform::Error);
}

TEST_F(Moldura, TemplateHasTheLastWordOverTheVariantsSettings)
{
    // The variant sets the title and hides the detail heads; the
    // installation's template renames the title and shows a head again.
    modelo("MORVA_FrmAnexo_I.RTM", QString::fromUtf8("<report><set name=\"Titulo\" text=\"BALANCETE DO MUNICÍPIO\"/>"
                                                     "<set name=\"ppLabel3\" visible=\"true\"/></report>")
                                       .toUtf8());
    modulo.Opcoes.insert("variante", "1");
    const QString texto = imprime();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("BALANCETE DO MUNICÍPIO"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QString::fromUtf8("BALANCETE FINANCEIRO POR FUNÇÃO")));
    EXPECT_EQ(texto.count("R$"), 5) << "the template shows ppLabel3, the variant still hides ppLabel7";
    // What the template does not name stays as the program set it.
    EXPECT_TRUE(texto.contains("PREFEITURA MUNICIPAL DE VILA NOVA"));
    EXPECT_TRUE(texto.contains("01/03/2023 até 31/03/2023"));
}
