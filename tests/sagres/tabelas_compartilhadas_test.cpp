// What a run moves on its own statement (the diary lock at the verdict,
// January's marks) while another workstation changes the same rows and saves
// them as the statement waits: the statement is run again on what was saved,
// never ended as "em uso" once the other workstation is done. Before, a run
// that met another's verdict on its entity's row ended with "A Trava Diário
// da entidade 1 está em uso por outra estação" although nothing held it any
// more.

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <future>
#include <thread>

#include "fixture_sagres.h"
#include "testdb.h"

namespace {

// Another workstation: its own connection, in a thread of its own, runs
// `altera` in a transaction it commits `segura` milliseconds later. The
// returned future is ready once the change is made (and held).
std::future<void> outraEstacaoSalvaDepois(const QString& banco, const QString& altera, int segura,
                                          std::thread& linha)
{
    auto feita = std::make_shared<std::promise<void>>();
    std::future<void> pronta = feita->get_future();
    linha = std::thread([banco, altera, segura, feita] {
        {
            platform::Connection outra(QStringLiteral("outra-estacao"));
            testsupport::openConnection(outra, banco);
            outra.startTransaction();
            outra.execute(altera);
            feita->set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(segura));
            outra.commit();
            outra.close();
        }
    });
    return pronta;
}

class TabelasCompartilhadas : public FixtureSagres {
protected:
    void SetUp() override
    {
        FixtureSagres::SetUp();
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, TRAVADIARIO) VALUES (1, 'PREFEITURA', 1, '2024-02-29')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')");
        exec("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DT_INSERIR) VALUES (2, 1, 'N', '2024-01-01')");
        conexao.setLockWaitSeconds(10);
    }

    QVariant valor(const QString& sql) { return platform::firstRow(conexao, sql).value(QStringLiteral("V")); }
};

} // namespace

TEST_F(TabelasCompartilhadas, AStatementMetByAnotherWorkstationsSaveRunsAgainOnWhatWasSaved)
{
    struct Caso {
        const char* como;
        const char* outraAltera;       // what the other workstation saves meanwhile
        const char* referencia;        // the run's month
        std::function<QVariant(TdmGeraArquivoTxt&)> move;
        const char* confere;           // what is stored afterwards, as V
        QVariant esperado;
    };
    const Caso casos[] = {
        {"the diary lock, moved further by the other run", "UPDATE TABEMPRESA SET TRAVADIARIO = '2024-04-30' WHERE EMPRESA = 1",
         "03", [](TdmGeraArquivoTxt& dm) { return QVariant(dm.MoveTravaDiario(1)); },
         "SELECT TRAVADIARIO AS V FROM TABEMPRESA WHERE EMPRESA = 1", QDate(2024, 4, 30)},
        {"the diary lock, moved less far by the other run", "UPDATE TABEMPRESA SET TRAVADIARIO = '2024-03-15' WHERE EMPRESA = 1",
         "03", [](TdmGeraArquivoTxt& dm) { return QVariant(dm.MoveTravaDiario(1)); },
         "SELECT TRAVADIARIO AS V FROM TABEMPRESA WHERE EMPRESA = 1", QDate(2024, 3, 31)},
        {"January's marks, made by the other January run", "UPDATE DESDIS SET DT_INSERIR = '2024-01-01'", "01",
         [](TdmGeraArquivoTxt& dm) {
             dm.atualizaTabelasDataInserir();
             return QVariant();
         },
         "SELECT COUNT(*) AS V FROM DESDIS WHERE DT_INSERIR = '2024-01-01'", 2},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.como);
        exec("UPDATE TABEMPRESA SET TRAVADIARIO = '2024-02-29' WHERE EMPRESA = 1");
        exec("UPDATE DESDIS SET DT_INSERIR = NULL WHERE FICHA = 1");
        referencia(caso.referencia);
        std::thread linha;
        outraEstacaoSalvaDepois(banco, QString::fromLatin1(caso.outraAltera), 1500, linha).wait();
        QElapsedTimer espera;
        espera.start();
        try {
            const QVariant moveu = caso.move(*dm);
            if (moveu.isValid()) {
                EXPECT_EQ(moveu.toBool(), QByteArray(caso.como).contains("less far")) << "what the run was told";
            }
        } catch (const platform::RecordInUse& e) {
            ADD_FAILURE() << "ended as in use once the other workstation had saved: " << e.message().toStdString();
        }
        linha.join();
        EXPECT_GE(espera.elapsed(), 500) << "it did not wait for the other workstation";
        EXPECT_EQ(valor(QString::fromLatin1(caso.confere)), caso.esperado);
    }
}
