#include "reports/uTabelaTC217.h"

#include "reports/uDm_Anexo_TC217.h"
#include "reports/uDm_Anexo_XVIII.h"
#include "reports/uDm_FunPrev_I.h"
#include "reports/uDm_FunPrev_II.h"

namespace reports {

namespace {

LinhaRelatorio linha(const char* codigo, int item, Necessidade necessidade, const QString& aguarde,
                     std::function<std::unique_ptr<TdmRelatorio>()> modulo)
{
    LinhaRelatorio l;
    l.codigo = QString::fromLatin1(codigo);
    l.item = item;
    l.necessidade = necessidade;
    l.aguarde = aguarde;
    l.modulo = std::move(modulo);
    return l;
}

} // namespace

void AcrescentaAnexosTC217(std::vector<LinhaRelatorio>& t)
{
    t.push_back(linha("FP-I", 18, Necessidade::Nada, kAguarde, [] { return std::make_unique<TdmFunPrev_I>(); }));
    t.push_back(linha("FP-II", 19, Necessidade::Nada, kAguarde, [] { return std::make_unique<TdmFunPrev_II>(); }));

    const struct { const char* codigo; int item; const VarianteAnexoTC5& (*variante)(); bool demora; } iv[] = {
        {"TC217-IVA", 22, AnexoIVA, true},
        {"TC217-IVB", 23, AnexoIVB, false},
        {"TC217-IVC", 24, AnexoIVC, true},
        {"TC217-IVD", 25, AnexoIVD, false},
    };
    for (const auto& a : iv) {
        const VarianteAnexoTC5& (*variante)() = a.variante;
        t.push_back(linha(a.codigo, a.item, Necessidade::Mes, a.demora ? kAguardePodeDemorar : kAguarde,
                          [variante] { return std::make_unique<TdmAnexo_TC5>(variante()); }));
    }
    t.push_back(linha("TC217-VA", 26, Necessidade::Mes, kAguardePodeDemorar,
                      [] { return std::make_unique<TdmAnexo_TC6>(TdmAnexo_TC6::Relatorio::Pagos6A); }));
    t.push_back(linha("TC217-VB", 27, Necessidade::Mes, kAguardePodeDemorar,
                      [] { return std::make_unique<TdmAnexo_TC6>(TdmAnexo_TC6::Relatorio::Cancelados6B); }));

    LinhaRelatorio xvi = linha("TC217-XVI", 29, Necessidade::MesEPeriodo, kAguarde,
                               [] { return std::make_unique<TdmAnexo_XVIII>(); });
    xvi.periodoDigitado = true;
    t.push_back(std::move(xvi));
}

} // namespace reports
