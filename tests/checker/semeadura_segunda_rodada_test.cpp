// Every state's seeding run twice on the same database: the second run
// changes no row and no key of the tables the run writes (it finds what the
// first one stored, deletes nothing and inserts nothing again). Each year
// case of each block runs on a fresh database; the cases that clean up
// unused codes also run on one whose registrations use some codes, so that
// the clean-ups spare some rows and delete others.

#include <ostream>

#include "semeadura_estado.h"

namespace {

enum class Banco { Novo, ComRegistros };

struct CasoRodada {
    const char* uf;
    const char* ano;
    Banco banco;
};

void PrintTo(const CasoRodada& c, std::ostream* os)
{
    *os << c.uf << ' ' << c.ano << (c.banco == Banco::ComRegistros ? " com registros" : "");
}

// Per state, one exercise for each year case in which its block writes on
// a fresh database, and those of them whose case deletes unused codes or
// rewrites registrations first (MT's and PE's lists are written only into
// an empty FONRO, which the registrations' fixture fills).
const struct {
    const char* uf;
    std::vector<const char*> anos;
    std::vector<const char*> comLimpeza;
} kBlocos[] = {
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

std::vector<CasoRodada> casos()
{
    std::vector<CasoRodada> c;
    for (const auto& bloco : kBlocos) {
        for (const char* ano : bloco.anos)
            c.push_back({bloco.uf, ano, Banco::Novo});
        for (const char* ano : bloco.comLimpeza)
            c.push_back({bloco.uf, ano, Banco::ComRegistros});
    }
    return c;
}

// The rows that are not FONTE_STN's (the STN step runs for every state).
QStringList doBloco(QStringList linhas)
{
    linhas.removeIf([](const QString& l) { return l.startsWith(QLatin1String("FONTE_STN|")); });
    return linhas;
}

class SegundaRodada : public SemeiaEstado, public ::testing::WithParamInterface<CasoRodada> {};

TEST_P(SegundaRodada, ChangesNoRowAndNoKey)
{
    const CasoRodada& c = GetParam();
    if (c.banco == Banco::ComRegistros)
        registrosQueUsamCodigos();
    const QStringList antes = linhasSemeadas(Chaves::Com);

    const Rodada primeira = roda(QString::fromLatin1(c.uf), QString::fromLatin1(c.ano));
    EXPECT_EQ(primeira.erros.toStdString(), "");
    const QStringList escritas = linhasSemeadas(Chaves::Com);
    EXPECT_FALSE(doBloco(antes) == doBloco(escritas)) << "the block wrote nothing in this year case";

    const Rodada segunda = roda(QString::fromLatin1(c.uf), QString::fromLatin1(c.ano));
    EXPECT_EQ(segunda.erros.toStdString(), "");
    const QString d = diferenca(escritas, linhasSemeadas(Chaves::Com));
    EXPECT_TRUE(d.isEmpty()) << d.toStdString();
}

INSTANTIATE_TEST_SUITE_P(CadaEstado, SegundaRodada, ::testing::ValuesIn(casos()),
                         [](const ::testing::TestParamInfo<CasoRodada>& info) {
                             return std::string(info.param.uf) + info.param.ano
                                 + (info.param.banco == Banco::ComRegistros ? "ComRegistros" : "");
                         });

} // namespace
