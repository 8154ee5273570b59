// Minas Gerais (SICOM). Up to 2022 (year-blocks A to D) a count decides; the
// codes no registration uses are cleaned up, the groups renumbered to two
// digits and the year's application groups written. From 2023 (E) a chain
// of presence tests decides and the national lists are written.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

#include "platform/errors.h"

namespace checker::semeadura {

namespace {

// ---------------------------------------------------------------- A to D

const char* const kLimpezas[] = {
    "DELETE FROM FONINDUSO where FONINDUSO NOT IN (SELECT FONINDUSO FROM PPA_ACOES)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON) AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON_DETALHE)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESDIS) AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESORC)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM EXTRA) AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECDIS)            AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECORC)",
    "DELETE FROM FONGRUPO where FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON) AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON_DETALHE)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESDIS) AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESORC)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM EXTRA) AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECDIS)            AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECORC)",
    "DELETE FROM FONCODIGO where FONCODIGO NOT IN (SELECT FONCODIGO FROM PPA_ACOES)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON) AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON_DETALHE)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESDIS) AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESORC)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM EXTRA) AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECDIS)            AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECORC)",
};

const char* const kContaAplicacoes088 = "SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE VINGRUPO='088' ";
// Without group 088 only the default codes that no extra account uses go;
// with it, every code that none of the four tables uses.
const char* const kLimpaAplicacoesPadrao =
    "DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM EXTRA) AND PADRAO='S' ";
const char* const kLimpaAplicacoesSemUso =
    "DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM EXTRA) AND VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM DESCON) AND VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM RECORC) AND VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM DESORC) ";
const char* const kLimpaGruposAplicacao = "DELETE FROM VINGRUPO WHERE VINGRUPO NOT IN (SELECT VINGRUPO FROM VINCODIGO)";

const char* const kGrupo060 = "TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD.";

struct ListaAteD {
    Ano comparacao;
    int ano;
    const char* contagem;
    int aplicacoes;
    const char* codigosAplicacoes;
    // The texts that change between the lists: 000, 018, 019.
    const char* nome000;
    const char* nome018;
    const char* nome019;
};

const ListaAteD kListasAteD[] = {
    {Ano::Ate, 2019, "SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='23' ", 37,
     "000-003 012 013 016-019 022-024 029 042-058 088-093", "RECURSOS ORDINÁRIOS", "FUNDEB 60%", "FUNDEB 40%"},
    {Ano::Igual, 2020, "SELECT CAST(COUNT(VINGRUPO) AS INTEGER) Q FROM VINGRUPO WHERE VINGRUPO='062' ", 40,
     "000-003 005-008 012 013 016-019 022-024 029 042-047 053-062 088-093", "RECURSOS ORDINÁRIOS",
     "FUNDEB 60%", "FUNDEB 40%"},
    {Ano::Igual, 2021, "SELECT CAST(COUNT(VINGRUPO) AS INTEGER) Q FROM VINGRUPO WHERE VINGRUPO='030' ", 47,
     "000-003 005-008 012 013 016-019 022-024 029 030 042-047 053-068 088-093", "RECURSOS ORDINÁRIOS",
     "FUNDEB 70%", "FUNDEB 30%"},
    {Ano::Igual, 2022, "SELECT CAST(COUNT(VINGRUPO) AS INTEGER) Q FROM VINGRUPO WHERE VINGRUPO='034' ", 75,
     "000-008 012 013 016-024 029-036 042-047 053-093", "RECURSOS NÃO VINCULADOS DE IMPOSTOS", "FUNDEB 70%",
     "FUNDEB 30%"},
};

Nomes nomesAplicacoes(const ListaAteD& l)
{
    return Nomes({}, {{"000", l.nome000},
                      {"018", l.nome018},
                      {"019", l.nome019},
                      {"030", "TRANSF. ACORDO JUDICIAL -BARRAGEM FUNDÃO"},
                      {"034", "TRANSF.DEST.SETOR CULT.LC 195/22-ART 8º DEMAIS"},
                      {"060", kGrupo060},
                      {"062", "TRANSF.P/.APLIC.ACOES.EMERG.SETOR.CULTUR"},
                      {"088", "DISP. CX DE RP VINC. SAÚDE POST. CANC."},
                      {"093", "OUTRAS RECEITAS NÃO PRIMÁRIAS"}});
}

// The application codes of the groups, then the groups left without codes.
void limpaAplicacoes(Semeador& s)
{
    try {
        const bool com088 = s.contagem(QString::fromUtf8(kContaAplicacoes088)) > 0;
        s.comando(QString::fromUtf8(com088 ? kLimpaAplicacoesSemUso : kLimpaAplicacoesPadrao));
    } catch (const platform::Error&) {
        // The codes stay; the groups' clean-up and the list follow.
    }
    s.comando(QString::fromUtf8(kLimpaGruposAplicacao));
}

void escreveAteD(Semeador& s, const ListaAteD& l)
{
    for (const char* sql : kLimpezas)
        s.comando(QString::fromUtf8(sql));
    s.abre({"select * from foninduso"});
    s.gravaFonIdusos(lista(5, "0-4"), Nomes({}, {{"0", "ORDINÁRIO"},
                                                  {"1", "SAÚDE"},
                                                  {"2", "EDUCAÇÃO"},
                                                  {"3", "ASSISTÊNCIA SOCIAL"},
                                                  {"4", "DEMAIS VÍNCULOS"}}));
    s.aux().ApplyUpdates(-1);
    s.renumera(QStringLiteral("select * from fongrupo"), QStringLiteral("FONGRUPO"), 2);
    s.gravaFonGrupos(lista(16, "00 10-14 20-25 30-32 40"),
                     Nomes({}, {{"00", "RECURSOS ORDINÁRIOS"}, {"23", "SEEMG"}, {"40", "DEMAIS RECURSOS VINCULADOS"}}));
    s.abre({"select * from foncodigo"});
    s.gravaFonCodigos(lista(2, "01 02"),
                      Nomes({}, {{"01", "RECURSOS DO EXERCÍCIO"}, {"02", "RECURSOS DO EXERCÍCIO ANTERIOR"}}),
                      QStringLiteral("P"), QStringLiteral("N"));
    limpaAplicacoes(s);
    s.gravaVinGrupos(lista(l.aplicacoes, l.codigosAplicacoes), nomesAplicacoes(l));
}

std::vector<Passo> passosAteD(const ListaAteD& l)
{
    std::vector<Passo> passos;
    Passo principal;
    principal.condicao = Condicao::ContagemZero;
    principal.sondas = {{l.contagem}};
    principal.fecha = false;
    principal.escreve = [&l](Semeador& s) { escreveAteD(s, l); };
    passos.push_back(principal);
    if (l.comparacao == Ano::Ate) {
        // Group 060 is written at every run, whatever the count gives. It
        // comes after the list, whose clean-up would delete it (its default
        // code is one no extra account uses): one run leaves it stored, and
        // the next one finds it.
        Passo grupo060;
        grupo060.fecha = false;
        grupo060.escreve = [](Semeador& s) {
            s.GravaVinGrupo(QStringLiteral("060"), QString::fromUtf8(kGrupo060));
        };
        passos.push_back(grupo060);
    }
    return passos;
}

// ---------------------------------------------------------------- E

const char* const kGruposE =
    "500-502 540-544 550-553 569-576 599-605 621 622 631-636 659-662 665 669 700-712 714-721 "
    "749-756 758 759 761 799-802 862 869 898 899";

Nomes nomesGruposE()
{
    return Nomes(
        nomeFonte,
        {{"500", "Recursos não Vinculados de Impostos"},
         {"502", "Recursos não vinculados da compensação de impostos"},
         {"605", "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais da enfermagem."},
         {"704", "Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos Naturais"},
         {"720", "Transferência da União referentes às participações na exploração de Petróleo e Gás Natural destinadas ao FEP - Lei 9.478/1997"},
         {"721", "Transferências da União referentes a Cessão Onerosa de Petróleo – Lei nº 13.885/2019"},
         {"899", "Outros Recursos Vinculados"}});
}

// 704 up to 2023; 720 and 721 from 2024.
QStringList gruposE(int ano)
{
    QStringList grupos;
    for (const QString& g : lista(81, kGruposE)) {
        if (g == QLatin1String("704") ? ano <= 2023
            : g == QLatin1String("720") || g == QLatin1String("721") ? ano >= 2024
                                                                       : true)
            grupos << g;
    }
    return grupos;
}

void escreveE(Semeador& s)
{
    s.abre({"select * from foninduso "});
    s.gravaFonIdusos(lista(2, "1 2"), Nomes({}, {{"1", "Recursos do Exercício Corrente"},
                                                  {"2", "Recursos de Exercícios Anteriores"}}));
    s.abre({"select * from fongrupo "});
    s.gravaFonGrupos(gruposE(s.ano()), nomesGruposE());
    s.abre({"select * from FONCODIGO"});
    const QStringList vinculados = lista(9, "001-007 010 012");
    Nomes nomesCodigos({}, {{"001", "Transferências de Recursos para o Programa Estadual de Transporte Escolar (PTE)"},
                            {"002", "Serviços de Saúde"},
                            {"003", "Serviços Educacionais"},
                            {"000", "Não se Aplica"}});
    for (const QString& c : lista(48, "001-007 010 012 014-051 000"))
        s.GravaFonCodigo(c, c == QLatin1String("000") ? QStringLiteral("S") : QStringLiteral("P"), nomesCodigos(c),
                         vinculados.contains(c) ? QStringLiteral("S") : QStringLiteral("N"));
    s.abre({"select * from FONRO "});
    s.gravaFonRos(lista(14, "0000 1001 1002 1070 1111 1121 2111 2121 3110 3120 3210 3220 7000 7001"),
                  Nomes(nomeComplemento, {{"0000", "Não se Aplica"},
                             {"1001", "Identificação das despesas com manutenção e desenvolvimento do ensino"},
                             {"1002", "Identificação das despesas com ações e serviços públicos de saúde"}}));
    s.GravaVinGrupo(QStringLiteral("999"), QStringLiteral("A definir"), QStringLiteral("A definir"),
                    QStringLiteral("999"));
}

// Written unless every row of the chain exists; from 2024 the chain also
// asks for group 721, so a database written in 2023 gets that year's groups.
Passo marcadorE(int ano)
{
    Passo p;
    p.condicao = Condicao::Vazio;
    p.sondas = {{"select * from FONRO where FONRO = '1001' "},
                {"select FONGRUPO from FONGRUPO where FONGRUPO = '605' "},
                {"select * from FONGRUPO where FONGRUPO = '502' "},
                {"select * from FONCODIGO where FONCODIGO = '030' "},
                {"select * from FONCODIGO where FONCODIGO = '051' "}};
    if (ano >= 2024)
        p.sondas.push_back({"select FONGRUPO from FONGRUPO where FONGRUPO = '721' "});
    p.fecha = false;
    p.escreve = escreveE;
    return p;
}

} // namespace

void semeiaMG(Semeador& s)
{
    std::vector<CasoAno> casos;
    for (const ListaAteD& l : kListasAteD)
        casos.push_back({l.comparacao, l.ano, [&l](Semeador&) { return passosAteD(l); }, {}});
    casos.push_back({Ano::APartir, 2023, [](Semeador& s) { return std::vector<Passo>{marcadorE(s.ano())}; }, {}});
    s.executaCasos(casos);
}

} // namespace checker::semeadura
