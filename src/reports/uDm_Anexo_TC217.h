#pragma once
// Resolução TC 217 annexes of the restos a pagar: IV-A to IV-D list the
// commitments still to be paid at the end of the month (processed and not
// processed), V-A and V-B those of earlier exercises paid or cancelled in
// the exercise up to it.

#include <QDate>
#include <QString>

#include "platform/report/pipeline.h"
#include "reports/uDm_Relatorio.h"

namespace reports {

// What tells the four IV annexes apart.
struct VarianteAnexoTC5 {
    QString anexo;        // "IV-A"
    QString secaoSql;     // statement of FrmAnexo_TC5.sql
    QString formulario;   // built-in layout
    bool usaModelo;       // looks for the installation's template
    QStringList titulo;   // title lines
};

const VarianteAnexoTC5& AnexoIVA();
const VarianteAnexoTC5& AnexoIVB();
const VarianteAnexoTC5& AnexoIVC();
const VarianteAnexoTC5& AnexoIVD();

class TdmAnexo_TC5 : public TdmRelatorio {
public:
    explicit TdmAnexo_TC5(const VarianteAnexoTC5& variante) : m_variante(variante) {}
    platform::report::MemoryTable cdsREL;
    void abre();
    void imprime() override;

private:
    const VarianteAnexoTC5& m_variante;
};

// One dataset, two reports: payments (V-A) and cancellations (V-B).
class TdmAnexo_TC6 : public TdmRelatorio {
public:
    enum class Relatorio { Pagos6A, Cancelados6B };
    explicit TdmAnexo_TC6(Relatorio relatorio) : m_relatorio(relatorio) {}
    platform::report::MemoryTable cdsREL;
    void abre();
    // The rows a report lists: those whose own two amounts are not both zero.
    platform::report::MemoryTable LinhasDo(Relatorio relatorio) const;
    void imprime6A();
    void imprime6B();
    void imprime() override;

private:
    void imprimeRelatorio(Relatorio relatorio);
    Relatorio m_relatorio;
};

// The day handed to CALCULA_APAGAR for a cut-off at the end of `corte`: the
// procedure counts the movements dated before its argument.
QDate ArgumentoCalculaApagar(const QDate& corte);

} // namespace reports
