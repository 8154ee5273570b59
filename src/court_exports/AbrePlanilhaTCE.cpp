/*
 * Shows the court spreadsheet dialog modally with dono as owner, then frees it.
 */
#include "court_exports/AbrePlanilhaTCE.h"

#include "court_exports/UPlanilhaTCE.h"

void AbrePlanilhaTCE(QWidget* dono)
{
    auto* tela = new TFrmPlanilhaExecel(dono);
    tela->exec();
    delete tela;
}
