#pragma once
// Opener of the court expense spreadsheet ("Gerar Planilha Excel para
// Tribunal de Contas"): created with the main window as owner, shown
// modally, freed afterwards.

class QWidget;

void AbrePlanilhaTCE(QWidget* dono);
