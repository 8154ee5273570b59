// What a screen tells of its save: the success text only when everything
// was committed; otherwise its heading, the refused rows named by the screen
// with the database's reason in Portuguese, and the engine's text for
// support.

#include <gtest/gtest.h>

#include "core/uGravacao.h"
#include "platform/errors.h"
#include "platform/ui/messagebox.h"

namespace {

const QString kChaveRecusada = QStringLiteral(
    "violation of PRIMARY or UNIQUE KEY constraint \"IXU_FONCODIGO\" on table \"FONCODIGO\"\n"
    "Problematic key value is (\"FONCODIGO\" = '0001', \"DB\" = 1)");

platform::RefusedRow recusa(const QString& codigo, const QString& motivo)
{
    platform::RefusedRow r;
    r.dataset = QStringLiteral("cdsFonte");
    r.error.values = {{QStringLiteral("FONCODIGO"), codigo}};
    r.error.message = motivo;
    r.error.databaseError = true;
    return r;
}

AvisoGravacao aviso()
{
    AvisoGravacao a;
    a.sucesso = QString::fromUtf8("Alteração Salva Com Sucesso!");
    a.registro = [](const platform::RefusedRow& r) {
        return QStringLiteral("Fonte ") + r.error.values.value(QStringLiteral("FONCODIGO")).toString();
    };
    return a;
}

} // namespace

TEST(Gravacao, EachOutcomeIsToldOnceAndOnlyASuccessAsSuccess)
{
    platform::ui::RecordingSink caixas;
    platform::SaveResult salvo;
    EXPECT_TRUE(MostraGravacao(salvo, aviso()));
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Alteração Salva Com Sucesso!")});
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Information);
    EXPECT_TRUE(TextoFalhaGravacao(salvo, aviso()).isEmpty());
    caixas.boxes.clear();
    EXPECT_TRUE(MostraGravacao(salvo, AvisoGravacao{}));
    EXPECT_TRUE(caixas.boxes.isEmpty()) << "a screen without a success text says nothing";

    // One refused row: named, then the sentence, then the engine's text.
    platform::SaveResult recusado;
    recusado.outcome = platform::SaveResult::Outcome::Refused;
    recusado.refused = {recusa("0001", kChaveRecusada)};
    EXPECT_FALSE(MostraGravacao(recusado, aviso()));
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Error);
    EXPECT_EQ(caixas.boxes[0].text, kNaoGravado + QString::fromUtf8("\r\rFonte 0001:\rJá existe um registro com a mesma "
                                                                    "chave na tabela FONCODIGO.\r\rMensagem do banco de "
                                                                    "dados (para o suporte):\r")
                                        + kChaveRecusada);

    // Many: one line each, the first ten named, the rest counted; the
    // screen's own heading first.
    for (int i = 2; i <= 12; ++i)
        recusado.refused << recusa(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')), kChaveRecusada);
    AvisoGravacao proprio = aviso();
    proprio.cabecalho = QStringLiteral("Erro ao salvar.");
    const QStringList linhas = TextoFalhaGravacao(recusado, proprio).split(QLatin1Char('\r'));
    ASSERT_EQ(linhas.size(), 13);
    EXPECT_EQ(linhas[0], "Erro ao salvar.");
    EXPECT_TRUE(linhas[2].startsWith(QString::fromUtf8("Fonte 0001: Já existe um registro com a mesma chave na tabela "
                                                       "FONCODIGO. [Mensagem do banco de dados: violation of")));
    EXPECT_TRUE(linhas[11].startsWith("Fonte 0010: "));
    EXPECT_EQ(linhas[12], QString::fromUtf8("... e mais 2 registro(s) recusado(s)."));

    // An error that stopped the save, through the same translator.
    platform::SaveResult falhou;
    falhou.outcome = platform::SaveResult::Outcome::Failed;
    falhou.failure = std::make_exception_ptr(platform::DatabaseError(QStringLiteral("Error writing data to the connection.")));
    EXPECT_EQ(TextoFalhaGravacao(falhou, aviso()),
              kNaoGravado + QString::fromUtf8("\r\rA conexão com o servidor do banco de dados foi perdida e o "
                                              "servidor não responde (ele pode estar sendo reiniciado ou desligado, "
                                              "ou a rede caiu). Não é preciso fechar o sistema: quando o servidor "
                                              "voltar a responder, repita a operação e a conexão será refeita.\r\r"
                                              "Mensagem do banco de dados (para o suporte):\r"
                                              "Error writing data to the connection."));
}

// The one rule of every save: the success text only when a change was
// written; nothing pending says kNadaParaSalvar when the user asked and
// nothing when the screen did; a failure is told whatever was asked.
TEST(Gravacao, SuccessOnlyWhenSomethingWasWritten)
{
    platform::SaveResult falhou;
    falhou.outcome = platform::SaveResult::Outcome::Failed;
    falhou.failure = std::make_exception_ptr(platform::Error(QStringLiteral("disco cheio")));
    struct Caso {
        bool havia;
        PedidoSalvar pedido;
        bool falha;
        QStringList caixas;
    };
    const QString sucesso = QString::fromUtf8("Alteração Salva Com Sucesso!");
    const QString falha = kNaoGravado + QStringLiteral("\r\rdisco cheio");
    const Caso casos[] = {
        {true, PedidoSalvar::Usuario, false, {sucesso}},
        {true, PedidoSalvar::Tela, false, {sucesso}},
        {false, PedidoSalvar::Usuario, false, {QString::fromUtf8("Não há alterações para salvar.")}},
        {false, PedidoSalvar::Tela, false, {}},
        {true, PedidoSalvar::Usuario, true, {falha}},
        {true, PedidoSalvar::Tela, true, {falha}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.havia << " " << int(c.pedido) << " " << c.falha);
        platform::ui::RecordingSink caixas;
        Salvamento s;
        s.havia = c.havia;
        if (c.falha)
            s.resultado = falhou;
        EXPECT_EQ(MostraSalvamento(s, aviso(), c.pedido), !c.falha);
        EXPECT_EQ(caixas.texts(), c.caixas);
    }

    // A save outside the database writes only when something changed; what
    // stops it is its failure.
    int escritas = 0;
    EXPECT_FALSE(SalvaFora(false, [&] { ++escritas; }).havia);
    EXPECT_EQ(escritas, 0);
    const Salvamento escrito = SalvaFora(true, [&] { ++escritas; });
    EXPECT_EQ(escritas, 1);
    EXPECT_TRUE(escrito.havia && escrito.resultado.saved());
    const Salvamento quebrado = SalvaFora(true, [] { throw platform::Error(QStringLiteral("disco cheio")); });
    EXPECT_FALSE(quebrado.resultado.saved());
    EXPECT_EQ(TextoFalhaGravacao(quebrado.resultado, aviso()), falha);
}
