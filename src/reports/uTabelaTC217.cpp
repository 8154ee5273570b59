/*
 * Appends to the report table the rows of the two pension-fund reports and the TC 217 annexes.
 * Each row is built by `linha` from its code, need and wait caption, plus a factory that makes a
 * fresh module for each run. The four annex IV rows come from a small table that pairs a code with
 * its variant accessor and with whether the run may be slow.
 */
#include "reports/uTabelaTC217.h"

#include "reports/uDm_Anexo_TC217.h"
#include "reports/uDm_Anexo_XVIII.h"
#include "reports/uDm_FunPrev_I.h"
#include "reports/uDm_FunPrev_II.h"

namespace reports {

namespace {

// Fills only the code, need, caption and module; every other field keeps the LinhaRelatorio
// default (month tag, no typed period, one file).
LinhaRelatorio linha(const char* codigo, Necessidade necessidade, const QString& aguarde,
                     std::function<std::unique_ptr<TdmRelatorio>()> modulo)
{
    LinhaRelatorio l;
    l.codigo = QString::fromLatin1(codigo);
    l.necessidade = necessidade;
    l.aguarde = aguarde;
    l.modulo = std::move(modulo);
    return l;
}

} // namespace

void AcrescentaAnexosTC217(std::vector<LinhaRelatorio>& t)
{
    t.push_back(linha("FP-I", Necessidade::Nada, kAguarde, [] { return std::make_unique<TdmFunPrev_I>(); }));
    t.push_back(linha("FP-II", Necessidade::Nada, kAguarde, [] { return std::make_unique<TdmFunPrev_II>(); }));

    const struct { const char* codigo; const VarianteAnexoTC5& (*variante)(); bool demora; } iv[] = {
        {"TC217-IVA", AnexoIVA, true},
        {"TC217-IVB", AnexoIVB, false},
        {"TC217-IVC", AnexoIVC, true},
        {"TC217-IVD", AnexoIVD, false},
    };
    for (const auto& a : iv) {
        // Copied into a local so the lambda captures just the function pointer, not the loop's
        // array element; the variant itself is fetched only when the module is made.
        const VarianteAnexoTC5& (*variante)() = a.variante;
        t.push_back(linha(a.codigo, Necessidade::Mes, a.demora ? kAguardePodeDemorar : kAguarde,
                          [variante] { return std::make_unique<TdmAnexo_TC5>(variante()); }));
    }
    t.push_back(linha("TC217-VA", Necessidade::Mes, kAguardePodeDemorar,
                      [] { return std::make_unique<TdmAnexo_TC6>(TdmAnexo_TC6::Relatorio::Pagos6A); }));
    t.push_back(linha("TC217-VB", Necessidade::Mes, kAguardePodeDemorar,
                      [] { return std::make_unique<TdmAnexo_TC6>(TdmAnexo_TC6::Relatorio::Cancelados6B); }));

    LinhaRelatorio xvi = linha("TC217-XVI", Necessidade::MesEPeriodo, kAguarde,
                               [] { return std::make_unique<TdmAnexo_XVIII>(); });
    // Annex XVI takes the typed start date, so the January rule does not apply to it.
    xvi.periodoDigitado = true;
    t.push_back(std::move(xvi));
}

} // namespace reports
