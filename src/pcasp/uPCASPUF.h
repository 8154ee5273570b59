#pragma once
// The 27 Brazilian states in the order that indexes the per-state tables of
// the PCASP rules.

#include <QString>
#include <QStringList>

enum TPCASPUF {
    UfAC, UfAL, UfAM, UfAP, UfBA, UfCE, UfDF, UfES, UfGO, UfMA, UfMG, UfMS, UfMT, UfPA,
    UfPB, UfPE, UfPI, UfPR, UfRJ, UfRN, UfRO, UfRR, UfRS, UfSC, UfSE, UfSP, UfTO
};

constexpr int TPCASPUF_COUNT = 27;

// "AC" ... "TO" in TPCASPUF order.
const QStringList& ListaUf();
// Ordinal of a state abbreviation; -1 when it names no state.
int UfIndex(const QString& uf);
QString UfSigla(TPCASPUF uf);
