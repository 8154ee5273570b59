// The monthly declarations of the pension contributions (MORVA_CPP the
// employer's, MORVA_CPS the insured staff's; the files
// ContribuicaoPrevidenciariaPatronal.txt and ...Segurado.txt), written from
// the books once every payment is made (`declaracoes_contribuicao`; checked
// against them once the exercise is filled, contribution_check.cpp).
//
// Each entity with staff has the 48 rows of each table that the
// registration screen seeds (12 months x 2 regimes x 2 payrolls); an
// entity without staff (the fund) has none. For each month and regime, the
// normal payroll (TPFOLHA 1) declares, with B the regime's share of the
// payroll committed for the month (pension.h):
// - MORVA_CPS: VLBASECALC B; VLRETIDO and VLCONTAB what the payroll's
//   payments that stand in the month withheld for the regime; VLRECOPRIN
//   that same amount, paid over in full (the own regime's to the fund on
//   the month's last day, the INSS's with the month's GPS on the 15th of
//   the next); VLRECOMTJUROS 0;
// - MORVA_CPP: VLBASECALC and VLREMUN B; VLDEVIDO the regime's employer
//   rate of B, which VLCONTAB (committed in the month) and VLRECOLHIDO (paid
//   in the month) repeat; VLBENEFICIO and VLRECOLHIDO_MULTAS 0.
// The thirteenth-salary payroll (TPFOLHA 2) is paid in December's normal
// payroll: its rows are zero, as is a regime without staff.

#include "contribution_declarations.h"

#include "demo.h"
#include "pension.h"
#include "steps.h"

namespace demo {

namespace {

void insertEmployer(Demo& d, int empresa, int mes, const Regime& r, int folha, const Valores& v)
{
    d.insert("MORVA_CPP", {{"TPREGIME", r.codigo}, {"DESCREGIME", r.sigla}, {"TPFOLHA", folha},
                           {"DESCFOLHA", payrollText(folha)}, {"VLBASECALC", v.at(0)}, {"VLREMUN", v.at(1)},
                           {"VLDEVIDO", v.at(2)}, {"VLCONTAB", v.at(3)}, {"VLBENEFICIO", v.at(4)},
                           {"VLRECOLHIDO", v.at(5)}, {"VLRECOLHIDO_MULTAS", v.at(6)}, {"MES", month(mes)},
                           {"EMPRESA", empresa}});
}

void insertInsured(Demo& d, int empresa, int mes, const Regime& r, int folha, const Valores& v)
{
    d.insert("MORVA_CPS", {{"TPREGIME", r.codigo}, {"DESCREGIME", r.sigla}, {"TPFOLHA", folha},
                           {"DESCFOLHA", payrollText(folha)}, {"VLBASECALC", v.at(0)}, {"VLRETIDO", v.at(1)},
                           {"VLCONTAB", v.at(2)}, {"VLRECOPRIN", v.at(3)}, {"VLRECOMTJUROS", v.at(4)},
                           {"MES", month(mes)}, {"EMPRESA", empresa}});
}

// What the entity of type `tipo` declares for regime `regime` in the normal
// payroll of a month whose books are `m`.
Valores insuredRow(int tipo, const Regime& regime, const PensionMonth& m)
{
    const double base = splitPayroll(tipo, m.folha).of(regime.codigo);
    const double retido = valueIn(m.retido, regime.codigo);
    return {base, retido, retido, retido, 0.0};
}

Valores employerRow(int tipo, const Regime& regime, const PensionMonth& m)
{
    const double base = splitPayroll(tipo, m.folha).of(regime.codigo);
    const double devido = cents(base * regime.patronal);
    return {base, base, devido, devido, 0.0, devido, 0.0};
}

// The rows of one table for one entity: each month, each regime, each
// payroll.
using Insere = void (*)(Demo&, int, int, const Regime&, int, const Valores&);
using Linha = Valores (*)(int, const Regime&, const PensionMonth&);

void declare(Demo& d, const Tabela& t, Insere insere, Linha linha, const Entity& e,
             const std::map<int, PensionMonth>& meses)
{
    for (int mes = 1; mes <= 12; ++mes) {
        const auto livro = meses.find(mes);
        for (const Regime& regime : kRegimes)
            for (const int folha : {kFolhaNormal, kFolha13}) {
                Valores v(t.colunas.size(), 0.0);
                if (folha == kFolhaNormal && livro != meses.end() && regimeShare(e.tipo, regime.codigo) > 0)
                    v = linha(e.tipo, regime, livro->second);
                insere(d, e.empresa, mes, regime, folha, v);
            }
    }
}

}  // namespace

void buildContributionDeclarations(Demo& d)
{
    const PensionBooks livros = readPensionBooks(d);
    static const std::map<int, PensionMonth> nenhum;
    for (const Entity& e : d.entities) {
        if (!staffOf(e.tipo))
            continue;
        const auto meses = livros.find(e.empresa);
        const auto& doAno = meses == livros.end() ? nenhum : meses->second;
        declare(d, kCpp, insertEmployer, employerRow, e, doAno);
        declare(d, kCps, insertInsured, insuredRow, e, doAno);
    }
}

}  // namespace demo
