#pragma once
// The month names the screens and reports show.

#include <QString>
#include <QStringList>

// "Janeiro" ... "Dezembro" for 1 to 12; empty for any other number.
QString NomeMes(int mes);

// The reference months of the generation screens' lists: "01 - Janeiro" ...
// "12 - Dezembro".
QStringList MesesReferencia();
