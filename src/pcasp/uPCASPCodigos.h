#pragma once
// The two code values the account mappings build their keys from: an
// expense nature split into its parts and a revenue code.

#include <QString>

#include "pcasp/uPCASPUF.h"

class TCatec {
public:
    explicit TCatec(const QString& Value);

    // Parts joined with dots; desdobro and subdesdobro only when present.
    QString ToString() const;
    // Parts without separators, then the subdesdobro or, when there is none,
    // the state's default one. `_Exerc` plays no part.
    QString ToString(TPCASPUF Uf, const QString& _Exerc) const;

    QString Categoria, Grupo, Modalidade, Elemento, Desdobro, Subdesdobro;

private:
    void Carrega(const QString& Value);
};

class TCodre {
public:
    explicit TCodre(const QString& Value) : Codre(Value) {}

    // The code without dots, cut to the state's revenue-code length in the
    // exercise (never padded).
    QString ToString(TPCASPUF Uf, const QString& _Exerc) const;

    QString Codre;
};
