#pragma once
// The CO code entries (code, caption) and the fund-source sets of the CO
// code lists, exposed for the harness and the tests.

#include <QList>
#include <QString>
#include <QStringList>

namespace pcasp {

struct EntradaCo {
    QString codigo;
    QString legenda;
    bool antiga;   // the older caption, used only before 2022
};

// The 34 entries the lists know.
const QList<EntradaCo>& EntradasCo();
// Sources excluded from the federal (44) and state (55) amendment codes.
const QStringList& FontesExcluidasEmendaUniao();
const QStringList& FontesExcluidasEmendaEstados();

} // namespace pcasp
