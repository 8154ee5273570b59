#pragma once
// The fourteen sections of the COP file, in the order of the file: the
// status caption, the label shown while the section runs, the statement, the
// record layout and the rule that leaves a row out. The screen and the
// headless harness run this list.

#include <QDate>
#include <QList>
#include <QString>

#include "court_exports/COPLayouts.h"

namespace platform {
class Query;
}

namespace cop {

// Period and entity of a run. The statements take them as the parameters
// :EMPRESA, :INI and :FIM.
struct PeriodoCOP {
    int empresa = 0;
    QDate inicio;
    QDate fim;
};

struct SecaoCOP {
    QString legenda;   // status line: type, " - ", caption
    QString rotulo;    // status label while the section runs
    QString (*consulta)(const PeriodoCOP& periodo);
    const LayoutCOP* layout;
    // True when the row writes no line (nullptr: every row is written).
    bool (*pula)(const platform::Query& linha, const PeriodoCOP& periodo);
};

const QList<SecaoCOP>& SecoesCOP();

// The statements (each section's, exposed for tests and the benchmark).
QString ConsultaIdentificacao(const PeriodoCOP&);
QString ConsultaReceitas(const PeriodoCOP&);
QString ConsultaDespesas(const PeriodoCOP&);
QString ConsultaDespesasRecurso(const PeriodoCOP&);
QString ConsultaPlanoContas(const PeriodoCOP& periodo);
QString ConsultaContabil(const PeriodoCOP&);   // "C", "T" and "M"
QString ConsultaOrgaoUnidade(const PeriodoCOP&);
QString ConsultaProjetoAtividade(const PeriodoCOP&);
QString ConsultaSubPrograma(const PeriodoCOP&);
QString ConsultaFonteRecursos(const PeriodoCOP&);
QString ConsultaExcesso(const PeriodoCOP&);
QString ConsultaBaixaRestos(const PeriodoCOP&);

} // namespace cop
