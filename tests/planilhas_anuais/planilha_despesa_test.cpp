// Yearly expense sheet: one row per event, the withholding columns by the
// accounts' flags, the net paid amount; and the flag grid's clicks, saved to
// RECDIS and seen by the next sheet.

#include "fixture_planilhas.h"
#include "platform/ui/messagebox.h"
#include "reports/uDm_Anexo_anuais_III.h"

namespace {

class PlanilhaDespesa : public FixturePlanilhas {
protected:
    void SetUp() override
    {
        FixturePlanilhas::SetUp();
        despesas();
        dm.GravaConexao(&conexao);
    }
    QList<QStringList> linhas() { return linhasDaFonte(dm, QDate(2024, 1, 1), QDate(2024, 12, 31)); }
    QString flags(int ficha)
    {
        const QVariantMap r = platform::firstRow(conexao, QStringLiteral("SELECT INSS, PREV, IRRF, ISSQN FROM RECDIS "
                                                                         "WHERE FICHA = %1").arg(ficha));
        return r.value("INSS").toString() + r.value("PREV").toString() + r.value("IRRF").toString()
               + r.value("ISSQN").toString();
    }
    Tdm_Anexo_anuais_III dm;
};

TEST_F(PlanilhaDespesa, EventsWithholdingsAndNetPaid)
{
    const QList<QStringList> l = linhas();
    ASSERT_EQ(l.size(), 6);   // 100: commitment, liquidation, payment; 101: commitment, annulment; 103
    const QStringList fornecedor = {"O", "ANA", "12345678901", "RUA A, 10, CENTRO, , 56700000, SAO JOSE, PE"};
    // commitment row: its own amount, withholdings of sub-commitment 0 (none)
    EXPECT_EQ(l.at(0).mid(0, 6), (QStringList{"100", "0", " 05/03/2024", "", "", ""}));
    EXPECT_EQ(l.at(0).mid(6, 4), fornecedor);
    // The line break stays in the row; the workbook writer makes it blanks.
    EXPECT_EQ(l.at(0).mid(10, 4), (QStringList{"Folha\r\nde março", "02001001", "04.122.0001.2001", "3.1.90.11.00"}));
    EXPECT_EQ(l.at(0).mid(14, 11), (QStringList{"1.000,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                                                "0,00", "0,00", "i:1"}));
    // liquidation: withholdings of instalment 1 shown, no net paid
    EXPECT_EQ(l.at(1).mid(0, 7), (QStringList{"100", "1", "", " 10/03/2024", "", "", "O"}));
    EXPECT_EQ(l.at(1).mid(14, 10), (QStringList{"0,00", "1.000,00", "0,00", "0,00", "15,00", "0,00", "110,00", "0,00",
                                                "5,00", "0,00"}));
    // payment: IRRF 15.00, INSS 110.00, the unflagged 5.00 under OUTROS; net
    // paid less the compensated discounts only (1,000.00 - 125.00)
    EXPECT_EQ(l.at(2).mid(0, 7), (QStringList{"100", "1", "", "", " 15/03/2024", "", "O"}));
    EXPECT_EQ(l.at(2).at(10), "Pagamento OP 7");
    EXPECT_EQ(l.at(2).mid(14, 10), (QStringList{"0,00", "0,00", "1.000,00", "0,00", "15,00", "0,00", "110,00", "0,00",
                                                "5,00", "875,00"}));
    // annulment of commitment 101
    EXPECT_EQ(l.at(4).mid(0, 7), (QStringList{"101", "0", "", "", "", " 25/04/2024", "S"}));
    EXPECT_EQ(l.at(4).at(17), "-50,00");
    EXPECT_EQ(l.at(4).at(23), "0,00");
    EXPECT_EQ(l.at(3).mid(6, 4), (QStringList{"E", "EMPRESA B", "12345678000190", ", , , , , , "}));
    EXPECT_EQ(l.at(5).mid(0, 7), (QStringList{"103", "0", " 02/05/2024", "", "", "", "G"}));
}

TEST_F(PlanilhaDespesa, FlagClicksLeaveOneFlagAndReachTheNextSheet)
{
    platform::ui::RecordingSink caixas;
    dm.Q_FICHA_INSS.abre(conexao);
    platform::ClientDataSet& fichas = dm.Q_FICHA_INSS.dados();
    ASSERT_EQ(fichas.RecordCount(), 3);
    ASSERT_TRUE(fichas.Locate("FICHA", {61}));

    struct Passo { const char* flag; const char* depois; };
    const Passo passos[] = {
        {"IRRF", "NNSN"},    // a second flag clears the first
        {"ISSQN", "NNNS"},
        {"PREV", "NSNN"},
        {"PREV", "NNNN"},    // the only "S" clicked clears all
        {"INSS", "SNNN"},
        {"NOMRE", "SNNN"},   // not a flag column: nothing
    };
    for (const Passo& p : passos) {
        dm.Q_FICHA_INSS.clica(p.flag);
        EXPECT_EQ(flags(61), p.depois) << p.flag;   // saved to RECDIS on post
        EXPECT_EQ(fichas.ChangeCount(), 0);
    }
    EXPECT_TRUE(caixas.boxes.isEmpty());

    // Sheet 62 now counted as IRRF: the next sheet moves 5.00 from OUTROS.
    ASSERT_TRUE(fichas.Locate("FICHA", {62}));
    dm.Q_FICHA_INSS.clica("IRRF");
    EXPECT_EQ(flags(62), "NNSN");
    EXPECT_EQ(flags(60), "NNSN");
    const QStringList pagamento = linhas().at(2);
    EXPECT_EQ(pagamento.at(18), "20,00");
    EXPECT_EQ(pagamento.at(22), "0,00");
}

// A click the database refuses is told, never passed over, and the grid
// shows the flags RECDIS holds; the next click that is written works.
TEST_F(PlanilhaDespesa, AFlagClickTheDatabaseRefusesIsToldAndShowsWhatIsStored)
{
    conexao.close();
    {
        platform::Connection dono(QStringLiteral("dono"));
        dono.setDatabase(banco);
        dono.setCredentials({QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
        dono.open();
        dono.execute(QStringLiteral("REVOKE UPDATE ON RECDIS FROM PUBLIC"));
        dono.close();
    }
    conexao.open();
    platform::ui::RecordingSink caixas;
    dm.Q_FICHA_INSS.abre(conexao);
    platform::ClientDataSet& fichas = dm.Q_FICHA_INSS.dados();
    ASSERT_TRUE(fichas.Locate("FICHA", {61}));
    const QString antes = flags(61);
    ASSERT_EQ(antes, "SNNN");

    dm.Q_FICHA_INSS.clica("IRRF");
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Error);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(QString::fromUtf8("A alteração não foi gravada: ela foi desfeita")))
        << caixas.boxes[0].text.toStdString();
    EXPECT_TRUE(caixas.boxes[0].text.contains("RECDIS")) << caixas.boxes[0].text.toStdString();
    EXPECT_EQ(flags(61), antes);
    EXPECT_EQ(fichas.ChangeCount(), 0);
    EXPECT_EQ(fichas.FieldByName("FICHA").AsInteger(), 61);
    QString mostradas;
    for (const char* f : {"INSS", "PREV", "IRRF", "ISSQN"})
        mostradas += fichas.FieldByName(f).AsString();
    EXPECT_EQ(mostradas, antes);
    EXPECT_FALSE(conexao.inTransaction());
}

// The withholding accounts the grid lists: the extra-budgetary ones and the
// budget sheets of the service tax and the income tax withheld, under the
// codes of every classification (the fixture's 60, 61 and 62 among them);
// a budget sheet of another tax is not listed, though something was
// withheld to it.
TEST_F(PlanilhaDespesa, TheGridListsTheServiceAndIncomeTaxSheetsOfBothClassifications)
{
    struct Caso {
        int ficha;
        const char* codre;
        bool listada;
    };
    const Caso casos[] = {
        {70, "1113.05.00.00", true}, {71, "1112.04.31.00", true},    // before 2018
        {76, "1118.02.31.00", true},                                 // the ISS, 2018 to 2021
        {72, "1114.51.11.00", true}, {73, "1113.03.11.00", true},    // from 2022 on; from 2018 on
        {74, "1112.50.01.00", false}, {75, "1118.01.00.00", false},
    };
    int id = 100;
    for (const Caso& c : casos) {
        exec("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (:C, :C)", {{"C", c.codre}});
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (:F, 1, :C, 'N')", {{"F", c.ficha}, {"C", c.codre}});
        exec("INSERT INTO DESCSUB (ID, PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (:ID, 1, '1', :F, 1, 'S')",
             {{"ID", ++id}, {"F", c.ficha}});
    }
    dm.Q_FICHA_INSS.abre(conexao);
    platform::ClientDataSet& fichas = dm.Q_FICHA_INSS.dados();
    for (const Caso& c : casos)
        EXPECT_EQ(fichas.Locate("FICHA", {c.ficha}), c.listada) << c.codre;
    EXPECT_EQ(fichas.RecordCount(), 3 + 5);
}

} // namespace
