#include "core/uMenu.h"

#include <QDialog>
#include <QHash>

#include "core/PrincipalPE.h"
#include "platform/ui/modal.h"

namespace {

QHash<QString, AbridorMenu>& abridores()
{
    static QHash<QString, AbridorMenu> a;
    return a;
}

} // namespace

void registerMenuAction(const QString& entryName, AbridorMenu opener)
{
    abridores().insert(entryName, std::move(opener));
    if (FrmPrincipalMORVA2023)
        FrmPrincipalMORVA2023->atualizaEntradas();
}

void unregisterMenuAction(const QString& entryName)
{
    abridores().remove(entryName);
    if (FrmPrincipalMORVA2023)
        FrmPrincipalMORVA2023->atualizaEntradas();
}

AbridorMenu menuAction(const QString& entryName)
{
    return abridores().value(entryName);
}

bool hasMenuAction(const QString& entryName)
{
    return bool(abridores().value(entryName));
}

const QStringList& entradasDeMenu()
{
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
    if (FrmPrincipalMORVA2023)
        FrmPrincipalMORVA2023->abreFilhoMdi(tela);
    else
        tela->show();
}

int abreDialogoModal(QDialog* dialogo)
{
    const int resultado = platform::ui::MostraModal(dialogo);
    delete dialogo;
    return resultado;
}

int abreDialogoSemFundo(QDialog* dialogo)
{
    const int resultado = dialogo->exec();
    delete dialogo;
    return resultado;
}
