// The lists of tenders and contracts sent to the court: what they hold, the
// searches, the status click and the releases, also when the database
// refuses the change.

#include "fixture_licon.h"

namespace {

// Fixture that marks tenders and contracts as sent, limits the lists to entity 1 and opens them.
// The tests read the lists with coluna and the tables with linha, so each result can be compared
// both in memory and in the database.
class Enviados : public FixtureLicon {
protected:
    void SetUp() override
    {
        FixtureLicon::SetUp();
        // An ASSERT in the base SetUp returns only from that function, so a fatal failure there
        // has to be checked here before the updates run against a database that may not be ready.
        if (HasFatalFailure())
            return;
        // Sent: 101 on 31/03, 102 and 103 on 29/02, 105 (open) on 31/03, 104
        // of entity 2; 106 on 31/01 from the fixture. Contracts 0001/24 and
        // 0005/24 (entity 2) besides 0004/24.
        for (const char* sql :
             {"update CADLICITACAO set ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-03-31', CADLIC = 'S' where NLICITACAO in (101, 104, 105)",
              "update CADLICITACAO set ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-02-29', CADLIC = 'S' where NLICITACAO in (102, 103)",
              "update CADLIC set ENVIOTCE = 'S', DTENVIO_TCE = '2024-03-31' where NUMLIC = 1",
              "update CONTRATOS set ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-03-31' where CODIGO in ('0001/24', '0005/24')"})
            dm->Conexao.execute(QString::fromLatin1(sql));
        // Must be set before AbreTabela_SelecaoLicit opens the lists. With it, tender 104 and
        // contract 0005/24 of entity 2 stay out, as the first test expects.
        modulo().FILTRO_EMPRESA = QStringLiteral(" AND TABEMPRESA.EMPRESA = '1' ");
        modulo().AbreTabela_SelecaoLicit();
    }

    // Walks the dataset from First to Eof and trims each value. The cursor is left at Eof, so a
    // test that reads one row afterwards must position it again with vaiPara.
    static QStringList coluna(platform::ClientDataSet& ds, const char* campo)
    {
        QStringList valores;
        for (ds.First(); !ds.Eof(); ds.Next())
            valores << ds.FieldByName(QString::fromLatin1(campo)).AsString().trimmed();
        return valores;
    }
    QStringList licitacoes() { return coluna(licon->cdsLic, "NLICITACAO"); }
    QStringList contratos() { return coluna(licon->cdsContratos, "CODIGO"); }

    // A failed Locate marks the test failed but returns only from this helper, so the test goes on
    // reading whatever row is current.
    void vaiPara(platform::ClientDataSet& ds, const char* campo, const QVariant& chave)
    {
        ASSERT_TRUE(ds.Locate(QString::fromLatin1(campo), {chave}));
    }

    // The columns of the first row, in order ("null" for a null), joined by "|".
    QString linha(const QString& sql)
    {
        platform::Query q(dm->Conexao);
        q.setSql(sql);
        q.open();
        QStringList v;
        // The loop also stops at eof, so a query with no row yields an empty string. Dates print
        // in ISO form, e.g. 2024-03-31, and other values are trimmed, so padded CHAR columns
        // compare as plain text.
        for (int i = 0; !q.eof() && i < q.fieldCount(); ++i) {
            const QVariant x = q.value(i);
            v << (x.isNull() ? QStringLiteral("null")
                             : x.metaType().id() == QMetaType::QDate ? x.toDate().toString(Qt::ISODate)
                                                                     : x.toString().trimmed());
        }
        return v.join('|');
    }
};

// Tender 104 is missing because it belongs to entity 2. Tender 106 was sent by the fixture itself.
TEST_F(Enviados, ListsHoldOnlyTheSentRecordsOfTheEntity)
{
    // Ordered by the process year and number, descending.
    EXPECT_EQ(licitacoes(), QStringList({"106", "105", "103", "102", "101"}));
    EXPECT_EQ(contratos(), QStringList({"0001/24", "0004/24"}));
    vaiPara(licon->cdsLic, "NLICITACAO", 101);
    EXPECT_EQ(licon->cdsLic.FieldByName("SITUACAO").AsString().trimmed(), "ENCERRADA");
    EXPECT_EQ(licon->cdsLic.FieldByName("TIPOLIC").AsString().trimmed(), "LOTE");
    // The year is shown with two digits, as the process number 000012/24 does.
    EXPECT_EQ(licon->cdsLic.FieldByName("ANO").AsString(), "24");
}

// The contract's value shows as the list's other amounts.
TEST_F(Enviados, ContractAmountsShowAlike)
{
    vaiPara(licon->cdsContratos, "CODIGO", "0001/24");
    // DisplayText uses the dot as thousands separator and the comma for decimals.
    EXPECT_EQ(licon->cdsContratos.FieldByName("VALCON").DisplayText(), "2.480,50");
}

TEST_F(Enviados, ReleaseOfATenderClearsTheCourtRecordAndTheTender)
{
    vaiPara(licon->cdsLic, "NLICITACAO", 101);
    EXPECT_TRUE(licon->desbloqueiaLicitacao());
    EXPECT_TRUE(licon->MsgErro.isEmpty());
    // The release clears the sent flag and date but keeps CADLIC 'S'. The row NUMLIC 1 of CADLIC
    // is cleared in the same operation.
    EXPECT_EQ(linha("select ENVIOU_TCE, DTENVIO_TCE, CADLIC from CADLICITACAO where NLICITACAO = 101"), "null|null|S");
    EXPECT_EQ(linha("select ENVIOTCE, DTENVIO_TCE from CADLIC where NUMLIC = 1"), "null|null");
    EXPECT_FALSE(licitacoes().contains("101"));
    // After a release that succeeds, no transaction is left open on the connection.
    EXPECT_FALSE(dm->Conexao.inTransaction());
}

TEST_F(Enviados, ReleaseOfAContract)
{
    vaiPara(licon->cdsContratos, "CODIGO", "0001/24");
    EXPECT_TRUE(licon->desbloqueiaContrato());
    EXPECT_EQ(linha("select ENVIOU_TCE, DTENVIO_TCE from CONTRATOS where CODIGO = '0001/24'"), "null|null");
    EXPECT_EQ(contratos(), QStringList({"0004/24"}));
    EXPECT_FALSE(dm->Conexao.inTransaction());
}

TEST_F(Enviados, StatusClickTurnsSIntoXAndTheReleaseThenRefuses)
{
    vaiPara(licon->cdsLic, "NLICITACAO", 101);
    // Only the ENVIOU_TCE column reacts to the click. Any other column name changes nothing.
    licon->atualizaStatusLicitacao("DTENVIO_TCE");   // another column: nothing
    EXPECT_EQ(linha("select ENVIOU_TCE from CADLICITACAO where NLICITACAO = 101"), "S");

    // The click writes 'X' to the dataset and to both tables, and the date stays 2024-03-31.
    licon->atualizaStatusLicitacao("ENVIOU_TCE");
    EXPECT_EQ(licon->cdsLic.FieldByName("ENVIOU_TCE").AsString(), "X");
    EXPECT_EQ(linha("select ENVIOU_TCE, DTENVIO_TCE, CADLIC from CADLICITACAO where NLICITACAO = 101"), "X|2024-03-31|S");
    EXPECT_EQ(linha("select ENVIOTCE from CADLIC where NUMLIC = 1"), "X");

    // A row marked 'X' is not taken as sent, so the release is refused with the message below.
    EXPECT_FALSE(licon->desbloqueiaLicitacao());
    EXPECT_EQ(licon->MsgErro, QString::fromUtf8("Licitação não Enviada ao TCE!!!"));
    licon->atualizaStatusLicitacao("ENVIOU_TCE");   // an 'X' row is left alone
    EXPECT_EQ(linha("select ENVIOU_TCE from CADLICITACAO where NLICITACAO = 101"), "X");
    // Reopened, the list no longer holds 101: only rows still marked 'S' are listed.
    licon->AbreTabela_SelecaoLicit();
    EXPECT_FALSE(licitacoes().contains("101"));

    // The contract click writes 'S' again: the list keeps its row.
    vaiPara(licon->cdsContratos, "CODIGO", "0001/24");
    licon->atualizaStatusContrato("ENVIOU_TCE");
    EXPECT_EQ(linha("select ENVIOU_TCE from CONTRATOS where CODIGO = '0001/24'"), "S");
}

TEST_F(Enviados, ContractReleaseRefusedWhenNothingIsSent)
{
    // The code matches no sent contract, so the list is empty and the release has no row to act
    // on.
    licon->pesquisa_contrato(QStringLiteral("9999/99"), {}, {}, {}, {});
    EXPECT_FALSE(licon->desbloqueiaContrato());
    EXPECT_EQ(licon->MsgErro, QString::fromUtf8("Contrato não Enviado ao TCE!!!"));
}

TEST_F(Enviados, AReleaseTheDatabaseRefusesRollsBackAndStaysPending)
{
    {
        // A separate owner connection revokes UPDATE from PUBLIC and is closed before the
        // application reconnects.
        platform::Connection dono(QStringLiteral("dono"));
        dono.setDatabase(inst->currentDatabase());
        dono.setCredentials({QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
        dono.open();
        dono.execute(QStringLiteral("REVOKE UPDATE ON CADLICITACAO FROM PUBLIC"));
        dono.close();
    }
    // Reconnecting makes dm->Conexao run under the revoked rights, so the release's UPDATE fails.
    dm->Conexao.close();
    dm->Conexao.open();
    licon->AbreTabela_SelecaoLicit();
    vaiPara(licon->cdsLic, "NLICITACAO", 101);

    EXPECT_FALSE(licon->desbloqueiaLicitacao());
    EXPECT_TRUE(licon->MsgErro.startsWith("Erro:")) << licon->MsgErro.toStdString();
    EXPECT_TRUE(licon->MsgErro.contains("CADLICITACAO")) << licon->MsgErro.toStdString();
    // The message is "Erro:", then the database's text naming the table, then two carriage returns
    // and "Operação Cancelada!".
    EXPECT_TRUE(licon->MsgErro.endsWith(QString::fromUtf8("\r\rOperação Cancelada!")));
    EXPECT_FALSE(dm->Conexao.inTransaction());
    // Nothing written, in either table; the change waits in the list.
    EXPECT_EQ(linha("select ENVIOU_TCE, DTENVIO_TCE from CADLICITACAO where NLICITACAO = 101"), "S|2024-03-31");
    EXPECT_EQ(linha("select ENVIOTCE from CADLIC where NUMLIC = 1"), "S");
    // The cleared flag stays in memory as one unapplied change while both tables still hold 'S'. A
    // later attempt can therefore apply it again.
    EXPECT_EQ(licon->cdsLic.ChangeCount(), 1);
    EXPECT_TRUE(licon->cdsLic.FieldByName("ENVIOU_TCE").IsNull());
}

TEST_F(Enviados, TenderSearches)
{
    struct Caso {
        QStringList argumentos;   // code, from, to, process, year, modality, number, adm., year, object, situation
        QStringList esperado;
    };
    auto args = [](std::initializer_list<std::pair<int, const char*>> dados) {
        // Eleven empty strings. args overwrites only the indices it is given, so every other
        // filter stays blank.
        QStringList a(11);
        for (const auto& [i, v] : dados)
            a[i] = QString::fromUtf8(v);
        return a;
    };
    // A blank filter matches everything. " 12 " is trimmed to find 101. Masks with no digits, such
    // as "/  /" or "  /  ", act as no filter. The period 01/02 to 29/02/2024 keeps the two tenders
    // sent on 29/02.
    const Caso casos[] = {
        {args({}), {"106", "105", "103", "102", "101"}},
        {args({{0, " 12 "}}), {"101"}},
        {args({{6, "34"}}), {"102"}},
        // Both fields name NUMPRO: both must match.
        {args({{0, "12"}, {6, "34"}}), {}},
        {args({{0, "12"}, {6, "12"}}), {"101"}},
        {args({{1, "/  /"}, {2, "  /  /  "}}), {"106", "105", "103", "102", "101"}},
        {args({{1, "01/02/2024"}, {2, "29/02/2024"}}), {"103", "102"}},
        {args({{1, "01/03/2024"}}), {"105", "101"}},
        {args({{3, "000012/24"}}), {"101"}},
        {args({{3, "  /  "}}), {"106", "105", "103", "102", "101"}},
        {args({{4, "2024"}}), {"106", "105", "103", "102", "101"}},
        {args({{4, "2023"}}), {}},
        {args({{5, "PREGÃO PRESENCIAL"}}), {"106", "105", "101"}},
        {args({{5, "OBRA CONCORRENCIA"}}), {"103"}},
        {args({{5, "MAT / SERV - TOMADA"}}), {"102"}},
        {args({{5, "NÃO EXISTE"}}), {}},
        {args({{7, "300"}, {8, "2024"}}), {"103"}},
        {args({{9, "INFORMÁTICA"}}), {"101"}},
        {args({{10, "ABERTA"}}), {"105"}},
        {args({{10, "ENCERRADA"}}), {"106", "103", "102", "101"}},
        {args({{10, "REVOGADA"}}), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.argumentos.join('|').toStdString());
        const QStringList& a = c.argumentos;
        licon->pesquisa_licitacao(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], a[10]);
        EXPECT_EQ(licitacoes(), c.esperado);
    }
    // An impossible date such as 32/13/2024 throws instead of searching.
    EXPECT_THROW(licon->pesquisa_licitacao({}, QStringLiteral("32/13/2024"), {}, {}, {}, {}, {}, {}, {}, {}, {}),
                 platform::ConversionError);

    // A sending period that starts after it ends is refused, not searched
    // into an empty list; the list stays as the last search left it.
    licon->pesquisa_licitacao(QStringLiteral("12"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
    // Both searches get the period 31/12 to 01/01 and must throw platform::Error. Neither may
    // replace the list left by the search for "12".
    for (const bool contrato : {false, true}) {
        try {
            if (contrato)
                licon->pesquisa_contrato({}, QStringLiteral("31/12/2024"), QStringLiteral("01/01/2024"), {}, {});
            else
                licon->pesquisa_licitacao({}, QStringLiteral("31/12/2024"), QStringLiteral("01/01/2024"), {}, {}, {},
                                          {}, {}, {}, {}, {});
            // Reached only when the search did not throw.
            ADD_FAILURE() << "searched";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("O início do período (31/12/2024) é posterior ao fim (01/01/2024)."));
        }
    }
    // The failed searches left the earlier result, tender 101, in place.
    EXPECT_EQ(licitacoes(), QStringList{"101"});
}

TEST_F(Enviados, ContractSearches)
{
    // Contract 0003/24 is marked sent on 29/02, and the lists are reopened so three contracts are
    // listed.
    dm->Conexao.execute(QStringLiteral("update CONTRATOS set ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-02-29' "
                                       "where CODIGO = '0003/24'"));
    licon->AbreTabela_SelecaoLicit();
    struct Caso {
        const char *contrato, *de, *ate, *processo, *objeto;
        QStringList esperado;
    };
    // A from date given only as the mask "/  /" is ignored, so the search to 31/01/2024 keeps only
    // 0004/24. The process mask "/" filters nothing.
    const Caso casos[] = {
        {"", "", "", "", "", {"0001/24", "0003/24", "0004/24"}},
        {" 0001/24", "", "", "", "", {"0001/24"}},
        {"", "01/02/2024", "31/03/2024", "", "", {"0001/24", "0003/24"}},
        {"", "/  /", "31/01/2024", "", "", {"0004/24"}},
        {"", "", "", "000012/24", "", {"0001/24", "0004/24"}},
        {"", "", "", "/", "", {"0001/24", "0003/24", "0004/24"}},
        {"", "", "", "", "IMPRESSORA", {"0001/24"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.contrato) + "|" + c.de + "|" + c.ate + "|" + c.processo + "|" + c.objeto);
        licon->pesquisa_contrato(QString::fromUtf8(c.contrato), QString::fromUtf8(c.de), QString::fromUtf8(c.ate),
                                 QString::fromUtf8(c.processo), QString::fromUtf8(c.objeto));
        EXPECT_EQ(contratos(), c.esperado);
    }
}

} // namespace
