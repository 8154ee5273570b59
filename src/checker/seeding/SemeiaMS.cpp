// Mato Grosso do Sul (SICOM). From 2023 one marker group decides whether
// the national lists are written; from 2019 to 2022 each list of the state's
// own codes has its own probe on the working query. However the block ends,
// the dataset is closed.

#include "checker/ListaCodigos.h"
#include "checker/seeding/Blocos.h"
#include "checker/seeding/ListasComuns.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"
#include "checker/seeding/SondaQrx.h"

namespace checker::semeadura {

namespace {

// ---------------------------------------------------------------- from 2023

const char* const kCodigos =
    "1001 1002 1070 1111 1121 2111 2121 3110 3120 3210 3220 7336 7339 7350 7400 7407 0000";

void escreveDesde2023(Semeador& s)
{
    const int ano = s.ano();
    s.abre({"select * from foninduso "});
    s.gravaFonIdusos(lista(2, "1 2"), Nomes({}, {{"1", "Recursos do Exercício Corrente"},
                                                  {"2", "Recursos de Exercícios Anteriores"}}));
    s.abre({"select * from fongrupo "});
    const QStringList grupos = ano < 2024 ? lista(86, kGrupos2023) : lista(88, kGrupos2024);
    s.gravaFonGrupos(grupos, Nomes(nomeFonte));
    s.abre({"select * from foncodigo "});
    QStringList codigos = lista(17, kCodigos);
    if (ano >= 2024)
        codigos.removeAll(QStringLiteral("7350"));
    s.gravaFonCodigos(codigos, Nomes(nomeComplemento, {{"0000", "Sem código de acompanhamento"}}), QStringLiteral("P"),
                      QStringLiteral("S"));
}

// ---------------------------------------------------------------- 2019 to 2022

// The state's codes: TIPO "P"; VINCULADO "S" on the linked codes of each
// list, empty on the others.
struct Codigos {
    int quantidade;
    const char* codigos;
    const char* vinculados;
    std::initializer_list<std::pair<const char*, const char*>> textos;
};

const Codigos kCodigos2022{5, "59 62-64 66", "59 62", {{"59", "Transf.Gov.Federal dest.venc.AGS e ACE"}}};
// By subject, not in code order.
const Codigos kCodigosComuns{
    56,
    "00 01 04 13 15 18 19 20 24 32 47 48 02 12 14 21 25 31 33 54 22 26 29 34 82 03 41 42 43 44 90 91 92 93 84 85 "
    "86 05 10 16 17 23 27 28 30 50 51 60 61 70 71 80 81 88 89 94",
    "18 19",
    {{"18", "Transferências do FUNDEB - (aplicação na remuneração e aperfeiçoamento dos profissionais do Magistério em efetivo exercício na Educação Básica – 60%)"},
     {"54", "Transferências Fundo a Fundo de Recursos do SUS provenientes dos Governos Municipais"},
     {"88", "Transferências de recurso do Estado não classificáveis nos itens anteriores"}}};
const Codigos kCodigos2020{6, "07 65 75 76 88 68", "", {{"88", "Outras Transferências de recursos do Estado"}}};
const Codigos kCodigos2021{6, "18 19 47 48 52 53", "18 19", {{"18", "Transferências do FUNDEB - Impostos 70%"}}};

void gravaCodigos(Semeador& s, const Codigos& c)
{
    const QStringList vinculados = *c.vinculados ? codigosEmOrdem(QString::fromUtf8(c.vinculados)) : QStringList();
    Nomes nomes({}, c.textos);
    for (const QString& codigo : lista(c.quantidade, c.codigos))
        s.GravaFonCodigo(codigo, QStringLiteral("P"), nomes(codigo),
                         vinculados.contains(codigo) ? QStringLiteral("S") : QString());
}

struct Aplicacoes {
    int quantidade;
    const char* grupos;
    std::initializer_list<std::pair<const char*, const char*>> textos;
};

const Aplicacoes kAplicacoesAte2020{
    46,
    "002-017 019-021 023-025 027-029 031 032 036-038 049-053 056 057 071 072 074-076 501 502 515 000",
    {{"000", "Recursos que não se enquadram nos Detalhamentos anteriores"},
     {"002", "Programa Educação de Jovens e Adultos - PEJA"},
     {"036", "Remuneração de Depósitos Bancários - FUNDEB 60%"},
     {"501", "Recursos provenientes do FUNDERSUL"},
     {"502", "Recursos provenientes do FUNDERSUL"},
     {"515", "Recursos ordinários - DRM - (Desvinculação das Receitas dos Municípios)"}}};
const Aplicacoes kAplicacoes2020{
    23,
    "002 083-087 111 121 211 212 310-312 515 331-339",
    {{"002", "Programa de Apoio aos Sistemas de Ensino para Atendimento à Educação de Jovens e Adultos -PEJA"},
     {"515", "DRM - Desvinculação das Receitas dos Municípios (Recursos ordinários)"},
     {"339", " Recursos para aplicação em ações emergenciais destinadas ao setor cultural (Lei nº 14.017/2020)"}}};
const Aplicacoes kAplicacoes2021{
    65,
    "002-007 018 019 021 023-025 027-029 031 032 036-053 056 071 072 074-076 083-087 111 121 211 212 310-312 "
    "334-341 501 502 515 000",
    {{"000", "Recursos que não se enquadram nos Detalhamentos anteriores"},
     {"036", "Remuneração de Depósit Banc - FUNDEB 70%"},
     {"501", "Recursos provenientes do FUNDERSUL"},
     {"502", "Recursos provenientes do FUNDERSUL"}}};

void gravaAplicacoes(Semeador& s, const Aplicacoes& a)
{
    s.gravaVinGrupos(lista(a.quantidade, a.grupos), Nomes({}, a.textos));
}

// Writes when the probe returns fewer rows than `minimo`; the probe and
// the list are one transaction.
template <typename Escreve>
void sePoucas(Semeador& s, const char* sonda, int minimo, Escreve escreve)
{
    s.emTransacao([&] {
        if (linhasQrx(s, sonda) < minimo)
            escreve();
    });
}

void escreveAte2022(Semeador& s)
{
    const int ano = s.ano();
    s.fechaAux();
    sePoucas(s, "SELECT 1 FROM FONGRUPO WHERE FONGRUPO IN (1, 2)", 1, [&] {
        s.abre({"SELECT * FROM FONGRUPO", nullptr, "FONGRUPO"});
        s.gravaFonGrupos(lista(2, "1 2"), Nomes({}, {{"1", "Recursos do Tesouro - Exercício Corrente"},
                                                      {"2", "Recursos do Tesouro - Exercícios Anteriores"}}));
        s.fechaAux();
    });
    s.abre({"SELECT * FROM FONCODIGO", nullptr, "FONCODIGO"});
    if (ano == 2022)
        sePoucas(s, "SELECT 1 FROM FONCODIGO WHERE (FONCODIGO = '59') and upper(FONCODIGODESC) LIKE '%AGS%' ", 1,
                 [&] { gravaCodigos(s, kCodigos2022); });
    sePoucas(s,
             "SELECT 1 FROM FONCODIGO WHERE  FONCODIGO = '54' AND  UPPER(FONCODIGODESC) = 'TRANSFERÊNCIAS FUNDO A FUNDO DE RECURSOS DO SUS PROVENIENTES DOS GOVERNOS MUNICIPAIS'",
             1, [&] { gravaCodigos(s, kCodigosComuns); });
    if (ano == 2020)
        sePoucas(s, "SELECT 1 FROM FONCODIGO WHERE FONCODIGO IN ('07', '65', '68')", 3,
                 [&] { gravaCodigos(s, kCodigos2020); });
    if (ano == 2021)
        sePoucas(s,
                 "SELECT 1 FROM FONCODIGO WHERE (FONCODIGO = '18') AND (FONCODIGODESC = 'Transferências do FUNDEB - Impostos 70%') ",
                 1, [&] { gravaCodigos(s, kCodigos2021); });
    s.fechaAux();
    s.abre({"SELECT * FROM VINGRUPO", nullptr, "VINGRUPO"});
    if (ano <= 2020)
        sePoucas(s, "SELECT 1 FROM VINGRUPO WHERE VINGRUPO IN ('038', '075', '076') ", 3,
                 [&] { gravaAplicacoes(s, kAplicacoesAte2020); });
    if (ano == 2020)
        sePoucas(s,
                 "SELECT 1 FROM VINGRUPO WHERE  VINGRUPO IN ('083', '084', '085', '086', '087', '111', '121', '211', '212', '310', '311', '312', '331', '332', '333', '334', '335', '336', '337', '338', '339') ",
                 21, [&] { gravaAplicacoes(s, kAplicacoes2020); });
    if (ano >= 2021)
        sePoucas(s,
                 "SELECT 1 FROM VINGRUPO WHERE (VINGRUPO = '036') AND (VINGRUPONOME = 'Remuneração de Depósit Banc - FUNDEB 70%') ",
                 1, [&] { gravaAplicacoes(s, kAplicacoes2021); });
    s.fechaAux();
}

Passo marcador2023(const char* sonda)
{
    Passo p;
    p.condicao = Condicao::Vazio;
    p.sondas = {{sonda}};
    p.fecha = false;
    p.escreve = escreveDesde2023;
    return p;
}

} // namespace

void semeiaMS(Semeador& s)
{
    const auto um = [](Passo p) { return [p](Semeador&) { return std::vector<Passo>{p}; }; };
    Passo ate2022;
    ate2022.fecha = false;
    ate2022.escreve = escreveAte2022;
    try {
        s.fechaAux();
        s.executaCasos({{Ano::Igual, 2023, um(marcador2023("SELECT fongrupo FROM fonGrupo WHERE fonGrupo = '605'")), {}},
                        {Ano::APartir, 2024, um(marcador2023("SELECT fongrupo FROM fonGrupo WHERE fonGrupo = '720'")), {}},
                        {Ano::APartir, 2019, um(ate2022), {}}});
    } catch (...) {
        s.fechaAux();
        throw;
    }
    s.fechaAux();
}

} // namespace checker::semeadura
