/*
 * A gtest fixture that gives each LICON test a fresh installation seeded with purchasing records,
 * the main data module opened on it, and every message box captured instead of shown. SetUp fills
 * the database through its own short-lived connection first, then builds the data module, so the
 * module reads only finished rows. TearDown undoes this in reverse: the message sink goes first,
 * then the LICON module, then the data module, then the installation. Tests reach the LICON module
 * through modulo(), which builds it on first use, and read single values through valor().
 */
#pragma once
// An installation of exercise 2024 with the main data module started and the
// purchasing records of two entities, worked out by hand in the tests (period
// end 31/03/2024, entity 1 unless said otherwise):
//
// Tenders (NUMLIC / court record NLICITACAO), all of entity 1 but 4:
//   1/101  PP01 "PREGÃO PRESENCIAL", process "000012/24", nº 12, global by
//          lotes, species 1 (Compras), edital 10/03: lote 1 = item 1
//          (Notebook, estimated 1200,50, final 1100,25 by supplier 10),
//          lote 2 = item 2 (Impressora, 300, final 280). Released for purchase.
//   2/102  TOM3 "MAT / SERV - TOMADA", "000034/24", nº 34, by items, species 2
//          (Alienação de Bens), edital 15/03: item 1 Papel A4 10 CX est. 25,90
//          final 22,50; item 2 Caneta 100 UN est. 1,20 final 1,05. Not released.
//   3/103  CON7 "OBRA CONCORRENCIA", "000056/24", nº 56, works (species 5),
//          edital 05/02: item 1 Pavimentação 500 M2 est. 80 (BDI 25) final
//          75,40 (BDI 22).
//   8/108  CON7, "000078/24", nº 78, engineering services (species 6) with
//          no item: its workbook keeps rows 12 on and "Orçamento" empty.
//   4/104  like 101 but of entity 2.     5/105  open (COMP '1').
//   6/106  closed, already sent on 31/01.  7/107  closed, edital 10/04.
// Contracts: "0001/24" (tender 101, lotes 1 and 2, signed 20/03, TIPOCO 01),
// "0002/24" (tender 101, lote 1, 25/03, TIPOCO 07), "0003/24" (tender 102,
// not released), "0004/24" (tender 101, already sent on 31/01), "0005/24"
// (entity 2).
// Groups: 5 = entities 1 and 2; 9 = no entity.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include "../core/instalacao_fixture.h"
#include "core/uDm.h"
#include "court_exports/LiconLayouts.h"
#include "court_exports/uDm_Licon.h"
#include "platform/ui/messagebox.h"

// Lets gtest print QString values in failed assertions as quoted text. It is inline because the
// header can be included by several test files.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

class FixtureLicon : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Done before the installation and data module exist, so both are built under the pinned
        // format.
        testsupport::pinBrazilianFormat();
        inst = corefixture::instalacao();
        // A fatal failure here skips the test body, so no test runs against an installation that
        // could not be made.
        ASSERT_TRUE(inst->isValid());
        {
            // The seeding connection lives in its own block, so it is destroyed before the data
            // module opens the same database.
            testsupport::OpenDb db(inst->currentDatabase());
            preenche(db);
        }
        dm = new Tdm();
        dm->DataModuleCreate();
        // The output folder is created with the fixture, and isValid is false when it could not be
        // made.
        ASSERT_TRUE(saida.isValid());
        // Each box is answered OK and its text is appended to caixas, so a test can compare exact
        // message texts without a dialog waiting for input.
        platform::ui::setMessageSink([this](const platform::ui::MessageBoxRequest& r) {
            caixas << r.text;
            return int(platform::ui::mrOk);
        });
    }

    void TearDown() override
    {
        // The sink is cleared first so that no later box calls back into a fixture being torn
        // down.
        platform::ui::setMessageSink({});
        // The LICON module is built after the data module, so it is destroyed before the data
        // module.
        licon.reset();
        delete dm;
        dm = nullptr;
        inst.reset();
    }

    // The root is concatenated as is, so the returned path ends with "/" and a template's file
    // name can be appended directly.
    QString pastaModelos() const { return inst->rootDir() + QStringLiteral("TABDEF/"); }

    // Empty files under the template names (enough for the check).
    void modelosVazios()
    {
        // Opening with WriteOnly creates or truncates one file per configuration's template name,
        // and each file is closed when its QFile leaves scope.
        for (const licon::ConfiguracaoLicon& c : licon::ConfiguracoesLicon()) {
            QFile f(pastaModelos() + QString::fromUtf8(c.modelo));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }

    // Built on the first call, after any database changes the test made, and the same instance is
    // returned on every later call.
    TdmLicon& modulo()
    {
        if (!licon)
            licon = std::make_unique<TdmLicon>();
        return *licon;
    }

    QVariant valor(const QString& sql)
    {
        // Returns column V of the first row, so each query passed here must alias its result as V.
        return platform::firstRow(dm->Conexao, sql).value(QStringLiteral("V"));
    }

    // Static, and writes only through the connection passed in, so it runs before any module is
    // opened.
    static void preenche(testsupport::OpenDb& db)
    {
        // Lookup rows the tenders reference: the second entity, groups 5 and 9 with 5 holding
        // entities 1 and 2, the suppliers, the modalities valid for 2024, units and products.
        const char* const linhas[] = {
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CGC) VALUES (2, 'CAMARA MUNICIPAL', 2, '22.333.444/0001-55')",
            "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES ('5', 'Consolidado')",
            "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES ('9', 'Sem entidades')",
            "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES ('5', 1)",
            "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES ('5', 2)",
            "INSERT INTO DESFOR (CODIF, NOME, AUDESP_NUMERO) VALUES (10, 'INFORMATICA LTDA', '11222333000144')",
            "INSERT INTO DESFOR (CODIF, NOME, AUDESP_NUMERO) VALUES (11, 'PAPELARIA LTDA', '55666777000188')",
            "INSERT INTO DESFOR (CODIF, NOME, AUDESP_NUMERO) VALUES (12, 'CONSTRUTORA SA', '99888777000166')",
            "INSERT INTO MODLIC (CODMOD, DESCMOD) VALUES ('PP01', 'PREGÃO PRESENCIAL')",
            "INSERT INTO MODLIC (CODMOD, DESCMOD) VALUES ('TOM3', 'MAT / SERV - TOMADA')",
            "INSERT INTO MODLIC (CODMOD, DESCMOD) VALUES ('CON7', 'OBRA CONCORRENCIA')",
            "INSERT INTO MODLICANO (ANOMOD, CODMOD) VALUES ('2024', 'PP01')",
            "INSERT INTO MODLICANO (ANOMOD, CODMOD) VALUES ('2024', 'TOM3')",
            "INSERT INTO MODLICANO (ANOMOD, CODMOD) VALUES ('2024', 'CON7')",
            "INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO) VALUES ('UN', 'UNIDADE')",
            "INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO) VALUES ('CX', 'CAIXA')",
            "INSERT INTO CADUNIMEDIDA (SIGLA, DESCRICAO) VALUES ('M2', 'METRO QUADRADO')",
            "INSERT INTO CADEST (CADPRO, UNID1, DISC1) VALUES (401, 'UN', 'Notebook')",
            "INSERT INTO CADEST (CADPRO, UNID1, DISC1) VALUES (402, 'UN', 'Impressora')",
            "INSERT INTO CADEST (CADPRO, UNID1, DISC1) VALUES (501, 'CX', 'Papel A4')",
            "INSERT INTO CADEST (CADPRO, UNID1, DISC1) VALUES (502, 'UN', 'Caneta')",
            "INSERT INTO CADEST (CADPRO, UNID1, DISC1) VALUES (601, 'M2', 'Pavimentação')",
        };
        // Each literal is decoded as UTF-8 so accented descriptions such as "PREGÃO" reach the
        // database intact.
        for (const char* l : linhas)
            db.exec(QString::fromUtf8(l));

        struct Licitacao {
            int numlic, nlicitacao, empresa;
            const char *codmod, *proclic;
            int numpro;
            const char *discr7, *especie, *comp, *datae, *libera, *enviou, *dtenvio, *objeto;
        };
        // Each row yields one CADLIC row, one CADLICITACAO row and two sessions. For example,
        // tender 6 gets PROCESSO 600, NLICITACAO 106 and the sent flag dated 31/01.
        const Licitacao licitacoes[] = {
            {1, 101, 1, "PP01", "000012/24", 12, "GLOBAL", "1", "3", "2024-03-10", "S", nullptr, nullptr, "Equipamentos de informática"},
            {2, 102, 1, "TOM3", "000034/24", 34, "", "2", "3", "2024-03-15", "N", nullptr, nullptr, "Material de expediente"},
            {3, 103, 1, "CON7", "000056/24", 56, "", "5", "3", "2024-02-05", "S", nullptr, nullptr, "Pavimentação da Rua A"},
            {8, 108, 1, "CON7", "000078/24", 78, "", "6", "3", "2024-03-01", "N", nullptr, nullptr, "Projeto de drenagem"},
            {4, 104, 2, "PP01", "000090/24", 90, "GLOBAL", "1", "3", "2024-03-10", "S", nullptr, nullptr, "Cadeiras"},
            {5, 105, 1, "PP01", "000091/24", 91, "", "1", "1", "2024-03-10", "N", nullptr, nullptr, "Aberta"},
            {6, 106, 1, "PP01", "000092/24", 92, "", "1", "3", "2024-01-10", "S", "S", "2024-01-31", "Já enviada"},
            {7, 107, 1, "PP01", "000093/24", 93, "", "1", "3", "2024-04-10", "N", nullptr, nullptr, "Depois do período"},
        };
        for (const Licitacao& l : licitacoes) {
            // The first two .arg calls fill %1 and %2, the eight-argument call fills %3 to %10 in
            // order, with %4 used for both CODMOD and MODLIC, and the last three fill %11 to %13.
            // The object goes to DISCR, and ENVIOTCE is 'S' or NULL.
            db.exec(QStringLiteral("INSERT INTO CADLIC (NUMLIC, NUMPRO, ANO, PROCLIC, ANOMOD, CODMOD, MODLIC, DATAE, "
                                   "DISCR, DISCR7, ESPECIETCE, COMP, LIBERACOMPRA, EMPRESA, PROCESSO, PROCESSO_ANO, ENVIOTCE) "
                                   "VALUES (%1, %2, '2024', '%3', '2024', '%4', '%4', '%5', '%6', '%7', '%8', '%9', '%10', "
                                   "%11, '%12', '2024', %13)")
                        .arg(l.numlic)
                        .arg(l.numpro)
                        .arg(QString::fromLatin1(l.proclic), QString::fromLatin1(l.codmod), QString::fromLatin1(l.datae),
                             QString::fromUtf8(l.objeto), QString::fromLatin1(l.discr7), QString::fromLatin1(l.especie),
                             QString::fromLatin1(l.comp), QString::fromLatin1(l.libera))
                        .arg(l.empresa)
                        .arg(l.numlic * 100)
                        .arg(l.enviou ? QStringLiteral("'S'") : QStringLiteral("NULL")));
            // Only records with an enviou value get ENVIOU_TCE 'S' and a quoted sending date. All
            // others leave both columns NULL.
            db.exec(QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC, EMPRESA, ENVIOU_TCE, DTENVIO_TCE) "
                                   "VALUES (%1, %2, %3, %4, %5)")
                        .arg(l.nlicitacao)
                        .arg(l.numlic)
                        .arg(l.empresa)
                        .arg(l.enviou ? QStringLiteral("'S'") : QStringLiteral("NULL"),
                             l.dtenvio ? QStringLiteral("'%1'").arg(QString::fromLatin1(l.dtenvio)) : QStringLiteral("NULL")));
            // Two sessions per tender, so session 2 is the latest one, the session the status and
            // final rows below refer to.
            db.exec(QStringLiteral("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (%1, 1)").arg(l.numlic));
            db.exec(QStringLiteral("INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO) VALUES (%1, 2)").arg(l.numlic));
        }

        // Items: NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, PERC_BDI; the
        // status row of the latest session (lote rows for global tenders),
        // its final price and bidder.
        struct Item {
            int numlic, item;
            const char* lote;
            int cadpro;
            double quan, vamed;
            // A raw SQL literal, either "NULL" or a number, spliced into the insert unquoted.
            const char* bdi;
            int itemp;
            double vaunf;
            const char* bdiFinal;
            int codif;
        };
        // Tender 8 has no row here, so it has no items, status or final price.
        const Item itens[] = {
            {1, 1, "1", 401, 1, 1200.50, "NULL", 1, 1100.25, "NULL", 10},
            {1, 2, "2", 402, 1, 300, "NULL", 2, 280, "NULL", 10},
            {4, 1, "1", 401, 1, 500, "NULL", 1, 450, "NULL", 10},
            {2, 1, nullptr, 501, 10, 25.90, "NULL", 1, 22.50, "NULL", 11},
            {2, 2, nullptr, 502, 100, 1.20, "NULL", 2, 1.05, "NULL", 11},
            {3, 1, nullptr, 601, 500, 80, "25", 1, 75.40, "22", 12},
            {5, 1, nullptr, 401, 1, 10, "NULL", 1, 9, "NULL", 10},
            {6, 1, nullptr, 401, 1, 10, "NULL", 1, 9, "NULL", 10},
            {7, 1, nullptr, 401, 1, 10, "NULL", 1, 9, "NULL", 10},
        };
        for (const Item& i : itens) {
            // The same literal, quoted or NULL, is used for the item, lote and status inserts.
            // Tenders 1 and 4 are the only ones with lotes.
            const QString lote = i.lote ? QStringLiteral("'%1'").arg(QLatin1String(i.lote)) : QStringLiteral("NULL");
            db.exec(QStringLiteral("INSERT INTO CADPROLIC (NUMLIC, ITEM, LOTELIC, CADPRO, QUAN1, VAMED1, PERC_BDI) "
                                   "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                        .arg(i.numlic).arg(i.item).arg(lote).arg(i.cadpro).arg(i.quan).arg(i.vamed)
                        .arg(QLatin1String(i.bdi)));
            db.exec(QStringLiteral("INSERT INTO CADPROLIC_DETALHE (NUMLIC, ITEM_CADPROLIC) VALUES (%1, %2)")
                        .arg(i.numlic).arg(i.item));
            // A lote row only for lote-based items. The status row that follows takes NULL as ITEM
            // for those, or the item number when there is no lote.
            if (i.lote)
                db.exec(QStringLiteral("INSERT INTO CADLOTELIC (NUMLIC, LOTELIC) VALUES (%1, %2)").arg(i.numlic).arg(lote));
            // Lote rows carry no item; item rows carry their item.
            db.exec(QStringLiteral("INSERT INTO CADPRO_STATUS (NUMLIC, SESSAO, LOTELIC, ITEM, ITEMP) VALUES (%1, 2, %2, %3, %4)")
                        .arg(i.numlic)
                        .arg(lote, i.lote ? QStringLiteral("NULL") : QString::number(i.item))
                        .arg(i.itemp));
            // QString::arg(double) always writes a dot and up to six significant digits, so
            // 1200.50 goes in as 1200.5 and 1100.25 as 1100.25, whatever the pinned locale.
            db.exec(QStringLiteral("INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, ITEMP, SUBEM, CODIF, PERC_BDI, VAUNF) "
                                   "VALUES (%1, 2, %2, 1, %3, %4, %5)")
                        .arg(i.numlic).arg(i.itemp).arg(i.codif).arg(QLatin1String(i.bdiFinal)).arg(i.vaunf));
        }
        // Accepted bidders ('A') in session 2 exist only for tenders 1 to 4. Tenders 5 to 8 have
        // none.
        for (const auto& [numlic, codif] : {std::pair{1, 10}, {2, 11}, {3, 12}, {4, 10}})
            db.exec(QStringLiteral("INSERT INTO PROLICS (NUMLIC, CODIF, STATUS, SESSAO) VALUES (%1, %2, 'A', 2)")
                        .arg(numlic).arg(codif));

        // Contracts and their items.
        const char* const contratos[] = {
            "INSERT INTO CONTRATOS (CODIGO, NUMLIC, EMPRESA, TIPOCO, DTASSI, PROCLIC, OBJETO, VALCON) VALUES "
            "('0001/24', 101, 1, '01', '2024-03-20', '000012/24', 'Notebooks e impressora', 2480.50)",
            "INSERT INTO CONTRATOS (CODIGO, NUMLIC, EMPRESA, TIPOCO, DTASSI, PROCLIC, OBJETO, VALCON) VALUES "
            "('0002/24', 101, 1, '07', '2024-03-25', '000012/24', 'Notebook', 1100.25)",
            "INSERT INTO CONTRATOS (CODIGO, NUMLIC, EMPRESA, TIPOCO, DTASSI, PROCLIC, OBJETO, VALCON) VALUES "
            "('0003/24', 102, 1, '01', '2024-03-20', '000034/24', 'Papel', 225)",
            "INSERT INTO CONTRATOS (CODIGO, NUMLIC, EMPRESA, TIPOCO, DTASSI, PROCLIC, OBJETO, VALCON, ENVIOU_TCE, DTENVIO_TCE) VALUES "
            "('0004/24', 101, 1, '01', '2024-01-20', '000012/24', 'Enviado', 100, 'S', '2024-01-31')",
            "INSERT INTO CONTRATOS (CODIGO, NUMLIC, EMPRESA, TIPOCO, DTASSI, PROCLIC, OBJETO, VALCON) VALUES "
            "('0005/24', 104, 2, '01', '2024-03-20', '000090/24', 'Cadeiras', 450)",
            "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, LOTELIC, ITEM, DESCR, QTD, UND, VLUNIT) VALUES "
            "('0001/24', '1', 1, 'Notebook', 2, 'UN', 1100.25)",
            "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, LOTELIC, ITEM, DESCR, QTD, UND, VLUNIT) VALUES "
            "('0001/24', '2', 2, 'Impressora', 1, 'UN', 280)",
            "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, LOTELIC, ITEM, DESCR, QTD, UND, VLUNIT) VALUES "
            "('0002/24', '1', 1, 'Notebook', 1, 'UN', 1100.25)",
            "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, LOTELIC, ITEM, DESCR, QTD, UND, VLUNIT) VALUES "
            "('0003/24', '1', 1, 'Papel A4', 10, 'CX', 22.50)",
            "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, LOTELIC, ITEM, DESCR, QTD, UND, VLUNIT) VALUES "
            "('0004/24', '1', 1, 'Notebook', 1, 'UN', 100)",
            "INSERT INTO CONTRATOSITEMLICIT (CONTRATO, LOTELIC, ITEM, DESCR, QTD, UND, VLUNIT) VALUES "
            "('0005/24', '1', 1, 'Cadeira', 10, 'UN', 45)",
        };
        // Contracts come last because their NUMLIC values (101, 102 and 104) name the court
        // records inserted above.
        for (const char* c : contratos)
            db.exec(QString::fromUtf8(c));
    }

    // Owns the temporary installation and is released last in TearDown.
    std::unique_ptr<testsupport::TempInstallation> inst;
    // Empty until modulo() or a test creates it.
    std::unique_ptr<TdmLicon> licon;
    // Removed together with the fixture, so each test writes into a fresh empty folder.
    QTemporaryDir saida;
    // Every message box text since SetUp, in the order shown. The fixture never clears it.
    QStringList caixas;
};
