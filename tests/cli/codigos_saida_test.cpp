// The exit statuses every command gives alike (cli/common/saida.h, listed by
// every command's help and in the README): 0 done, 1 the run refused or
// failed, 2 it could not run, 3 its output was lost, 4 (morva-licon) records
// left due. Each condition is proved on every command that can meet it by
// the tests of that condition: the arguments (argumentos_test.cpp,
// periodo_test.cpp, codigos_test.cpp), the output paths
// (arquivo_saida_test.cpp, pasta_saida_test.cpp, nao_comum_test.cpp), the
// start (inicio_test.cpp, temporaria_test.cpp), the entity
// (entidade_test.cpp), the output (saida_test.cpp, descritores_test.cpp).
// Here: the run's own refusals, and the guard that no command waits on a
// window.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>

#include "SemJanelas.h"
#include "comandos.h"
#include "platform/workfiles.h"

// A refusal of the run itself, with nothing to write, ends with 1 and its
// message, on every command that can meet one. Before, EXTRATO without
// movement in its period ended with 2, as if its arguments were bad.
TEST(CodigosDeSaida, ARefusalOfTheRunEndsWithOne)
{
    struct Recusa {
        const char* comando;
        QStringList trocas;     // in the command's arguments of comandos.h
        QStringList semOpcoes;  // options of those arguments left out
        const char* mensagem;   // on standard output or error
    };
    const Recusa recusas[] = {
        {"morva-relatorio",
         {"--report", "EXTRATO", "--start", "01/03/2024", "--end", "31/03/2024", "--option", "conta=999999"},
         {"ref"},
         "Não existe movimentação no periodo especificado!"},
        {"morva-relatorio", {"--report", "TC-01"}, {"ref"}, "Especifique um Periodo ou Escolha o Mês de Referência!"},
        {"morva-relunidade", {"--unit", "9999999"}, {}, "Nenhuma Entidade Localizada para o Código ( 9999999 )"},
    };
    QTemporaryDir pasta;
    const QString demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    int rodada = 0;
    for (const Recusa& r : recusas) {
        const clitest::Comando& c = clitest::ComandoChamado(QString::fromLatin1(r.comando));
        SCOPED_TRACE((c.nome + ' ' + r.trocas.join(' ')).toStdString());
        const QString saida = pasta.filePath(QStringLiteral("saida%1").arg(++rodada));
        ASSERT_TRUE(QDir().mkpath(saida));
        const testsupport::Execucao e =
            testsupport::roda(c.programa(), clitest::Troca(clitest::Sem(c.argumentos(demo, saida), r.semOpcoes), r.trocas));
        EXPECT_EQ(e.codigo, 1) << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_TRUE((e.saida + e.erros).contains(QString::fromUtf8(r.mensagem)))
            << e.saida.toStdString() << e.erros.toStdString();
        EXPECT_EQ(clitest::Conteudo(saida), QStringList()) << "written";
    }
}

// A modal window shown in a command (a dialog, a box no sink took, a
// report's preview) would wait for ever on a click no one can give: the
// guard every command has ends the command at once, naming the window,
// with 1, after removing the run's work files.
TEST(CodigosDeSaida, AWindowShownInACommandEndsItAtOnce)
{
    QTemporaryDir pasta;
    const QString trabalho = pasta.filePath(QStringLiteral("trabalho.tmp"));
    EXPECT_EXIT(
        {
            cli::ProibeJanelas(*QCoreApplication::instance());
            QFile arquivo(trabalho);
            arquivo.open(QIODevice::WriteOnly);
            const platform::WorkPath registro(QFile::encodeName(trabalho), platform::WorkPath::File);
            QMessageBox caixa(QMessageBox::Question, QStringLiteral("Confirmação"), QStringLiteral("Deseja continuar?"),
                              QMessageBox::Yes | QMessageBox::No);
            caixa.exec();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1),
        "a execução pediu a janela \"Confirmação\", que não pode ser mostrada sem tela.\nDeseja continuar?");
    EXPECT_FALSE(QFileInfo::exists(trabalho));
}
