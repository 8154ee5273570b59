#pragma once
// The list controls the rules service fills and reads.
//
// Fiscal-grouping filters: a check-list box (a QListWidget whose items are
// checkable) or, for the education groups only, a list of group numbers.
// Any other object, and null, is left alone.
//
// CO code lists: a value combo (plain or data-aware), a plain combo, a grid
// with described columns, or a list of codes; any other object is left alone.

#include <QList>
#include <QObject>
#include <QStringList>

#include <variant>

using ControleLista = std::variant<QObject*, QList<int>>;
using AlvoCo = std::variant<QObject*, QStringList*>;

// The fiscal-grouping group numbers of GetFiltroEnsino (0 to 17).
enum TGrupoRecurso {
    grEnsinoInfantilCreche, grEnsinoInfantilPreEscola, grEnsinoFundamental, grEnsinoVinculado,
    grFundebProfCreche, grFundebProfPreEscola, grFundebProfFundamental,
    grFundebOutrosCreche, grFundebOutrosPreEscola, grFundebOutrosFundamental,
    grCovid19, grSaudeProprios, grSaudeVinculado, grRecursoNaoVinculado,
    grEmendaIndividual, grEmendaBancada, grMarcados, grPreencher
};

// Caption of an education group; empty for the two pseudo groups.
QString DescricaoGrupoRecurso(int grupo);
