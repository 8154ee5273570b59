#pragma once
// The 27 Brazilian states in the order that indexes the per-state tables of
// the PCASP rules, and those tables: the default subdesdobro of an expense
// nature and the length of a revenue code in four bands of exercise years.

#include <QString>
#include <QStringList>

enum TPCASPUF {
    UfAC, UfAL, UfAM, UfAP, UfBA, UfCE, UfDF, UfES, UfGO, UfMA, UfMG, UfMS, UfMT, UfPA,
    UfPB, UfPE, UfPI, UfPR, UfRJ, UfRN, UfRO, UfRR, UfRS, UfSC, UfSE, UfSP, UfTO
};

constexpr int TPCASPUF_COUNT = 27;

// "AC" ... "TO" in TPCASPUF order.
const QStringList& ListaUf();
// Ordinal of a state abbreviation, ignoring case; -1 when it names no state.
int UfIndex(const QString& uf);
QString UfSigla(TPCASPUF uf);
// The state of an abbreviation; platform::Error naming it when it is none
// of the 27 (the per-state tables have no entry for it).
TPCASPUF UfObrigatoria(const QString& uf);

// The state's default subdesdobro suffix ("00", "0000", ...).
QString SubdesdobroPadrao(TPCASPUF uf);
// Length of the state's revenue codes in an exercise: up to 2017, 2018,
// 2019 and 2020, from 2021.
int TamanhoCodre(TPCASPUF uf, int ano);

// The 17 plan states that use the account group structure from 2022.
const QStringList& UfsPlanoGrupo2022();
