/*
 * Extends the accounting database fixture with one filled entity. SetUp fills it through preenche,
 * and each test then runs a generation against the file at arquivo() in the fixture's temporary
 * folder. Tests read the result back as raw bytes with conteudo or as checked lines with linhas,
 * and collect per-section results by passing a Registro as the run's observer. recusaLeitura
 * revokes the suite's right to read one table, so a later run fails partway through; it has to be
 * called after a good run so that there is an earlier file to compare against.
 */
#pragma once
// One entity of exercise 2024 with a row for every section of the COP file:
// revenue collected in February and March, three expense lines (one moving
// in March on an ordinary resource, one on a linked resource, one without
// movement), accounts inserted in January and March, the suite's diary in
// March, organs, actions, programmes, sources, monthly forecasts and one
// carried-over payment.

#include <gtest/gtest.h>

#include <QFile>

#include "court_exports/COPGeracao.h"
#include "fixture_banco.h"
#include "platform/db.h"

class FixtureCOP : public FixtureBancoContabil {
protected:
    // Fills the database only after the base fixture has set it up.
    void SetUp() override
    {
        FixtureBancoContabil::SetUp();
        // A fatal failure in the base SetUp means there is no usable database, so the inserts are
        // skipped rather than piling further failures on top of it.
        if (HasFatalFailure())
            return;
        preenche();
    }

    // The database's owner takes the suite's right to read `tabela`, so the
    // statements that read it fail (the connection is reopened).
    void recusaLeitura(const QString& tabela)
    {
        // The suite's connection is closed while the owner revokes the right and reopened
        // afterwards. Statements on the reopened connection are the ones the tests expect to fail.
        conexao.close();
        {
            // A second, separately named connection to the same database file logs in as the
            // owner, because the revocation has to come from that account.
            platform::Connection dono(QStringLiteral("dono"));
            dono.setDatabase(banco);
            dono.setCredentials({QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
            dono.open();
            // The table name is put into the statement as given. Callers pass a fixed table name
            // such as PREREC.
            dono.execute(QStringLiteral("REVOKE ALL ON %1 FROM PUBLIC").arg(tabela));
            dono.close();
        }
        conexao.open();
    }

    void preenche()
    {
        const char* const linhas[] = {
            "INSERT INTO CADCLI (EMPRESA, EST, MEXER) VALUES (1, 'PE', '2024')",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (1, 'Prefeitura de São José' || ASCII_CHAR(10) || 'do Egito', '11.222.333/0001-44', 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, TIPO) VALUES (2, 'Câmara', '55.666.777/0001-88', 2)",
            // revenue
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.50.01.00', 'Imposto s/ a Propriedade Predial - IPTU')",
            "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR, FONGRUPO) VALUES (7, 1, '1112.50.01.00', 'N', 120000.50, '100')",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 7, '2024-03-04', 1500.25)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (2, 7, '2024-03-22', 499.75)",
            "INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (3, 7, '2024-02-09', 300)",
            "INSERT INTO PREREC (CODRE, TOTAL, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO, "
            "VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO) VALUES ('1112.50.01.00', 120000.50, 10000, 10000, 1500, "
            "10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000)",
            // budget structure
            "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '002', 'Secretaria de Administração')",
            "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('99', '001', 'Fundo Extinto')",
            "INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES ('0200201', '02', '002', '01', 'Gabinete do Secretário')",
            "INSERT INTO TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, NOME) VALUES ('9900101', '99', '001', '01', 'Unidade Extinta')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR) VALUES ('2001', 'Manutenção da Secretaria', '2', 'Secretaria mantida – 100%')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('1001', 'Construção de Escola', '1')",
            "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0002', 'Gestão Administrativa', 'Manter a administração \"eficiente\"')",
            "INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (1, '100', 'Recursos Ordinários')",
            "INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, TIPO) VALUES (1, '100', '001', 'R')",
            "INSERT INTO VINCODIGO (PK_VINCODIGO, VINGRUPO, VINCODIGO, TIPO) VALUES (2, '200', '002', 'U')",
            "INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES ('3.3.90.30.00', 'Material de Consumo', '3', '3', '90', '30', '00')",
            "INSERT INTO TABCATEC (CATEC, NOME, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES ('4.4.90.51.00', 'Obras e Instalações', '4', '4', '90', '51', '00')",
            // expense lines: 12 ordinary, 13 without movement, 14 linked; 20 carried over
            "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, "
            "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, DOTAC, EXTRA, CREDITO, VINGRUPO, VINCODIGO) VALUES "
            "(12, 1, '02', '01', '04', '122', '0002', '2001', '0010', '3.3.90.30.00', '3', '3', '90', '30', '00', '100', 50000, 'N', 'OR', '100', '001')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, "
            "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, DOTAC, EXTRA, CREDITO, VINGRUPO, VINCODIGO) VALUES "
            "(13, 1, '02', '01', '04', '122', '0002', '1001', '0020', '4.4.90.51.00', '4', '4', '90', '51', '00', '100', 0, 'N', 'EX', '100', '001')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, "
            "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, DOTAC, EXTRA, CREDITO, VINGRUPO, VINCODIGO) VALUES "
            "(14, 1, '02', '01', '04', '122', '0002', '2001', '0010', '3.3.90.30.00', '3', '3', '90', '30', '00', '100', 9000, 'N', 'OR', '200', '002')",
            "INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, EXTRA, BALCO) VALUES (20, 1, 0, 'S', '321101')",
            "INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (1, 12, '2024-03-05', 1000)",
            "INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES (2, 12, '2024-03-06', -200)",
            "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 12, '2024-03-10', 3000)",
            "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, PKEMPA) VALUES (2, 12, '2024-03-15', -500, 1)",
            "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (3, 12, '2024-02-10', 700)",
            "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (4, 14, '2024-03-11', 800)",
            "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, ANO_RESTO) VALUES (10, 20, '2023-11-10', 450.30, '2023')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (1, 1, '2024-03-12', 2500)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) VALUES (1, 2, 1, '2024-03-20', -100)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM) VALUES (4, 1, '2024-03-12', 800)",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (1, 1, 1, '2024-03-25', 2000)",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (2, 1, 1, '2024-03-26', -300)",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (3, 4, 1, '2024-03-28', 800)",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR) VALUES (10, 10, 1, '2024-03-18', 450.30)",
            // charts of accounts
            "INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311100', 'Disponível', 'D')",
            "INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311101', 'Caixa', 'D')",
            "INSERT INTO CONPLA_ZUNK (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (1, '311101', 'Caixa', 'D', '2024-03-05')",
            "INSERT INTO CONPLA_ZUNK (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (1, '411200', 'Receita Tributária', 'C', '2024-03-10')",
            "INSERT INTO CONPLA_ZUNK (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (1, '211201', 'Fornecedores', 'C', '2024-01-15')",
            "INSERT INTO CONPLA_ZUNK (EMPRESA, BALCO, TITCO, D_C, DT_INSERIR) VALUES (2, '311102', 'Caixa da Câmara', 'D', '2024-03-05')",
            // the suite's diary in March
            "INSERT INTO CONDIA (NLANC, EMPRESA, BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES (1, 1, '311101', 'Caixa', '2024-03-02', 1000, 0)",
            "INSERT INTO CONDIA (NLANC, EMPRESA, BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES (2, 1, '311101', 'Caixa', '2024-03-20', 0, 400)",
            "INSERT INTO CONDIA (NLANC, EMPRESA, BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES (3, 1, '311100', 'Disponível', '2024-03-20', 600, 0)",
            "INSERT INTO CONDIA (NLANC, EMPRESA, BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES (4, 1, '311000', 'Disponível Geral', '2024-03-20', 600, 0)",
            "INSERT INTO CONDIA (NLANC, EMPRESA, BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES (5, 1, '310000', 'Ativo Financeiro', '2024-03-20', 600, 0)",
            "INSERT INTO CONDIA (NLANC, EMPRESA, BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES (6, 1, '300000', 'Ativo', '2024-03-20', 600.01, 0.99)",
            "INSERT INTO CONDIA (NLANC, EMPRESA, BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES (7, 2, '311101', 'Caixa', '2024-03-20', 77, 0)",
            "INSERT INTO CONDIA (NLANC, EMPRESA, BALCO, TITCO, DATAE, DEBIT, CREDI) VALUES (8, 1, '311101', 'Caixa', '2024-02-20', 55, 0)",
        };
        // Runs the statements one by one in the order of the array.
        for (const char* l : linhas)
            exec(QString::fromUtf8(l));
    }

    // A section's result as the run reports it.
    struct Resultado {
        QString legenda;
        // The section's state as the run reports it; the tests see 1 for a section that wrote
        // lines and 3 for one that found nothing.
        int estado;
        // Lines written to the file, not rows read: in January "U" reads two rows and reports 0.
        int linhas;
    };

    // Observer handed to a run. Only the end of a section is recorded, appended in run order, so
    // index i is the i-th section. A run that throws keeps the sections that finished before it,
    // such as the 11 of the failing test.
    class Registro : public cop::AcompanhamentoCOP {
    public:
        QList<Resultado> secoes;
        void inicioSecao(const cop::SecaoCOP&) override {}
        void fimSecao(const cop::SecaoCOP& s, int estado, int linhas) override { secoes.append({s.legenda, estado, linhas}); }
    };

    // Builds the parameters of a run for the given period, with exercise "2024" to match
    // CADCLI.MEXER and the output file at arquivo().
    cop::ParametrosCOP parametros(const QDate& inicio, const QDate& fim) const
    {
        cop::ParametrosCOP p;
        p.periodo = {1, inicio, fim};
        p.mexer = QStringLiteral("2024");
        p.caminho = arquivo();
        return p;
    }

    // The same path that the screen tests put in edCaminho, so both kinds of test read one file.
    QString arquivo() const { return pasta.path() + QStringLiteral("/Lei4320.txt"); }

    // Returns an empty array when the file cannot be opened, so a missing file compares equal to
    // an empty one.
    QByteArray conteudo() const
    {
        QFile f(arquivo());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    // The file's lines (CR LF removed), after checking that every line ends
    // with CR LF.
    QList<QByteArray> linhas() const
    {
        // Example: "A\r\nB\r\n" splits into "A\r", "B\r" and an empty tail. The tail is dropped,
        // then each '\r' is chopped, giving "A" and "B".
        QByteArray bytes = conteudo();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that
        // return void.
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QList<QByteArray> l = bytes.split('\n');
        // Drops the empty piece after the final '\n'. For an empty file this leaves an empty list
        // after the failure above.
        l.removeLast();
        for (QByteArray& x : l) {
            EXPECT_TRUE(x.endsWith('\r'));
            x.chop(1);
        }
        return l;
    }
};
