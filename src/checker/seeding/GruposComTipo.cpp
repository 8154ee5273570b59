#include "checker/seeding/GruposComTipo.h"

#include "checker/seeding/Semeador.h"
#include "platform/text.h"

namespace checker::semeadura {

void renumeraGruposComTipo(Semeador& s, int largura)
{
    s.renumera(QStringLiteral("select * from fongrupo"), QStringLiteral("FONGRUPO"), largura);
    auto& cds = s.aux();
    while (!cds.Eof()) {
        platform::Field& tipo = cds.FieldByName(QStringLiteral("FONTIPO"));
        if (platform::trimWin(tipo.AsString()).isEmpty()) {
            cds.Edit();
            tipo.setValue(QStringLiteral("1"));
            cds.Post();
        }
        cds.Next();
    }
    cds.ApplyUpdates(-1);
    cds.Close();
    cds.Open();
    cds.First();
}

} // namespace checker::semeadura
