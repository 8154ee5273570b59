#include "pcasp/uPCASPUF.h"

#include "platform/errors.h"

namespace {

// One row per state, in TPCASPUF order.
struct DadosUf {
    const char* subdesdobro;
    int codreAte2017;
    int codre2018;
    int codre2019e2020;
    int codreDesde2021;
};

constexpr DadosUf kDadosUf[TPCASPUF_COUNT] = {
    {"00", 8, 10, 10, 10},             // AC
    {"00000000", 16, 14, 14, 14},      // AL
    {"00", 8, 8, 8, 8},                // AM
    {"00", 8, 8, 8, 8},                // AP
    {"00", 8, 12, 12, 12},             // BA
    {"00", 8, 10, 10, 10},             // CE
    {"00", 8, 8, 8, 8},                // DF
    {"00", 8, 8, 8, 8},                // ES
    {"00", 8, 8, 8, 8},                // GO
    {"00", 8, 8, 8, 10},               // MA
    {"00", 8, 8, 8, 8},                // MG
    {"00", 8, 8, 8, 12},               // MS
    {"0000", 10, 14, 14, 14},          // MT
    {"0000", 10, 10, 10, 10},          // PA
    {"00", 8, 8, 8, 8},                // PB
    {"00", 8, 8, 8, 8},                // PE
    {"00", 8, 8, 8, 8},                // PI
    {"0000", 12, 14, 14, 14},          // PR
    {"00", 8, 8, 8, 10},               // RJ
    {"00", 8, 10, 10, 10},             // RN
    {"000000", 14, 14, 14, 14},        // RO
    {"00", 8, 8, 8, 8},                // RR
    {"000000", 14, 14, 14, 14},        // RS
    {"00", 8, 8, 8, 8},                // SC
    {"00", 8, 8, 8, 8},                // SE
    {"00", 8, 8, 10, 10},              // SP
    {"00000000", 16, 16, 16, 16},      // TO
};

} // namespace

const QStringList& ListaUf()
{
    static const QStringList lista = {
        "AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
        "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return lista;
}

int UfIndex(const QString& uf)
{
    return ListaUf().indexOf(uf.toUpper());
}

QString UfSigla(TPCASPUF uf)
{
    return ListaUf().value(int(uf));
}

TPCASPUF UfObrigatoria(const QString& uf)
{
    const int indice = UfIndex(uf);
    if (indice < 0)
        throw platform::Error(QString::fromUtf8("Estado \"%1\" desconhecido nas regras do PCASP.").arg(uf));
    return TPCASPUF(indice);
}

QString SubdesdobroPadrao(TPCASPUF uf)
{
    return QString::fromLatin1(kDadosUf[uf].subdesdobro);
}

int TamanhoCodre(TPCASPUF uf, int ano)
{
    const DadosUf& d = kDadosUf[uf];
    if (ano >= 2021)
        return d.codreDesde2021;
    if (ano >= 2019)
        return d.codre2019e2020;
    if (ano == 2018)
        return d.codre2018;
    return d.codreAte2017;
}

const QStringList& UfsPlanoGrupo2022()
{
    static const QStringList ufs = {"AL", "CE", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                    "PB", "PI", "PR", "RO", "RR", "RS", "SP", "TO"};
    return ufs;
}
