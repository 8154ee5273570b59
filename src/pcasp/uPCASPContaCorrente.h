#pragma once
// The conta-corrente catalogue: for a plan state, an exercise and a
// conta-corrente type, the CONDIA_TCE columns that make up the conta-corrente
// (mode "A", a QStringList), a select list of them (mode "S") or one key
// expression that joins them (mode "G"), as Firebird SQL over CONDIA_TCE,
// CONPLA_TCE and the few tables some states name (VINCODIGO, TABUNIDADE,
// DESFOR, RECTAB, ...). MG also answers "TCES" and "TCEG" over its
// resource-source expression. Each state's catalogue is a table of rows in
// uPCASPContaCorrente<UF>.cpp; uPCASPContaCorrenteLinhas.h has the row
// shape and the rules that make select lists and keys of them.
//
// A state, type, mode or year band that its catalogue does not list leaves
// the result exactly as the caller passed it.

#include <QString>
#include <QVariant>

namespace pcasp {

// The entry's financial-surplus indicator, else the account's.
extern const QString kExpressaoISF;
// "F" as '1', "P" as '2', anything else '99'.
extern const QString kExpressaoCodigoISF;

// What a catalogue knows of the rules context: the plan state
// (F_UF_PLANO), the exercise text (read as a whole number only where a
// catalogue has year bands; a non-numeric year then raises
// platform::ConversionError) and the resource-source expression of MG.
struct ContextoContaCorrente {
    QString ufPlano;
    QString exercicio;
    QString filtroFonte;
};

// Dispatch on the plan state.
QVariant ContaCorrente(const ContextoContaCorrente& contexto, int tipo, const QString& modo,
                       const QVariant& resultado = {});
// The same for a context without a resource-source expression.
QVariant ContaCorrente(const QString& ufPlano, const QString& exercicio, int tipo, const QString& modo,
                       const QVariant& resultado = {});

// The catalogue of plan states without one of their own.
void ContaCorrentePadrao(int tipo, const QString& modo, QVariant& resultado);
// The catalogue of PE (answers only for the plan state "PE").
void ContaCorrentePE(const QString& ufPlano, const QString& exercicio, int tipo, const QString& modo,
                     QVariant& resultado);
// The catalogues of the other plan states, each in uPCASPContaCorrente<UF>.cpp.
void ContaCorrenteMG(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado);
void ContaCorrenteAC(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado);
void ContaCorrentePB(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado);
void ContaCorrentePR(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado);
void ContaCorrenteAM(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado);
void ContaCorrenteBA(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado);
void ContaCorrenteMT(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado);
void ContaCorrenteSP(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado);
void ContaCorrentePA(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado);
void ContaCorrentePI(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado);
void ContaCorrenteRO(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado);
void ContaCorrenteRR(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado);
void ContaCorrenteSE(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado);

} // namespace pcasp
