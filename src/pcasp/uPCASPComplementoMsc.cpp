// Which pieces of the MSC information complements answer a type and mode:
// up to 2021 by exercise group (and, for the revenue-nature join, by the
// chart's level count), from 2022 by type alone.

#include "pcasp/uPCASP.h"

#include <QStringList>

#include "pcasp/uPCASPComplementoMsc.h"

using pcasp::FragmentoMsc;

namespace {

// The exercise groups of the pieces up to 2021, compared as text.
enum GrupoExercicio { g2018, g2019, g2020e2021, gUltimo };

GrupoExercicio grupoDoExercicio(const QString& exercicio)
{
    if (exercicio == QLatin1String("2018"))
        return g2018;
    if (exercicio == QLatin1String("2019"))
        return g2019;
    if (exercicio == QLatin1String("2020") || exercicio == QLatin1String("2021"))
        return g2020e2021;
    return gUltimo;
}

// The pieces of one type: select, join (empty = the join by levels), group.
struct PecasTipo {
    const char* s;
    const char* l;
    const char* g;
};

// Types 1 to 9 of each group; a null select marks a type the group lacks.
constexpr PecasTipo kPecas[4][9] = {
    // "2018"
    {{"S1", "L1", "G1"}, {"S2", "L1", "G2"}, {"S9", "L1", "G2"}, {"S4", "L1", "G3"}, {"S5", "L1", "G4"},
     {"S6", "", "G5"}, {"S7", "L6", "G6"}, {"S8", "L1", "G3"}, {nullptr, nullptr, nullptr}},
    // "2019"
    {{"S1", "L1", "G1"}, {"S2", "L1", "G2"}, {"S9", "L1", "G2"}, {"S4", "L1", "G3"}, {"S5", "L1", "G4"},
     {"S6", "", "G5"}, {"S10", "L12", "G7"}, {"S11", "L1", "G8"}, {"S12", "L12", "G9"}},
    // "2020", "2021"
    {{"S1", "L1", "G1"}, {"S2", "L1", "G2"}, {"S9", "L1", "G2"}, {"S4", "L1", "G3"}, {"S5", "L1", "G4"},
     {"S13", "", "G10"}, {"S14", "L12", "G11"}, {"S11", "L1", "G8"}, {"S15", "L12", "G12"}},
    // the other exercises
    {{"S1", "L1", "G1"}, {"S2", "L1", "G2"}, {"S16", "L1", "G2"}, {"S17", "L1", "G13"}, {"S18", "L1", "G14"},
     {"S19", "", "G15"}, {"S20", "L12", "G16"}, {"S21", "L1", "G3"}, {"S22", "L12", "G17"}},
};

// The join by levels: a piece, or another piece when a state matches.
enum QualEstado { nenhum, estadoReceita, estadoProprio };

struct JuncaoNiveis {
    const char* padrao;
    QualEstado qual;
    const char* uf;
    const char* excecao;
};

// Rows: 8, 9, 10, 11 levels; columns: the exercise groups.
constexpr JuncaoNiveis kJuncoes[4][4] = {
    {{"L2", nenhum, "", ""}, {"L8", estadoReceita, "PB", "L7"}, {"L14", estadoReceita, "PB", "L13"},
     {"L20", estadoReceita, "PB", "L13"}},
    {{"L3", nenhum, "", ""}, {"L9", nenhum, "", ""}, {"L16", estadoProprio, "PA", "L15"},
     {"L16", estadoProprio, "PA", "L15"}},
    {{"L4", nenhum, "", ""}, {"L10", nenhum, "", ""}, {"L18", estadoProprio, "MS", "L17"},
     {"L18", estadoProprio, "MS", "L21"}},
    {{"L5", nenhum, "", ""}, {"L11", nenhum, "", ""}, {"L19", nenhum, "", ""}, {"L19", nenhum, "", ""}},
};

// From 2022: the balance fields, the select piece and the group piece of
// types 0 to 9 (type 0 has empty pieces).
struct Pecas2022 {
    QStringList campos;
    const char* s;
    const char* g;
};

const QList<Pecas2022>& pecas2022()
{
    static const QList<Pecas2022> tabela = {
        {{"UG", "BALCO"}, "", ""},
        {{"UG", "BALCO"}, "T1", "H1"},
        {{"UG", "BALCO", "ISF"}, "T2", "H2"},
        {{"UG", "BALCO", "ISF"}, "T3", "H2"},
        {{"UG", "BALCO", "ISF", "FONRO"}, "T4", "H3"},
        {{"UG", "BALCO", "FONRO"}, "T5", "H4"},
        {{"UG", "BALCO", "CODRE", "FONRO"}, "T6", "H5"},
        {{"UG", "BALCO", "CDCATEC", "CDFUNCAO", "CDSUBFUNCAO", "FONRO"}, "T7", "H6"},
        {{"UG", "BALCO", "ISF", "FONRO"}, "T8", "H7"},
        {{"UG", "BALCO", "CDCATEC", "CDFUNCAO", "CDSUBFUNCAO", "FONRO", "ANO_DOC", "NDOC"}, "T9", "H8"},
    };
    return tabela;
}

QString pecaOuVazio(const char* nome)
{
    return *nome ? FragmentoMsc(QString::fromLatin1(nome)) : QString();
}

} // namespace

QVariant TPCASP::GetComplementoMsc(int Tipo, const QString& Modo, const QVariant& Atual)
{
    const bool modoS = Modo == QLatin1String("S"), modoL = Modo == QLatin1String("L"),
               modoG = Modo == QLatin1String("G");
    if (!(modoS || modoL || modoG) || Tipo < 0 || Tipo > 9)
        return Atual;
    const GrupoExercicio grupo = grupoDoExercicio(FExercicio);
    if (Tipo == 0)
        return QString();
    const PecasTipo& pecas = kPecas[grupo][Tipo - 1];
    if (!pecas.s)
        return Atual;
    if (modoS)
        return FragmentoMsc(QString::fromLatin1(pecas.s));
    if (modoG)
        return FragmentoMsc(QString::fromLatin1(pecas.g));
    if (*pecas.l)
        return FragmentoMsc(QString::fromLatin1(pecas.l));

    // The join by levels; in the last group the origin row RE is joined too.
    const int niveis = GetNiveisConta();
    QVariant juncao = Atual;
    if (niveis >= 8 && niveis <= 11) {
        const JuncaoNiveis& j = kJuncoes[niveis - 8][grupo];
        const QString estado = j.qual == estadoReceita ? F_UF_RECEITA : FEstado;
        const bool excecao = j.qual != nenhum && estado == QLatin1String(j.uf);
        juncao = FragmentoMsc(QString::fromLatin1(excecao ? j.excecao : j.padrao));
    }
    if (grupo == gUltimo)
        juncao = juncao.toString() + FragmentoMsc(QStringLiteral("L22"));
    return juncao;
}

QVariant TPCASP::GetComplementoMsc2022(int Tipo, const QString& Modo, const QVariant& Atual)
{
    if (ExercicioAno() < 2022 || Tipo < 0 || Tipo > 9)
        return Atual;
    const Pecas2022& pecas = pecas2022().at(Tipo);
    if (Modo == QLatin1String("A"))
        return pecas.campos;
    if (Modo == QLatin1String("S"))
        return pecaOuVazio(pecas.s);
    if (Modo == QLatin1String("L"))
        return Tipo == 0 ? QString() : FragmentoMsc(QStringLiteral("M1"));
    if (Modo == QLatin1String("G"))
        return pecaOuVazio(pecas.g);
    return Atual;
}
