// The registration screens driven as a user would: typing into the bound
// controls and pressing the frame's buttons, with every message box recorded.

#include <QComboBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/uGravacao.h"

#include "dialogos.h"
#include "fixture_cadastros.h"
#include "platform/ui/campocodigo.h"
#include "teclado.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/grid.h"
#include "registrations/UAgPolitico.h"
#include "registrations/UAgPoliticoGestorUnidade.h"
#include "registrations/UAgPoliticoOrdenador.h"
#include "registrations/UTecnicoResponsavel.h"
#include "registrations/PesqAgentePublico.h"
#include "registrations/PesqUnidadeOrc.h"
#include "ui_UAgPoliticoUnidade.h"
#include "ui_UCadastro.h"
#include "ui_UPesquisaCadastro.h"

using platform::ui::RecordingSink;


// Tests of the political agent screen, each run on the FixtureCadastros fixture.
class Agentes : public FixtureCadastros {};

TEST_F(Agentes, RequiredFieldsInOrderThenTheDatabaseGivesTheKey)
{
    RecordingSink caixas;
    TFrmAgPolitico tela;
    tela.FormShow();
    // Before any insert the status panel counts the listed rows, zero on an empty table.
    EXPECT_EQ(tela.form()->pnMsg->text(), ".: 0 Registros encontrados.");
    tela.frame()->BitInsirirClick();
    // A new record holds code 0 until it is saved and the database assigns its key.
    EXPECT_EQ(dm->cdsAGENTE.FieldByName("CODIGO").AsInteger(), 0);

    const DadosAgente a;
    // Each "&Ok" names the first empty field; then the next is filled.
    const QList<std::pair<QString, std::function<void()>>> passos = {
        {"Data de Cadastro", [&] { data(tela, "DATA", a.data); }},
        {"CPF do Agente", [&] { edit(tela, "CPF")->setText(a.cpf); }},
        {"RG do Agente", [&] { edit(tela, "RG")->setText(a.rg); }},
        {QString::fromUtf8("Orgão Expedidor"), [&] { edit(tela, "ORGAO")->setText(a.orgao); }},
        {"Nome do Agente", [&] { edit(tela, "NOME")->setText("  \t"); }},   // blanks count as empty
        {"Nome do Agente", [&] { edit(tela, "NOME")->setText(a.nome); }},
        {"Cidade", [&] { edit(tela, "MUNICIPIO")->setText(a.municipio); }},
        {"UF", [&] { edit(tela, "UF")->setText(a.uf); }},
        {"e-mail", [&] { edit(tela, "EMAIL")->setText(a.email); }},
        {QString::fromUtf8("Tipo de Agente Político"), [&] { combo(tela, "TIPO", 5); }},
    };
    // Each pass presses Ok with one more field filled. Ok must refuse with a single box naming the
    // first field still empty and keep the record open, so the list order is the order the screen
    // checks the fields in. The name is filled twice, first with blanks only, which still count as
    // empty.
    for (const auto& [legenda, preenche] : passos) {
        caixas.boxes.clear();
        EXPECT_FALSE(tela.frame()->BitOkClick());
        ASSERT_EQ(caixas.boxes.size(), 1);
        EXPECT_EQ(caixas.boxes[0].text, QString::fromUtf8("Campo \"%1\" de Preenchimento Obrigatório").arg(legenda));
        EXPECT_TRUE(tela.frame()->editando());
        preenche();
    }
    caixas.boxes.clear();
    // With every required field filled, Ok saves without a box and ends editing.
    EXPECT_TRUE(tela.frame()->BitOkClick());
    EXPECT_TRUE(caixas.boxes.isEmpty());
    EXPECT_FALSE(tela.frame()->editando());
    EXPECT_EQ(conta("QUIVA_AGENTEPOLITICO"), 1);
    const int codigo = valor("SELECT CODIGO FROM QUIVA_AGENTEPOLITICO").toInt();
    EXPECT_GT(codigo, 0);
    // The reloaded list shows the assigned code and the kind's list text.
    platform::ClientDataSet& lista = tela.frame()->cdsLista;
    // After the save the list is reloaded and shows the new record with the code the database gave
    // it.
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.FieldByName("CODIGO").AsInteger(), codigo);
    // Combo index 5 is stored as TIPO "6" and listed as "OUTROS". The technician test below stores
    // index 1 as "2", so in both cases the stored value is the index plus one.
    EXPECT_EQ(lista.FieldByName("TIPO").AsString(), "OUTROS");
    EXPECT_EQ(tela.form()->pnMsg->text(), ".: 1 Registros encontrados.");
    EXPECT_EQ(valor("SELECT TIPO FROM QUIVA_AGENTEPOLITICO").toString(), "6");
    // The name is kept as typed, accents and lower case included.
    EXPECT_EQ(valor("SELECT NOME FROM QUIVA_AGENTEPOLITICO").toString(), QString::fromUtf8("José Cícero"));
}

TEST_F(Agentes, CpfIsCheckedOnEnterOnly)
{
    RecordingSink caixas;
    TFrmAgPolitico tela;
    tela.FormShow();
    tela.frame()->BitInsirirClick();
    QLineEdit* cpf = edit(tela, "CPF");
    cpf->setText("111.444.777-36");
    // On this screen only Return checks the CPF. The invalid number gets the screen's message,
    // while leaving with Tab or the Down key shows nothing.
    tecla(cpf, Qt::Key_Return);
    ASSERT_EQ(caixas.texts(), QStringList{QString::fromUtf8("CPF do Agente Político Inválido!")});
    tecla(cpf, Qt::Key_Tab);   // leaving with Tab checks nothing
    EXPECT_EQ(caixas.boxes.size(), 1);
    cpf->setText("111.444.777-35");
    tecla(cpf, Qt::Key_Down);
    EXPECT_EQ(caixas.boxes.size(), 1);
    // "&Ok" only wants it filled: an invalid CPF typed and left is saved as typed.
    preencheAgente(tela, DadosAgente{.cpf = "111.444.777-36"});
    EXPECT_TRUE(tela.frame()->BitOkClick());
    EXPECT_EQ(valor("SELECT CPF FROM QUIVA_AGENTEPOLITICO").toString(), "111.444.777-36");
}

TEST_F(Agentes, SearchesBindTheTypedText)
{
    registraAgente({.nome = QString::fromUtf8("JOÃO D'ÁVILA")});
    registraAgente({.cpf = "529.982.247-25", .nome = "MARIA SOUZA"});
    RecordingSink caixas;
    TFrmAgPolitico tela;
    tela.FormShow();
    // The apostrophe in the search text must not break the query; the partial name "D'ÁV" finds
    // only the record that contains it.
    tela.form()->edPesquisar->setText(QString::fromUtf8("D'ÁV"));
    tela.BitPesquisarClick();
    ASSERT_EQ(tela.frame()->cdsLista.RecordCount(), 1);
    EXPECT_EQ(tela.frame()->cdsLista.FieldByName("NOME").AsString(), QString::fromUtf8("JOÃO D'ÁVILA"));

    // In code mode, any text that is not a plain number (an SQL fragment, empty text, letters)
    // gives one box titled "Erro" and leaves the previous result in the list.
    tela.form()->rbCodigo->setChecked(true);
    for (const char* texto : {"1 OR 1=1", "", "abc"}) {
        caixas.boxes.clear();
        tela.form()->edPesquisar->setText(QString::fromLatin1(texto));
        tela.BitPesquisarClick();
        ASSERT_EQ(caixas.boxes.size(), 1) << texto;
        EXPECT_EQ(caixas.boxes[0].title, "Erro");
        EXPECT_EQ(tela.frame()->cdsLista.RecordCount(), 1) << "the list stays as it was";
    }
    const int maria = valor("SELECT CODIGO FROM QUIVA_AGENTEPOLITICO WHERE NOME = 'MARIA SOUZA'").toInt();
    // A real code finds exactly its record.
    tela.form()->edPesquisar->setText(QString::number(maria));
    tela.BitPesquisarClick();
    ASSERT_EQ(tela.frame()->cdsLista.RecordCount(), 1);
    EXPECT_EQ(tela.frame()->cdsLista.FieldByName("NOME").AsString(), "MARIA SOUZA");
}

TEST_F(Agentes, NavigationAndDelete)
{
    const int a = registraAgente({.nome = "ANA"});
    const int b = registraAgente({.nome = "BIA"});
    const int c = registraAgente({.nome = "CAIO"});
    RecordingSink caixas;
    TFrmAgPolitico tela;
    tela.FormShow();
    // The code of the record cdsAGENTE currently holds, which is what the navigation buttons move.
    const auto mostrado = [&] { return dm->cdsAGENTE.FieldByName("CODIGO").AsInteger(); };
    // The last record is CAIO's and the first is ANA's; pressing next on the last record stays
    // there.
    tela.frame()->spLastClick();
    EXPECT_EQ(mostrado(), c);
    tela.frame()->spNextClick();
    EXPECT_EQ(mostrado(), c) << "next on the last stays there";
    tela.frame()->spFirstClick();
    EXPECT_EQ(mostrado(), a);
    tela.frame()->spNextClick();
    EXPECT_EQ(mostrado(), b);
    // The bound NOME field follows the record cdsAGENTE moves to.
    EXPECT_EQ(qobject_cast<QLineEdit*>(tela.controle("NOME"))->text(), "BIA");

    // Nothing selected: the two-line message and no question.
    dm->cdsAGENTE.Close();
    // Reopened with CODIGO 0, cdsAGENTE holds no record. Delete then reports that nothing is
    // selected, in a message whose first line ends in CR, and asks no question.
    dm->cdsAGENTE.setParam("CODIGO", 0);
    dm->cdsAGENTE.Open();
    tela.BitExcluirClick();
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(QString::fromUtf8("Nenhum Agente Político foi selecionado!!!\r")));

    tela.frame()->spFirstClick();
    caixas.boxes.clear();
    // Answers go to the boxes in the order they appear. "No" here keeps all three rows, after a
    // question that names ANA's code and name.
    caixas.answers = {platform::ui::mrNo};
    tela.BitExcluirClick();
    EXPECT_EQ(caixas.boxes.last().text,
              QString::fromUtf8("Deseja Realmente Excluir o Agente Político?\r\rAgente Político: %1 - ANA").arg(a));
    EXPECT_EQ(conta("QUIVA_AGENTEPOLITICO"), 3);
    caixas.answers = {platform::ui::mrYes};
    // "Yes" deletes the record, and the list reloads with the two that are left.
    tela.BitExcluirClick();
    EXPECT_EQ(conta("QUIVA_AGENTEPOLITICO"), 2);
    EXPECT_EQ(tela.frame()->cdsLista.RecordCount(), 2);
}

// The agent and technician screens as a user meets them: a record just
// saved stays in the fields, another row is clicked on the " Visualizar "
// tab; "&Excluir" asks naming the clicked record (code and name), "Não" is
// the default and deletes nothing, "Sim" deletes that record only. After a
// search the record named is the highlighted row of the result.
class Exclusoes : public FixtureCadastros {};

TEST_F(Exclusoes, DeleteAsksNamingTheHighlightedRecord)
{
    // One screen under test: its table, the record label that its delete question uses twice, how
    // to build the screen, and how to fill its required fields with JOSÉ CÍCERO.
    struct Tela {
        const char* tabela;
        QString registro;
        std::function<std::unique_ptr<TFrmCadastro>()> cria;
        std::function<void(TFrmCadastro&)> preenche;   // "JOSÉ CÍCERO"
    };
    const QString jose = QString::fromUtf8("JOSÉ CÍCERO");
    const Tela telas[] = {
        {"QUIVA_AGENTEPOLITICO", QString::fromUtf8("Agente Político"), [] { return std::make_unique<TFrmAgPolitico>(); },
         [&](TFrmCadastro& t) { preencheAgente(static_cast<TFrmAgPolitico&>(t), {.nome = jose}); }},
        {"QUIVA_RESPOSANVEL", QString::fromUtf8("Responsável Técnico"),
         [] { return std::make_unique<TFrmTecnicoResponsavel>(); },
         [&](TFrmCadastro& t) {
             // The technician fields that the required-field test below needs, plus the type
             // combo.
             for (const auto& [campo, texto] : {std::pair{"CPF", QStringLiteral("52998224725")}, {"NOME", jose},
                                                 {"EMAIL", QStringLiteral("m@x.br")},
                                                 {"MUNICIPIO", QStringLiteral("RECIFE")}, {"ESTADO", QStringLiteral("PE")}})
                 edit(t, campo)->setText(texto);
             combo(t, "TIPO", 0);
         }},
    };
    const QString maria = QString::fromUtf8("MARIA DAS GRAÇAS CONCEIÇÃO");
    // The same steps run on both screens, each on its own table.
    for (const Tela& c : telas) {
        SCOPED_TRACE(c.tabela);
        const QString tabela = QLatin1String(c.tabela);
        // Two more rows are written straight to the table with code 0; the code each ends up with
        // is read back by name.
        for (const QString& nome : {QStringLiteral("ANA"), maria})
            dm->Conexao.execute("INSERT INTO " + tabela + " (CODIGO, NOME, TIPO) VALUES (0, :NOME, '1')", {{"NOME", nome}});
        // The code of the row with that name, or 0 when there is none.
        const auto codigo = [&](const QString& nome) {
            dm->qrAux.close();
            dm->qrAux.setSql("SELECT CODIGO FROM " + tabela + " WHERE NOME = :NOME");
            dm->qrAux.setParam("NOME", nome);
            dm->qrAux.open();
            const int v = dm->qrAux.eof() ? 0 : dm->qrAux.value(0).toInt();
            dm->qrAux.close();
            return v;
        };
        // The names left in the table, sorted: ANA, then JOSÉ CÍCERO, then MARIA DAS GRAÇAS
        // CONCEIÇÃO.
        const auto nomes = [&] {
            QStringList l;
            dm->qrAux.close();
            dm->qrAux.setSql("SELECT NOME FROM " + tabela + " ORDER BY NOME");
            for (dm->qrAux.open(); !dm->qrAux.eof(); dm->qrAux.next())
                l << dm->qrAux.value(0).toString();
            dm->qrAux.close();
            return l;
        };
        // The expected question: the label, two CRs, then the label again with the code and the
        // name. For a code of 7 it ends "Agente Político: 7 - ANA".
        const auto pergunta = [&](const QString& nome) {
            return QString::fromUtf8("Deseja Realmente Excluir o %1?\r\r%1: %2 - %3").arg(c.registro).arg(codigo(nome)).arg(nome);
        };

        RecordingSink caixas;
        // The screen is shown active and driven by clicking its buttons, so the real signal paths
        // run, not just the handlers.
        const std::unique_ptr<TFrmCadastro> tela = c.cria();
        ASSERT_TRUE(testsupport::mostraAtiva(tela.get()));
        tela->form()->BitInsirir->click();
        c.preenche(*tela);
        tela->form()->BitOk->click();
        ASSERT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
        // After Ok the saved record stays in the fields. The delete below must still name the
        // clicked row, not this record.
        ASSERT_EQ(edit(*tela, "NOME")->text(), jose) << "the record saved stays in the fields";

        // The list tab is made current and pending events are run, so the grid has its rows laid
        // out before it is clicked.
        tela->form()->PagMan->setCurrentWidget(tela->form()->TabVis);
        QApplication::processEvents();
        platform::ui::GradeDados* grade = tela->form()->DBGrid1;
        // Clicks the centre of column 2 in the row whose NOME matches. The model's valor counts
        // rows from 1 and its index from 0, hence r + 1 against r.
        const auto clica = [&](const QString& nome) {
            for (int r = 0; r < tela->frame()->cdsLista.RecordCount(); ++r)
                if (tela->frame()->modelo()->valor(r + 1, "NOME").toString() == nome) {
                    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                                      grade->visualRect(tela->frame()->modelo()->index(r, 2)).center());
                    return;
                }
            ADD_FAILURE() << "no row of " << nome.toStdString();
        };
        clica(maria);
        const QString perguntaMaria = pergunta(maria);

        // "Não" answers a question that must name MARIA and have No as its default button; nothing
        // is deleted.
        caixas.answers = {platform::ui::mrNo};
        tela->form()->BitExcluir->click();
        ASSERT_EQ(caixas.boxes.size(), 1);
        EXPECT_EQ(caixas.boxes[0].text, perguntaMaria);
        EXPECT_EQ(caixas.boxes[0].defaultButton, platform::ui::btNo);
        EXPECT_EQ(nomes(), (QStringList{"ANA", jose, maria})) << QString::fromUtf8("\"Não\" deletes nothing").toStdString();

        caixas.boxes.clear();
        // "Sim" deletes MARIA only; the record just saved stays.
        caixas.answers = {platform::ui::mrYes};
        tela->form()->BitExcluir->click();
        EXPECT_EQ(caixas.texts(), QStringList{perguntaMaria});
        EXPECT_EQ(nomes(), (QStringList{"ANA", jose})) << "the record named went, the one saved stayed";

        // A search: its first row is highlighted and named.
        tela->form()->rbDescricao->setChecked(true);
        tela->form()->edPesquisar->setText("an");
        tela->BitPesquisarClick();
        ASSERT_EQ(tela->frame()->cdsLista.RecordCount(), 1);
        caixas.boxes.clear();
        caixas.answers = {platform::ui::mrNo};
        tela->form()->BitExcluir->click();
        EXPECT_EQ(caixas.texts(), QStringList{pergunta("ANA")});
        EXPECT_EQ(nomes(), (QStringList{"ANA", jose}));
        // The screen is closed before the next one runs on its own table.
        tela->close();
    }
}

// Tests of the technician screen, whose rows are in QUIVA_RESPOSANVEL.
class Tecnicos : public FixtureCadastros {};

TEST_F(Tecnicos, RequiredFieldsInTheirOwnOrderAndTheDeactivationBox)
{
    RecordingSink caixas;
    TFrmTecnicoResponsavel tela;
    tela.FormShow();
    tela.frame()->BitInsirirClick();
    // The same walk as for agents, in this screen's own order and captions: each Ok is refused
    // naming the first empty field, and then that field is filled.
    const QList<std::pair<QString, std::function<void()>>> passos = {
        {"CPF do Agente", [&] { edit(tela, "CPF")->setText("52998224725"); }},
        {QString::fromUtf8("Nome do Responsável"), [&] { edit(tela, "NOME")->setText("MARIA"); }},
        {"e-mail", [&] { edit(tela, "EMAIL")->setText("m@x.br"); }},
        {"Cidade", [&] { edit(tela, "MUNICIPIO")->setText("RECIFE"); }},
        {"UF", [&] { edit(tela, "ESTADO")->setText("PE"); }},
        {QString::fromUtf8("Tipo do Responsável"), [&] { combo(tela, "TIPO", 1); }},
    };
    for (const auto& [legenda, preenche] : passos) {
        caixas.boxes.clear();
        EXPECT_FALSE(tela.frame()->BitOkClick());
        ASSERT_EQ(caixas.boxes.size(), 1);
        EXPECT_EQ(caixas.boxes[0].text, QString::fromUtf8("Campo \"%1\" de Preenchimento Obrigatório").arg(legenda));
        preenche();
    }
    EXPECT_TRUE(tela.frame()->BitOkClick());
    // Combo index 1 is stored as "2" and listed by its text.
    EXPECT_EQ(valor("SELECT TIPO FROM QUIVA_RESPOSANVEL").toString(), "2");
    // ATIVO stays NULL as long as the check box is never clicked.
    EXPECT_TRUE(valor("SELECT ATIVO FROM QUIVA_RESPOSANVEL").isNull()) << "box never touched";
    EXPECT_EQ(tela.frame()->cdsLista.FieldByName("TIPO").AsString(), QString::fromUtf8("TÉCNICO DE CONTABILIDADE"));

    auto* ativo = qobject_cast<QCheckBox*>(tela.controle("ATIVO"));
    tela.frame()->BitAlterarClick();
    // After Alterar, a first click on the box stores "N" and a second click stores "S".
    ativo->click();
    EXPECT_TRUE(tela.frame()->BitOkClick());
    EXPECT_EQ(valor("SELECT ATIVO FROM QUIVA_RESPOSANVEL").toString(), "N");
    tela.frame()->BitAlterarClick();
    ativo->click();
    EXPECT_TRUE(tela.frame()->BitOkClick());
    EXPECT_EQ(valor("SELECT ATIVO FROM QUIVA_RESPOSANVEL").toString(), "S");
}

// The CPF is typed with or without its punctuation and kept as the 11 digits
// the table holds. An invalid one is told in this screen's words on Enter,
// on leaving the field by tab and on "&Ok", and nothing is saved; leaving it
// for "&Cancelar" asks nothing.
TEST_F(Tecnicos, CpfWithOrWithoutPunctuationCheckedOnEnterLeavingAndOk)
{
    RecordingSink caixas;
    TFrmTecnicoResponsavel tela;
    // Shown and active so that focus changes and keys go through the real widgets; the insert puts
    // focus on the CPF.
    tela.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tela));
    tela.frame()->BitInsirirClick();
    QLineEdit* cpf = edit(tela, "CPF");
    ASSERT_TRUE(cpf->hasFocus());
    edit(tela, "NOME")->setText("MARIA");
    edit(tela, "EMAIL")->setText("m@x.br");
    edit(tela, "MUNICIPIO")->setText("RECIFE");
    edit(tela, "ESTADO")->setText("PE");
    combo(tela, "TIPO", 0);
    const QStringList mensagem{QString::fromUtf8("CPF do Responsável Inválido!")};

    // Four refusals: the valid CPF with its last digit changed, one digit repeated, one digit
    // short, and a letter in place of a digit. Each gets the same message on Return, on Tab (focus
    // stays in the field) and on Ok (the record stays open).
    for (const char* invalido : {"529.982.247-24", "111.111.111-11", "529.982.247-2", "5299822472a"}) {
        SCOPED_TRACE(invalido);
        cpf->setFocus();
        cpf->setText(QString::fromLatin1(invalido));
        caixas.boxes.clear();
        QTest::keyClick(cpf, Qt::Key_Return);
        EXPECT_EQ(caixas.texts(), mensagem);
        caixas.boxes.clear();
        QTest::keyClick(cpf, Qt::Key_Tab);
        EXPECT_EQ(caixas.texts(), mensagem);
        EXPECT_TRUE(cpf->hasFocus());
        caixas.boxes.clear();
        EXPECT_FALSE(tela.frame()->BitOkClick());
        EXPECT_EQ(caixas.texts(), mensagem);
        EXPECT_TRUE(tela.frame()->editando());
    }
    // Punctuation alone passes the field but is no CPF for "&Ok".
    cpf->setText("...-");
    caixas.boxes.clear();
    EXPECT_FALSE(tela.frame()->BitOkClick());
    EXPECT_EQ(caixas.texts(), mensagem);
    EXPECT_EQ(conta("QUIVA_RESPOSANVEL"), 0);

    // Leaving for "&Cancelar" asks nothing.
    cpf->setText("529.982.247-24");
    caixas.boxes.clear();
    // Moving focus to Cancelar by mouse leaves the field without a check or a box; the click then
    // cancels the insert.
    tela.form()->BitCancelar->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(caixas.boxes.isEmpty());
    tela.form()->BitCancelar->click();

    tela.frame()->BitInsirirClick();
    edit(tela, "NOME")->setText("MARIA");
    edit(tela, "EMAIL")->setText("m@x.br");
    edit(tela, "MUNICIPIO")->setText("RECIFE");
    edit(tela, "ESTADO")->setText("PE");
    combo(tela, "TIPO", 0);
    cpf->setFocus();
    cpf->setText("529.982.247-25");
    caixas.boxes.clear();
    // A valid CPF with punctuation: Tab leaves the field without a box, and Ok saves only its 11
    // digits.
    QTest::keyClick(cpf, Qt::Key_Tab);
    EXPECT_FALSE(cpf->hasFocus());
    EXPECT_TRUE(tela.frame()->BitOkClick());
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
    EXPECT_EQ(valor("SELECT CPF FROM QUIVA_RESPOSANVEL").toString(), "52998224725");

    tela.frame()->BitAlterarClick();
    // Typed without punctuation, the CPF is saved unchanged.
    cpf->setText("11144477735");
    EXPECT_TRUE(tela.frame()->BitOkClick());
    EXPECT_EQ(valor("SELECT CPF FROM QUIVA_RESPOSANVEL").toString(), "11144477735");
}

// A technician refused by the database: the translation is shown and the
// record stays as typed, still being edited, for the user to correct or
// cancel.
TEST_F(Tecnicos, RefusedSaveIsShownAndKeptPending)
{
    RecordingSink caixas;
    TFrmTecnicoResponsavel tela;
    tela.FormShow();
    tela.frame()->BitInsirirClick();
    edit(tela, "CPF")->setText("52998224725");
    edit(tela, "NOME")->setText("MARIA");
    edit(tela, "EMAIL")->setText("m@x.br");
    edit(tela, "MUNICIPIO")->setText("RECIFE");
    edit(tela, "ESTADO")->setText("PE");
    combo(tela, "TIPO", 0);
    // Another session took the key the generator hands out next.
    dm->Conexao.execute("INSERT INTO QUIVA_RESPOSANVEL (CODIGO, NOME) VALUES (1, 'OUTRO')");
    // Salva fails with one box: the not-saved text, the record's name in quotes, and the database
    // error translated.
    EXPECT_FALSE(tela.frame()->Salva());
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(kNaoGravado + "\r\r\"MARIA\":\r"
                                                 + QString::fromUtf8("Já existe um registro com a mesma chave na "
                                                                     "tabela QUIVA_RESPOSANVEL.")))
        << caixas.boxes[0].text.toStdString();
    // The failed save leaves the change pending in cdsRESPO and only the other row in the table.
    // The record is still open with the typed name, and no transaction is left open.
    EXPECT_EQ(dm->cdsRESPO.ChangeCount(), 1);
    EXPECT_EQ(conta("QUIVA_RESPOSANVEL"), 1);
    EXPECT_TRUE(tela.frame()->editando());
    EXPECT_EQ(edit(tela, "NOME")->text(), "MARIA");
    EXPECT_FALSE(dm->Conexao.inTransaction());

    // Corrected (the other row goes away), the same record is saved.
    dm->Conexao.execute("DELETE FROM QUIVA_RESPOSANVEL");
    // With the clash removed, the same pending record, still holding MARIA, is saved on the next
    // Ok.
    caixas.boxes.clear();
    EXPECT_TRUE(tela.frame()->BitOkClick());
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
    EXPECT_EQ(valor("SELECT NOME FROM QUIVA_RESPOSANVEL").toString(), "MARIA");
}

// The codes of the technician are typed as people write them and kept whole
// as the court's file needs them; a value that cannot be kept whole is
// refused on "&Ok" with what is expected, and nothing is saved.
TEST_F(Tecnicos, CodesTypedWithPunctuationAreKeptWhole)
{
    RecordingSink caixas;
    TFrmTecnicoResponsavel tela;
    tela.FormShow();
    // Inserts a technician with every code typed in its usual punctuated form; each call starts a
    // fresh insert.
    const auto preenche = [&] {
        tela.frame()->BitInsirirClick();
        const std::pair<const char*, const char*> campos[] = {
            {"CPF", "529.982.247-25"}, {"CRC", "PE-012345/O"}, {"NOME", "MARIA"}, {"CNPJ", "12.345.678/0001-95"},
            {"DDDFONE", "(87)"}, {"FONE", "3838-1234"}, {"CELULAR", "99876-5432"}, {"EMAIL", "m@x.br"},
            {"CEP", "56700-000"}, {"MUNICIPIO", "RECIFE"}, {"ESTADO", "PE"}};
        for (const auto& [campo, texto] : campos)
            edit(tela, campo)->setText(QString::fromUtf8(texto));
        combo(tela, "TIPO", 0);
    };
    // One case: the field to spoil, the text typed into it, and the whole message Ok must show.
    struct Recusa {
        const char* campo;
        const char* digitado;
        const char* mensagem;
    };
    const Recusa recusas[] = {
        {"CNPJ", "12.345.678/0001-9",
         "CNPJ inválido: \"12.345.678/0001-9\". Informe os 14 algarismos, com ou sem a pontuação (ex.: "
         "12.345.678/0001-95)."},
        {"FONE", "3838-12345",
         "Telefone fixo inválido: \"3838-12345\". Informe até 8 algarismos, com ou sem a pontuação (ex.: "
         "3838-1234)."},
        {"CELULAR", "(87) 99876-5432",
         "Celular inválido: \"(87) 99876-5432\". Informe até 9 algarismos, com ou sem a pontuação (ex.: "
         "99876-5432)."},
        {"CEP", "56700-00A",
         "CEP inválido: \"56700-00A\". Informe os 8 algarismos, com ou sem a pontuação (ex.: 56700-000)."},
        {"CRC", "CRC-PE-012345/O",
         "CRC inválido: \"CRC-PE-012345/O\". Informe até 10 letras e algarismos, com ou sem a pontuação (ex.: "
         "PE-012345/O)."},
        {"DDDFONE", "087", "DDD inválido: \"087\". Informe os 2 algarismos, com ou sem a pontuação (ex.: 87)."},
    };
    // For each case: fill all fields and spoil one. Ok must refuse with that message, and the
    // field keeps the whole text typed. Cancel then drops the record before the next case.
    for (const Recusa& r : recusas) {
        SCOPED_TRACE(r.campo);
        preenche();
        edit(tela, r.campo)->setText(QString::fromUtf8(r.digitado));
        caixas.boxes.clear();
        EXPECT_FALSE(tela.frame()->BitOkClick());
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(r.mensagem)});
        EXPECT_EQ(edit(tela, r.campo)->text(), QString::fromUtf8(r.digitado)) << "never cut";
        EXPECT_TRUE(tela.frame()->editando());
        tela.frame()->BitCancelarClick();
    }
    // None of the refused records reached the table.
    EXPECT_EQ(conta("QUIVA_RESPOSANVEL"), 0);

    preenche();
    caixas.boxes.clear();
    EXPECT_TRUE(tela.frame()->BitOkClick());
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
    // The stored codes, read in the order the SELECT lists them.
    dm->qrAux.close();
    dm->qrAux.setSql("SELECT CPF, CRC, CNPJ, DDDFONE, FONE, CELULAR, CEP FROM QUIVA_RESPOSANVEL");
    dm->qrAux.open();
    QStringList gravados;
    for (int i = 0; i < 7; ++i)
        gravados << dm->qrAux.value(i).toString();
    dm->qrAux.close();
    // Each code is kept as its digits or letters alone: "PE-012345/O" becomes "PE012345O",
    // "12.345.678/0001-95" becomes "12345678000195", and "(87)" becomes "87".
    EXPECT_EQ(gravados, (QStringList{"52998224725", "PE012345O", "12345678000195", "87", "38381234", "998765432",
                                     "56700000"}));
}

// The code is the database's: shown, never typed into, never reached by Tab
// or Enter (Enter after the last field used to land on it while inserting).
TEST_F(Tecnicos, TheKeyFieldIsNeverEditable)
{
    RecordingSink caixas;
    TFrmTecnicoResponsavel tela;
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    tela.frame()->BitInsirirClick();
    auto* codigo = edit(tela, "CODIGO");
    ASSERT_NE(codigo, nullptr);
    // The code field can neither be typed into nor take focus.
    EXPECT_TRUE(codigo->isReadOnly());
    EXPECT_EQ(codigo->focusPolicy(), Qt::NoFocus);

    // Enter from the state field, then from the check box after it, then
    // keys typed wherever the focus went.
    edit(tela, "ESTADO")->setFocus();
    testsupport::tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), tela.controle("ATIVO"));
    testsupport::tecla(Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), codigo);
    // Keys sent straight to the read-only code change neither the field nor its text, which is
    // still 0 for the new record.
    QTest::keyClicks(codigo, "1");
    EXPECT_EQ(dm->cdsRESPO.FieldByName("CODIGO").AsInteger(), 0);
    EXPECT_EQ(codigo->text(), "0");

    // Shown as the database gave it once saved.
    for (const auto& [campo, texto] : {std::pair{"CPF", "52998224725"}, {"NOME", "MARIA"}, {"EMAIL", "m@x.br"},
                                        {"MUNICIPIO", "RECIFE"}, {"ESTADO", "PE"}})
        edit(tela, campo)->setText(QString::fromLatin1(texto));
    combo(tela, "TIPO", 0);
    ASSERT_TRUE(tela.frame()->BitOkClick());
    // After the save and a move to the first record, the field shows the code the database stored.
    tela.frame()->spFirstClick();
    EXPECT_EQ(codigo->text(), valor("SELECT CODIGO FROM QUIVA_RESPOSANVEL").toString());
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
}

// Esc and the close box do not throw a record being typed away unasked
// ("&Voltar" is disabled while a record is open): each asks, "Não" its
// default, and "Não" keeps the record as typed; "Sim" cancels it and leaves. A record opened and left as it was,
// or cancelled, leaves at once.
TEST_F(Tecnicos, LeavingWhileEditingAsksAndTheTypedRecordStays)
{
    // The question asked when leaving with unsaved changes, with two CRs before its second
    // sentence.
    const QString pergunta = QString::fromUtf8("Grave (Ok) ou cancele a alteração antes de sair.\r\r"
                                               "Descartar as alterações não gravadas e sair assim mesmo?");
    RecordingSink caixas;
    TFrmTecnicoResponsavel tela;
    tela.show();
    // A dialog of fixed size: no resize handle under it.
    EXPECT_EQ(tela.minimumSize(), tela.maximumSize());
    tela.frame()->BitInsirirClick();
    edit(tela, "NOME")->setText(QString::fromUtf8("JOSÉ DA CONCEIÇÃO"));

    // Voltar (BitSair) is disabled while the record is open.
    EXPECT_FALSE(tela.findChild<QPushButton*>("BitSair")->isEnabled());
    // Two "No" answers: one for Esc in the name field and one for the close request. Each keeps
    // the window open and the record as typed, and the box has No as its default.
    caixas.answers = {platform::ui::mrNo, platform::ui::mrNo};
    QTest::keyClick(edit(tela, "NOME"), Qt::Key_Escape);
    tela.close();
    EXPECT_TRUE(tela.isVisible());
    ASSERT_EQ(caixas.texts(), QStringList(2, pergunta));
    EXPECT_EQ(caixas.boxes[0].defaultButton, platform::ui::btNo);
    EXPECT_EQ(edit(tela, "NOME")->text(), QString::fromUtf8("JOSÉ DA CONCEIÇÃO"));
    EXPECT_TRUE(tela.frame()->editando());

    caixas.answers = {platform::ui::mrYes};
    // "Yes" to a third question cancels the record and closes the window; nothing is saved.
    QTest::keyClick(&tela, Qt::Key_Escape);
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(caixas.boxes.size(), 3);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUIVA_RESPOSANVEL").toInt(), 0);

    // Cancelled: Esc closes without a word.
    caixas.boxes.clear();
    tela.show();
    tela.frame()->BitInsirirClick();
    edit(tela, "NOME")->setText(QStringLiteral("MARIA"));
    // After Cancelar there is nothing to lose, so Esc closes with no box.
    tela.frame()->BitCancelarClick();
    QTest::keyClick(&tela, Qt::Key_Escape);
    EXPECT_FALSE(tela.isVisible());
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
}

// Fixture for the gestor and ordenador term screens; each test starts with one agent registered
// and its code in agente.
class Termos : public FixtureCadastros {
protected:
    int agente = 0;
    void SetUp() override
    {
        FixtureCadastros::SetUp();
        agente = registraAgente({});
    }
    // Typed and left (a code field settles it as leaving does).
    static void tipa(QLineEdit* e, const QString& texto)
    {
        // Sets the text, then a CampoCodigo checks it at once; any other edit gets
        // editingFinished, as when the user leaves it.
        e->setText(texto);
        if (auto* campo = platform::ui::CampoCodigo::de(e))
            campo->confere();
        else
            emit e->editingFinished();
    }
};

TEST_F(Termos, ManagersNeedAgentUnitAndStartDate)
{
    RecordingSink caixas;
    TFrmAgPoliticoGestorUnidade tela;
    tela.frame()->FormShow();
    auto* f = tela.form();
    tela.frame()->BitInsirirClick();
    // The required fields in the order the screen checks them: agent, unit, start date. The end
    // date may stay empty.
    const QList<std::pair<QString, std::function<void()>>> passos = {
        {QString::fromUtf8("Agente Político"), [&] { tipa(f->DBEdit1, QString::number(agente)); }},
        {QString::fromUtf8("Unidade Orçamentária"), [&] { tipa(f->DBEdit2, "02002"); }},
        {QString::fromUtf8("Data Início"), [&] { f->EvDBDateEdit1->setData(QDate(2024, 3, 1)); }},
    };
    for (const auto& [legenda, preenche] : passos) {
        caixas.boxes.clear();
        EXPECT_FALSE(tela.frame()->BitOkClick());
        ASSERT_EQ(caixas.boxes.size(), 1);
        EXPECT_EQ(caixas.boxes[0].text, QString::fromUtf8("Campo \"%1\" de Preenchimento Obrigatório").arg(legenda));
        preenche();
    }
    // Typed codes are looked up: the labels show the agent's name and the unit found, with "02002"
    // giving unit 0200201.
    EXPECT_EQ(f->lblNome->text(), QString::fromUtf8("José Cícero"));
    EXPECT_EQ(f->lblNomeUnidade->text(), "UNIDADE 0200201");
    caixas.boxes.clear();
    EXPECT_TRUE(tela.frame()->BitOkClick());
    EXPECT_TRUE(caixas.boxes.isEmpty());
    // The unit is saved as the full code found, not as the text typed.
    EXPECT_EQ(valor("SELECT UNIDADE FROM QUIVA_GESTOR").toString(), "0200201");
    EXPECT_EQ(tela.frame()->cdsLista.RecordCount(), 1);
}

TEST_F(Termos, TypedCodesAreLookedUpBound)
{
    RecordingSink caixas;
    TFrmAgPoliticoOrdenador tela;
    tela.frame()->FormShow();
    auto* f = tela.form();
    tela.frame()->BitInsirirClick();
    struct Caso {
        QString texto;
        QVariant unidade;   // null: not found
    };
    // Each typed unit text and the unit it must become. A prefix gives the first unit that starts
    // with it ("0200" gives 0200101), and anything not found leaves UNIDADE null. The SQL fragment
    // matches no unit.
    const Caso casos[] = {
        {"02001", "0200101"},     // the first unit whose code begins with the text
        {"0200", "0200101"},
        {"03", "0300101"},
        {"99001", QVariant()},    // power 99 is left out
        {"0' OR '1'='1", QVariant()},
    };
    // A code not found brings the picker after the message; left without a
    // choice, the field and its name are empty.
    testsupport::RespondeDialogos pickers;
    // Each case not found shows one box and opens the unit picker; found cases show none.
    for (const Caso& c : casos) {
        caixas.boxes.clear();
        tipa(f->DBEdit2, c.texto);
        EXPECT_EQ(dm->cdsORDENADOR.FieldByName("UNIDADE").Value(), c.unidade) << c.texto.toStdString();
        EXPECT_EQ(caixas.boxes.size(), c.unidade.isNull() ? 1 : 0);
    }
    // The boxes are cleared on each pass, so only the last case's message is left here.
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Unidade Orçamentária não Encontrada!")});
    // The last case, not found, leaves the unit field and its name label empty.
    EXPECT_EQ(f->DBEdit2->text(), "");
    EXPECT_EQ(f->lblNomeUnidade->text(), "");

    caixas.boxes.clear();
    // Agent codes that are not found, whether an SQL fragment or a missing number, each give the
    // message and open the agent picker, and CODIGO_AG stays null.
    tipa(f->DBEdit1, "1 OR 1=1");
    tipa(f->DBEdit1, "999");
    EXPECT_EQ(caixas.texts(), QStringList(2, QString::fromUtf8("Código do Agente Político não Encontrada!")));
    EXPECT_TRUE(dm->cdsORDENADOR.FieldByName("CODIGO_AG").IsNull());
    // The pickers in the order they were opened: the unit picker for the two units not found, then
    // the agent picker twice.
    EXPECT_EQ(pickers.abertos, (QStringList{"TFrmPesqUnidadeOrc", "TFrmPesqUnidadeOrc", "TFrmPesqAgentePublico",
                                            "TFrmPesqAgentePublico"}));
}

// Typed as a user does: each value ends with Enter, which goes to the next
// field of the screen (the end date after the start date), as Tab does.
TEST_F(Termos, EnterAndTabGoThroughTheFieldsAndTheEndDateIsSaved)
{
    RecordingSink caixas;
    TFrmAgPoliticoGestorUnidade tela;
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    auto* f = tela.form();
    tela.frame()->BitInsirirClick();
    // Insert puts focus on the agent code.
    ASSERT_EQ(QApplication::focusWidget(), f->DBEdit1);
    QWidget* const ordem[] = {f->DBEdit1, f->DBEdit2, f->EvDBDateEdit1, f->EvDBDateEdit2};
    const QString digitado[] = {QString::number(agente), "02001", "01052024", "31052024"};
    // Each field must have focus when it is reached; its text is typed as keys, and Return moves
    // on. Dates are typed as eight digits, day first, so "01052024" is 1 May 2024.
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(QApplication::focusWidget(), ordem[i]) << i;
        testsupport::digita(digitado[i]);
        testsupport::tecla(Qt::Key_Return);
    }
    f->BitOk->click();
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
    EXPECT_EQ(valor("SELECT DTINI FROM QUIVA_GESTOR").toDate(), QDate(2024, 5, 1));
    EXPECT_EQ(valor("SELECT DTFIM FROM QUIVA_GESTOR").toDate(), QDate(2024, 5, 31));

    // Tab takes the same road, the search buttons after the dates.
    tela.frame()->BitAlterarClick();
    // Tab visits the same fields, then the two search buttons.
    QWidget* const tab[] = {f->DBEdit1, f->DBEdit2, f->EvDBDateEdit1, f->EvDBDateEdit2, f->btnPasta, f->btnPasta1};
    for (QWidget* w : tab) {
        EXPECT_EQ(QApplication::focusWidget(), w) << w->objectName().toStdString();
        testsupport::tecla(Qt::Key_Tab);
    }
    tela.frame()->BitCancelarClick();
}

TEST_F(Termos, AllUnitsIsOneTransaction)
{
    RecordingSink caixas;
    TFrmAgPoliticoGestorUnidade tela;
    tela.frame()->FormShow();
    auto* f = tela.form();
    tela.frame()->BitInsirirClick();
    tipa(f->DBEdit1, QString::number(agente));
    // No unit is typed, because the all-units action supplies each unit.
    f->EvDBDateEdit1->setData(QDate(2024, 1, 1));
    // The second new record gets the key another session already holds.
    dm->Conexao.execute(QStringLiteral("INSERT INTO QUIVA_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (2, %1, 'X')").arg(agente));
    caixas.answers = {platform::ui::mrYes};
    // After "Yes" to the question the action fails. A second box gives the not-saved text and
    // names unit 0200201 with the duplicate-key error.
    EXPECT_FALSE(tela.btnPasta2Click());
    EXPECT_EQ(caixas.boxes[0].text,
              QString::fromUtf8("Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?"));
    ASSERT_EQ(caixas.boxes.size(), 2);
    EXPECT_TRUE(caixas.boxes[1].text.startsWith(kNaoGravado)) << caixas.boxes[1].text.toStdString();
    EXPECT_TRUE(caixas.boxes[1].text.contains(
        QString::fromUtf8("unidade 0200201:\rJá existe um registro com a mesma chave na tabela QUIVA_GESTOR.")))
        << caixas.boxes[1].text.toStdString();
    // None of the three units is committed, so only the outside row is in the table, while all
    // three stay pending in cdsGESTOR and the record stays open.
    EXPECT_EQ(conta("QUIVA_GESTOR"), 1) << "nothing committed";
    EXPECT_EQ(dm->cdsGESTOR.ChangeCount(), 3) << "every unit pending";
    EXPECT_TRUE(tela.frame()->editando());

    // Cancelled and tried again with the key free: all three units at once.
    tela.frame()->BitCancelarClick();
    dm->Conexao.execute("DELETE FROM QUIVA_GESTOR");
    // The table is emptied and the action tried again. All three units are saved with the agent,
    // the start date and no end date; the success message comes last, and the list reloads with
    // three rows.
    tela.frame()->BitInsirirClick();
    tipa(f->DBEdit1, QString::number(agente));
    f->EvDBDateEdit1->setData(QDate(2024, 1, 1));
    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrYes};
    EXPECT_TRUE(tela.btnPasta2Click());
    EXPECT_EQ(caixas.boxes.last().text, "Gestores Cadastrados Com Sucesso!");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUIVA_GESTOR WHERE DTFIM IS NULL AND DTINI = '2024-01-01' AND CODIGO_AG = "
                    + QString::number(agente)).toInt(), 3);
    EXPECT_EQ(tela.frame()->cdsLista.RecordCount(), 3);
}

TEST_F(Termos, AllUnitsFromAnAlteredRecordKeepsItsKey)
{
    RecordingSink caixas;
    {
        // A first ordenador, for unit 0300101, is saved from its own screen, and that screen is
        // then destroyed.
        TFrmAgPoliticoOrdenador tela;
        tela.frame()->FormShow();
        tela.frame()->BitInsirirClick();
        tipa(tela.form()->DBEdit1, QString::number(agente));
        tipa(tela.form()->DBEdit2, "03001");
        tela.form()->EvDBDateEdit1->setData(QDate(2024, 2, 1));
        ASSERT_TRUE(tela.frame()->BitOkClick());
    }
    const int codigo = valor("SELECT CODIGO FROM QUIVA_ORDENADOR").toInt();
    TFrmAgPoliticoOrdenador tela;
    tela.frame()->FormShow();
    // A new screen loads the saved record by double click, switches it to Alterar and gives it an
    // end date.
    tela.frame()->DBGrid1DblClick();
    tela.frame()->BitAlterarClick();
    tela.form()->EvDBDateEdit2->setData(QDate(2024, 12, 31));
    caixas.answers = {platform::ui::mrYes};
    // All units from the altered record: three rows in all. The saved row's key now carries unit
    // 0200101, and every row has the new end date.
    EXPECT_TRUE(tela.btnPasta2Click());
    EXPECT_EQ(conta("QUIVA_ORDENADOR"), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT UNIDADE FROM QUIVA_ORDENADOR WHERE CODIGO = %1").arg(codigo)).toString(),
              "0200101");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUIVA_ORDENADOR WHERE DTFIM = '2024-12-31'").toInt(), 3);
}

TEST_F(Termos, DeleteAllAsksFirst)
{
    // Two gestor rows, one for the agent and one with no agent. Only the first is listed, yet the
    // question counts both.
    dm->Conexao.execute(QStringLiteral("INSERT INTO QUIVA_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, %1, '0200101')").arg(agente));
    // A record whose agent is gone is not listed, yet it goes too.
    dm->Conexao.execute("INSERT INTO QUIVA_GESTOR (CODIGO, CODIGO_AG, UNIDADE) VALUES (0, NULL, '0200201')");
    RecordingSink caixas;
    TFrmAgPoliticoGestorUnidade tela;
    tela.frame()->FormShow();
    caixas.answers = {platform::ui::mrNo};
    // "No" to the question, whose default is No, deletes nothing.
    tela.BitExcluirTodosClick();
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Deseja Realmente Excluir Toda a Lista de Gestores?\r\r"
                                                            "Registros que serão excluídos: 2, de todas as unidades e "
                                                            "períodos.")});
    EXPECT_EQ(caixas.boxes[0].defaultButton, platform::ui::btNo);
    EXPECT_EQ(conta("QUIVA_GESTOR"), 2);
    caixas.answers = {platform::ui::mrYes};
    // "Yes" deletes both rows, shows the success message and empties the list.
    tela.BitExcluirTodosClick();
    EXPECT_EQ(conta("QUIVA_GESTOR"), 0);
    EXPECT_EQ(caixas.texts().last(), QString::fromUtf8("Operação Realizada com Sucesso!"));
    EXPECT_EQ(tela.frame()->cdsLista.RecordCount(), 0);
}

// A double click puts row 2's record in the fields, a single click then
// highlights row 1: the fields follow the highlight, "Excluir" asks naming
// that record (agent, unit, period), "Não" deletes nothing and "Sim" deletes
// the record named, not the one shown before.
TEST_F(Termos, DeleteAsksNamingTheHighlightedRecord)
{
    // A second agent with a closed one-month term, beside the first agent's open term.
    dm->Conexao.execute("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, NOME, TIPO) VALUES (0, 'EXPEDITO ROSA', '1')");
    const int expedito = valor("SELECT CODIGO FROM QUIVA_AGENTEPOLITICO WHERE NOME = 'EXPEDITO ROSA'").toInt();
    dm->Conexao.execute(QStringLiteral("INSERT INTO QUIVA_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) "
                                       "VALUES (0, %1, '0200101', '2024-01-01')").arg(agente));
    dm->Conexao.execute(QStringLiteral("INSERT INTO QUIVA_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                                       "VALUES (0, %1, '0200201', '2024-03-01', '2024-03-31')").arg(expedito));
    const int primeiro = valor("SELECT CODIGO FROM QUIVA_GESTOR WHERE UNIDADE = '0200101'").toInt();
    const int segundo = valor("SELECT CODIGO FROM QUIVA_GESTOR WHERE UNIDADE = '0200201'").toInt();
    RecordingSink caixas;
    TFrmAgPoliticoGestorUnidade tela;
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    platform::ui::GradeDados* grade = tela.form()->DBGrid1;
    ASSERT_EQ(tela.frame()->cdsLista.RecordCount(), 2);
    // The centre of column 2 in the grid row holding that code; the model's valor counts rows from
    // 1.
    const auto linha = [&](int codigo) {
        for (int r = 0; r < 2; ++r)
            if (tela.frame()->modelo()->valor(r + 1, "CODIGO").toInt() == codigo)
                return grade->visualRect(tela.frame()->modelo()->index(r, 2)).center();
        ADD_FAILURE() << "no row of " << codigo;
        return QPoint();
    };
    // The double click loads the second record, and the click on the first then highlights it. The
    // fields, the code and the agent's name, follow the highlight.
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, linha(segundo));
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, linha(primeiro));
    EXPECT_EQ(dm->cdsGESTOR.FieldByName("CODIGO").AsInteger(), primeiro) << "the fields follow the highlight";
    EXPECT_EQ(tela.form()->lblNome->text(), QString::fromUtf8("José Cícero"));

    // The question names the agent, the unit with its name, and the period; an open term reads "a
    // partir de" its start date with "sem data final".
    const QString pergunta = QString::fromUtf8(
        "Deseja Realmente Excluir o Gestor?\r\rAgente Político: %1 - José Cícero\r"
        "Unidade Orçamentária: 0200101 - UNIDADE 0200101\rPeríodo: a partir de 01/01/2024, sem data final")
                                 .arg(agente);
    caixas.answers = {platform::ui::mrNo};
    tela.form()->BitExcluir->click();
    EXPECT_EQ(caixas.texts(), QStringList{pergunta});
    EXPECT_EQ(conta("QUIVA_GESTOR"), 2) << QString::fromUtf8("\"Não\" deletes nothing").toStdString();

    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrYes};
    tela.form()->BitExcluir->click();
    EXPECT_EQ(caixas.texts(), QStringList{pergunta});
    // With one row left, LIST yields just its code, which is the second record's.
    EXPECT_EQ(valor("SELECT LIST(CODIGO) FROM QUIVA_GESTOR").toInt(), segundo) << "the record named went";
    EXPECT_EQ(tela.frame()->cdsLista.RecordCount(), 1);

    // The record left is highlighted and shown; its question gives the period.
    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrNo};
    // The remaining record is named next; its closed period reads as the start date "a" the end
    // date.
    tela.form()->BitExcluir->click();
    EXPECT_EQ(caixas.texts(),
              QStringList{QString::fromUtf8("Deseja Realmente Excluir o Gestor?\r\rAgente Político: %1 - EXPEDITO "
                                            "ROSA\rUnidade Orçamentária: 0200201 - UNIDADE 0200201\rPeríodo: "
                                            "01/03/2024 a 31/03/2024")
                              .arg(expedito)});
    EXPECT_EQ(conta("QUIVA_GESTOR"), 1);
}

// An end date before the start is refused on "&Ok" and by the all-units
// registration, naming both dates; nothing is saved and the record stays
// being edited.
TEST_F(Termos, AReversedPeriodIsRefusedNamingBothDates)
{
    RecordingSink caixas;
    TFrmAgPoliticoGestorUnidade tela;
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    auto* f = tela.form();
    tela.frame()->BitInsirirClick();
    tipa(f->DBEdit1, QString::number(agente));
    tipa(f->DBEdit2, "02001");
    f->EvDBDateEdit1->setData(QDate(2024, 1, 1));
    // An end date one day before the start.
    f->EvDBDateEdit2->setData(QDate(2023, 12, 31));
    const QStringList recusa{QString::fromUtf8("O início do período (01/01/2024) é posterior ao fim (31/12/2023).")};

    caixas.boxes.clear();
    // Ok refuses naming both dates, keeps the record open and puts focus on the end date.
    f->BitOk->click();
    EXPECT_EQ(caixas.texts(), recusa);
    EXPECT_TRUE(tela.frame()->editando());
    EXPECT_EQ(QApplication::focusWidget(), f->EvDBDateEdit2);
    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrYes};
    // The all-units action gives the same refusal on its own, without its question, and nothing is
    // saved.
    EXPECT_FALSE(tela.btnPasta2Click());
    EXPECT_EQ(caixas.texts(), recusa);
    EXPECT_EQ(conta("QUIVA_GESTOR"), 0);

    // A period of one day is a period.
    f->EvDBDateEdit2->setData(QDate(2024, 1, 1));
    caixas.boxes.clear();
    // An end date equal to the start is accepted.
    f->BitOk->click();
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
    EXPECT_EQ(valor("SELECT DTFIM FROM QUIVA_GESTOR").toDate(), QDate(2024, 1, 1));
}

// A saved record stays the one shown and highlighted; a cancelled insert
// gives the fields back to the highlighted row.
TEST_F(Termos, AfterSaveAndCancelTheFieldsAreTheHighlightedRow)
{
    RecordingSink caixas;
    TFrmAgPoliticoOrdenador tela;
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    auto* f = tela.form();
    // Two ordenadores are saved, the last one for unit 0300101.
    for (const char* unidade : {"02001", "03001"}) {
        tela.frame()->BitInsirirClick();
        tipa(f->DBEdit1, QString::number(agente));
        tipa(f->DBEdit2, unidade);
        f->EvDBDateEdit1->setData(QDate(2024, 2, 1));
        ASSERT_TRUE(tela.frame()->BitOkClick());
    }
    const int salvo = valor("SELECT CODIGO FROM QUIVA_ORDENADOR WHERE UNIDADE = '0300101'").toInt();
    // The code of the grid's current row; the model's valor counts rows from 1.
    const auto destacado = [&] {
        return tela.frame()->modelo()->valor(f->DBGrid1->currentIndex().row() + 1, "CODIGO").toInt();
    };
    EXPECT_EQ(dm->cdsORDENADOR.FieldByName("CODIGO").AsInteger(), salvo);
    EXPECT_EQ(destacado(), salvo);

    // Insert then cancel: the fields go back to the highlighted saved record and show its unit.
    tela.frame()->BitInsirirClick();
    tela.frame()->BitCancelarClick();
    EXPECT_EQ(dm->cdsORDENADOR.FieldByName("CODIGO").AsInteger(), salvo);
    EXPECT_EQ(f->DBEdit2->text(), "0300101");
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
}

// While a record is changed or inserted, a double click on another row of the
// list leaves the fields alone: "&Ok" saves what was typed to the record being
// edited and touches no other.
TEST_F(Termos, ADoubleClickWhileEditingKeepsTheRecordBeingEdited)
{
    RecordingSink caixas;
    TFrmAgPoliticoOrdenador tela;
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    auto* f = tela.form();
    // Opens an insert for the agent, the given unit and 1 Feb 2024, without saving it.
    const auto insere = [&](const QString& unidade) {
        tela.frame()->BitInsirirClick();
        tipa(f->DBEdit1, QString::number(agente));
        tipa(f->DBEdit2, unidade);
        f->EvDBDateEdit1->setData(QDate(2024, 2, 1));
    };
    for (const char* unidade : {"02001", "03001"}) {
        insere(unidade);
        ASSERT_TRUE(tela.frame()->BitOkClick());
    }
    const int outro = valor("SELECT CODIGO FROM QUIVA_ORDENADOR WHERE UNIDADE = '0200101'").toInt();
    const int editado = valor("SELECT CODIGO FROM QUIVA_ORDENADOR WHERE UNIDADE = '0300101'").toInt();
    // One row as a single string of agent, unit, start and end, with '-' for a null end, so a
    // change to any field shows in a plain comparison.
    const auto registro = [&](int codigo) {
        return valor(QStringLiteral("SELECT CODIGO_AG || '|' || UNIDADE || '|' || DTINI || '|' || "
                                    "COALESCE(CAST(DTFIM AS VARCHAR(10)), '-') FROM QUIVA_ORDENADOR WHERE CODIGO = %1")
                         .arg(codigo)).toString();
    };
    // The first click of a double click highlights the row; the second ends
    // in the double click.
    const auto duploClique = [&](int codigo) {
        // Clicks and then double-clicks the centre of column 2 in the row holding that code.
        for (int r = 0; r < tela.frame()->cdsLista.RecordCount(); ++r)
            if (tela.frame()->modelo()->valor(r + 1, "CODIGO").toInt() == codigo) {
                const QPoint ponto = f->DBGrid1->visualRect(tela.frame()->modelo()->index(r, 2)).center();
                QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, ponto);
                QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, ponto);
                return;
            }
        ADD_FAILURE() << "no row of " << codigo;
    };
    const QString antes = registro(outro);

    // "Alterar" on the highlighted record, the end date typed, another row
    // double-clicked.
    ASSERT_EQ(dm->cdsORDENADOR.FieldByName("CODIGO").AsInteger(), editado);
    // The last saved record is current; it is changed and given an end date, then another row is
    // double-clicked. The record being edited stays in the fields.
    tela.frame()->BitAlterarClick();
    f->EvDBDateEdit2->setData(QDate(2024, 12, 31));
    duploClique(outro);
    EXPECT_TRUE(tela.frame()->editando());
    EXPECT_EQ(dm->cdsORDENADOR.FieldByName("CODIGO").AsInteger(), editado);
    // Ok writes the end date to the edited record and leaves the other row unchanged.
    EXPECT_TRUE(tela.frame()->BitOkClick());
    EXPECT_EQ(valor(QStringLiteral("SELECT DTFIM FROM QUIVA_ORDENADOR WHERE CODIGO = %1").arg(editado)).toDate(),
              QDate(2024, 12, 31));
    EXPECT_EQ(registro(outro), antes);
    const QString alterado = registro(editado);

    // "Inserir": the new record is written, the rows double-clicked are not.
    insere("02002");
    // With a new unsaved record open, both rows are double-clicked. Ok inserts only the new record
    // and leaves the two old rows as they were.
    duploClique(outro);
    duploClique(editado);
    EXPECT_TRUE(tela.frame()->editando());
    EXPECT_TRUE(tela.frame()->BitOkClick());
    EXPECT_EQ(conta("QUIVA_ORDENADOR"), 3);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM QUIVA_ORDENADOR WHERE UNIDADE = '0200201' AND DTINI = '2024-02-01'").toInt(), 1);
    EXPECT_EQ(registro(outro), antes);
    EXPECT_EQ(registro(editado), alterado);
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
}

// Tests of the agent and unit search dialogs and of the list search.
class Pesquisas : public FixtureCadastros {};

TEST_F(Pesquisas, AgentDialogOptions)
{
    // Four agents are written straight to the table.
    for (const char* nome : {"JOANA SILVA", "JOSE SOUZA", "MARIA SOUZA", "MARIA SILVA"})
        dm->Conexao.execute(QStringLiteral("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, NOME, TIPO) VALUES (0, '%1', '1')")
                                .arg(QLatin1String(nome)));
    RecordingSink caixas;
    TFrmPesqAgentePublico dialogo;
    auto* f = dialogo.form();
    // The names in the dialog's result, first to last.
    const auto nomes = [&] {
        QStringList l;
        for (dialogo.Query1.First(); !dialogo.Query1.Eof(); dialogo.Query1.Next())
            l << dialogo.Query1.FieldByName("NOME").AsString();
        return l;
    };
    struct Caso {
        QRadioButton* opcao;
        QString texto;
        QStringList esperado;
    };
    // Each option, text and expected names. An empty text lists all four in the order they were
    // inserted, MARIA SOUZA before MARIA SILVA. The ';' splits words: the first word starts the
    // name and the next occurs in it. An apostrophe finds nothing and raises no box.
    const Caso casos[] = {
        {f->rbComeca, "", {"JOANA SILVA", "JOSE SOUZA", "MARIA SOUZA", "MARIA SILVA"}},
        {f->rbComeca, "jo", {"JOANA SILVA", "JOSE SOUZA"}},
        {f->rbContem, "silva", {"JOANA SILVA", "MARIA SILVA"}},
        {f->rbComeca, "maria;souza", {"MARIA SOUZA"}},
        {f->rbContem, "o'a", {}},
    };
    for (const Caso& c : casos) {
        c.opcao->setChecked(true);
        f->MaskEdit1->setText(c.texto);
        dialogo.BitBtn3Click();
        EXPECT_EQ(nomes(), c.esperado) << c.texto.toStdString();
    }
    EXPECT_TRUE(caixas.boxes.isEmpty());
    // Code mode with text that is not a number gives one box.
    f->rbCodigo->setChecked(true);
    f->MaskEdit1->setText("1 or 1=1");
    dialogo.BitBtn3Click();
    EXPECT_EQ(caixas.boxes.size(), 1);
    f->rbComeca->setChecked(true);
    f->MaskEdit1->setText("maria");
    dialogo.BitBtn3Click();
    // "maria" finds two names; after moving to the last one, the status panel reads " Registro 2
    // de 2".
    dialogo.Query1.Last();
    EXPECT_EQ(f->StatusBar1Panel0->text(), " Registro 2 de 2");
}

// Users type names in any case and without accents: the registration list's
// "&Descrição" and the agent dialog find them all the same. Codes stay exact.
TEST_F(Pesquisas, NamesIgnoreCaseAndAccentsCodesStayExact)
{
    // Names stored with accents and in mixed case.
    const QStringList todos = {QString::fromUtf8("JOSÉ CÍCERO"), QString::fromUtf8("João D'Ávila"),
                               "MARIA SOUZA", QString::fromUtf8("CONCEIÇÃO LIMA")};
    for (const QString& nome : todos)
        dm->Conexao.execute("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, NOME, TIPO) VALUES (0, :NOME, '1')",
                            {{"NOME", nome}});
    const auto nomes = [](platform::ClientDataSet& ds) {
        QStringList l;
        for (ds.First(); !ds.Eof(); ds.Next())
            l << ds.FieldByName("NOME").AsString();
        return l;
    };
    struct Caso {
        const char* texto;
        QStringList esperado;
    };
    // "Contém" cases. The same text is searched in the list by description and in the dialog, and
    // both must give the same names: case and accents are ignored, the apostrophe is kept, and
    // "silva" finds none.
    const Caso contem[] = {
        {"jose", {todos[0]}},
        {"CICERO", {todos[0]}},
        {"joao d'av", {todos[1]}},
        {"JOÃO", {todos[1]}},
        {"conceicao", {todos[3]}},
        {"Souza", {todos[2]}},
        {"silva", {}},
    };
    RecordingSink caixas;
    TFrmAgPolitico cadastro;
    cadastro.FormShow();
    cadastro.form()->rbDescricao->setChecked(true);
    TFrmPesqAgentePublico dialogo;
    dialogo.form()->rbContem->setChecked(true);
    for (const Caso& c : contem) {
        SCOPED_TRACE(c.texto);
        cadastro.form()->edPesquisar->setText(QString::fromUtf8(c.texto));
        cadastro.BitPesquisarClick();
        EXPECT_EQ(nomes(cadastro.frame()->cdsLista), c.esperado);
        dialogo.form()->MaskEdit1->setText(QString::fromUtf8(c.texto));
        dialogo.BitBtn3Click();
        EXPECT_EQ(nomes(dialogo.Query1), c.esperado);
    }
    // "Começa com": the first word begins the name, the others occur in it.
    dialogo.form()->rbComeca->setChecked(true);
    // "Começa com": "cicero" occurs in JOSÉ CÍCERO but does not begin it, so nothing is found.
    for (const Caso& c : {Caso{"jose", {todos[0]}}, Caso{"joao;avila", {todos[1]}}, Caso{"cicero", {}}}) {
        dialogo.form()->MaskEdit1->setText(QString::fromUtf8(c.texto));
        dialogo.BitBtn3Click();
        EXPECT_EQ(nomes(dialogo.Query1), c.esperado) << c.texto;
    }
    // A code is the code: 1 is not 11 nor the name "1".
    dm->Conexao.execute("INSERT INTO QUIVA_AGENTEPOLITICO (CODIGO, NOME, TIPO) VALUES (11, 'ONZE', '1')");
    // A code search matches the whole code: the smallest code finds that one record alone, not
    // ONZE with code 11.
    const int primeiro = valor("SELECT MIN(CODIGO) FROM QUIVA_AGENTEPOLITICO").toInt();
    cadastro.form()->rbCodigo->setChecked(true);
    cadastro.form()->edPesquisar->setText(QString::number(primeiro));
    cadastro.BitPesquisarClick();
    EXPECT_EQ(nomes(cadastro.frame()->cdsLista), QStringList{todos[0]});
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
}

TEST_F(Pesquisas, UnitDialogListsUnitsInUse)
{
    TFrmPesqUnidadeOrc dialogo;
    auto* f = dialogo.form();
    // With no text the dialog lists the units; each code is trimmed before comparing.
    dialogo.BitBtn3Click();
    QStringList codigos;
    for (dialogo.Query1.First(); !dialogo.Query1.Eof(); dialogo.Query1.Next())
        codigos << dialogo.Query1.FieldByName("CODLO").AsString().trimmed();
    // Exactly three units, listed in code order.
    EXPECT_EQ(codigos, (QStringList{"0200101", "0200201", "0300101"}));
    f->rbCodigo->setChecked(true);
    // A code search for "03" finds the one unit that starts with it.
    f->MaskEdit1->setText("03");
    dialogo.BitBtn3Click();
    ASSERT_EQ(dialogo.Query1.RecordCount(), 1);
    EXPECT_EQ(dialogo.Query1.FieldByName("NOME").AsString(), "UNIDADE 0300101");
}
