/*
 * Validates function and subfunction codes by walking rule tables in order, where the first row
 * matching the context decides. For subfunctions a row must also match the year band and the
 * chart. A chosen row names a list in listasFuncao(), and the number formed by the code's digits
 * is looked up there. listaSubfuncoes picks only the subfunction list's name, and validaSubfuncao
 * tests against it, taking any code when that name is empty.
 */
#include "checker/FuncaoSubfuncao.h"

#include "checker/FaixaAnos.h"
#include "checker/ListasAplicacao.h"
#include "core/uFuncoes.h"
#include "platform/format.h"

namespace checker {

namespace {

// Function codes: a state not named takes the general list. RR accepts any
// code on the standard chart or up to 2013.
struct RegraFuncao {
    const char* uf;
    const char* lista;
    bool abertaPlanoPadraoOuAte2013;
};

// The nullptr row comes last, so it catches every state not named above it.
const RegraFuncao kFuncoes[] = {
    {"MT", "FUNCOES MT", false},
    {"RR", "FUNCOES", true},
    {nullptr, "FUNCOES", false},
};

enum class Plano { Qualquer, Padrao };

// Subfunction list per state and year; the first row that matches decides.
// A state of nullptr is any state; a list of nullptr takes any code.
struct RegraSubfuncao {
    const char* uf;
    int de;
    int ate;
    Plano plano;
    const char* lista;
};

// Each state's rows come before the catch-all rows, and RR's standard-chart row precedes its
// general one. For example, RR 2015 on the standard chart stops at the nullptr list and takes any
// code, while off that chart it reaches F2.
const RegraSubfuncao kSubfuncoes[] = {
    {"CE", kAntes, kDepois, Plano::Qualquer, "F1"},
    {"RR", 2014, kDepois, Plano::Padrao, nullptr},
    {"RR", 2014, kDepois, Plano::Qualquer, "F2"},
    {"ES", 2014, kDepois, Plano::Qualquer, "F1"},
    {"PI", kAntes, 2013, Plano::Qualquer, "F3"},
    {"PI", 2014, kDepois, Plano::Qualquer, "F1"},
    {"MS", kAntes, 2019, Plano::Qualquer, "F4"},
    {"MS", 2020, kDepois, Plano::Qualquer, "F1"},
    {"PA", kAntes, 2017, Plano::Qualquer, "F5"},
    {"PA", 2018, kDepois, Plano::Qualquer, "F1"},
    {"MT", kAntes, 2015, Plano::Qualquer, "F7"},
    {"MT", 2016, kDepois, Plano::Qualquer, "F6"},
    {"PE", kAntes, 2013, Plano::Qualquer, "F8"},
    {"PE", 2014, kDepois, Plano::Qualquer, "F2"},
    {"RJ", kAntes, 2014, Plano::Qualquer, "F9"},
    {"RJ", 2015, kDepois, Plano::Qualquer, "F2"},
    {"SP", kAntes, 2022, Plano::Qualquer, "F"},
    {"SP", 2023, kDepois, Plano::Qualquer, "F1"},
    {"GO", kAntes, kDepois, Plano::Qualquer, "F"},
    {"MG", kAntes, 2019, Plano::Qualquer, "F"},
    {"MG", 2020, kDepois, Plano::Qualquer, "F10"},
    {nullptr, kAntes, 2013, Plano::Qualquer, "F"},
    {nullptr, 2014, kDepois, Plano::Qualquer, "F1"},
};

} // namespace

bool validaFuncao(const Contexto& contexto, const QString& X)
{
    const QString digitos = SomenteDigitos(X);
    if (digitos.isEmpty())
        return false;
    for (const RegraFuncao& regra : kFuncoes) {
        if (regra.uf && contexto.uf != QLatin1String(regra.uf))
            continue;
        // For RR the exercise is converted only when the chart is not standard.
        if (regra.abertaPlanoPadraoOuAte2013
            && (contexto.planoPadrao || platform::StrToInt(contexto.mexer) <= 2013))
            return true;
        // The first matching row always returns; its list is read and cached by listasFuncao() on
        // first use.
        return listasFuncao().lista(QString::fromUtf8(regra.lista)).contem(platform::StrToInt(digitos));
    }
    return false;
}

QString listaSubfuncoes(const Contexto& contexto, int ano)
{
    for (const RegraSubfuncao& regra : kSubfuncoes) {
        if (regra.uf && contexto.uf != QLatin1String(regra.uf))
            continue;
        // Both ends of a band are inclusive: MS 2019 takes F4 and MS 2020 takes F1.
        if (ano < regra.de || ano > regra.ate || (regra.plano == Plano::Padrao && !contexto.planoPadrao))
            continue;
        return regra.lista ? QString::fromUtf8(regra.lista) : QString();
    }
    return {};
}

bool validaSubfuncao(const Contexto& contexto, const QString& X, const QString& ANO)
{
    const QString digitos = SomenteDigitos(X);
    if (digitos.isEmpty())
        return false;
    // A given ANO overrides the exercise, so a code can be checked against another year's list.
    const int ano = platform::StrToInt(ANO.isEmpty() ? contexto.mexer : ANO);
    const QString lista = listaSubfuncoes(contexto, ano);
    // An empty name, from a nullptr-list row or when no row matches, accepts any code that has
    // digits.
    return lista.isEmpty() || listasFuncao().lista(lista).contem(platform::StrToInt(digitos));
}

} // namespace checker
