// Bahia: the fund-source code 55 from 2020; from 2023 the use identifiers,
// fund-source groups and details. No query carries the entity filter.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/ListasComuns.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

namespace {

const char* const kFonro =
    "0 1001 1002 1070 1111 1121-1125 1131 1132 1141 1151 2111 2121-2125 2131 2132 2141 2151 "
    "3110 3120 3210 3220";

// The step writes only while the probe finds no FONCODIGO row '55'. Once the row exists, later
// runs write nothing.
std::vector<Passo> desde2020(Semeador&)
{
    // Against the marker's own (empty) result: the row is appended. The
    // dataset stays open until the next step or the run's section closes it.
    Passo codigo = passoSeFaltar({"select * from foncodigo where foncodigo = '55'"}, {}, [](Semeador& s) {
        s.GravaFonCodigo(QStringLiteral("55"), QStringLiteral("P"),
                         QStringLiteral("TRANSFERÊNCIA ESPECIAL DA UNIÃO - EMENDAS"), QStringLiteral("N"));
    });
    codigo.fecha = false;
    return {codigo};
}

std::vector<Passo> desde2023(Semeador& s)
{
    // This is read once, when the case builds its steps. The lambda captures it by value, so the
    // group list and the extra probes below both follow the same exercise.
    const bool desde2024 = s.ano() >= 2024;
    // This probe looks for 605, a code the step writes itself. The upserts look codes up in the
    // whole unfiltered FONGRUPO table, so a database seeded by an earlier run updates rows instead
    // of appending them again.
    Passo grupos = passoSeFaltar({"select fongrupo from fongrupo where fongrupo = '605' "},
                                 {"select * from fongrupo"}, [desde2024](Semeador& s) {
                                     QStringList codigos = lista(61, kGruposAte719);
                                     // 720 and 721 go between the groups up to 719 and those from
                                     // 749, which keeps the list in code order.
                                     if (desde2024)
                                         codigos << lista(2, "720 721");
                                     codigos << lista(25, kGruposDesde749);
                                     // 605 takes this text ahead of its national name from
                                     // nomeFonte.
                                     s.gravaFonGrupos(codigos, Nomes(nomeFonte, {{"605", "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais da enfermagem."}}));
                                 });
    // From 2024 the step also writes when 704 or 721 is missing. A database seeded in 2023 already
    // has 605 but lacks 721, so it gets the 2024 groups.
    if (desde2024)
        grupos.sondas.insert(grupos.sondas.end(), {{"select fongrupo from fongrupo where fongrupo = '704' "},
                                                   {"select fongrupo from fongrupo where fongrupo = '721' "}});
    return {
        passoSeFaltar({"select * from foninduso where foninduso = 9"}, {"select * from foninduso"},
                      [](Semeador& s) {
                          // These three codes are named only by the texts given here, because no
                          // national name function is passed.
                          s.gravaFonIdusos(lista(3, "1 2 9"),
                                           Nomes({}, {{"1", "Recursos do Exercício Corrente ou Recursos de Exercícios Anteriores Comprometidos"},
                                                      {"2", "Recursos de Exercícios Anteriores Não Comprometidos (Livres)"},
                                                      {"9", "Recursos Condicionados"}}));
                      }),
        grupos,
        passoSeFaltar({"SELECT * FROM FONRO WHERE FONRO = '7000' ", nullptr, "FONRO"},
                      {"SELECT * FROM FONRO", nullptr, "FONRO"},
                      [](Semeador& s) {
                          // The 28 passed here is the number of entries kFonro expands to: 5 from
                          // 0 to 1111, 5 from 1121-1125, 4 more, 1 from 2111, 5 from 2121-2125, 4
                          // more, then 4 from 3110 to 3220. "0" takes the text given here; every
                          // other code is named by nomeComplemento.
                          s.gravaFonRos(lista(28, kFonro), Nomes(nomeComplemento, {{"0", "Não se Aplica"}}));
                      }),
    };
}

} // namespace

void semeiaBA(Semeador& s)
{
    // Two independent parts: from 2023 both run.
    s.executaCasos({{Ano::APartir, 2020, desde2020}});
    // This call runs after the 2020 part. Its case list is checked on its own, so it does not stop
    // the first call from running.
    s.executaCasos({{Ano::APartir, 2023, desde2023}});
}

} // namespace checker::semeadura
