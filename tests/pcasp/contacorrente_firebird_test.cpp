// Every select list of every plan state's latest band (and MG's TCE select
// lists with each of its three source expressions) runs once on Firebird
// over empty tables with the columns the catalogues name, so a slip in a
// column or an expression fails here.

#include <gtest/gtest.h>

#include <QSqlError>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "pcasp/uPCASPContaCorrente.h"
#include "testdb.h"

namespace {

const char* const kColunasCondia =
    "AD_PERIODO AGENCIA ANO_CONTRATO ANO_CONTR_GESTAO ANO_CONV ANO_DOC ATO_DATA BALCO BALCOC BANCO CDACAO CDCATEC "
    "CDFUNCAO CDPROGRAMA CDPROJATIV CDSUBFUNCAO CHAPA_PAT CODCONTRIBUICAO CODDIVIDA_FUNDADA CODIF CODLO CODRE "
    "COMPFR_STN CONTA CONTA_TIPO CONTA_XML CONTRATO CONTRATO_ADIT CONTRATO_ADIT_ANO CONTRATO_TIPO CONTRATO_XML "
    "CONTR_GESTAO CONVENIO CONVENIO_ADIT CONVENIO_ADIT_ANO CONVENIO_TIPO DATAE DATA_XML DECRETO DECRETO_DATA "
    "DECRETO_TIPOALT DESALD DIVIDA DIVIDACONSOLIDADA DOC_FIN DOC_FIN_TIPO DTREF DVAGENCIA DVCONTA_XML EXERC_COMPET "
    "FICHA_DES FONCODIGO FONGRUPO FONINDUSO FONRO FORN_IDENT FORN_TIPO GRUPO GRUPO_DES GRUPO_PAT IE ISF LICIT MES "
    "NATCONTRAPARTIDA NDOC NDOCA NDOC_TIPO NUMCONTRATO NUMCONV NUMEROATO NUMLIC NUMLIQ OBRA_ANO OBRA_NUMERO "
    "ORDPGSEQ ORGAOCONCESSOR ORGAORECEBEDOR PKEMP PROCESSO REGIMEDESPESA SUBDESDOBRO TIPOATO TIPO_ALTERACAO_LOA "
    "TIPO_MOV TIPO_MSC TIPO_RECURSO TPEM_NDOC UE UG UO VINCODIGO VINGRUPO";

// Table, its columns; the statement names it by the alias the texts use.
const struct {
    const char* alias;
    const char* colunas;
} kOutrasTabelas[] = {
    {"CONPLA_TCE", "IDENTIFICADOR_SUP_FINAN VARCHAR(1)"},
    {"TABUNIDADE", "CODTCE VARCHAR(10)"},
    {"DESFOR", "NOME VARCHAR(60)"},
    {"RECTAB", "NOMRE VARCHAR(60), CODRE VARCHAR(20), CODRENUMERO VARCHAR(20)"},
    {"DF_CONTR", "AUDESP_NUMERO VARCHAR(20), CODTIP VARCHAR(2), NOME VARCHAR(60)"},
    {"DF_CONC", "NOME VARCHAR(60)"},
    {"FONGRUPO", "FONGRUPOTCE VARCHAR(4), FONGRUPO VARCHAR(4)"},
    {"VINCODIGO", "VINCODIGO_TCE VARCHAR(3)"},
};

const struct {
    const char* uf;
    const char* ano;
} kUltimasFaixas[] = {{"PE", "2024"}, {"MG", "2024"}, {"AC", "2024"}, {"PB", "2024"}, {"PR", "2024"},
                      {"AM", "2024"}, {"BA", "2024"}, {"MT", "2024"}, {"MT", "2015"}, {"SP", "2024"},
                      {"PA", "2024"}, {"PI", "2024"}, {"RO", "2024"}, {"RR", "2024"}, {"SE", "2024"},
                      {"DF", "2024"}};

const char* const kFontesMG[] = {
    " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ",
    "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
    "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)",
    " CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ",
};

} // namespace

TEST(ContaCorrenteNoFirebird, EverySelectListRuns)
{
    QTemporaryDir dir;
    const QString banco = testsupport::freshAccountingDb(dir.path());
    ASSERT_FALSE(banco.isEmpty());
    testsupport::OpenDb db(banco, "SYSDBA");
    QStringList colunas;
    for (const QString& c : QString::fromLatin1(kColunasCondia).split(' '))
        colunas << c + " VARCHAR(20)";
    ASSERT_TRUE(db.exec("CREATE TABLE T_CONDIA_TCE (" + colunas.join(", ") + ")"));
    QString de = QStringLiteral(" FROM T_CONDIA_TCE CONDIA_TCE");
    for (const auto& t : kOutrasTabelas) {
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE T_%1 (%2)").arg(t.alias, t.colunas)));
        de += QStringLiteral(" CROSS JOIN T_%1 %1").arg(t.alias);
    }

    QStringList listas;
    for (const auto& f : kUltimasFaixas)
        for (int tipo = 0; tipo <= 99; ++tipo) {
            const QVariant s = pcasp::ContaCorrente(f.uf, f.ano, tipo, "S");
            if (s.isValid() && !s.toString().trimmed().isEmpty())
                listas << s.toString();
        }
    for (const char* fonte : kFontesMG)
        for (const char* ano : {"2020", "2022", "2024"})
            for (int tipo = 0; tipo <= 32; ++tipo) {
                const QVariant s = pcasp::ContaCorrente({"MG", ano, fonte}, tipo, "TCES");
                if (s.isValid())
                    listas << s.toString();
            }
    EXPECT_GT(listas.size(), 300);
    for (const QString& lista : listas) {
        QSqlQuery q(db.db());
        const QString sql = "SELECT " + lista + de;
        EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n" << sql.toStdString();
    }
}

// The columns the select lists above run with are columns of the schema's
// own CONDIA_TCE, so that every catalogue's statement also runs on a real
// accounting database (RO's of 2021 on select DESALD and DIVIDA).
TEST(ContaCorrenteNoFirebird, TheSchemasCondiaTceHasEveryColumnTheCataloguesSelect)
{
    QTemporaryDir dir;
    const QString banco = testsupport::freshAccountingDb(dir.path());
    ASSERT_FALSE(banco.isEmpty());
    testsupport::OpenDb db(banco, "SYSDBA");
    QSqlQuery q(db.db());
    ASSERT_TRUE(q.exec("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CONDIA_TCE'"));
    QSet<QString> doEsquema;
    while (q.next())
        doEsquema << q.value(0).toString();
    QStringList faltam;
    for (const QString& c : QString::fromLatin1(kColunasCondia).split(' '))
        if (!doEsquema.contains(c))
            faltam << c;
    EXPECT_TRUE(faltam.isEmpty()) << "CONDIA_TCE lacks " << faltam.join(' ').toStdString();

    for (const int tipo : {4, 10, 11}) {
        const QString lista = pcasp::ContaCorrente("RO", "2024", tipo, "S").toString();
        ASSERT_FALSE(lista.trimmed().isEmpty()) << tipo;
        EXPECT_TRUE(q.exec("SELECT " + lista + " FROM CONDIA_TCE CROSS JOIN CONPLA_TCE"))
            << tipo << ": " << q.lastError().text().toStdString();
    }
}
