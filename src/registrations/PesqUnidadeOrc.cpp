/*
 * Search dialog for budget units. Each search reopens dm->qrCliente to read MEXER and merges the
 * unit parameters built from it into the query's parameters. A typed code matches by prefix.
 */
#include "registrations/PesqUnidadeOrc.h"

#include "core/uDm.h"
#include "platform/ui/datamodel.h"
#include "registrations/UnidadesOrcamentarias.h"
#include "ui_UPesquisaCadastro.h"

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(QWidget* parent) : TFrmPesquisaCadastro(parent)
{
    configura(QString::fromUtf8("Pesquisa Unidade Orçamentária"),
              {{"CODLO", "UNIDADE"}, {"NOME", QString::fromUtf8("DESCRIÇÃO DA UNIDADE")}});
}

void TFrmPesqUnidadeOrc::showEvent(QShowEvent* event)
{
    TFrmPesquisaCadastro::showEvent(event);
    // This runs after the base class's show handling, so the focus set here is the one that takes
    // effect.
    ui->MaskEdit1->setFocus();
}

QString TFrmPesqUnidadeOrc::Selecao(const QString& condicao, QVariantMap& parametros)
{
    // The exercise year is read again at every search.
    dm->qrCliente.close();
    dm->qrCliente.open();
    const QString mexer = dm->qrCliente.asString(QStringLiteral("MEXER"));
    // QMap::insert with a whole map replaces any key already in parametros, so the unit parameters
    // win over values with the same name.
    parametros.insert(ParametrosUnidades(mexer));
    return SelecaoUnidades(condicao, true);
}

// Every unit whose code begins with the typed code.
bool TFrmPesqUnidadeOrc::CondicaoCodigo(const QString& texto, QString& condicao, QVariantMap& parametros)
{
    condicao = QStringLiteral("T.CODLO LIKE :CODLO");
    // Any text is accepted, so this always returns true. Example: "12" becomes "12%", which
    // matches 12, 120 and 1203.
    parametros[QStringLiteral("CODLO")] = texto + QStringLiteral("%");
    return true;
}
