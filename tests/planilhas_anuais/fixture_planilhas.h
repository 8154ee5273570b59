/*
 * Seeds the database fixture with a small expense ledger and a small revenue ledger, and flattens
 * a sheet's data source into strings for comparison. FixturePlanilhas adds two seeding methods,
 * despesas and receitas, which tests call after the base SetUp and before opening any sheet.
 * linhasDaFonte drives a FontePlanilha through abre, repeated proxima and fecha for the given
 * period. It turns each CellRow into a QStringList whose cells are tagged by their kind, so tests
 * can compare whole rows with literal lists.
 */
#pragma once
// A fresh accounting database with a small year whose figures are worked out
// by hand in the tests:
//
// Commitment 100 (sheet 10, budget, category 3.1.90.11.00, supplier 1 with
// CPF "12345678901", tender "12/2024", contract "0005/24"): committed 1000.00
// on 05/03/2024, liquidated 1000.00 on 10/03 (instalment 1), paid 1000.00 on
// 15/03 from account C1 (bank 001, agency 1234, "12345-6"), payment order 7.
// Discounts of instalment 1: 15.00 to sheet 60 (IRRF), 110.00 to sheet 61
// (INSS), both compensated, and 5.00 to sheet 62 (no flag, not compensated).
// Commitment 101 (sheet 11, budget, no category; supplier 2, CNPJ
// "12345678000190"): 300.00 on 20/04, reversed by 50.00 on 25/04.
// Commitment 102 (sheet 20, carried over, BALCO 3211..; supplier 3,
// "12.345.678/0001-90"): 200.00 on 10/11/2023.
// Commitment 103 (sheet 30, extra-budgetary; supplier 4, "123.456.789-01"):
// 400.00 on 02/05.
//
// Revenue: sheet 50 "1721.01.02.00" (listed in RECORC_DEDUCOES) 1000.00 and
// sheet 51 "1721.01.02.01" 500.00, both on 10/02 to account C1; the FUNDEB
// deduction of sheet 50 that day: -200.00 on sheet 52 "9510.17.21.01";
// sheet 53 "1112.50.01.00": 300.00 on 05/04 and an annulment of -80.00 on
// 10/04.

#include <gtest/gtest.h>

#include <QDate>

#include "fixture_banco.h"

// Rows are inserted through the base fixture's exec on its connection; despesas and receitas can
// be combined, because receitas upserts the two rows they share.
class FixturePlanilhas : public FixtureBancoContabil {
protected:
    // Parent rows go in first (company, suppliers, sheets), then the commitments that point to
    // them; a test that needs only expenses calls this alone.
    void despesas()
    {
        // Every DESDIS and RECDIS row below uses company 1.
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201, 1)");
        // Only supplier 1 has every address field; suppliers 2 to 4 leave some empty, so a
        // composed address shows blank parts, e.g. ", , , , , , " for supplier 2.
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, NUMERO, BAIRRO, CEP, CEPCI, UF) VALUES "
             "(1, '12345678901', 'ANA', 'RUA A', '10', 'CENTRO', '56700000', 'SAO JOSE', 'PE')");
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (2, '12345678000190', 'EMPRESA B')");
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (3, '12.345.678/0001-90', 'EMPRESA C')");
        exec("INSERT INTO DESFOR (CODIF, INSMF, NOME, ENDER, UF) VALUES (4, '123.456.789-01', 'JOSE', 'RUA D', 'PE')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
             "EXTRA, CODLO, CFPRO, CATEC) VALUES (10, 1, '02', '001', '01', '04', '122', '0001', '2001', 'N', "
             "'02001001', '04.122.0001.2001', '3.1.90.11.00')");
        // Sheet 11 has no classification and no category, so commitment 101 has no CATEC from
        // either table.
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (11, 1, 'N')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, CATEC) VALUES (20, 1, 'S', '321101', '3.3.90.30.00')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, CATEC) VALUES (30, 1, 'S', '321801', '3.3.90.30.00')");
        // PKEMP is the row key and NEMPG the commitment number; PRODU embeds CR LF through
        // ASCII_CHAR(13) and ASCII_CHAR(10), so the history text keeps a real line break.
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, ELEMENTO, DESDOBRO, VINGRUPO, "
             "VINCODIGO, PROCLIC, CONTRATO, PRODU, CATEC) VALUES (1, 100, 10, 1, '2024-03-05', 1000, 'OR', '11', '01', "
             "'001', '000', '12/2024', '0005/24', 'Folha' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'de março', "
             "'3.1.90.11.00')");
        // Instalment 1 holds both the liquidation (VADEM on DATAE) and the payment (VAPAG on
        // DTPAG) of row 1.
        exec("INSERT INTO DESSUB (PKEMP, NUMSUB, VADEM, DATAE, VAPAG, DTPAG) VALUES (1, 1, 1000, '2024-03-10', 1000, "
             "'2024-03-15')");
        exec("INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, AGENCIA, CONTAC, BALCO) VALUES ('C1', 1, '001', '1234', "
             "'12345-6', '111111')");
        exec("INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, CODIF, PRODU) VALUES (7, 1, '2024-03-15', 1, 'Pagamento OP 7')");
        exec("INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (7, 1)");
        // DESCO 130 is the sum of the three DESCSUB discounts below: 15 + 110 + 5.
        exec("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ITEM, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, DESCO, ANULA, CONTA, "
             "CHEQN, EMPRESA) VALUES (1, 7, 1, 1, 100, 1, '2024-03-15', 1000, 130, 0, 'C1', '000123', 1)");
        exec("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1113.05.01.00', 'IRRF')");
        exec("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('2188.01.01.00', 'INSS RETIDO')");
        exec("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('2188.02.00.00', 'PENSAO ALIMENTICIA')");
        // The IRRF, INSS, PREV and ISSQN flags pick a withholding column; sheet 60 is flagged IRRF
        // only and sheet 61 INSS only.
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, IRRF, INSS, PREV, ISSQN) VALUES "
             "(60, 1, '1113.05.01.00', 'N', 'S', 'N', 'N', 'N')");
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, IRRF, INSS, PREV, ISSQN) VALUES "
             "(61, 1, '2188.01.01.00', 'S', 'N', 'S', 'N', 'N')");
        // Sheet 62 is inserted without any flag column.
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (62, 1, '2188.02.00.00', 'S')");
        // COMP 'S' marks a compensated discount; only sheets 60 and 61 have it.
        exec("INSERT INTO DESCSUB (ID, PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (1, 1, '1', 60, 15, 'S')");
        exec("INSERT INTO DESCSUB (ID, PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (2, 1, '1', 61, 110, 'S')");
        exec("INSERT INTO DESCSUB (ID, PKEMP, NUMSUB, FICHA, VALOR, COMP) VALUES (3, 1, '1', 62, 5, 'N')");

        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (2, 101, 11, 2, '2024-04-20', "
             "300, 'ES')");
        // The reversal is its own row (PKEMP 3) with the same NEMPG 101, a negative VADEM and
        // PKEMPA pointing to row 2.
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PKEMPA) VALUES (3, 101, 11, 2, "
             "'2024-04-25', -50, 'ES', 2)");
        // Dated 2023, so only a period starting in 2023 sees it; DESPES.CATEC is left unset and
        // only CATEC_ANT carries the category.
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, CATEC_ANT) VALUES (4, 102, 20, 3, "
             "'2023-11-10', 200, 'OR', '3.3.90.30.00')");
        exec("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (5, 103, 30, 4, '2024-05-02', "
             "400, 'GL')");
    }

    // UPDATE OR INSERT repeats the company and account C1 rows that despesas also writes, so
    // calling both does not fail on a duplicate key.
    void receitas()
    {
        exec("UPDATE OR INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201, 1)");
        exec("UPDATE OR INSERT INTO DESCON (CONTA, PK_DESCON, BANCO, AGENCIA, CONTAC, BALCO) VALUES ('C1', 1, '001', '1234', "
             "'12345-6', '111111')");
        // Only sheet 50 carries a funding source (FONINDUSO, FONGRUPO, FONCODIGO).
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, FONINDUSO, FONGRUPO, FONCODIGO) VALUES "
             "(50, 1, '1721.01.02.00', 'N', '1', '1', '500')");
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (51, 1, '1721.01.02.01', 'N')");
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (52, 1, '9510.17.21.01', 'N')");
        exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (53, 1, '1112.50.01.00', 'N')");
        // CODRE_REF has one more ".00" group than sheet 52's CODRE.
        exec("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE) VALUES (50, '9510.17.21.01.00', '1721.01.02.00')");
        // Entry 1 is received (DTREC) on 09/02, a day before it is posted (DTLAN); every other
        // entry has equal dates.
        exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA) VALUES (1, 50, '2024-02-10', "
             "'2024-02-09', 1000, 'FPM 1º decêndio', 'C1')");
        exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA) VALUES (2, 51, '2024-02-10', "
             "'2024-02-10', 500, 'FPM adicional', 'C1')");
        // FICHADEDUZ 50 ties the -200 deduction to sheet 50.
        exec("INSERT INTO RECEIT (NLANC, FICHA, FICHADEDUZ, DTLAN, DTREC, VAREC, HISTO, CONTA) VALUES (3, 52, 50, "
             "'2024-02-10', '2024-02-10', -200, 'Dedução FUNDEB', 'C1')");
        exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA) VALUES (4, 53, '2024-04-05', "
             "'2024-04-05', 300, 'IPTU', 'C1')");
        // This history text breaks with LF alone, unlike the CR LF in despesas.
        exec("INSERT INTO RECEIT (NLANC, FICHA, DTLAN, DTREC, VAREC, HISTO, CONTA) VALUES (5, 53, '2024-04-10', "
             "'2024-04-10', -80, 'Restituição' || ASCII_CHAR(10) || 'de IPTU', 'C1')");
    }
};

#include "reports/PlanilhaAnual.h"

// Every row of a sheet's data, each cell as text: texts as they are, dates
// "d:dd/MM/yyyy", numbers "n:<value>", integers "i:<value>", empty "".
inline QList<QStringList> linhasDaFonte(reports::FontePlanilha& fonte, const QDate& inicio, const QDate& fim)
{
    QList<QStringList> linhas;
    // abre must come before proxima; registro is refilled by each proxima until it returns false.
    fonte.abre(inicio, fim);
    platform::CellRow registro;
    while (fonte.proxima(registro)) {
        QStringList celulas;
        for (const platform::CellValue& c : registro) {
            switch (c.kind()) {
            case platform::CellValue::Empty: celulas << QString(); break;
            case platform::CellValue::Text: celulas << c.asText(); break;
            case platform::CellValue::Date: celulas << "d:" + c.asDate().toString("dd/MM/yyyy"); break;
            // Integers print with no decimals, so 1 becomes "i:1".
            case platform::CellValue::Integer: celulas << "i:" + QString::number(c.asNumber(), 'f', 0); break;
            // Number and any other kind use two decimals with QString::number's '.' separator,
            // e.g. 1000 becomes "n:1000.00"; amounts a sheet formats itself arrive as Text, such
            // as "1.000,00".
            default: celulas << "n:" + QString::number(c.asNumber(), 'f', 2); break;
            }
        }
        linhas << celulas;
    }
    // The source is closed only after the last row is read.
    fonte.fecha();
    return linhas;
}
