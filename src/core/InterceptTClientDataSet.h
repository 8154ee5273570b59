#pragma once
// Client-dataset interposer: fills the entity number of a multi-entity
// database into a `DB` parameter and field, marks the key field (`PK_...`)
// and `DB` as key fields for the provider, gives new records a temporary
// negative key (-1, -2, ...) and, for the special operator, lists required
// fields left empty before a post.

#include <QString>

#include "platform/dataset/clientdataset.h"

namespace Intercept {

// The extension runs through the dataset's BeforeOpen, AfterOpen,
// BeforePost and OnNewRecord events, which the constructor sets: users of
// this class leave those four events alone.
class TClientDataSet : public platform::ClientDataSet {
public:
    explicit TClientDataSet(const QString& name = {});

protected:
    void AntesDeAbrir();
    void AposAbrir();
    void AntesDeGravar();
    void AoIncluirRegistro();

private:
    void MarcarCampoChave(const QString& NomeCampo);
    QString CampoPK();
    QString CampoDB();
    void VerificarCamposRequeridos();

    QString FPK;
    QString FDB;
    // The command text the key field was looked up for: a dataset reused
    // over several tables looks its key field up again for each.
    QString FTextoComando;
};

} // namespace Intercept
