// The social-security contribution screen: seeding, repair, save and delete
// of one entity's monthly rows.

#include <QPushButton>
#include <QTest>

#include <optional>

#include "dialogos.h"
#include "fixture_cadastros.h"
#include "localeqt.h"
#include "platform/format.h"
#include "platform/ui/datamodel.h"
#include "registrations/UContrPrev.h"
#include "teclado.h"
#include "ui_UContrPrev.h"

using platform::ui::RecordingSink;

class Contribuicoes : public FixtureCadastros {
protected:
    void escolhe(TFrmContrPrev& tela, int mes, const QString& entidade)
    {
        tela.form()->cboMesSAGRES->setCurrentIndex(mes - 1);
        tela.form()->edEmpresa->setText(entidade);
    }
    QStringList linhas(const QString& tabela)
    {
        QStringList l;
        dm->qrAux.close();
        dm->qrAux.setSql("SELECT MES, TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, EMPRESA FROM " + tabela);
        for (dm->qrAux.open(); !dm->qrAux.eof(); dm->qrAux.next()) {
            QStringList campos;
            for (int i = 0; i < 6; ++i)
                campos << dm->qrAux.value(i).toString().trimmed();
            l << campos.join('|');
        }
        dm->qrAux.close();
        return l;
    }
};

TEST_F(Contribuicoes, SeedingAsksThenWritesTheNinetySixRowsInOrder)
{
    RecordingSink caixas;
    TFrmContrPrev tela;
    escolhe(tela, 5, "1");
    caixas.answers = {platform::ui::mrNo};
    tela.btnFiltrarClick();
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes[0].title, QString::fromUtf8("Atenção"));
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(QString::fromUtf8("Não existem informações cadastradas para a entidade: 1 - ")));
    EXPECT_FALSE(tela.editando());
    EXPECT_EQ(conta("MORVA_CPP") + conta("MORVA_CPS"), 0);

    caixas.answers = {platform::ui::mrYes};
    tela.btnFiltrarClick();
    EXPECT_TRUE(tela.editando());
    QStringList esperado;
    for (int mes = 1; mes <= 12; ++mes)
        for (const char* linha : {"1|RGPS|1|Folha normal", "1|RGPS|2|Folha 13 salário", "2|RPPS|1|Folha normal",
                                  "2|RPPS|2|Folha 13 salário"})
            esperado << QStringLiteral("%1|%2|1").arg(mes, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(linha));
    EXPECT_EQ(linhas("MORVA_CPP"), esperado);
    EXPECT_EQ(linhas("MORVA_CPS"), esperado);
    // The four rows of May in each grid, amounts shown as 0,00.
    auto* grade = tela.form()->gdMORVA_CPP;
    ASSERT_EQ(grade->model()->rowCount(), 4);
    EXPECT_EQ(grade->model()->index(1, 3).data().toString(), QString::fromUtf8("Folha 13 salário"));
    EXPECT_EQ(grade->model()->index(0, 4).data().toString(), "0,00");
    EXPECT_EQ(tela.form()->gdMORVA_CPS->model()->rowCount(), 4);
}

TEST_F(Contribuicoes, HalfSeededEntityIsRepairedBeforeTheQuestion)
{
    dm->Conexao.execute("INSERT INTO MORVA_CPP (TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, MES, EMPRESA) "
                        "VALUES (1, 'RGPS', 1, 'Folha normal', '07', 1)");
    dm->Conexao.execute("INSERT INTO MORVA_CPP (TPREGIME, DESCREGIME, TPFOLHA, DESCFOLHA, MES, EMPRESA) "
                        "VALUES (1, 'RGPS', 1, 'Folha normal', '08', 1)");
    RecordingSink caixas;
    caixas.answers = {platform::ui::mrNo};
    TFrmContrPrev tela;
    escolhe(tela, 7, "1");
    tela.btnFiltrarClick();
    EXPECT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(conta("MORVA_CPP"), 0) << "every month of the entity, not only July";
}

TEST_F(Contribuicoes, RefusedRowIsShownAndEverythingStaysPending)
{
    RecordingSink caixas;
    caixas.answers = {platform::ui::mrYes};
    TFrmContrPrev tela;
    escolhe(tela, 3, "1");
    tela.btnFiltrarClick();
    ASSERT_TRUE(tela.editando());
    auto* cpp = tela.form()->gdMORVA_CPP->model();
    auto* cps = tela.form()->gdMORVA_CPS->model();
    ASSERT_TRUE(cpp->setData(cpp->index(0, 4), QStringLiteral("1234,56")));   // base
    ASSERT_TRUE(cps->setData(cps->index(1, 5), QStringLiteral("5")));         // withheld
    // Meanwhile another session changed that row: its update finds no row.
    dm->Conexao.execute("UPDATE MORVA_CPS SET VLCONTAB = 1 WHERE MES = '03' AND TPREGIME = 1 AND TPFOLHA = 2");
    caixas.boxes.clear();
    EXPECT_FALSE(tela.btnOKClick());
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(
        QString::fromUtf8("Erro ao salvar a alteração. Entre em contato com o suporte do sistema!")));
    // The row and the reason the database gave.
    EXPECT_TRUE(caixas.boxes[0].text.contains(QString::fromUtf8(
        "\r\rSegurado, mês 03, RGPS, Folha 13 salário:\rO registro foi alterado ou excluído por outro usuário")))
        << caixas.boxes[0].text.toStdString();
    EXPECT_TRUE(tela.editando());
    EXPECT_EQ(dm->cdsMORVA_CPP.ChangeCount(), 1);
    EXPECT_EQ(dm->cdsMORVA_CPS.ChangeCount(), 1);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MORVA_CPP WHERE VLBASECALC <> 0").toInt(), 0) << "nothing written";

    // Cancelled, read again and typed again: saved.
    tela.BitCancelarClick();
    tela.btnFiltrarClick();
    ASSERT_TRUE(tela.editando());
    ASSERT_TRUE(cpp->setData(cpp->index(0, 4), QStringLiteral("1234,56")));
    ASSERT_TRUE(cps->setData(cps->index(1, 5), QStringLiteral("5")));
    caixas.boxes.clear();
    EXPECT_TRUE(tela.btnOKClick());
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Alteração Salva Com Sucesso!")});
    EXPECT_DOUBLE_EQ(valor("SELECT VLBASECALC FROM MORVA_CPP WHERE MES = '03' AND TPREGIME = 1 AND TPFOLHA = 1").toDouble(),
                     1234.56);
    EXPECT_DOUBLE_EQ(valor("SELECT VLRETIDO FROM MORVA_CPS WHERE MES = '03' AND TPREGIME = 1 AND TPFOLHA = 2").toDouble(), 5);
    EXPECT_FALSE(tela.editando());
}

// Amounts typed and not saved are never dropped unasked: "&Voltar", Esc and
// the close box each ask, "Não" their default; "Não" keeps the screen open
// with every amount as typed, "Sim" discards them and leaves. Nothing
// reaches the database. A month only read leaves at once.
TEST_F(Contribuicoes, LeavingWithTypedAmountsAsksAndNoKeepsThem)
{
    const QString pergunta = QString::fromUtf8("Grave (Salvar) ou cancele a alteração antes de sair.\r\r"
                                               "Descartar as alterações não gravadas e sair assim mesmo?");
    RecordingSink caixas;
    caixas.answers = {platform::ui::mrYes};
    TFrmContrPrev tela;
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    EXPECT_EQ(tela.minimumSize(), tela.maximumSize()) << "a dialog of fixed size";
    escolhe(tela, 3, "1");
    tela.btnFiltrarClick();
    ASSERT_TRUE(tela.editando());
    auto* cpp = tela.form()->gdMORVA_CPP->model();
    ASSERT_TRUE(cpp->setData(cpp->index(0, 4), QStringLiteral("1234,56")));
    caixas.boxes.clear();

    caixas.answers = {platform::ui::mrNo, platform::ui::mrNo, platform::ui::mrNo};
    tela.form()->btnSair->click();
    QTest::keyClick(&tela, Qt::Key_Escape);
    tela.close();
    EXPECT_TRUE(tela.isVisible());
    EXPECT_EQ(caixas.texts(), QStringList(3, pergunta));
    for (const platform::ui::MessageBoxRequest& caixa : caixas.boxes) {
        EXPECT_EQ(caixa.buttons, platform::ui::btYes | platform::ui::btNo);
        EXPECT_EQ(caixa.defaultButton, platform::ui::btNo);
    }
    EXPECT_EQ(dm->cdsMORVA_CPP.ChangeCount(), 1);
    EXPECT_EQ(cpp->index(0, 4).data().toString(), "1.234,56");

    caixas.answers = {platform::ui::mrYes};
    tela.form()->btnSair->click();
    EXPECT_FALSE(tela.isVisible());
    EXPECT_EQ(caixas.boxes.size(), 4);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MORVA_CPP WHERE VLBASECALC <> 0").toInt(), 0);

    // Read only: no question.
    caixas.boxes.clear();
    caixas.answers = {};
    TFrmContrPrev lida;
    ASSERT_TRUE(testsupport::mostraAtiva(&lida));
    escolhe(lida, 3, "1");
    lida.btnFiltrarClick();
    ASSERT_TRUE(lida.editando());
    lida.form()->btnSair->click();
    EXPECT_FALSE(lida.isVisible());
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
}

// "Alteração Salva Com Sucesso!" only when an amount was written: "&Salvar"
// again right after a save, on a month opened and left untouched, and after
// "&DELETAR" emptied both grids, says there is nothing to save and writes
// nothing.
TEST_F(Contribuicoes, SavingWithNothingPendingSaysSo)
{
    RecordingSink caixas;
    caixas.answers = {platform::ui::mrYes};
    TFrmContrPrev tela;
    escolhe(tela, 3, "1");
    tela.btnFiltrarClick();
    ASSERT_TRUE(tela.editando());
    auto* cpp = tela.form()->gdMORVA_CPP->model();
    ASSERT_TRUE(cpp->setData(cpp->index(0, 4), QStringLiteral("10")));
    caixas.boxes.clear();
    EXPECT_TRUE(tela.btnOKClick());
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Alteração Salva Com Sucesso!")});

    caixas.boxes.clear();
    EXPECT_TRUE(tela.btnOKClick());
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Não há alterações para salvar.")});

    // Filtered again, nothing typed: the month stays open for typing.
    tela.btnFiltrarClick();
    ASSERT_TRUE(tela.editando());
    caixas.boxes.clear();
    tela.form()->btnOK->click();
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Não há alterações para salvar.")});
    EXPECT_TRUE(tela.editando());

    tela.btnFiltrarClick();
    caixas.answers = {platform::ui::mrYes};
    tela.btnDeleteClick();
    ASSERT_EQ(conta("MORVA_CPP") + conta("MORVA_CPS"), 0);
    caixas.boxes.clear();
    tela.form()->btnOK->click();
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Não há alterações para salvar.")});
    EXPECT_EQ(conta("MORVA_CPP") + conta("MORVA_CPS"), 0);
}

TEST_F(Contribuicoes, EntityCodeAndMonthAreRequiredAndTheDeleteTakesEveryMonth)
{
    RecordingSink caixas;
    TFrmContrPrev tela;
    tela.btnFiltrarClick();
    tela.form()->cboMesSAGRES->setCurrentIndex(0);
    {
        // A text no entity has brings the picker instead of the filter.
        testsupport::RespondeDialogos picker;
        tela.form()->edEmpresa->setText("1 OR 1=1");
        tela.btnFiltrarClick();
        EXPECT_EQ(picker.abertos, QStringList{"TFrmPesquisaEmpresa"});
        EXPECT_EQ(tela.form()->edEmpresa->text(), "");
    }
    tela.btnFiltrarClick();
    EXPECT_EQ(caixas.texts(), (QStringList{QString::fromUtf8("Antes de filtrar um registro é necessário informar o MÊS!"),
                                           QString::fromUtf8("Antes de filtrar um registro é necessário informar a ENTIDADE!")}));
    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrYes, platform::ui::mrYes};
    escolhe(tela, 2, "1");
    tela.btnFiltrarClick();
    ASSERT_TRUE(tela.editando());
    tela.btnDeleteClick();
    EXPECT_TRUE(caixas.boxes.last().text.startsWith(QString::fromUtf8("Deseja excluir informações da entidade: 1 - ")));
    EXPECT_EQ(conta("MORVA_CPP") + conta("MORVA_CPS"), 0);
    EXPECT_FALSE(tela.editando());
}

// "&DELETAR" takes the entity's twelve months from both tables: the question
// names the entity and says so, and "Não" (its default) deletes nothing.
TEST_F(Contribuicoes, DeleteQuestionNamesTheEntityAndEveryMonth)
{
    RecordingSink caixas;
    caixas.answers = {platform::ui::mrYes};
    TFrmContrPrev tela;
    escolhe(tela, 5, "1");
    tela.btnFiltrarClick();
    ASSERT_TRUE(tela.editando());
    const QString pergunta = QString::fromUtf8(
        "Deseja excluir informações da entidade: 1 - PREFEITURA MUNICIPAL DE VILA NOVA?\r\rSerão excluídas as "
        "contribuições de todos os meses (Janeiro a Dezembro) das duas tabelas, Patronal e Segurado, e não somente "
        "as de 05 - Maio.");
    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrNo};
    tela.form()->btnDelete->click();
    ASSERT_EQ(caixas.texts(), QStringList{pergunta});
    EXPECT_EQ(caixas.boxes[0].defaultButton, platform::ui::btNo);
    EXPECT_EQ(conta("MORVA_CPP") + conta("MORVA_CPS"), 96);
    EXPECT_TRUE(tela.editando());

    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrYes};
    tela.form()->btnDelete->click();
    EXPECT_EQ(caixas.texts(), QStringList{pergunta});
    EXPECT_EQ(conta("MORVA_CPP") + conta("MORVA_CPS"), 0);
    EXPECT_FALSE(tela.editando());
}

// An amount the court's file cannot send (more than NUMERIC(14,2) holds, or
// below zero, since the file writes no sign) is refused at typing, naming
// the limit; the cell keeps its value and nothing is saved. The largest
// amount is taken.
TEST_F(Contribuicoes, AnAmountTheFileCannotHoldIsRefusedAtTyping)
{
    RecordingSink caixas;
    caixas.answers = {platform::ui::mrYes};
    TFrmContrPrev tela;
    escolhe(tela, 3, "1");
    tela.btnFiltrarClick();
    ASSERT_TRUE(tela.editando());
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    struct Caso {
        QAbstractItemView* grade;
        int coluna;
        const char* digitado;
        const char* recusa;
    };
    const Caso casos[] = {
        {tela.form()->gdMORVA_CPP, 4, "99999999999999999999,99",
         "'99999999999999999999,99' é um valor grande demais: o maior valor aceito é 999.999.999.999,99."},
        {tela.form()->gdMORVA_CPS, 8, "1.000.000.000.000,00",
         "'1.000.000.000.000,00' é um valor grande demais: o maior valor aceito é 999.999.999.999,99."},
        {tela.form()->gdMORVA_CPP, 9, "-150,00", "'-150,00' é um valor pequeno demais: o menor valor aceito é 0,00."},
        // Shown "2,00" and stored 1,999 before: what is shown is what is
        // stored, so a third decimal is refused, never rounded away.
        {tela.form()->gdMORVA_CPP, 6, "1,999", "'1,999' tem 3 casas decimais: o valor aceita no máximo 2."},
        {tela.form()->gdMORVA_CPS, 5, "0,005", "'0,005' tem 3 casas decimais: o valor aceita no máximo 2."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        caixas.boxes.clear();
        testsupport::digitaNaCelula(c.grade, c.grade->model()->index(0, c.coluna), QString::fromLatin1(c.digitado));
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(c.recusa)});
        EXPECT_EQ(c.grade->model()->index(0, c.coluna).data().toString(), "0,00");
    }
    EXPECT_EQ(dm->cdsMORVA_CPP.ChangeCount() + dm->cdsMORVA_CPS.ChangeCount(), 0);
    caixas.boxes.clear();
    tela.btnOKClick();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MORVA_CPP WHERE VLBASECALC <> 0 OR VLRECOLHIDO <> 0").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM MORVA_CPS WHERE VLRECOMTJUROS <> 0").toInt(), 0);

    tela.btnFiltrarClick();
    auto* grade = tela.form()->gdMORVA_CPP;
    caixas.boxes.clear();
    testsupport::digitaNaCelula(grade, grade->model()->index(0, 4), "999.999.999.999,99");
    testsupport::digitaNaCelula(grade, grade->model()->index(0, 6), "1,990");
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
    EXPECT_EQ(grade->model()->index(0, 4).data().toString(), "999.999.999.999,99");
    EXPECT_EQ(grade->model()->index(0, 6).data().toString(), "1,99");
    EXPECT_TRUE(tela.btnOKClick());
    EXPECT_EQ(platform::FormatFloat("0.00", valor("SELECT VLBASECALC FROM MORVA_CPP WHERE MES = '03' AND TPREGIME = 1 "
                                                  "AND TPFOLHA = 1").toDouble()),
              "999999999999,99");
    EXPECT_EQ(valor("SELECT VLDEVIDO FROM MORVA_CPP WHERE MES = '03' AND TPREGIME = 1 AND TPFOLHA = 1").toDouble(), 1.99);
}

// A month only read, or saved, closes at once: "&Voltar" and Esc ask
// nothing; amounts typed and not saved keep it open (see above).
TEST_F(Contribuicoes, LeavingWithNothingTypedAsksNothing)
{
    RecordingSink caixas;
    caixas.answers = {platform::ui::mrYes};
    for (const bool salvo : {false, true}) {
        SCOPED_TRACE(salvo ? "after a save" : "after the filter");
        TFrmContrPrev tela;
        ASSERT_TRUE(testsupport::mostraAtiva(&tela));
        escolhe(tela, 4, "1");
        tela.btnFiltrarClick();
        ASSERT_TRUE(tela.editando());
        if (salvo) {
            auto* cpp = tela.form()->gdMORVA_CPP->model();
            ASSERT_TRUE(cpp->setData(cpp->index(0, 4), QStringLiteral("10,00")));
            ASSERT_TRUE(tela.btnOKClick());
        }
        caixas.boxes.clear();
        tela.form()->btnSair->click();
        EXPECT_FALSE(tela.isVisible());
        EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
    }
    TFrmContrPrev tela;
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    escolhe(tela, 4, "1");
    tela.btnFiltrarClick();
    QTest::keyClick(&tela, Qt::Key_Escape);
    EXPECT_FALSE(tela.isVisible());
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
}

TEST_F(Contribuicoes, AmountsTypedInTheGridAreStoredAsShown)
{
    // A workstation under LANG=C.UTF-8: Qt's own locale is C while the
    // regional settings (C counts as pt_BR) show Brazilian amounts.
    std::optional<testsupport::LocaleQt> localeC(std::in_place, QLocale::c());
    RecordingSink caixas;
    caixas.answers = {platform::ui::mrYes};
    {
        TFrmContrPrev tela;
        escolhe(tela, 3, "1");
        tela.btnFiltrarClick();
        ASSERT_TRUE(tela.editando());
        ASSERT_TRUE(testsupport::mostraAtiva(&tela));
        auto* grade = tela.form()->gdMORVA_CPP;
        auto* modelo = grade->model();
        const int beneficio = 8;
        ASSERT_EQ(modelo->headerData(beneficio, Qt::Horizontal).toString(), QString::fromUtf8("Vl. Benef. Direto"));
        caixas.boxes.clear();

        testsupport::digitaNaCelula(grade, modelo->index(0, beneficio), "1.234.56");
        ASSERT_EQ(caixas.boxes.size(), 1);
        EXPECT_TRUE(caixas.boxes[0].text.startsWith(QString::fromUtf8("'1.234.56' não é um valor válido.")));
        EXPECT_EQ(modelo->index(0, beneficio).data().toString(), "0,00");

        testsupport::digitaNaCelula(grade, modelo->index(0, beneficio), "1.234,56");
        testsupport::digitaNaCelula(grade, modelo->index(1, beneficio), "1234,56");
        testsupport::digitaNaCelula(grade, modelo->index(2, beneficio), "1234");
        EXPECT_EQ(modelo->index(0, beneficio).data().toString(), "1.234,56");
        caixas.boxes.clear();
        EXPECT_TRUE(tela.btnOKClick());
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Alteração Salva Com Sucesso!")});
    }
    localeC.reset();
    QStringList gravados;
    dm->qrAux.close();
    dm->qrAux.setSql("SELECT TPREGIME, TPFOLHA, VLBENEFICIO FROM MORVA_CPP WHERE MES = '03' ORDER BY TPREGIME, TPFOLHA");
    for (dm->qrAux.open(); !dm->qrAux.eof(); dm->qrAux.next())
        gravados << platform::FormatFloat("0.00", dm->qrAux.value(2).toDouble());
    dm->qrAux.close();
    EXPECT_EQ(gravados, (QStringList{"1234,56", "1234,56", "1234,00", "0,00"}));

    // Read again, the grid shows the stored amount.
    TFrmContrPrev tela;
    escolhe(tela, 3, "1");
    tela.btnFiltrarClick();
    EXPECT_EQ(tela.form()->gdMORVA_CPP->model()->index(0, 8).data().toString(), "1.234,56");
}

// A code no entity has is never filtered, seeded or deleted: after the
// picker is left without a choice the field and the name are empty, and
// "&Filtrar / Editar" asks for an entity. Also when the code is typed and
// the button pressed by its shortcut without leaving the field.
class ContribuicoesDuasEntidades : public Contribuicoes {
protected:
    void prepara(testsupport::OpenDb& db) override
    {
        db.exec(QString::fromUtf8("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) "
                                  "VALUES (2, 'CÂMARA MUNICIPAL DE VILA NOVA', 202, 2)"));
    }
    int linhasDe(int empresa)
    {
        return valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM MORVA_CPP WHERE EMPRESA = %1) + "
                                    "(SELECT COUNT(*) FROM MORVA_CPS WHERE EMPRESA = %1) FROM RDB$DATABASE")
                         .arg(empresa))
            .toInt();
    }
};

TEST_F(ContribuicoesDuasEntidades, AnEntityNoRecordHasIsNeverActedOn)
{
    RecordingSink caixas;
    caixas.defaultAnswer = platform::ui::mrYes;   // every question answered "Sim"
    TFrmContrPrev tela;
    ASSERT_TRUE(testsupport::mostraAtiva(&tela));
    auto* f = tela.form();
    f->cboMesSAGRES->setCurrentIndex(2);
    f->edEmpresa->setFocus();
    testsupport::digita("2");
    testsupport::tecla(Qt::Key_Tab);
    EXPECT_EQ(f->lblNome->text(), QString::fromUtf8("CÂMARA MUNICIPAL DE VILA NOVA"));
    f->btnFiltrar->click();
    ASSERT_TRUE(tela.editando());
    f->BitCancelar->click();
    ASSERT_FALSE(tela.editando());
    ASSERT_EQ(linhasDe(2), 96);

    // 99999 typed and left: the picker opens and is left with "Voltar".
    {
        testsupport::RespondeDialogos picker;
        f->edEmpresa->setFocus();
        f->edEmpresa->selectAll();
        testsupport::digita("99999");
        testsupport::tecla(Qt::Key_Tab);
        EXPECT_EQ(picker.abertos, QStringList{"TFrmPesquisaEmpresa"});
    }
    EXPECT_EQ(f->edEmpresa->text(), "");
    EXPECT_EQ(f->lblNome->text(), "") << "the name of another entity stays beside no code";
    caixas.boxes.clear();
    f->btnFiltrar->click();
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Antes de filtrar um registro é necessário informar a ENTIDADE!")});
    EXPECT_FALSE(tela.editando());

    // 99999 typed and "&Filtrar / Editar" pressed at once (by Alt+F, which
    // leaves the focus in the field): the picker, and no question, no rows.
    {
        testsupport::RespondeDialogos picker;
        ASSERT_TRUE(testsupport::mostraAtiva(&tela));
        f->edEmpresa->setFocus();
        testsupport::digita("99999");
        caixas.boxes.clear();
        f->btnFiltrar->click();   // as its shortcut does: the focus stays in the field
        EXPECT_EQ(picker.abertos, QStringList{"TFrmPesquisaEmpresa"});
    }
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
    EXPECT_EQ(f->edEmpresa->text(), "");
    EXPECT_FALSE(tela.editando());
    EXPECT_EQ(linhasDe(99999), 0);
    EXPECT_EQ(linhasDe(2), 96);
    EXPECT_EQ(conta("MORVA_CPP") + conta("MORVA_CPS"), 96);
}
