// Mato Grosso (APLIC). Year-block A (2018 and earlier) runs on its own:
// while FONRO is empty it cleans up, renumbers the groups and writes the
// first lists. Then B (2019), C (2020), D (2023) and E (2024 and later) are
// chosen inside a guard that always closes the dataset: each writes its four
// lists while its marker row is missing. 2021 and 2022 write nothing.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/ListasComuns.h"
#include "checker/seeding/GruposComTipo.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"
#include "checker/seeding/SondaQrx.h"

namespace checker::semeadura {

namespace {

using Textos = std::initializer_list<std::pair<const char*, const char*>>;

// ---------------------------------------------------------------- A

const char* const kLimpezasA[] = {
    "DELETE FROM FONINDUSO where FONINDUSO NOT IN (SELECT FONINDUSO FROM PPA_ACOES)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESCON)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM RECORC)  AND FONINDUSO NOT IN (SELECT FONINDUSO FROM DESORC) ",
    "DELETE FROM FONGRUPO where FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESCON)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECORC)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM DESORC) ",
    "DELETE FROM FONCODIGO where FONCODIGO NOT IN (SELECT FONCODIGO FROM PPA_ACOES)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESCON)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM RECORC)  AND FONCODIGO NOT IN (SELECT FONCODIGO FROM DESORC) ",
};

// In code order; 25-27 and 50-54 only from 2016, 03, 04, 80 and 94 only up
// to 2015.
const char* const kCodigosA = "00-04 12-19 21-27 29 30 41-43 50-54 80 81 90-94";

const char* const kDetalhesA =
    "000000 002-021 (000) 023-025 (000) 027-029 (000) 031 (000) 032 (000) 036 (000) 037 (000) "
    "049-059 (000) 999999";

bool codigoDoAno(const QString& c, int ano, const QStringList& desde2016, const QStringList& ate2015)
{
    if (desde2016.contains(c))
        return ano >= 2016;
    if (ate2015.contains(c))
        return ano <= 2015;
    return true;
}

void escreveA(Semeador& s)
{
    const int ano = s.ano();
    for (const char* sql : kLimpezasA)
        s.comando(QString::fromUtf8(sql));
    s.abre({"select * from foninduso"});
    Nomes identificadores({}, {{"0", "Recursos não destinados à contrapartida"},
                               {"6", "Contrapartida - Outros Convênios"},
                               {"9", "Outras Contrapartidas"}});
    s.gravaFonIdusos(ano >= 2016 ? lista(8, "0-6 9") : lista(6, "0-5"), identificadores);
    s.aux().ApplyUpdates(-1);
    s.fechaAux();
    // One-digit groups, as the list writes them.
    renumeraGruposComTipo(s, 1);
    s.GravaFonGrupo(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Recursos do Tesouro - Exercício Corrente"));
    s.GravaFonGrupo(QStringLiteral("3"), QStringLiteral("91"),
                    QStringLiteral("Recursos do Tesouro - Exercícios Anteriores"));
    s.GravaFonGrupo(QStringLiteral("9"), QStringLiteral("3"), QStringLiteral("Recursos Condicionados"));
    s.abre({"select * from foncodigo"});
    const QStringList desde2016 = lista(8, "25-27 50-54");
    const QStringList ate2015 = lista(4, "03 04 80 94");
    const QStringList tipoS = lista(5, "90-94");
    Nomes nomes({}, {{"00", "Recursos Ordinários"},
                     {"30", "Recursos do Fundo de Transporte e Habitação – FETHAB"},
                     {"81", "Valores Restituíveis"},
                     {"94", "Remuneração de Depósitos Bancários"}});
    for (const QString& c : lista(37, kCodigosA))
        if (codigoDoAno(c, ano, desde2016, ate2015))
            s.GravaFonCodigo(c, tipoS.contains(c) ? QStringLiteral("S") : QStringLiteral("P"), nomes(c),
                             QStringLiteral("N"));
    s.abre({"select * from FONRO"});
    s.gravaFonRos(lista(43, kDetalhesA), Nomes({}, {{"000000", "Sem Detalhamento da Destinação de Recursos"},
                                                    {"002000", "Programa Educação de Jovens e Adultos - PEJA"},
                                                    {"003000", "Apoio a Pessoa Idosa - API"},
                                                    {"004000", "Programa de Atenção à Criança - PAC"},
                                                    {"005000", "Programa Pessoa Portadora de Deficiência Física - PPD"},
                                                    {"008000", "Piso de Atenção Básica - PAB"},
                                                    {"009000", "Piso de Atenção Básica Ampliada - PABA"},
                                                    {"014000", "Carências Nutricionais"},
                                                    {"015000", "Vigilância Sanitária"},
                                                    {"999999", "Outros"}}));
}

// ---------------------------------------------------------------- B to E

struct Lista {
    Ano comparacao;
    int ano;
    // The markers on the working query; the lists are written unless every
    // one of them finds its row (each asked only while the one before did).
    std::initializer_list<const char*> marcadores;
    int identificadores;
    const char* codigosIdentificadores;
    Textos textosIdentificadores;
    std::initializer_list<std::pair<const char*, const char*>> grupos;
    int codigos;
    const char* codigosFonte;
    const char* codigosTipoS;   // nullptr: every code "P"
    Textos textosCodigos;
    bool nomesNacionais;        // codes of the national classification
    int detalhes;
    const char* codigosDetalhe;
    Textos textosDetalhes;
};

const Textos kIdentificadoresBC = {{"0", "Recursos não destinados à contrapartida"}, {"9", "Outras Contrapartidas"}};
const Textos kIdentificadoresDE = {
    {"1", "Recursos Livres (Não Vinculados)"}, {"8", "Recursos Extraorçamentários"}, {"9", "Outras Vinculações"}};
const Textos kTextosCodigosDE = {{"500", "Recursos não Vinculados de Impostos"},
                                 {"501", "Outros Recursos não Vinculados"},
                                 {"502", "Recursos não vinculados da compensação de impostos"}};
const Textos kTextosDetalhesDE = {
    {"0000000", "Sem código de acompanhamento"},
    {"1001000", "Identificação das despesas com manutenção e desenvolvimento do ensino"},
    {"1001750", "Recursos de emendas parlamentares municipais - Aplicados em MDE"}};

const Lista kListas[] = {
    {Ano::Igual, 2019,
     {"SELECT * FROM FONRO WHERE FONRO = '021000' AND UPPER(DESCRICAO) = 'ATENÇÃO ESPECIALIZADA'"},
     8, "0-6 9", kIdentificadoresBC,
     {{"1", "Recursos do Exercício Corrente"}, {"3", "Recursos de Exercícios Anteriores"}},
     42, "00-02 12 15-19 21-27 29-32 37 41-47 50-54 81-84 90-94", "90-93",
     {{"24", "Transferências de Convênios - Outros (não relacionados à Educação/Saúde/Assist. Social)"}}, false,
     43, "000000 002-023 (000) 029 (000) 031 (000) 032 (000) 036-038 (000) 049-061 (000) 070000",
     {{"021000", "Atenção Especializada"}}},
    {Ano::Igual, 2020,
     {"SELECT * FROM FONCODIGO WHERE FONCODIGO = '37'  AND UPPER(FONCODIGODESC) = 'TRANSFERÊNCIAS DA UNIÃO REFERENTE À CESSÃO ONEROSA - PRÉ-SAL - LEI N. 13.885/2019'"},
     8, "0-6 9", kIdentificadoresBC,
     {{"1", "Recursos do Exercício Corrente"}, {"3", "Recursos de Exercícios Anteriores"}},
     46, "00-02 12 15-19 21-27 29-37 41-47 50-54 81-84 90-94", "90-93",
     {{"24", "Outras Transferências de Convênios ou Contratos de Repasse da União (não relacionados à Educação/Saúde/Assist. Social)"},
      {"37", "Transferências da União referente à Cessão Onerosa - Pré-Sal - Lei n. 13.885/2019"}},
     false, 49,
     "000000 002-023 (000) 029 (000) 031 (000) 032 (000) 036-038 (000) 049-061 (000) 070000 071-074 (000) "
     "111000 112000",
     {{"021000", "Atenção Especializada"}}},
    {Ano::Igual, 2023,
     {"SELECT * FROM FONCODIGO WHERE FONCODIGO = '502'  AND UPPER(FONCODIGODESC) LIKE 'RECURSOS N%'",
      "SELECT * FROM FONCODIGO WHERE FONCODIGO = '501'  AND UPPER(FONCODIGODESC) LIKE 'OUTROS RECURSOS N%'"},
     9, "1-9", kIdentificadoresDE,
     {{"1", "Recursos do Exercício Corrente"}, {"2", "Recursos de Exercícios Anteriores"}, {"9", "Recursos Condicionados"}},
     86, kGrupos2023,
     nullptr, kTextosCodigosDE, true, 30,
     "0000000 0000600-0000605 0000609 0000700 0000701 0000750 0000800-0000804 0000901 1001000 1002000 1070000 "
     "1111000 1121000 2111000 2121000 3110000 3110800 3120000 3120800 3210000 3220000",
     kTextosDetalhesDE},
    {Ano::APartir, 2024, {"SELECT * FROM FONCODIGO WHERE FONCODIGO = '720' "}, 9, "1-9", kIdentificadoresDE,
     {{"1", "Recursos do Exercício Corrente"}, {"2", "Recursos de Exercícios Anteriores"}, {"9", "Recursos Condicionados"}},
     88, kGrupos2024,
     nullptr, kTextosCodigosDE, true, 32,
     "0000000 0000600-0000603 0000605 0000609 0000699 0000700 0000701 0000750 0000800-0000804 0000901 1001000 "
     "1001750 1002000 1002750 1070000 1111000 1121000 2111000 2121000 3110000 3110800 3120000 3120800 3210000 "
     "3220000",
     kTextosDetalhesDE},
};

bool marcadoresPresentes(Semeador& s, const Lista& l)
{
    for (const char* sql : l.marcadores)
        if (linhasQrx(s, sql) == 0)
            return false;
    return true;
}

// Each list on a freshly opened dataset, indexed on its key.
void escreveListas(Semeador& s, const Lista& l)
{
    s.abre({"SELECT * FROM FONINDUSO", nullptr, "FONINDUSO"});
    s.gravaFonIdusos(lista(l.identificadores, l.codigosIdentificadores), Nomes({}, l.textosIdentificadores));
    s.fechaAux();
    s.abre({"SELECT * FROM FONGRUPO", nullptr, "FONGRUPO"});
    for (const auto& [codigo, texto] : l.grupos)
        s.GravaFonGrupo(QString::fromUtf8(codigo), QString(), QString::fromUtf8(texto));
    s.fechaAux();
    s.abre({"SELECT * FROM FONCODIGO", nullptr, "FONCODIGO"});
    const QStringList tipoS = l.codigosTipoS ? lista(4, l.codigosTipoS) : QStringList();
    Nomes nomes(l.nomesNacionais ? Nomes::Base(nomeFonte) : Nomes::Base(), l.textosCodigos);
    for (const QString& c : lista(l.codigos, l.codigosFonte))
        s.GravaFonCodigo(c, tipoS.contains(c) ? QStringLiteral("S") : QStringLiteral("P"), nomes(c),
                         QStringLiteral("N"));
    s.fechaAux();
    s.abre({"SELECT * FROM FONRO", nullptr, "FONRO"});
    s.gravaFonRos(lista(l.detalhes, l.codigosDetalhe), Nomes({}, l.textosDetalhes));
}

// The markers and the lists are one transaction.
void escreve(Semeador& s, const Lista& l)
{
    s.emTransacao([&] {
        if (!marcadoresPresentes(s, l))
            escreveListas(s, l);
    });
}

} // namespace

void semeiaMT(Semeador& s)
{
    Passo a;
    a.condicao = Condicao::ContagemZero;
    a.sondas = {{"SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO  "}};
    a.fecha = false;
    a.escreve = escreveA;
    s.executaCasos({{Ano::Ate, 2018, [a](Semeador&) { return std::vector<Passo>{a}; }, {}}});

    std::vector<CasoAno> casos;
    for (const Lista& l : kListas) {
        casos.push_back({l.comparacao, l.ano,
                         [&l](Semeador&) {
                             Passo p;
                             p.fecha = false;
                             p.escreve = [&l](Semeador& s) { escreve(s, l); };
                             return std::vector<Passo>{p};
                         },
                         {}});
    }
    try {
        s.executaCasos(casos);
    } catch (...) {
        s.fechaAux();
        throw;
    }
    s.fechaAux();
}

} // namespace checker::semeadura
