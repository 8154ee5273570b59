// Maranhão (TCE-MA): one year-block per exercise from 2018 (A) to 2024 and
// later (G). Each starts with a count of a row that it writes itself, so it
// runs until its marker row is in place.

#include "checker/ListaCodigos.h"
#include "checker/seeding/Blocos.h"
#include "checker/seeding/ListasComuns.h"
#include "checker/seeding/GruposComTipo.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

namespace {

using Textos = std::initializer_list<std::pair<const char*, const char*>>;

// ---------------------------------------------------------------- A (2018)

// The bank accounts whose codes none of their details carries take those of
// their first detail; accounts without details keep theirs. Then the codes
// that none of the listed tables uses go.
const char* const kLimpezasA[] = {
    "UPDATE DESCON  SET FONGRUPO=(SELECT FIRST 1 DT.FONGRUPO FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA) where DESCON.FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON_DETALHE D WHERE D.CONTA=DESCON.CONTA) AND EXISTS (SELECT 1 FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA) ",
    "UPDATE DESCON  SET FONCODIGO=(SELECT FIRST 1 DT.FONCODIGO FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA) where DESCON.FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON_DETALHE D WHERE D.CONTA=DESCON.CONTA) AND EXISTS (SELECT 1 FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA) ",
    "UPDATE DESCON  SET FONRO=(SELECT FIRST 1 DT.FONRO FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA) where DESCON.FONRO NOT IN (SELECT FONRO FROM DESCON_DETALHE D WHERE D.CONTA=DESCON.CONTA) AND EXISTS (SELECT 1 FROM DESCON_DETALHE DT WHERE DT.CONTA=DESCON.CONTA) ",
    "DELETE FROM FONGRUPO where FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM EXTRA)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON_DETALHE)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECORC)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESORC) ",
    "DELETE FROM FONCODIGO where FONCODIGO NOT IN (SELECT FONCODIGO FROM PPA_ACOES)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM EXTRA)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON_DETALHE)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECORC)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESORC) ",
    "DELETE FROM FONRO where  FONRO NOT IN (SELECT FONRO FROM DESCON_DETALHE)  AND FONRO NOT IN (SELECT FONRO FROM RECORC)  AND FONRO NOT IN (SELECT FONRO FROM DESORC) ",
};

// ---------------------------------------------------------------- A to D

struct Grupo {
    // All three fields are UTF-8 literals and are converted at the time of writing.
    const char* codigo;
    const char* tipo;
    const char* texto;
};
// Cases A and B write all five groups, while C and D write only the first two.
const Grupo kGrupos[] = {
    {"1", "1", "Recursos do tesouro exercício corrente"},
    {"2", "2", "Recursos de outras fontes exercício corrente"},
    {"3", "2", "Recursos do tesouro exercícios anteriores"},
    {"6", "2", "Recursos de outras fontes exercícios anteriores"},
    {"9", "2", "Recursos condicionados"},
};

// `quantos` must not be more than 5, the size of kGrupos. Groups are written in array order.
void gravaGrupos(Semeador& s, int quantos)
{
    for (int i = 0; i < quantos; ++i)
        s.GravaFonGrupo(QString::fromUtf8(kGrupos[i].codigo), QString::fromUtf8(kGrupos[i].tipo),
                        QString::fromUtf8(kGrupos[i].texto));
}

const Textos kTextosCodigos = {{"00", "Recursos Ordinários"},
                               {"35", "Cessão Onerosa do Bônus de Assinatura do Pré-Sal"},
                               {"40", "Receitas Extra-Orçamentárias"},
                               {"90", "Operações de Créditos Internas"}};
const Textos kTextosCodigosCD = {{"00", "Recursos Ordinários"},
                                 {"31", "Transferências de Recursos do Estado para a Assistência Social "},
                                 {"33", "Outros Recursos Vinculados à Educação"},
                                 {"34", "Transferências Fundo a Fundo de Recursos do SUS"},
                                 {"40", "Receitas Extra-Orçamentárias"},
                                 {"90", "Operações de Créditos Internas"}};

// TIPO "S" on 90-93; VINCULADO "N" on the free codes, "S" on the others.
void gravaCodigos(Semeador& s, const QStringList& codigos, const char* naoVinculados, const Textos& textos)
{
    // The free codes are parsed without a count. The type-S codes come from a fixed four-code
    // range.
    const QStringList livres = codigosEmOrdem(QString::fromUtf8(naoVinculados));
    const QStringList tipoS = lista(4, "90-93");
    Nomes nomes({}, textos);
    // For example, "90" is written with type "S" and vinculado "S" because it is not free, while
    // "00" is written with "P" and "N".
    for (const QString& c : codigos)
        s.GravaFonCodigo(c, tipoS.contains(c) ? QStringLiteral("S") : QStringLiteral("P"), nomes(c),
                         livres.contains(c) ? QStringLiteral("N") : QStringLiteral("S"));
}

// D: "1" + each source, then "2" + each source but 991 and 992.
const char* const kFontesD =
    "001 090 111-115 118-125 129 130 140 150-152 190 199 211-215 220 230 240 250 290 311 312 390 410 "
    "420 430 450 510 520 530 540 610 620 630 910 920 930 940 950 961 962 971 972 979 980 990-992";

QStringList detalhesD()
{
    // For example, "001" becomes "1001" and "2001", which are the keys of the 2021 texts. That
    // case writes 61 use-1 codes and 59 use-2 codes, 120 in all.
    const QStringList fontes = lista(61, kFontesD);
    QStringList anteriores = fontes;
    anteriores.removeAll(QStringLiteral("991"));
    anteriores.removeAll(QStringLiteral("992"));
    return prefixados(QStringLiteral("1"), fontes) + prefixados(QStringLiteral("2"), anteriores);
}

const char* const kDetalhesC =
    "0100000000 0101000000 0102000000 0105000015 0105000016 0114000001 0114000002 0115000049-0115000059 "
    "0116000000 0117000000 0118000000 0119000000 0122000054-0122000057 0123000054-0123000057 "
    "0124000054-0124000057 0125000054-0125000057 0129000000 0130000000 0131000000 0132000000 "
    "0133000000 0134000000 0135000000 0135000001 0135000099 0140000000 0190000021-0190000024 "
    "0191000025-0191000028 0192000000 0193000000 0200000000 0203000000 0204000000 0212000000 "
    "0213000000 0224000054 0224000055 0292000000 0293000000";

void escreveA(Semeador& s)
{
    // The DESCON updates run before the DELETEs. Each account with details is first pointed at a
    // code its details carry, and the DELETEs keep every code that DESCON_DETALHE uses.
    for (const char* sql : kLimpezasA)
        s.comando(QString::fromUtf8(sql));
    // The groups are renumbered before the five groups of kGrupos are written.
    renumeraGruposComTipo(s, 1);
    gravaGrupos(s, 5);
    s.abre({"select * from foncodigo"});
    // The count is 25: 00-03 and 05 give 5, 12-19 gives 8, 22-25 gives 4, 29-31 gives 3, then 40,
    // and 90-93 gives 4. Only 00 and 40 are free.
    gravaCodigos(s, lista(25, "00-03 05 12-19 22-25 29-31 40 90-93"), "00 40", kTextosCodigos);
    s.abre({"select * from FONRO"});
    s.gravaFonRos(lista(27, "0 8-16 21-28 49-57"), Nomes({}, {{"0", "Sem detalhamento"}}));
}

void escreveB(Semeador& s)
{
    s.abre({"SELECT * FROM FONGRUPO"});
    gravaGrupos(s, 5);
    s.abre({"SELECT * FROM FONCODIGO"});
    // Compared with A, this adds 04, 32, 33 and 35, and 35 is free here too.
    gravaCodigos(s, lista(29, "00-05 12-19 22-25 29-33 35 40 90-93"), "00 35 40", kTextosCodigos);
    s.abre({"select * from FONRO"});
    s.gravaFonRos(lista(24, "0-2 10 15 16 21-28 49-57 99"),
                  Nomes({}, {{"0", "Sem detalhamento"}, {"99", "Outras aplicações"}}));
}

void escreveCD(Semeador& s, const QStringList& detalhes, const Textos& textosDetalhes)
{
    s.abre({"SELECT * FROM FONGRUPO"});
    gravaGrupos(s, 2);
    s.abre({"SELECT * FROM FONCODIGO"});
    // This includes 34 and its text. Here 35 is not among the free codes, unlike in B.
    gravaCodigos(s, lista(30, "00-05 12-19 22-25 29-35 40 90-93"), "00 40", kTextosCodigosCD);
    s.abre({"select * from FONRO"});
    // Detail codes are named only by the given texts. All other details get their code with no
    // text.
    s.gravaFonRos(detalhes, Nomes({}, textosDetalhes));
}

// ---------------------------------------------------------------- E to G

void escreveEG(Semeador& s, const QStringList& grupos, const Textos& textosGrupos)
{
    s.abre({"SELECT * FROM FONINDUSO"});
    // The use identifiers are written before the groups in each case from 2022 on.
    s.gravaFonIdusos(lista(3, "1 2 9"), Nomes({}, {{"1", "Recursos do Exercício Corrente"},
                                                    {"2", "Recursos de Exercícios Anteriores"},
                                                    {"9", "Recursos Recursos condicionado"}}));
    s.abre({"SELECT * FROM FONGRUPO"});
    // The block's texts come first, and every other group is named by nomeFonte.
    s.gravaFonGrupos(grupos, Nomes(nomeFonte, textosGrupos));
}

const Textos kTextosGruposE = {
    {"500", "Recursos não vinculados de Impostos"},
    {"717", "Assistência Financeira Transporte Coletivo - Art. 5º, Inciso IV, EC nº 123/2022"}};
const Textos kTextosGruposFG = {
    {"500", "Recursos não Vinculados de Impostos"},
    {"605", "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais da enfermagem"}};

// `contagem` must return the count as column Q. A plain function pointer is enough because none of
// the writers captures anything.
struct AnoMA {
    Ano comparacao;
    int ano;
    const char* contagem;
    void (*escreve)(Semeador&);
};

// Each count looks for a row that the case's own writer stores. For 2018 that is code 90, which is
// among the codes escreveA writes, so a case writes until its marker row exists.
const AnoMA kAnos[] = {
    {Ano::Igual, 2018, "SELECT CAST(COUNT(FONCODIGO) AS INTEGER) Q FROM FONCODIGO WHERE FONCODIGO='90'", escreveA},
    {Ano::Igual, 2019,
     "SELECT CAST(COUNT(FONCODIGO) AS INTEGER) Q FROM FONCODIGO WHERE FONCODIGO='35' AND UPPER(FONCODIGODESC) LIKE '%CESSÃO ONEROSA DO BÔNUS DE ASSINATURA DO PRÉ-SAL%'  ",
     escreveB},
    {Ano::Igual, 2020,
     "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO=135000000 AND UPPER(DESCRICAO) = 'CESSÃO ONEROSA DO BÔNUS DE ASSINATURA DO PRÉ-SAL'  AND (EXISTS(SELECT 1 FROM FONCODIGO WHERE FONCODIGO = 35))",
     [](Semeador& s) {
         escreveCD(s, lista(67, kDetalhesC),
                   {{"0100000000", "Recursos Ordinários"},
                    {"0135000000", "Cessão Onerosa do Bônus de Assinatura do Pré-Sal"}});
     }},
    {Ano::Igual, 2021,
     "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO=1118 AND UPPER(DESCRICAO) = 'TRANSFERÊNCIAS DO FUNDEB 70% – COMPLEMENTAÇÃO DA UNIÃO - VAAT' ",
     [](Semeador& s) {
         escreveCD(s, detalhesD(),
                   {{"1001", "Recursos Ordinários - Recursos do Exercício Corrente"},
                    {"2001", "Recursos Ordinários - Recursos de Exercícios Anteriores"},
                    {"1118", "Transferências do FUNDEB 70% – Complementação da União - VAAT"},
                    {"1991", "Cessão Onerosa do Bônus de Assinatura do Pré-Sal"}});
     }},
    {Ano::Igual, 2022,
     "SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='717' AND UPPER(FONGRUPODESC) like '%FINANCEIRA%' ",
     [](Semeador& s) {
         escreveEG(s,
                   lista(79, "500 501 540-544 550-553 569-576 599-604 621 622 631-636 659-661 665 669 700-710 "
                             "715-719 749-761 799-803 860-862 869 880 898 899"),
                   kTextosGruposE);
     }},
    {Ano::Igual, 2023, "SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='605' ",
     [](Semeador& s) {
         escreveEG(s,
                   lista(86, kGrupos2023),
                   kTextosGruposFG);
     }},
    // From 2024 the count asks for a group first listed that year, so a
    // database written in 2023 gets 720 and 721.
    {Ano::APartir, 2024, "SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='721' ",
     [](Semeador& s) {
         escreveEG(s,
                   lista(88, kGrupos2024),
                   kTextosGruposFG);
     }},
};

} // namespace

void semeiaMA(Semeador& s)
{
    std::vector<CasoAno> casos;
    for (const AnoMA& a : kAnos) {
        // Each case holds a single ContagemZero step whose only probe is the year's count. The
        // writer runs while that count is zero.
        Passo p;
        p.condicao = Condicao::ContagemZero;
        p.sondas = {{a.contagem}};
        p.fecha = false;
        p.escreve = a.escreve;
        // `p` is captured by value because it is a loop local. The case has no marker, which is
        // what the {} in the fourth field gives.
        casos.push_back({a.comparacao, a.ano, [p](Semeador&) { return std::vector<Passo>{p}; }, {}});
    }
    // The cases keep the order of kAnos. An exercise before 2018 matches none of them, so nothing
    // is written for it.
    s.executaCasos(casos);
}

} // namespace checker::semeadura
