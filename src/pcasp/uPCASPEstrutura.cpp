// How account codes and resource-source codes are shaped for the context's
// state and exercise: structure of 2018, levels, edit masks, subdesdobro.

#include "pcasp/uPCASP.h"

#include <QStringList>

#include "pcasp/uPCASPUF.h"

namespace {

// Plain membership test, used to keep the long state lists in the level rules readable.
bool entre(const QString& uf, const QStringList& ufs)
{
    return ufs.contains(uf);
}

// Account masks by level count, longest first; the last row of each
// structure answers any other count.
struct MascaraConta {
    // A row with 0 matches any level count, so it must be the last row of its table or it would
    // hide the rows after it.
    int niveis;   // 0 = any other
    const char* mascara;
};

constexpr MascaraConta kMascaras2018[] = {
    {11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
    {10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
    {9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
    {0, "0000\\.00\\.0\\.0\\.00;1;_"},
};

constexpr MascaraConta kMascarasAntigas[] = {
    {11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
    {10, "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
    {9, "0000\\.00\\.00\\.00\\.00\\.00;1;_"},
    {8, "0000\\.00\\.00\\.00\\.00;1;_"},
    {0, "0000\\.00\\.00\\.00;1;_"},
};

// Returns the mask of the first row whose count equals `niveis` or is 0. For example, 8 levels on
// the 2018 table matches no counted row and falls to "0000\.00\.0\.0\.00". The result is empty
// only if a table has no 0 row.
template <std::size_t N>
QString mascaraPorNiveis(const MascaraConta (&tabela)[N], int niveis)
{
    for (const MascaraConta& m : tabela)
        if (m.niveis == niveis || m.niveis == 0)
            return QString::fromLatin1(m.mascara);
    return {};
}

} // namespace

bool TPCASP::GetEstrutura2018()
{
    const int ano = ExercicioAno();
    if (ano < 2018)
        return false;
    // From 2018 on the 2018 structure applies, except TO in 2018 itself. TO in 2018 gives false,
    // TO in 2019 gives true, and any state in 2017 gives false.
    return !(FEstado == QLatin1String("TO") && ano == 2018);
}

int TPCASP::GetNiveisConta()
{
    const int ano = ExercicioAno();
    // The tests run in order and the first match wins. MS before 2021 falls to 8, and SP, ES and
    // MA in F_UF_RECEITA reach 9 only from 2019 and only when FEstado matched none of the earlier
    // rows.
    if (GetEstrutura2018()) {
        if (entre(FEstado, {"RS", "MT", "TO", "RO", "PR", "AL"}))
            return 11;
        if (FEstado == QLatin1String("BA") || (FEstado == QLatin1String("MS") && ano >= 2021))
            return 10;
        if (entre(FEstado, {"AC", "CE", "PA", "RN"}))
            return 9;
        if (entre(F_UF_RECEITA, {"SP", "ES", "MA"}) && ano >= 2019)
            return 9;
        return 8;
    }
    if (entre(FEstado, {"TO", "AL"}))
        return 11;
    if (entre(FEstado, {"RO", "RS"}))
        return 10;
    if (FEstado == QLatin1String("PR"))
        return 9;
    if (entre(FEstado, {"MT", "PA", "AC"}))
        return 8;
    return 7;
}

QString TPCASP::GetMascaraConta()
{
    const int niveis = GetNiveisConta();
    // The level count picks the row within the table of the current structure, so 7 levels on the
    // old structure gets its fallback mask.
    return GetEstrutura2018() ? mascaraPorNiveis(kMascaras2018, niveis)
                              : mascaraPorNiveis(kMascarasAntigas, niveis);
}

QString TPCASP::GetMascaraFonte()
{
    const int ano = ExercicioAno();
    // 2019, 2020 and 2021 use the long source mask; any other year uses the short one.
    return (ano >= 2019 && ano <= 2021) ? QStringLiteral("9.999.9999;1;") : QStringLiteral("9.999;1;");
}

int TPCASP::GetTamanhoSubdesdobro(const QString& Uf)
{
    // The width is the length of the default subdesdobro of the UF that UfObrigatoria returns for
    // `Uf`.
    return SubdesdobroPadrao(UfObrigatoria(Uf)).size();
}

bool TPCASP::GetUtilizaPcaspNiveisExtras()
{
    return GetUtilizaPcasp() && entre(FEstado, {"PR", "TO", "RO", "MT", "AL", "RS", "PA"});
}

bool TPCASP::UfPlanoGrupo2022()
{
    // Needs both the exercise year 2022 or later and F_UF_PLANO in the plan-group list.
    return ExercicioAno() >= 2022 && UfsPlanoGrupo2022().contains(F_UF_PLANO);
}
