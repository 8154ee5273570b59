/*
 * Wraps the program's start-up calls for a headless command. These are the installation and
 * database registration with regional formats, database opens preceded by a regular-file check,
 * and start-up steps whose error boxes are held back. A platform::Error, or the end of start-up
 * after an error box, becomes FimDoComando with kArgumentosInvalidos. The message sink shared by
 * these steps lives in one static: ImprimeCaixas sets it, and IniciaComoPrograma puts it back
 * after each step.
 */
#include "inicio.h"

#include <QDir>
#include <QList>

#include "core/ArquivosInstalacao.h"
#include "core/BancosInstalacao.h"
#include "core/uDm.h"
#include "core/uTraduzErroBanco.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/ui/messagebox.h"
#include "saida.h"

namespace cli {

namespace {

// Runs `passo`; the program's message of a failure to start ends the command.
template <class Passo>
auto encerraNaFalha(Passo passo)
{
    try {
        // The return type follows the step's, so the same wrapper serves steps that return a path
        // and steps that return nothing.
        return passo();
    } catch (const platform::Error& e) {
        throw FimDoComando{falha(e, kArgumentosInvalidos)};
    }
}

// A database path where a device, a folder or a named pipe stands is
// refused before the engine opens it.
void exigeBancoComum(const QString& caminho)
{
    const QString frase = FraseBancoNaoComum(caminho);
    if (!frase.isEmpty())
        throw FimDoComando{falha(frase, kArgumentosInvalidos)};
}

// One sink for the process, starting default-constructed. IniciaComoPrograma tests it before
// calling it, and restores whatever ImprimeCaixas last installed.
platform::ui::MessageSink& caixasDoComando()
{
    static platform::ui::MessageSink sink;
    return sink;
}

} // namespace

void UsaInstalacao(const QString& pastaPrograma)
{
    // Made absolute so that a relative folder given on the command line keeps naming the same
    // place if the working folder changes later.
    qputenv("ZUNK_PROGRAM_DIR", QDir(pastaPrograma).absolutePath().toLocal8Bit());
    RegistraArquivosInstalacao();
    UsaFormatosRegionais();
}

void UsaBanco(const QString& banco)
{
    RegistraArquivosDoBanco(banco);
    UsaFormatosRegionais();
}

void UsaFormatosRegionais()
{
    platform::initFormatSettingsFromLocale();
}

void AbreBancoExercicio(platform::Connection& conexao)
{
    exigeBancoComum(CaminhoBancoExercicio());
    encerraNaFalha([&] { ::AbreBancoExercicio(conexao); });
}

void AbreBancoPCASP(platform::Connection& conexao)
{
    exigeBancoComum(CaminhoBancoPCASP());
    encerraNaFalha([&] { ::AbreBancoPCASP(conexao); });
}

void AbreArquivoBanco(platform::Connection& conexao, const QString& caminho)
{
    exigeBancoComum(caminho);
    encerraNaFalha([&] { ::AbreBanco(conexao, caminho); });
}

QString CaminhoBancoExercicio()
{
    return encerraNaFalha([] { return ::CaminhoBancoExercicio(); });
}

QString CaminhoBancoPCASP()
{
    return encerraNaFalha([] { return ::CaminhoBancoPCASP(); });
}

void IniciaComoPrograma(const std::function<void()>& passo)
{
    // The program ends its start-up after an error box: such a box is kept
    // until the step is over, then told as the command's failure, or printed
    // as any other box when the step went on.
    QList<platform::ui::MessageBoxRequest> erros;
    const platform::ui::MessageSink imprime = caixasDoComando();
    platform::ui::setMessageSink([&](const platform::ui::MessageBoxRequest& caixa) {
        // Error boxes are only collected here and answered OK. Every other box goes to the
        // command's sink, or gets OK when there is none.
        if (caixa.icon == platform::ui::Icon::Error) {
            erros << caixa;
            return int(platform::ui::mrOk);
        }
        return imprime ? imprime(caixa) : int(platform::ui::mrOk);
    });
    try {
        passo();
    } catch (const TerminaPrograma&) {
        platform::ui::setMessageSink(imprime);
        // Only the last error box is told. With none collected, the failure's text is empty.
        throw FimDoComando{falha(erros.isEmpty() ? QString() : erros.last().text, kArgumentosInvalidos)};
    }
    platform::ui::setMessageSink(imprime);
    // When the step went on, the held error boxes are printed in the order they came, after the
    // boxes the step already printed.
    if (imprime)
        for (const platform::ui::MessageBoxRequest& caixa : erros)
            imprime(caixa);
}

void IniciaModuloPrincipal(Tdm& modulo)
{
    exigeBancoComum(CaminhoBancoExercicio());
    IniciaComoPrograma([&] { modulo.DataModuleCreate(); });
}

void AbreConexaoPrincipal(Tdm& modulo)
{
    exigeBancoComum(CaminhoBancoExercicio());
    IniciaComoPrograma([&] { modulo.Conexao.open(); });
}

void ImprimeCaixas(bool aceitaPerguntas)
{
    caixasDoComando() = [aceitaPerguntas](const platform::ui::MessageBoxRequest& caixa) {
        QString texto = caixa.text;
        texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        saida() << "[" << caixa.title << "] " << texto << Qt::endl;
        // "Sim" only when questions are accepted and the box offers it; any other box, questions
        // included, is answered OK.
        return aceitaPerguntas && (caixa.buttons & platform::ui::btYes) ? int(platform::ui::mrYes)
                                                                        : int(platform::ui::mrOk);
    };
    platform::ui::setMessageSink(caixasDoComando());
}

}  // namespace cli
