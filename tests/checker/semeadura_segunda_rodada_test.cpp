// Every state's seeding run twice on the same database: the second run
// changes no row and no key of the tables the run writes (it finds what the
// first one stored, deletes nothing and inserts nothing again). Each year
// case of each block runs on a fresh database; the cases that clean up
// unused codes also run on one whose registrations use some codes, so that
// the clean-ups spare some rows and delete others.

#include <ostream>

#include "semeadura_estado.h"

namespace {

// Per state, one exercise for each year case in which its block writes on
// a fresh database, and those of them whose case deletes unused codes or
// rewrites registrations first (MT's and PE's lists are written only into
// an empty FONRO, which the registrations' fixture fills).
struct BlocoDoEstado {
    const char* uf;
    std::vector<const char*> anos;
    std::vector<const char*> comLimpeza;
};

const BlocoDoEstado kBlocos[] = {
    {"CE", {"2019", "2020", "2022", "2023", "2024"}, {}},
    {"RN", {"2019", "2020", "2021", "2022", "2023", "2024"}, {}},
    {"RR", {"2018", "2019", "2021", "2022", "2023", "2024"}, {}},
    {"PB", {"2018", "2020", "2022", "2023", "2024"}, {}},
    {"PI", {"2014", "2018", "2019", "2020", "2021", "2022", "2023", "2024"}, {"2014", "2018"}},
    {"TO", {"2022", "2023"}, {}},
    {"SE", {"2020", "2022", "2023"}, {}},
    {"BA", {"2020", "2023"}, {}},
    {"AL", {"2022"}, {}},
    {"SP", {"2021", "2022", "2023"}, {}},
    {"PA", {"2018", "2020", "2021", "2022", "2023"}, {}},
    {"PE", {"2021"}, {}},
    {"MG", {"2019", "2020", "2021", "2022", "2023", "2024"}, {"2019", "2020", "2021", "2022"}},
    {"RO", {"2022", "2023", "2024"}, {"2022", "2023", "2024"}},
    {"RS", {"2023", "2024"}, {}},
    {"GO", {"2021", "2022", "2023"}, {}},
    {"MA", {"2018", "2019", "2020", "2021", "2022", "2023", "2024"}, {"2018"}},
    {"MT", {"2015", "2016", "2019", "2020", "2023", "2024"}, {}},
    {"MS", {"2019", "2020", "2021", "2022", "2023", "2024"}, {}},
};

// The rows that are not FONTE_STN's (the STN step runs for every state).
QStringList doBloco(QStringList linhas)
{
    linhas.removeIf([](const QString& l) { return l.startsWith(QLatin1String("FONTE_STN|")); });
    return linhas;
}

void PrintTo(const BlocoDoEstado& b, std::ostream* os)
{
    *os << b.uf;
}

class SegundaRodada : public SemeiaEstado, public ::testing::WithParamInterface<BlocoDoEstado> {
protected:
    // One year case on a fresh database (with the registrations that use
    // some codes when `comRegistros`): the first run writes, the second
    // changes nothing.
    void confere(const char* ano, bool comRegistros)
    {
        SCOPED_TRACE(std::string(ano) + (comRegistros ? " com registros" : ""));
        novoCaso();
        if (comRegistros)
            registrosQueUsamCodigos();
        const QStringList antes = linhasSemeadas(Chaves::Com);

        const QString uf = QString::fromLatin1(GetParam().uf), exercicio = QString::fromLatin1(ano);
        const Rodada primeira = roda(uf, exercicio);
        EXPECT_EQ(primeira.erros.toStdString(), "");
        const QStringList escritas = linhasSemeadas(Chaves::Com);
        EXPECT_FALSE(doBloco(antes) == doBloco(escritas)) << "the block wrote nothing in this year case";

        const Rodada segunda = roda(uf, exercicio);
        EXPECT_EQ(segunda.erros.toStdString(), "");
        const QString d = diferenca(escritas, linhasSemeadas(Chaves::Com));
        EXPECT_TRUE(d.isEmpty()) << d.toStdString();
    }
};

// The state's year cases run in turn in one test (a process of its own
// costs more than a case).
TEST_P(SegundaRodada, ChangesNoRowAndNoKey)
{
    for (const char* ano : GetParam().anos)
        confere(ano, false);
    for (const char* ano : GetParam().comLimpeza)
        confere(ano, true);
}

INSTANTIATE_TEST_SUITE_P(CadaEstado, SegundaRodada, ::testing::ValuesIn(kBlocos),
                         [](const ::testing::TestParamInfo<BlocoDoEstado>& info) { return std::string(info.param.uf); });

} // namespace
