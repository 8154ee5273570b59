// The fund-source detail code rule: per state, the exercise picks a case;
// a case accepts, refuses, or looks the code up in an official list.

#include <QString>

#include <vector>

#include "checker/FaixaAnos.h"
#include "checker/ListasFonro.h"
#include "checker/Verificacoes_Cadastro.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/text.h"

namespace checker {

namespace {

// decide switches on this value once a non-blank code has reached a case; the blank answer comes
// from the case, not from the decision.
enum class Decisao {
    Aceita,     // every code
    Recusa,     // every code
    Lista,      // the code's value is in the list
    Pa2018,     // source in the list; first digit 2 needs an earlier year
    Alagoas,    // first digit, source and complement in three lists
    RioGrande,  // short codes other than 0 refused, then the list
};

struct CasoAno {
    // de and ate bound the exercise inclusively; kAntes and kDepois leave an end open.
    qint64 de;
    qint64 ate;
    // decide returns this before looking at the decision, so a blank code gets it even in Recusa
    // or Lista cases; MA from 2023 accepts it.
    bool brancoValido;   // the answer for a blank code
    Decisao decisao;
    const char* lista = nullptr;
};

struct RegraEstado {
    const char* uf;
    // When set, a blank code is refused before the exercise is converted, so a non-numeric
    // exercise raises nothing for it.
    bool brancoDecideAntes;   // a blank code is refused before the year is read
    std::vector<CasoAno> casos;
};

// The states in the order they are tested; a state not listed accepts every code.
const std::vector<RegraEstado>& regrasFonro()
{
    using enum Decisao;
    // Built once on first use. In every state the ranges run from kAntes to kDepois without gaps,
    // so each numeric exercise finds exactly one case; the false after the loop in validaFonroFr
    // is reached only if an edit leaves a gap.
    static const std::vector<RegraEstado> tabela = {
        {"PA", false, {
            {kAntes, 2017, false, Recusa},
            {2018, 2018, false, Pa2018, "PA 2018 (characters 1 to 4 of the code)"},
            {2019, 2019, false, Lista, "PA 2019"},
            {2020, 2020, false, Lista, "PA 2020"},
            {2021, 2021, false, Lista, "PA 2021"},
            {2022, 2022, false, Lista, "PA 2022"},
            {2023, 2023, false, Lista, "PA 2023"},
            {2024, kDepois, false, Lista, "PA 2024 and later"}}},
        {"MA", false, {
            {kAntes, 2017, false, Recusa},
            {2018, 2018, false, Lista, "MA 2018"},
            {2019, 2019, false, Lista, "MA 2019"},
            {2020, 2020, false, Lista, "MA 2020"},
            {2021, 2021, false, Lista, "MA 2021"},
            {2022, 2022, false, Lista, "MA 2022"},
            {2023, kDepois, true, Aceita}}},
        {"RO", true, {
            {kAntes, 2015, false, Recusa},
            {2016, 2016, false, Lista, "RO 2016"},
            {2017, 2018, false, Lista, "RO 2017 to 2018"},
            {2019, 2019, false, Lista, "RO 2019"},
            {2020, 2021, false, Lista, "RO 2020 to 2021"},
            {2022, 2022, false, Lista, "RO 2022"},
            {2023, 2023, false, Lista, "RO 2023"},
            {2024, kDepois, false, Lista, "RO 2024 and later"}}},
        {"CE", true, {
            {kAntes, 2019, false, Lista, "CE 2019 and earlier"},
            {2020, 2021, false, Lista, "CE 2020 to 2021"},
            {2022, 2022, false, Lista, "CE 2022"},
            {2023, 2023, false, Lista, "CE 2023"},
            {2024, kDepois, false, Lista, "CE 2024 and later"}}},
        {"MT", true, {
            {kAntes, 2016, false, Lista, "MT 2016 and earlier"},
            {2017, 2017, false, Lista, "MT 2017"},
            {2018, 2018, false, Lista, "MT 2018"},
            {2019, 2019, false, Lista, "MT 2019"},
            {2020, 2020, false, Lista, "MT 2020"},
            {2021, 2021, false, Lista, "MT 2021"},
            {2022, 2023, false, Lista, "MT 2022 to 2023"},
            {2024, kDepois, false, Lista, "MT 2024 and later"}}},
        {"PE", true, {
            {kAntes, 2020, false, Recusa},
            {2021, 2021, false, Lista, "PE 2021"},
            {2022, 2022, false, Lista, "PE 2022"},
            {2023, 2023, false, Lista, "PE 2023"},
            {2024, kDepois, false, Lista, "PE 2024 and later"}}},
        {"SE", true, {
            {kAntes, 2019, false, Recusa},
            {2020, 2021, false, Lista, "SE 2020 to 2021"},
            {2022, 2022, false, Lista, "SE 2022"},
            {2023, kDepois, false, Lista, "SE 2023 and later"}}},
        {"AL", false, {
            {kAntes, 2021, true, Aceita},
            {2022, kDepois, false, Alagoas}}},
        {"MG", false, {
            {kAntes, 2022, true, Aceita},
            {2023, kDepois, false, Lista, "MG 2023 and later"}}},
        {"PI", false, {
            {kAntes, 2022, true, Aceita},
            {2023, kDepois, false, Lista, "PI 2023 and later"}}},
        {"BA", false, {
            {kAntes, 2022, true, Aceita},
            {2023, kDepois, false, Lista, "BA 2023 and later"}}},
        {"RS", false, {
            {kAntes, 2022, true, Aceita},
            {2023, kDepois, false, RioGrande, "RS 2023 and later"}}},
    };
    return tabela;
}

qint64 valorCodigo(const QString& texto)
{
    // Conversion errors go to the caller, except the one alagoas catches for the complement.
    return platform::StrToInt64(texto);
}

// Characters `de` to `ate` of the code, counted from 1.
QString parte(const QString& x, int de, int ate)
{
    // Counted from 1 and inclusive: parte(x, 5, 8) is x.mid(4, 4), the four characters after the
    // first four; a shorter code yields a shorter or empty part.
    return x.mid(de - 1, ate - de + 1);
}

bool pa2018(const QString& x, const QString& mexer, qint64 ano, const char* lista)
{
    // The source is the first four characters, and it must be in the list whatever the first digit
    // is.
    if (!listaFonro(lista).contem(valorCodigo(parte(x, 1, 4))))
        return false;
    // decide has already answered blank codes, so x.at(0) is read only for a code that was not
    // blank.
    if (x.at(0) != QLatin1Char('2'))
        return true;
    const QString complemento = parte(x, 5, 8);
    // A blank complement falls back to the exercise itself, so with ano 2018 a blank complement
    // gives 2018 < 2018 and is refused, while a complement of "2017" is accepted.
    return valorCodigo(platform::blankWin(complemento) ? mexer : complemento) < ano;
}

bool alagoas(const QString& x)
{
    // The first digit and the characters 2 to 4 are checked in turn, and a conversion error there
    // raises to the caller.
    if (!listaFonro("AL 2022 and later (character 1)").contem(valorCodigo(parte(x, 1, 1))))
        return false;
    if (!listaFonro("AL 2022 and later (characters 2 to 4)").contem(valorCodigo(parte(x, 2, 4))))
        return false;
    qint64 complemento = 0;
    // Only the complement's conversion failure counts as a refusal instead of an error.
    try {
        complemento = valorCodigo(parte(x, 5, 8));
    } catch (const platform::ConversionError&) {
        return false;
    }
    return listaFonro("AL 2022 and later (characters 5 to 8)").contem(complemento);
}

bool decide(const CasoAno& caso, const QString& x, const QString& mexer, qint64 ano)
{
    // The blank answer comes before the decision, so Aceita, Recusa and the list cases all share
    // it.
    if (platform::blankWin(x))
        return caso.brancoValido;
    switch (caso.decisao) {
    case Decisao::Aceita:
        return true;
    case Decisao::Recusa:
        return false;
    case Decisao::Lista:
        return listaFonro(caso.lista).contem(valorCodigo(x));
    case Decisao::Pa2018:
        return pa2018(x, mexer, ano, caso.lista);
    case Decisao::Alagoas:
        return alagoas(x);
    case Decisao::RioGrande: {
        const qint64 v = valorCodigo(x);
        // Codes shorter than four characters pass only when their value is 0: "0" and "000" go to
        // the list, "12" is refused.
        if (x.size() < 4 && v != 0)
            return false;
        return listaFonro(caso.lista).contem(v);
    }
    }
    return false;
}

} // namespace

bool validaFonroFr(const QString& uf, const QString& mexer, const QString& X)
{
    for (const RegraEstado& regra : regrasFonro()) {
        if (uf != QLatin1String(regra.uf))
            continue;
        // Checked before the exercise is converted, so these states refuse a blank code even when
        // the exercise is not a number.
        if (regra.brancoDecideAntes && platform::blankWin(X))
            return false;
        // Converted for every other code of a listed state; a non-numeric exercise raises here.
        const qint64 ano = valorCodigo(mexer);
        for (const CasoAno& caso : regra.casos)
            if (ano >= caso.de && ano <= caso.ate)
                return decide(caso, X, mexer, ano);
        return false;
    }
    // States not in the table accept every code, blank or not.
    return true;
}

} // namespace checker
