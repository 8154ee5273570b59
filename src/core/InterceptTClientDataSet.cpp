/*
 * Adds behaviour to the platform client dataset through four events set in the constructor. Before
 * open it fills a DB parameter. After open it finds the key and DB fields and flags them for the
 * provider. On a new record it fills both, and before a post it may report required fields left
 * empty. The key and DB names are cached, and AposAbrir clears that cache when the command text
 * changes.
 */
#include "core/InterceptTClientDataSet.h"

#include <QCoreApplication>

#include "core/classe.cadcli.h"
#include "core/uDm.h"
#include "core/uRetornaCaminho.h"
#include "platform/dataset/provider.h"
#include "platform/ui/messagebox.h"

namespace Intercept {

namespace {

// The three provider flags that MarcarCampoChave puts together on the key field and on the DB
// field.
constexpr int kFlagsChave = platform::pfInUpdate | platform::pfInWhere | platform::pfInKey;

// Gives -1 when the data module or its Cadcli is not there.
int EntidadeDaInstalacao()
{
    return dm && dm->Cadcli ? dm->Cadcli->DB() : -1;
}

} // namespace

TClientDataSet::TClientDataSet(const QString& name)
    : platform::ClientDataSet(name)
{
    // The handlers capture this, so assigning any of these four events elsewhere drops the
    // behaviour below.
    BeforeOpen = [this](platform::ClientDataSet&) { AntesDeAbrir(); };
    AfterOpen = [this](platform::ClientDataSet&) { AposAbrir(); };
    BeforePost = [this](platform::ClientDataSet&) { AntesDeGravar(); };
    OnNewRecord = [this](platform::ClientDataSet&) { AoIncluirRegistro(); };
}

void TClientDataSet::AntesDeAbrir()
{
    // Only datasets whose statement has a DB parameter get it.
    if (HasParam(QStringLiteral("DB")))
        setParam(QStringLiteral("DB"), QVariant(int(EntidadeDaInstalacao())));
}

void TClientDataSet::AposAbrir()
{
    const QString texto = provider() ? provider()->commandText() : QString();
    // A new command text means new field names, so the cached names are dropped and searched for
    // again by the calls below.
    if (texto != FTextoComando) {
        FTextoComando = texto;
        FPK.clear();
        FDB.clear();
    }
    CampoPK();
    CampoDB();
}

void TClientDataSet::AntesDeGravar()
{
    try {
        VerificarCamposRequeridos();
    } catch (const platform::Error&) {
    }
}

void TClientDataSet::AoIncluirRegistro()
{
    if (FieldCount() == 0)
        return;
    try {
        // Each value is set only while the field is still null, so values given earlier stay.
        // Platform errors are swallowed, so the new record goes on.
        if (platform::Field* db = FindField(QStringLiteral("DB")); db && db->IsNull())
            db->setValue(EntidadeDaInstalacao());
        const QString pk = CampoPK();
        if (platform::Field* chave = pk.isEmpty() ? nullptr : FindField(pk); chave && chave->IsNull())
            chave->setValue(QVariant(qlonglong(NextTemporaryKey())));
    } catch (const platform::Error&) {
    }
}

void TClientDataSet::MarcarCampoChave(const QString& NomeCampo)
{
    // Every field definition has its field in this dataset.
    if (platform::Field* campo = FieldCount() > 0 ? FindField(NomeCampo) : nullptr)
        campo->setProviderFlags(kFlagsChave);
}

QString TClientDataSet::CampoPK()
{
    // With an empty cache it scans the field definitions for the first name starting with PK_ in
    // any case, skipping PK_AD_REQ and PK_ORIGEM. With defs ID, PK_ORIGEM, PK_CLIENTE it picks
    // PK_CLIENTE. With no match the cache stays empty and each call scans again.
    if (FPK.isEmpty()) {
        for (const platform::FieldDef& def : FieldDefs()) {
            const QString nome = def.name.toUpper();
            if (nome.startsWith(QLatin1String("PK_")) && nome != QLatin1String("PK_AD_REQ")
                && nome != QLatin1String("PK_ORIGEM")) {
                MarcarCampoChave(def.name);
                FPK = def.name;
                break;
            }
        }
    }
    return FPK;
}

QString TClientDataSet::CampoDB()
{
    if (FDB.isEmpty()) {
        for (const platform::FieldDef& def : FieldDefs()) {
            if (def.name.toUpper() == QLatin1String("DB")) {
                MarcarCampoChave(def.name);
                FDB = def.name;
                break;
            }
        }
    }
    return FDB;
}

void TClientDataSet::VerificarCamposRequeridos()
{
    // The check runs only when the argument at index 2 equals OperadorEspecial().
    if (QCoreApplication::arguments().value(2) != OperadorEspecial())
        return;
    QString linhas;
    for (int i = 0; i < FieldCount(); ++i) {
        platform::Field& campo = Fields(i);
        // Each required null field adds a line holding its name and its text in parentheses, ended
        // with a carriage return.
        if (campo.Required() && campo.IsNull())
            linhas += campo.FieldName() + QStringLiteral("(") + campo.AsString() + QStringLiteral(")") + "\r";
    }
    if (linhas.isEmpty())
        return;
    // A simple message: the application's title and no icon.
    platform::ui::MessageBoxRequest pedido;
    pedido.title = QCoreApplication::applicationName();
    pedido.text = QStringLiteral("** ANALISE APENAS EM ZEREVI        **\r** CAMPOS REQUERIDOS SEM PREENCHER **\r**")
                  + Name() + QStringLiteral("**\r") + linhas;
    platform::ui::showMessage(pedido);
}

} // namespace Intercept
