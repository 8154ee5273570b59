/*
 * Keeps a registry that maps a main-window entry name to the function that opens its screen.
 * Registering or removing an opener refreshes the main window's entries when that window exists.
 * menuAction wraps the opener so it runs under the entry's caption. The helpers show a screen as
 * an MDI child, or run a dialog modally and then delete it.
 */
#include "core/uMenu.h"

#include <QDialog>
#include <QHash>

#include "core/PrincipalPE.h"
#include "platform/ui/modal.h"
#include "platform/ui/windowtitle.h"

namespace {

QHash<QString, AbridorMenu>& abridores()
{
    // A function-local static is built on first use.
    static QHash<QString, AbridorMenu> a;
    return a;
}

} // namespace

void registerMenuAction(const QString& entryName, AbridorMenu opener)
{
    // insert replaces an opener already registered under the same name.
    abridores().insert(entryName, std::move(opener));
    // When the main window does not exist yet, the refresh is skipped.
    if (FrmPrincipalMORVA2023)
        FrmPrincipalMORVA2023->atualizaEntradas();
}

void unregisterMenuAction(const QString& entryName)
{
    abridores().remove(entryName);
    if (FrmPrincipalMORVA2023)
        FrmPrincipalMORVA2023->atualizaEntradas();
}

// The opener as registered, run under the entry's caption: a screen without
// a caption of its own shows the entry's (windowtitle.h).
AbridorMenu menuAction(const QString& entryName)
{
    // An unknown name yields an empty function, so the caller gets an empty opener.
    AbridorMenu abre = abridores().value(entryName);
    if (!abre)
        return {};
    // The wrapper holds its own copy of the opener, so unregistering the entry later does not
    // affect a wrapper already handed out.
    return [entryName, abre = std::move(abre)] {
        // The caption is looked up when the wrapper runs, not when menuAction is called. The
        // TitleContext lasts for exactly the duration of abre().
        const platform::ui::TitleContext titulo(
            FrmPrincipalMORVA2023 ? FrmPrincipalMORVA2023->legendaEntrada(entryName) : QString());
        abre();
    };
}

bool hasMenuAction(const QString& entryName)
{
    // A name registered with an empty function counts as having no action.
    return bool(abridores().value(entryName));
}

const QStringList& entradasDeMenu()
{
    // The list is built once; its order is the main window's order.
    static const QStringList entradas = {
        "spGerar", "spGerarLicon", "spAgentes", "spUnidadeOrc", "spOrdenadores", "SpeedButton1",
        "spContrPrev",
        "EntidadesZUNKparaUnidadeJurisdicionadadoSagres1", "RelacionamentodasReceitasdeDeduo1",
        "RelacionamentodasReceitasdeDeduo2", "RelacionamentodasReceitasExtra1",
        "RelacionamentodasDespesasExtra1",
        "AcertarRefernciadeEnviodoFornecedor1", "AcertarEnviodasContasCorrentes1", "MenuItem5",
        "MenuItem3", "RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2",
        "ColetordoSAGRES1", "ImportarXLS",
        "ANEXOS1", "REGIONAIS1", "LC1011", "PLANILHA1", "LAYOUTCOP43201"};
    return entradas;
}

void abreTelaMdi(QWidget* tela)
{
    // Without the main window, the screen is shown as a top-level window.
    if (FrmPrincipalMORVA2023)
        FrmPrincipalMORVA2023->abreFilhoMdi(tela);
    else
        tela->show();
}

int abreDialogoModal(QDialog* dialogo)
{
    const int resultado = platform::ui::MostraModal(dialogo);
    // The dialog is deleted here, so the caller must not use the pointer after the call.
    delete dialogo;
    return resultado;
}

int abreDialogoSemFundo(QDialog* dialogo)
{
    const int resultado = dialogo->exec();
    delete dialogo;
    return resultado;
}
