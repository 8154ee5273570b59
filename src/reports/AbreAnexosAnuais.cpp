/*
 * Opens each yearly spreadsheet screen modally. While it runs, a pointer to it is published, and
 * the screen is deleted once exec returns.
 */
#include "reports/AbreAnexosAnuais.h"

#include "reports/UFrmAnexo_Anuais.h"
#include "reports/UFrmAnexo_Anuais_II.h"
#include "reports/UFrmAnexo_Anuais_III.h"

namespace {

// The pointer `global` points at the screen only while exec runs, and it is cleared before delete
// so it never outlives the screen.
template <class Tela>
void AbreModal(QWidget* dono, Tela*& global)
{
    Tela* tela = new Tela(dono);
    global = tela;
    tela->Tag = 99;
    tela->exec();
    global = nullptr;
    delete tela;
}

} // namespace

void AbreAnexoAnuais(QWidget* dono)
{
    // Only a local pointer is used here, so this screen is published to no global.
    TFRMANEXO_ANUAIS* tela = nullptr;
    AbreModal(dono, tela);
}

void AbreAnexoAnuaisII(QWidget* dono)
{
    AbreModal(dono, FRMANEXO_ANUAIS_II);
}

void AbreAnexoAnuaisIII(QWidget* dono)
{
    AbreModal(dono, FRMANEXO_ANUAIS_III);
}
