// São Paulo (AUDESP): fund-source groups and application codes, in two
// blocks: the 2023 list (2023 and later) and the 2021 list (2021 and 2022).
// Before the application codes are renamed, each group and code keeps its
// current name in NOME_ANT (only where NOME_ANT is still empty).

#include "checker/seeding/Blocos.h"
#include "checker/seeding/Semeador.h"

#include <QHash>

#include <array>
#include <functional>

namespace checker::semeadura {

namespace {

// ---------------------------------------------------------------- groups

// The same keys and types in both lists; FONTIPO is the code read as a
// number for these, none for the others.
const char* const kGrupos = "01-08 19 91-98";
const char* const kGruposComTipo = "01-07 91-97";

// The texts not quoted by the lists are those the court publishes for its
// fund sources.
Nomes nomesGrupos(const char* texto08)
{
    return Nomes({}, {{"01", "TESOURO"},
                      {"02", "TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS-VINCULADOS"},
                      {"03", "RECURSOS PRÓPRIOS DE FUNDOS ESPECIAIS DE DESPESA-VINCULADOS"},
                      {"04", "RECURSOS PRÓPRIOS DA ADMINISTRAÇÃO INDIRETA"},
                      {"05", "TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS-VINCULADOS"},
                      {"06", "OUTRAS FONTES DE RECURSOS"},
                      {"07", "OPERAÇÕES DE CRÉDITO"},
                      {"08", texto08},
                      {"19", "RECURSOS EXTRAORÇAMENTÁRIO"},
                      {"91", "TESOURO-exercícios anteriores"},
                      {"92", "TRANSFERÊNCIAS E CONVÊNIOS ESTADUAIS-VINCULADOS - EXERCICIOS ANTERIORES"},
                      {"93", "RECURSOS PRÓPRIOS DE FUNDOS ESPECIAIS DE DESPESA-VINCULADOS - EXERCICIOS ANTERIORES"},
                      {"94", "RECURSOS PRÓPRIOS DA ADMINISTRAÇÃO INDIRETA - EXERCICIOS ANTERIORES"},
                      {"95", "TRANSFERÊNCIAS E CONVÊNIOS FEDERAIS-VINCULADOS - EXERCICIOS ANTERIORES"},
                      {"96", "OUTRAS FONTES DE RECURSOS - EXERCICIOS ANTERIORES"},
                      {"97", "OPERAÇÕES DE CRÉDITO - EXERCICIOS ANTERIORES"},
                      {"98", "EMENDAS PARLAMENTARES INDIVIDUAIS-exercícios anteriores"}});
}

// ---------------------------------------------------------------- application codes

// A group written alone stands for its default code "000"; a group followed
// by codes in brackets is written once per code.
struct ListaAplicacoes {
    int linhas;
    const char* codigos;
    int linhasComNome;       // rows that give an application-code name
    const char* comNome;
    int linhasComDetalhe;    // rows that give a detail text
    const char* comDetalhe;
    // Quoted texts: group, code, group name, code name, detail ("": none).
    std::initializer_list<std::array<const char*, 5>> textos;
};

const ListaAplicacoes kLista2023{
    137,
    "100 110-112 120 121 130 131 140 141 190 200-207 210-213 220 221 230-233 240-243 250-253 "
    "260 (000, 701, 702, 703) 261 (000, 001, 002, 003) 262 (000, 001, 002, 003) "
    "263 (000, 001, 002, 003) 264-269 271 (000, 001, 002, 003) 272 (000, 001, 002, 003) "
    "273 (000, 001, 002, 003) 274 (000, 001, 002, 003) 280-288 291-305 307-313 320 330 340 350 "
    "351 360 361 400 410 411 420 430 440 450 460 470 500 510 511 601-606 690 700 800 801 900 901",
    50,
    "100 112 130 190 200 210 212 213 220 230 240 260 (000, 701, 702, 703) 261 (000, 001, 002, 003) "
    "262 (001, 002, 003) 263 (001, 002, 003) 271 (001, 002, 003) 272 (001, 002, 003) "
    "273 (001, 002, 003) 274 (001, 002, 003) 300 301 303 304 305 308 309 400 500 800 801 900 901",
    8,
    "302 307 351 361 603-606",
    {
        {"190", "000", "MOVIMENTAÇÕES EXTRAORÇAMENTÁRIAS GERAL", "MOVIMENTAÇÕES EXTRAORÇAMENTÁRIAS DETALHADA", ""},
        {"260", "000", "EDUCAÇÃO-FUNDEB", "EDUCAÇÃO-FUNDEB-Conv/entidades/fundos", ""},
        {"260", "701", "EDUCAÇÃO-FUNDEB", "FUNDEB-Complementação da União-VAAF", ""},
        {"260", "702", "EDUCAÇÃO-FUNDEB", "FUNDEB-Complementação da União-VAAT", ""},
        {"260", "703", "EDUCAÇÃO-FUNDEB", "FUNDEB-Complementação da União-VAAR", ""},
        {"302", "000", "ATENÇÃO DE MÉDIA/ALTA COMPLEX.AMBUL/HOSP", "",
         "ATENÇÃO DE MÉDIA E ALTA COMPLEXIDADE AMBULATORIAL E HOSPITALAR - Convênios/Entidades/Fundos"},
        {"601", "000", "RPPS - PLANO FINANCEIRO", "", ""},
        {"690", "000", "RPPS - TAXA ADMINISTRAÇÃO", "", ""},
        {"800", "000", "TRANSF.UNIÃO DECORRENTES EMENDA PARL.IND",
         "TRANSF.UNIÃO DEC. EMENDA PARL.IND-Convênios/entidades/fundos", ""},
    },
};

const ListaAplicacoes kLista2021{
    133,
    "100 110 111 120 121 130 131 140 141 190 200-207 210-213 220 221 230-233 240-243 "
    "260 (000, 701, 702) 261 (000, 001, 002) 262 (000, 001, 002) 263 (000, 001, 002) 264-269 "
    "271 (000, 001, 002) 272 (000, 001, 002) 273 (000, 001, 002) 274 (000, 001, 002) 280-288 "
    "291-305 307-312 320 330 340 350 351 360 361 400 410 411 420 430 440 450 460 470 500 510 511 "
    "600-606 610-618 620-622 700 800 900",
    38,
    "100 130 190 200 210 212 213 220 230 240 260 (000, 701, 702) 261 (000, 001, 002) "
    "262 (001, 002) 263 (001, 002) 271 (001, 002) 272 (001, 002) 273 (001, 002) 274 (001, 002) "
    "300 301 303 304 305 308 309 400 500 600",
    10,
    "302 307 351 361 603-606 800 900",
    {
        {"190", "000", "MOVIMENTAÇÕES EXTRAORÇAMENTÁRIA", "MOVIMENTAÇÕES EXTRAORÇAMENTÁRIAS DETALHADA", ""},
        {"260", "000", "EDUCAÇÃO-FUNDEB", "EDUCAÇÃO-FUNDEB-Conv/entidades/fundos", ""},
        {"260", "701", "EDUCAÇÃO-FUNDEB", "FUNDEB-Complementação da União-VAAF", ""},
        {"260", "702", "EDUCAÇÃO-FUNDEB", "FUNDEB-Complementação da União-VAAT", ""},
        {"302", "000", "ATENÇÃO DE MÉDIA/ALTA COMPLEX.AMBUL/HOSP", "",
         "ATENÇÃO DE MÉDIA E ALTA COMPLEXIDADE AMBULATORIAL E HOSPITALAR - Convênios/Entidades/Fundos"},
        {"601", "000", "RPPS - PLANO FINANCEIRO", "", ""},
        {"800", "000", "TRANSF.UNIÃO DECORRENTES EMENDA PARL.IND", "",
         "TRANSFERÊNCIAS DA UNIÃO DECORRENTES DE EMENDAS PARLAMENTARES INDIVIDUAIS - Convênios/Entidades/Fundos"},
    },
};

const char* const kNomeAnteriorGrupos = "UPDATE VINGRUPO SET NOME_ANT= VINGRUPONOME WHERE NOME_ANT IS NULL ";
const char* const kNomeAnteriorCodigos = "UPDATE VINCODIGO SET NOME_ANT= VINCODIGONOME WHERE NOME_ANT IS NULL ";

// "GGG" or "GGGCCC" as group and code ("000" when alone).
std::pair<QString, QString> grupoECodigo(const QString& texto)
{
    return {texto.left(3), texto.size() > 3 ? texto.mid(3) : QStringLiteral("000")};
}

QStringList paresDe(int quantidade, const char* notacao)
{
    QStringList pares;
    for (const QString& c : lista(quantidade, notacao)) {
        const auto [g, v] = grupoECodigo(c);
        pares << g + v;
    }
    return pares;
}

QString textoOuNulo(const char* texto)
{
    return *texto ? QString::fromUtf8(texto) : QString();
}

void gravaGrupos(Semeador& s, const char* texto08, const std::function<bool(const QString&)>& grava)
{
    const QStringList comTipo = lista(14, kGruposComTipo);
    Nomes nomes = nomesGrupos(texto08);
    for (const QString& g : lista(17, kGrupos)) {
        const QString tipo = comTipo.contains(g) ? QString::number(g.toInt()) : QString();
        const QString nome = nomes(g);
        if (grava(g))
            s.GravaFonGrupo(g, tipo, nome);
    }
}

void guardaNomesAnteriores(Semeador& s)
{
    s.comandoQrx(QString::fromUtf8(kNomeAnteriorGrupos));
    s.comandoQrx(QString::fromUtf8(kNomeAnteriorCodigos));
}

// One GravaVinGrupo call per row, in the list's order. The name of a code
// or its detail is given only on the rows marked for it; a marked row
// whose text is not known leaves it to the group's name.
void gravaAplicacoes(Semeador& s, const ListaAplicacoes& l)
{
    const QStringList comNome = paresDe(l.linhasComNome, l.comNome);
    const QStringList comDetalhe = paresDe(l.linhasComDetalhe, l.comDetalhe);
    QHash<QString, QString> nomeGrupo, nomeCodigo, detalhe;
    for (const auto& t : l.textos) {
        const QString par = QString::fromUtf8(t[0]) + QString::fromUtf8(t[1]);
        nomeGrupo.insert(QString::fromUtf8(t[0]), textoOuNulo(t[2]));
        if (*t[3])
            nomeCodigo.insert(par, QString::fromUtf8(t[3]));
        if (*t[4])
            detalhe.insert(par, QString::fromUtf8(t[4]));
    }
    for (const QString& linha : lista(l.linhas, l.codigos)) {
        const auto [g, v] = grupoECodigo(linha);
        const QString par = g + v;
        const QString codigo = linha.size() > 3 ? v : QString();
        s.GravaVinGrupo(g, nomeGrupo.value(g), comNome.contains(par) ? nomeCodigo.value(par) : QString(),
                        codigo, comDetalhe.contains(par) ? detalhe.value(par) : QString());
    }
}

} // namespace

// The 2023 list: written unless VINCODIGO holds rows of both groups 690
// and 601. Every group of the list is written again.
void semeiaSP2023(Semeador& s)
{
    Passo marcador;
    marcador.condicao = Condicao::Vazio;
    marcador.sondas = {{"SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '690' "},
                       {"SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '601' "}};
    marcador.fecha = false;
    s.executaCasos({{Ano::APartir, 2023,
                     [](Semeador&) {
                         Passo lista;
                         lista.tabela = {"select * from fongrupo"};
                         lista.fecha = false;
                         lista.escreve = [](Semeador& s) {
                             gravaGrupos(s, "EMENDAS PARL. INDIVIDUAIS/LEGIS.MUNIC.",
                                            [](const QString&) { return true; });
                             guardaNomesAnteriores(s);
                             gravaAplicacoes(s, kLista2023);
                         };
                         return std::vector<Passo>{lista};
                     },
                     marcador}});
}

// The 2021 list: written unless 260/701 is the VAAF code and 800/000 the
// parliamentary amendments' code. Groups already stored keep their texts
// and types; only the missing ones are added.
void semeiaSP2021(Semeador& s)
{
    Passo marcador;
    marcador.condicao = Condicao::Vazio;
    marcador.sondas = {
        {"SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '260' AND VINCODIGO = '701' AND VINCODIGONOME LIKE '%VAAF%' "},
        {"SELECT VINGRUPO FROM VINCODIGO WHERE VINGRUPO = '800' AND VINCODIGO = '000' AND VINCODIGONOME LIKE '%PARL.IND%' "}};
    marcador.fecha = false;
    const auto passos = [](Semeador&) {
        Passo lista;
        lista.fecha = false;
        lista.escreve = [](Semeador& s) {
            auto& verifica = s.ambiente().verifica;
            verifica.Close();
            verifica.setCommandText(QStringLiteral("SELECT * FROM FONGRUPO"));
            verifica.Open();
            verifica.setIndexFieldNames(QStringLiteral("FONGRUPO"));
            s.abre({"select * from fongrupo"});
            gravaGrupos(s, "EMENDAS PARLAMENTARES INDIVIDUAIS",
                           [&verifica](const QString& g) { return !verifica.FindKey({g}); });
            guardaNomesAnteriores(s);
            gravaAplicacoes(s, kLista2021);
        };
        return std::vector<Passo>{lista};
    };
    s.executaCasos({{Ano::Igual, 2021, passos, marcador}, {Ano::Igual, 2022, passos, marcador}});
}

} // namespace checker::semeadura
