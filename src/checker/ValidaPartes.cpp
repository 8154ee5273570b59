// The rules of the three parts of a fund source (use identifier, group and
// code) per state and exercise.

#include <QString>
#include <QStringList>

#include <vector>

#include "checker/ListasPartes.h"
#include "checker/RegrasEstado.h"
#include "checker/ValidaPartes.h"

namespace checker {

namespace {

using regras::Estado;

// VALIDA_IDUSO_FR.
const std::vector<Estado>& regrasIduso()
{
    using namespace regras;
    using enum Vazio;
    using enum Teste;
    // Each entry is a state, its own empty test and its cases; each case has its years, its empty
    // test, its final test and the list name. Cases are tried top to bottom, so a kTodos case
    // placed last catches only the years the entries above it did not cover. MG from 2023 uses "1
    // or 2", and earlier years use "0 to 4". For the exempt entity, MG accepts in earlier years
    // without the lookup, but an empty value is still refused there, because the empty test runs
    // first. MT is matched only by text: "2015" exactly, then any text sorting before "2022", then
    // the rest; its exercise is therefore never converted. Years that no case covers, such as RN
    // before 2019 or RN 2021, CE before 2019 and PB before 2022, are accepted by avalia. RO from
    // 2024 accepts any text of at most four characters, the empty one included.
    static const std::vector<Estado> tabela = {
        {"PA", VazioFalso, {{kTodos, Segue, Valor, "0 to 5"}}},
        {"MG", Segue, {
            {desde(2023), VazioFalso, Valor, "1 or 2"},
            {kTodos, VazioFalso, Valor, "0 to 4", Previo::IsencaoMG}}},
        {"MS", Segue, {
            {desde(2023), BrancoFalso, ValorAparado, "1 or 2"},
            {ano(2022), BrancoFalso, ValorAparado, "0 to 5"},
            {anos(2014, 2021), BrancoVerdadeiro, ValorAparado, "0 to 5"},
            {ateAno(2013), BrancoVerdadeiro, ValorAparado, "1 or 2"}}},
        {"MA", VazioFalso, {
            {ano(2020), Segue, Valor, "0"},
            {ano(2021), Segue, Valor, "0"},
            {desde(2022), Segue, Valor, "1, 2 or 9"},
            {kTodos, Segue, Aceita}}},
        {"MT", VazioFalso, {
            {textoAno("2015"), Segue, Valor, "0 to 5"},
            {textoAntesDe("2022"), Segue, Valor, "0 to 6 or 9"},
            {kTodos, Segue, Valor, "1 to 9"}}},
        {"GO", VazioFalso, {{kTodos, Segue, Valor, "0 to 5"}}},
        {"RN", Segue, {
            {anos(2019, 2020), Segue, Valor, "1 or 2"},
            {desde(2022), VazioFalso, Valor, "1, 2 or 9"}}},
        {"CE", Segue, {{desde(2019), VazioFalso, Valor, "1 or 2"}}},
        {"PI", Segue, {
            {anos(2019, 2021), Segue, Valor, "1 or 2"},
            {desde(2022), VazioFalso, Valor, "1, 2 or 9"},
            {kTodos, Segue, Recusa}}},
        {"BA", Segue, {
            {desde(2023), VazioFalso, Valor, "1, 2 or 9"},
            {kTodos, Segue, Aceita}}},
        {"TO", Segue, {
            {desde(2022), Segue, Valor, "1, 2 or 9"},
            {kTodos, Segue, Aceita}}},
        {"RR", Segue, {
            {anos(2019, 2021), VazioFalso, Valor, "1 or 2"},
            {desde(2022), Segue, Valor, "1, 2 or 9"}}},
        {"PB", Segue, {{desde(2022), Segue, Valor, "1, 2 or 9"}}},
        {"RO", Segue, {
            {desde(2024), Segue, Aceita, nullptr, Previo::Nenhum, Tamanho::Maximo, 4},
            {anos(2022, 2023), VazioFalso, Valor, "0 to 6"}}},
    };
    // A function-local static, so the table is built once, on the first call.
    return tabela;
}

// VALIDA_GRUPO_FR.
const std::vector<Estado>& regrasGrupo()
{
    using namespace regras;
    using enum Vazio;
    using enum Teste;
    // Texts pass for PB 2018 to 2021 only as exactly "1" or "2", and for RS from 2023 only as "1",
    // "2" or "9"; the other cases convert the text to a number. RR places PlanoPadrao after a
    // BrancoFalso test, so a blank group is refused even on the standard chart, and any other
    // value on that chart is accepted without the lookup. RN demands exactly three characters
    // untrimmed, so " 12" passes the length test and "12" does not. CE, BA and MA outside their
    // listed years are refused or fall to the cases shown. MS, which has no kTodos, still covers
    // every year through its four ranges. CE refuses every year other than 2022 to 2024. BA
    // refuses every year before 2023.
    static const std::vector<Estado> tabela = {
        {"CE", BrancoFalso, {
            {ano(2022), Segue, Valor, "GRUPO CE 2022"},
            {ano(2023), Segue, Valor, "GRUPO CE 2023"},
            {ano(2024), Segue, Valor, "GRUPO CE 2024"},
            {kTodos, Segue, Recusa}}},
        {"ES", BrancoFalso, {{kTodos, Segue, Valor, "1 or 2"}}},
        {"PB", Segue, {
            {anos(2018, 2021), Segue, Texto, "1|2"},
            {ano(2022), Segue, Valor, "GRUPO PB 2022"},
            {ano(2023), Segue, Valor, "S24 without 720-721"},
            {desde(2024), Segue, Valor, "S24"},
            {kTodos, Segue, Aceita}}},
        {"PI", Segue, {
            {ateAno(2013), Segue, Aceita},
            {anos(2014, 2017), BrancoFalso, Valor, "GRUPO PI 2014 to 2017"},
            {ano(2018), BrancoFalso, Valor, "GRUPO PI 2018"},
            {ano(2019), BrancoFalso, Valor, "GRUPO PI 2019"},
            {ano(2020), BrancoFalso, Valor, "GRUPO PI 2020"},
            {ano(2021), BrancoFalso, Valor, "GRUPO PI 2021"},
            {ano(2022), BrancoFalso, Valor, "GRUPO PI 2022"},
            {ano(2023), BrancoFalso, Valor, "S24 without 720-721"},
            {desde(2024), BrancoFalso, Valor, "S24"}}},
        {"BA", BrancoFalso, {
            {desde(2024), Segue, Valor, "S24"},
            {ano(2023), Segue, Valor, "S24 without 720-721"},
            {kTodos, Segue, Recusa}}},
        {"TO", Segue, {
            {ano(2022), BrancoFalso, Valor, "GRUPO TO 2022"},
            {desde(2023), BrancoFalso, Valor, "S24"},
            {kTodos, Segue, Aceita}}},
        {"RR", Segue, {
            {ateAno(2013), Segue, Aceita},
            {anos(2014, 2016), BrancoFalso, Valor, "GRUPO RR 2014 to 2016", Previo::PlanoPadrao},
            {ano(2017), BrancoFalso, Valor, "GRUPO RR 2017", Previo::PlanoPadrao},
            {ano(2018), BrancoFalso, Valor, "GRUPO RR 2018", Previo::PlanoPadrao},
            {anos(2019, 2020), BrancoFalso, Valor, "GRUPO RR 2019 to 2020", Previo::PlanoPadrao},
            {ano(2021), BrancoFalso, Valor, "GRUPO RR 2021", Previo::PlanoPadrao},
            {ano(2022), BrancoFalso, Valor, "GRUPO RR 2022", Previo::PlanoPadrao},
            {desde(2023), BrancoFalso, Valor, "S24", Previo::PlanoPadrao}}},
        {"RO", BrancoFalso, {
            {desde(2022), Segue, Valor, "1, 2 or 9"},
            {anos(2016, 2021), Segue, Valor, "1 to 3, 6 or 9"},
            {kTodos, Segue, Aceita}}},
        {"RN", BrancoFalso, {
            {ano(2021), Segue, Valor, "GRUPO RN 2021", Previo::Nenhum, Tamanho::Exato, 3},
            {ano(2022), Segue, Valor, "GRUPO RN 2022", Previo::Nenhum, Tamanho::Exato, 3},
            {ano(2023), Segue, Valor, "S24 without 720-721", Previo::Nenhum, Tamanho::Exato, 3},
            {desde(2024), Segue, Valor, "S24", Previo::Nenhum, Tamanho::Exato, 3},
            {kTodos, Segue, Aceita}}},
        {"MA", BrancoFalso, {
            {ateAno(2019), Segue, Valor, "0 to 6"},
            {anos(2020, 2021), Segue, Valor, "1 or 2"},
            {ano(2022), Segue, Valor, "GRUPO MA 2022"},
            {ano(2023), Segue, Valor, "S24 without 720-721"},
            {desde(2024), Segue, Valor, "S24"}}},
        {"PA", BrancoFalso, {{kTodos, Segue, Valor, "1 to 3, 6 or 9"}}},
        {"SP", BrancoFalso, {
            {desde(2021), Segue, Valor, "GRUPO SP 2021 and later"},
            {anos(2018, 2020), Segue, Valor, "GRUPO SP 2018 to 2020"},
            {kTodos, Segue, Valor, "GRUPO SP 2017 and earlier"}}},
        {"MS", BrancoFalso, {
            {desde(2024), Segue, ValorAparado, "S24"},
            {ano(2023), Segue, Valor, "GRUPO MS 2023"},
            {ateAno(2013), Segue, Valor, "GRUPO MS 2013 and earlier"},
            {anos(2014, 2022), Segue, Valor, "1 or 2"}}},
        {"MG", BrancoFalso, {
            {desde(2024), Segue, Valor, "GRUPO MG 2024 and later"},
            {ano(2023), Segue, Valor, "GRUPO MG 2023"},
            {kTodos, Segue, Valor, "GRUPO MG 2022 and earlier", Previo::IsencaoMG}}},
        {"GO", BrancoFalso, {{kTodos, Segue, Valor, "1 or 2"}}},
        {"MT", BrancoFalso, {
            {desde(2022), Segue, Valor, "1, 2 or 9"},
            {anos(2018, 2021), Segue, Valor, "1 or 3"},
            {kTodos, Segue, Valor, "1, 3 or 9"}}},
        {"RS", BrancoFalso, {
            {desde(2023), Segue, Texto, "1|2|9"},
            {kTodos, Segue, Aceita}}},
    };
    // Built once on first use, like the other tables.
    return tabela;
}

// VALIDA_CODIGO_FR.
const std::vector<Estado>& regrasCodigo()
{
    using namespace regras;
    using enum Vazio;
    using enum Teste;
    // MS cases are disjoint ranges, so their order does not change which case applies; from 2023
    // on, its codes must be at least four characters long after trimming. For RR, BrancoMenosUm
    // turns a blank code into "-1", which the 2022 list lookup receives as -1; from 2023 the code
    // fails the exact four-character test, and other years accept it. MT tries numeric ranges
    // before its text cases, so an exercise that is not a number raises at desde(2024) before
    // "2015" to "2017" are tried. In RN 2021 the listed texts are matched after trimming, so "
    // 0040 " passes. PA and GO refuse only an empty text, so a code of blanks reaches the
    // conversion.
    static const std::vector<Estado> tabela = {
        {"PB", BrancoFalso, {
            {desde(2023), Segue, Valor, "C23"},
            {ano(2022), Segue, Valor, "C23 without 3210 3220"},
            {ano(2021), Segue, Valor, "CODIGO PB 2021"},
            {ano(2020), Segue, Valor, "CODIGO PB 2020"},
            {anos(2018, 2019), Segue, Valor, "CODIGO PB 2018 to 2019"},
            {kTodos, Segue, Aceita}}},
        {"RO", VazioFalso, {
            {desde(2024), Segue, Valor, "CODIGO RO 2024 and later"},
            {ano(2023), Segue, Valor, "S24 without 720-721"},
            {ano(2022), Segue, Valor, "CODIGO RO 2022"},
            {anos(2020, 2021), Segue, Valor, "CODIGO RO 2020 to 2021"},
            {ano(2019), Segue, Valor, "CODIGO RO 2019"},
            {ano(2018), Segue, Valor, "CODIGO RO 2018"},
            {ano(2017), Segue, Valor, "CODIGO RO 2017"},
            {ano(2016), Segue, Valor, "CODIGO RO 2016"},
            {kTodos, Segue, Recusa}}},
        {"RN", Segue, {
            {ano(2021), BrancoFalso, TextoAparado, "0000|0040|0060|2100"},
            {ano(2022), Segue, Valor, "CODIGO RN 2022"},
            {desde(2023), Segue, Valor, "C23"},
            {kTodos, Segue, Aceita}}},
        {"ES", BrancoFalso, {{kTodos, Segue, ValorAparado, "CODIGO ES"}}},
        {"MA", Segue, {
            {ano(2018), BrancoFalso, Valor, "CODIGO MA 2018"},
            {ano(2019), BrancoFalso, Valor, "CODIGO MA 2019"},
            {anos(2020, 2021), BrancoFalso, Valor, "CODIGO MA 2020 to 2021"},
            {ano(2022), BrancoFalso, Valor, "0"},
            {desde(2023), Segue, Aceita}}},
        {"PA", VazioFalso, {{kTodos, Segue, Valor, "CODIGO PA"}}},
        {"MS", VazioFalso, {
            {desde(2024), Segue, Valor, "CODIGO MS 2024 and later", Previo::Nenhum, Tamanho::Minimo, 4, true},
            {ano(2023), Segue, Valor, "CODIGO MS 2023", Previo::Nenhum, Tamanho::Minimo, 4, true},
            {ateAno(2013), Segue, Valor, "CODIGO MS 2013 and earlier"},
            {ano(2019), Segue, Valor, "CODIGO MS 2019"},
            {ano(2020), Segue, Valor, "CODIGO MS 2020"},
            {anos(2021, 2022), Segue, Valor, "CODIGO MS 2021 to 2022"},
            {anos(2014, 2018), Segue, Valor, "CODIGO MS 2014 to 2018"}}},
        {"GO", VazioFalso, {
            {desde(2023), Segue, Valor, "CODIGO GO 2023 and later"},
            {ano(2022), Segue, Valor, "CODIGO GO 2022"},
            {ano(2021), Segue, Valor, "CODIGO GO 2021"},
            {ano(2020), Segue, Valor, "CODIGO GO 2020"},
            {kTodos, Segue, Valor, "CODIGO GO 2019 and earlier"}}},
        {"MG", VazioFalso, {
            {desde(2023), Segue, Valor, "CODIGO MG 2023 and later", Previo::Nenhum, Tamanho::Exato, 3},
            {kTodos, Segue, Valor, "1 or 2", Previo::IsencaoMG}}},
        {"RR", BrancoMenosUm, {
            {ano(2022), Segue, Valor, "C23 without 3210 3220"},
            {desde(2023), Segue, Valor, "C23", Previo::Nenhum, Tamanho::Exato, 4, true},
            {kTodos, Segue, Aceita}}},
        {"MT", VazioFalso, {
            {desde(2024), Segue, Valor, "S24"},
            {ano(2023), Segue, Valor, "S24 without 720-721"},
            {ano(2022), Segue, Valor, "CODIGO MT 2022"},
            {anos(2020, 2021), Segue, Valor, "CODIGO MT 2020 to 2021"},
            {ano(2019), Segue, Valor, "CODIGO MT 2019"},
            {ano(2018), Segue, Valor, "CODIGO MT 2018"},
            {textoAno("2017"), Segue, Valor, "CODIGO MT 2017"},
            {textoAno("2015"), Segue, Valor, "CODIGO MT 2015"},
            {textoAno("2016"), Segue, Valor, "CODIGO MT 2016"},
            {kTodos, Segue, Valor, "CODIGO MT other years"}}},
        {"BA", VazioFalso, {
            {desde(2020), Segue, Valor, "CODIGO BA 2020 and later"},
            {kTodos, Segue, Valor, "CODIGO BA 2019 and earlier"}}},
        {"TO", Segue, {
            {desde(2022), VazioFalso, Valor, "CODIGO TO 2022 and later"},
            {kTodos, Segue, Aceita}}},
        {"RS", BrancoFalso, {
            {ano(2023), Segue, Valor, "S24 without 720-721", Previo::Nenhum, Tamanho::Minimo, 4},
            {desde(2024), Segue, Valor, "S24", Previo::Nenhum, Tamanho::Minimo, 4},
            {kTodos, Segue, Aceita}}},
    };
    // The single static instance is handed out on every call.
    return tabela;
}

const std::vector<Estado>& tabelaDe(Parte parte)
{
    // Parte::Codigo breaks out of the switch, so it, and any other value, is routed to
    // regrasCodigo.
    switch (parte) {
    case Parte::Iduso:
        return regrasIduso();
    case Parte::Grupo:
        return regrasGrupo();
    case Parte::Codigo:
        break;
    }
    return regrasCodigo();
}

} // namespace

bool validaParteFr(Parte parte, const Contexto& contexto, const QString& X)
{
    // The part picks the table, and the lists are always taken from listasPartes(); conversion
    // errors from the rules propagate.
    return regras::avalia(tabelaDe(parte), listasPartes(), contexto, X);
}

QStringList nomesListasPartesUsadas()
{
    QStringList nomes;
    // Names are appended in the order Iduso, Grupo, Codigo, and a list used by several parts or
    // states appears once per use.
    for (Parte parte : {Parte::Iduso, Parte::Grupo, Parte::Codigo})
        nomes << regras::listasUsadas(tabelaDe(parte));
    return nomes;
}

} // namespace checker
