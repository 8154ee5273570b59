// In server mode the main data module's start-up leaves no transaction
// open on any database it reads: the installation row it keeps open
// (qrCliente) and the rules context's reads hold nothing once read, so a
// workstation left open all day holds back no other one's garbage
// collection. Other workstations' saved changes show when the row is read
// again.

#include <gtest/gtest.h>

#include "core/uDm.h"
#include "instalacao_fixture.h"
#include "monitor.h"
#include "platform/ui/messagebox.h"

TEST(TdmNoServidor, StartUpLeavesNoTransactionOpen)
{
    if (qEnvironmentVariableIsEmpty("MORVA_FB_SERVER"))
        GTEST_SKIP() << "no Firebird server (MORVA_FB_SERVER unset)";
    const QString servidor = qEnvironmentVariable("MORVA_FB_SERVER") + QLatin1Char(':');
    auto inst = corefixture::instalacao();
    ASSERT_TRUE(inst->isValid());
    inst->setIniValue(QStringLiteral("Servidor"), qEnvironmentVariable("MORVA_FB_SERVER"));
    platform::ui::RecordingSink caixas;
    dm = new Tdm();
    dm->DataModuleCreate();
    ASSERT_TRUE(VerificaVersaoBanco(true));
    ASSERT_EQ(dm->Conexao.database(), servidor + inst->currentDatabase());
    ASSERT_TRUE(dm->ConexaoPCASP.isOpen());
    ASSERT_TRUE(dm->qrCliente.isOpen());

    for (const QString& banco : {inst->currentDatabase(), inst->pcaspDatabase()}) {
        SCOPED_TRACE(banco.toStdString());
        const QList<testsupport::TransacaoAberta> abertas = testsupport::TransacoesDoProcesso(servidor + banco);
        EXPECT_TRUE(abertas.isEmpty()) << testsupport::Descreve(abertas).toStdString();
    }

    platform::Connection outra;
    testsupport::openConnection(outra, servidor + inst->currentDatabase());
    outra.execute(QStringLiteral("UPDATE CADCLI SET CLNT1 = 'NOME SALVO EM OUTRA ESTACAO'"));
    dm->qrCliente.open();
    EXPECT_EQ(dm->qrCliente.asString(QStringLiteral("CLNT1")), QStringLiteral("NOME SALVO EM OUTRA ESTACAO"));
    outra.close();
    delete dm;
}
