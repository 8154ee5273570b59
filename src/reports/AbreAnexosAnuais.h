#pragma once
// Openers of the three yearly spreadsheet screens for the regional selector
// (its "ANUAIS" items): each screen is created with Tag 99, shown modally and
// freed when it closes.

class QWidget;

void AbreAnexoAnuais(QWidget* dono);       // commitments
void AbreAnexoAnuaisII(QWidget* dono);     // revenue
void AbreAnexoAnuaisIII(QWidget* dono);    // expense
