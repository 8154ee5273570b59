// A seeding run stopped right after a chosen row is stored (as a killed
// process stops: no handler of the run sees it), then run again: the tables
// must end as after one run that was never stopped. The chosen rows are the
// markers that decide whether a list is written, or a row in the middle of a
// list whose rerun would otherwise see rows the stopped run added.

#include "checker/seeding/Semeador.h"
#include "semeadura_estado.h"

namespace {

// Not a platform error: it passes every handler of the run, as a kill does.
struct Parada {};

class SemeaduraInterrompida : public SemeiaEstado {
protected:
    void TearDown() override { checker::semeadura::defineAoGravar({}); }

    enum class Corrida { Fontes, SoStn };

    void corre(Corrida corrida)
    {
        auto c = cria();
        if (corrida == Corrida::SoStn)
            c->ATUALIZA_FONTE_STN();
        else
            c->ATUALIZA_FONTES();
    }
};

TEST_F(SemeaduraInterrompida, TheNextRunCompletesWhatAStoppedRunBegan)
{
    const struct {
        const char* uf;
        const char* ano;
        Corrida corrida;
        const char* tabela;   // the run stops once this row is stored
        const char* codigo;
    } casos[] = {
        // The STN list's marker comes before 25 codes of its list.
        {"PE", "2024", Corrida::SoStn, "FONTE_STN", "9.721"},
        {"PE", "2023", Corrida::SoStn, "FONTE_STN", "9.605"},
        // Markers 601 and 690 stored, groups 700 to 901 not yet.
        {"SP", "2023", Corrida::Fontes, "VINCODIGO", "690/000"},
        // Half the list: the rerun must not take the added names as former ones.
        {"SP", "2023", Corrida::Fontes, "VINGRUPO", "400"},
        {"SP", "2021", Corrida::Fontes, "VINCODIGO", "260/701"},
        // Group 720 decides three tables; the codes come after the groups.
        {"MS", "2024", Corrida::Fontes, "FONGRUPO", "720"},
        {"MS", "2021", Corrida::Fontes, "FONCODIGO", "54"},
        // A step whose probe is the first row of its list.
        {"CE", "2023", Corrida::Fontes, "FONRO", "1502000000"},
        // A list written only into an empty table.
        {"PE", "2021", Corrida::Fontes, "FONRO", "001"},
        // Marker code 604, then the details.
        {"RO", "2022", Corrida::Fontes, "FONCODIGO", "604"},
        // Marker code 37 with its text, then the details.
        {"MT", "2020", Corrida::Fontes, "FONCODIGO", "37"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.uf) + " " + caso.ano + " " + caso.tabela + " " + caso.codigo);
        const QString uf = QLatin1String(caso.uf);
        const QString ano = QLatin1String(caso.ano);

        novoCaso();
        entidade(uf, ano);
        corre(caso.corrida);
        const QStringList inteira = linhasSemeadas(Chaves::Sem);

        novoCaso();
        entidade(uf, ano);
        bool parou = false;
        checker::semeadura::defineAoGravar([&](const QString& tabela, const QString& codigo) {
            if (!parou && tabela == QLatin1String(caso.tabela) && codigo == QLatin1String(caso.codigo)) {
                parou = true;
                throw Parada();
            }
        });
        EXPECT_THROW(corre(caso.corrida), Parada);
        checker::semeadura::defineAoGravar({});
        ASSERT_TRUE(parou);
        corre(caso.corrida);
        const QString d = diferenca(inteira, linhasSemeadas(Chaves::Sem));
        EXPECT_TRUE(d.isEmpty()) << d.toStdString();
    }
}

} // namespace
