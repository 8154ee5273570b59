// People registered through the screens reach the court's files 36 to 39 of
// their month, record for record as the layouts give them.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

#include "dbscript/dbscript.h"
#include "fixture_cadastros.h"
#include "registrations/UAgPoliticoGestorUnidade.h"
#include "registrations/UAgPoliticoOrdenador.h"
#include "registrations/UTecnicoResponsavel.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uLogErros.h"
#include "ui_UAgPoliticoUnidade.h"

namespace {

// Pads the text with spaces on the right to the width of a fixed-width field and cuts anything
// longer, so pad("SDS PE", 10) is "SDS PE" followed by four spaces.
QByteArray pad(const QByteArray& texto, int largura)
{
    return texto.leftJustified(largura, ' ', true);
}

// Six zeros that open and close every expected record below.
const QByteArray Z = "000000";

// Reads one generated file back as its records. The text must end in a line break, and every line
// must end in CR, which is then dropped. The lines are sorted so the comparison does not depend on
// the order the generator wrote them in.
QList<QByteArray> registros(const QString& caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    QList<QByteArray> linhas = f.readAll().split('\n');
    EXPECT_TRUE(linhas.takeLast().isEmpty()) << "every record ends with CR LF";
    for (QByteArray& l : linhas) {
        EXPECT_TRUE(l.endsWith('\r'));
        l.chop(1);
    }
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// Registers one term as a user would: insert, type the agent and unit codes and finish each edit
// so their lookups run, set both dates and press Ok, which must succeed.
void registraTermo(TFrmAgPoliticoUnidade& tela, int agente, const QString& unidade, const QDate& inicio,
                   const QDate& fim)
{
    tela.frame()->FormShow();
    tela.frame()->BitInsirirClick();
    auto* f = tela.form();
    f->DBEdit1->setText(QString::number(agente));
    emit f->DBEdit1->editingFinished();
    f->DBEdit2->setText(unidade);
    emit f->DBEdit2->editingFinished();
    f->EvDBDateEdit1->setData(inicio);
    f->EvDBDateEdit2->setData(fim);
    EXPECT_TRUE(tela.frame()->BitOkClick());
}

} // namespace

class RegistrosNaSagres : public FixtureCadastros {};

TEST_F(RegistrosNaSagres, PeopleRegisteredOnScreenReachFiles36To39)
{
    platform::ui::RecordingSink caixas;
    const int agente = registraAgente({.data = QDate(2024, 3, 5)});
    // Registered in April, so the March run has to leave this agent out; the agent file below
    // holds one record only.
    registraAgente({.data = QDate(2024, 4, 2), .cpf = "529.982.247-25", .nome = "ABRIL"});   // another month
    {
        TFrmAgPoliticoGestorUnidade gestores;
        registraTermo(gestores, agente, "02001", QDate(2024, 3, 1), QDate());
    }
    {
        TFrmAgPoliticoOrdenador ordenadores;
        registraTermo(ordenadores, agente, "02002", QDate(2024, 3, 10), QDate(2024, 3, 31));
    }
    {
        TFrmTecnicoResponsavel tela;
        tela.FormShow();
        tela.frame()->BitInsirirClick();
        // Typed as people write them, punctuation and all.
        const std::pair<const char*, const char*> campos[] = {
            {"CPF", "529.982.247-25"}, {"CRC", "PE-012345/O"}, {"NOME", "Antônio Gonçalves Lima"},
            {"CNPJ", "12.345.678/0001-90"}, {"RAZAO", "Gonçalves Contabilidade Ltda"}, {"DDDFONE", "(87)"},
            {"FONE", "3844-1234"}, {"CELULAR", "99876-5432"}, {"EMAIL", "contato-1@firma_x.com.br"},
            {"ENDERECO", "Rua 7/A"}, {"NUMERO", "210"}, {"COMPLEMENTO", "Sala 3"}, {"BAIRRO", "Centro"},
            {"CEP", "56700-000"}, {"MUNICIPIO", "Recife"}, {"ESTADO", "PE"}};
        // Each text is typed with its punctuation and accents. In the technician record below,
        // names are uppercased without accents and digit fields lose their punctuation:
        // "56700-000" becomes "56700000" and "(87)" becomes "87".
        for (const auto& [campo, texto] : campos)
            edit(tela, campo)->setText(QString::fromUtf8(texto));
        combo(tela, "TIPO", 0);
        EXPECT_TRUE(tela.frame()->BitOkClick());
    }
    // No screen showed a message box while registering; if one did, the joined texts are printed.
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();

    // The March run of the town hall, on the database the screens wrote.
    delete dm;
    dm = nullptr;
    // The generator writes into a temporary directory that is removed when the test ends, through
    // a connection of its own to the database the screens wrote.
    QTemporaryDir saida;
    platform::Connection conexao;
    testsupport::openConnection(conexao, inst->currentDatabase());
    platform::ClientDataSet erros(QStringLiteral("cdsXML_Erros"));
    {
        TdmGeraArquivoTxt gera(&conexao);
        // Every setting is in place before MontaPrefixo builds the prefix. Each file is named as
        // the output directory, then that prefix, then the file's own name.
        gera.Mexer = QStringLiteral("2024");
        gera.FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (1)) ");
        sagres::CriaLogErros(erros);
        gera.camposValidacao.MesSagres = QStringLiteral("03");
        gera.camposValidacao.Unidade = QStringLiteral("201");
        gera.DefinePeriodo(QStringLiteral("03"));
        gera.PREFIXO = gera.MontaPrefixo();
        gera.CaminhoTXT = saida.path() + QLatin1Char('/') + gera.PREFIXO;
        // Each call writes one of the four files and logs any problem it finds in erros, which
        // must stay empty at the end.
        gera.AgentePolitico(erros);
        gera.Ordenador(erros);
        gera.Gestor(erros);
        gera.TecnicoResponsavel(erros);
        const QString prefixo = saida.path() + QLatin1Char('/') + gera.PREFIXO;

        EXPECT_EQ(registros(prefixo + "AgentePolitico.txt"),
                  QList<QByteArray>{Z + "11144477735" + "00004100037" + pad("SDS PE", 10) + pad("JOSE CICERO", 60)
                                    + pad("RECIFE", 60) + "PE" + pad("jose@pe.gov.br", 50) + "1" + Z});
        // The ordenador's start date, 10 March 2024, appears as "10032024". The typed unit
        // "02002", found as "0200201", appears zero-filled to ten characters.
        EXPECT_EQ(registros(prefixo + "Ordenador.txt"),
                  QList<QByteArray>{Z + "11144477735" + "0000200201" + "10032024" + "1" + Z});
        // The gestor record puts its start date before the unit: "01032024", then "02001" found as
        // "0200101", zero-filled.
        EXPECT_EQ(registros(prefixo + "Gestor.txt"),
                  QList<QByteArray>{Z + "11144477735" + "01032024" + "1" + "0000200101" + Z});
        // The CRC typed as "PE-012345/O" is stored as "PE012345O" and appears here as ten
        // characters with a leading zero.
        EXPECT_EQ(registros(prefixo + "TecnicoResponsavel.txt"),
                  QList<QByteArray>{Z + "52998224725" + pad("ANTONIO GONCALVES LIMA", 60)
                                    + pad("GONCALVES CONTABILIDADE LTDA", 70) + pad("ROV-AD", 70)
                                    + pad("contato-1@firma_x.com.br", 50) + pad("RUA 7 A", 50) + "210 "
                                    + pad("SALA 3", 50) + pad("CENTRO", 30) + pad("RECIFE", 60) + "PE" + "56700000"
                                    + "87" + "38441234" + "998765432" + "12345678000190" + "0PE012345O" + "1" + Z});
        EXPECT_EQ(erros.RecordCount(), 0);
    }
    conexao.close();
}
