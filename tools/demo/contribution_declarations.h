#pragma once
// The two tables of the monthly pension-contribution declarations as the
// demo writes them (contribution_declarations.cpp) and checks them against
// the books (contribution_check.cpp): MORVA_CPP, the employer's, and
// MORVA_CPS, the insured staff's, each with one row per entity, month,
// regime and payroll.

#include <QString>

#include <map>
#include <vector>

namespace demo {

constexpr int kFolhaNormal = 1;
constexpr int kFolha13 = 2;

// The amounts of one row, in the order of its table's `colunas`.
using Valores = std::vector<double>;

struct Tabela {
    const char* nome;
    std::vector<const char*> colunas;
};
inline const Tabela kCpp = {"MORVA_CPP",
                            {"VLBASECALC", "VLREMUN", "VLDEVIDO", "VLCONTAB", "VLBENEFICIO", "VLRECOLHIDO",
                             "VLRECOLHIDO_MULTAS"}};
inline const Tabela kCps = {"MORVA_CPS", {"VLBASECALC", "VLRETIDO", "VLCONTAB", "VLRECOPRIN", "VLRECOMTJUROS"}};

// MES: "01" to "12".
inline QString month(int mes)
{
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

// DESCFOLHA.
inline QString payrollText(int folha)
{
    return folha == kFolhaNormal ? QStringLiteral("Folha normal") : QStringLiteral("Folha 13 salário");
}

// A regime's amount in one of the books' maps (pension.h); 0 when absent.
inline double valueIn(const std::map<int, double>& valores, int regime)
{
    const auto it = valores.find(regime);
    return it == valores.end() ? 0.0 : it->second;
}

}  // namespace demo
