// Piauí (SAGRES): the early years (2014, 2018) first delete the codes no
// accounting row uses and renumber the groups to three digits; 2019 writes
// at every run; from 2020 each table is written while its marker row is
// missing. No statement carries the entity filter (GravaVinGrupo filters
// its own queries).
//
// From 2024 the fund-source group marker is 721 (first listed in 2024), so
// that a table seeded for 2023 gets 720 and 721.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/ListasComuns.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"
#include "core/uFuncoes.h"
#include "platform/errors.h"
#include "platform/ui/messagebox.h"

namespace checker::semeadura {

namespace {

const char* const kLimpaGrupos =
    "DELETE FROM FONGRUPO where FONGRUPO NOT IN (SELECT FONGRUPO FROM PPA_ACOES)  AND FONGRUPO NOT IN "
    "(SELECT FONGRUPO FROM DESCON)  AND FONGRUPO NOT IN (SELECT FONGRUPO FROM RECORC)  AND FONGRUPO NOT IN "
    "(SELECT FONGRUPO FROM DESORC) ";
const char* const kLimpaCodigosPadrao =
    "DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM EXTRA) AND PADRAO='S' ";
const char* const kLimpaCodigosSemUso =
    "DELETE FROM VINCODIGO WHERE VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM EXTRA) AND "
    "VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM DESCON) AND VINGRUPO||VINCODIGO NOT IN "
    "(SELECT VINGRUPO||VINCODIGO FROM RECORC) AND VINGRUPO||VINCODIGO NOT IN (SELECT VINGRUPO||VINCODIGO FROM DESORC) ";
const char* const kLimpaGruposAplicacao = "DELETE FROM VINGRUPO WHERE VINGRUPO NOT IN (SELECT VINGRUPO FROM VINCODIGO)";

const char* const kAtualizados = "TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO SAGRES ";

const char* const kGruposAplicacao2019 =
    "100 110 115 116 120 130 135 140 150 160 170 200 210 215 220 230 240 270 280 300 310 315 340 345 400 540 550 560";

Nomes usosComprometidos()
{
    return Nomes({}, {{"1", "Recursos do Exercício Corrente ou Recursos de Exercícios Anteriores Comprometidos"},
                      {"2", "Recursos de Exercícios Anteriores Não Comprometidos (Livres)"},
                      {"9", "Recursos Condicionados"}});
}

void informa(const char* ano)
{
    MensagemBotoes(QString::fromUtf8(kAtualizados) + QLatin1String(ano) + QLatin1Char('!'), mtInformation,
                   platform::ui::btOk);
}

// ---- 2014 and 2018: clean-up, renumbering, lists

void ano2014(Semeador& s)
{
    s.comando(QString::fromUtf8(kLimpaGrupos));
    s.comando(QString::fromUtf8(kLimpaCodigosPadrao));
    s.comando(QString::fromUtf8(kLimpaGruposAplicacao));
    s.renumera(QStringLiteral("select * from fongrupo"), QStringLiteral("FONGRUPO"), 3);
    Nomes nomes({}, {{"001", "TESOURO"}, {"010", "SAUDE"}, {"901", "TESOURO-exercícios anteriores"},
                     {"910", "SAÚDE-exercícios anteriores"}});
    const char* const tipos[] = {"1", "2", "3", "4", "5", "6", "2", "2", "2", "2", "2"};
    const char* const tiposAnteriores[] = {"91", "92", "93", "94", "95", "96", "97", "92", "92", "92", "92"};
    const QStringList grupos = lista(22, "001-011 901-911");
    for (int i = 0; i < grupos.size(); ++i)
        s.GravaFonGrupo(grupos[i], QLatin1String(i < 11 ? tipos[i] : tiposAnteriores[i - 11]), nomes(grupos[i]));
    s.gravaVinGrupos(lista(26, "100 110 120 130 131 200 210 220 230 240 250 260 270 280 300 310 320 330 340 400 410 420 500 510 520 530"),
                     Nomes({}, {{"100", "GERAL"}, {"230", "FUNDEB-MAGISTÉRIO"}}));
    informa("2014");
}

void ano2018(Semeador& s)
{
    s.comando(QString::fromUtf8(kLimpaGrupos));
    const int usados = s.contagem(QStringLiteral("SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE VINGRUPO='540' "));
    try {
        s.comando(QString::fromUtf8(usados <= 0 ? kLimpaCodigosPadrao : kLimpaCodigosSemUso));
    } catch (const platform::Error&) {
        // This clean-up may fail; the block goes on.
    }
    s.comando(QString::fromUtf8(kLimpaGruposAplicacao));
    s.renumera(QStringLiteral("select * from fongrupo"), QStringLiteral("FONGRUPO"), 3);
    Nomes nomes(nomeFonteAntiga, {{"001", "Recursos Ordinários"},
                                  {"110", "Transferências do FUNDEB - Controle Unificado"},
                                  {"960", "Receitas de Multas de Trânsito"}});
    for (const QString& g : lista(34, "001 110 112-120 130 140 190 210 220 221 230 240 290 311 312 390 410 420 "
                                      "910 920 930 940 950 960 970 980 990"))
        s.GravaFonGrupo(g, g == QLatin1String("001") ? QStringLiteral("1") : QStringLiteral("2"), nomes(g));
    s.gravaVinGrupos(lista(22, "100 110 115 130 140 150 160 170 200 210 230 240 270 280 300 310 340 400 410 540 550 560"),
                     Nomes({}, {{"100", "Geral"}, {"540", "RPPS - Administração"}}));
    informa("2018");
}

Passo contado(const char* contagem, void (*escreve)(Semeador&))
{
    Passo p = passo({}, escreve);
    p.condicao = Condicao::ContagemZero;
    p.sondas = {{contagem}};
    p.fecha = false;
    return p;
}

// ---- 2019 to 2021

std::vector<Passo> ano2019(Semeador&)
{
    return {
        passo({"select * from foninduso"}, [](Semeador& s) { s.gravaFonIdusos(lista(2, "1 2"), usosComprometidos()); }),
        passo({"select * from fongrupo"},
              [](Semeador& s) {
                  s.gravaFonGrupos(lista(44, "001 090 110 112-114 120-125 130 140 190 212-215 220 221 230 240 290 311 312 390 "
                                             "410 420 430 510 520 530 610 620 630 910 920 930 940 950 970 980 990"),
                                   Nomes(nomeFonteAntiga));
              }),
        passo({}, [](Semeador& s) {
            s.gravaVinGrupos(lista(28, kGruposAplicacao2019), Nomes({}, {{"120", "Recursos Desvinculados"}}));
            Mensagem(QString::fromUtf8(kAtualizados) + QStringLiteral("2019!"), mtWarning);
        }),
    };
}

Passo usos(const char* marcador, const char* notacao, int n)
{
    return passoSeFaltar({marcador}, {"select * from foninduso"},
                         [=](Semeador& s) { s.gravaFonIdusos(lista(n, notacao), usosComprometidos()); });
}

Passo fonro(const char* marcador, int n, const char* notacao)
{
    return passoSeFaltar({marcador, nullptr, "FONRO"}, {"SELECT * FROM FONRO", nullptr, "FONRO"}, [=](Semeador& s) {
        s.gravaFonRos(lista(n, notacao),
                      Nomes(nomeComplemento, {{"0000", "Previsão da Receita/ Fixação da Despesa (Inicial e Atualizada)"},
                                 {"2100", "Transferência Fundo a Fundo de Recursos do SUS, proveniente do Governo Federal - Recursos destinados ao enfrentamento da COVID-19"},
                                 {"7000", "Transferências da União decorrentes de Emendas Parlamentares Individuais - Saúde (Art. 166, § 9º, da CF/88)"},
                                 {"7004", "Identificação das Taxas decorrentes da prestação de serviços de manejo de resíduos sólidos"},
                                 {"9999", "Não se Aplica"}}));
    });
}

std::vector<Passo> ano2020(Semeador&)
{
    return {
        usos("select * from foninduso where foninduso = 2", "1 2", 2),
        passoSeFaltar({"select * from fongrupo where fongrupo = '550' "}, {"select * from fongrupo"},
                      [](Semeador& s) {
                          s.gravaFonGrupos(lista(51, "001 090 112-117 120-125 130 140 190 212-215 220 221 230 240 290 311 312 "
                                                     "390 410 420 430 510 520 530 550 610 620 630 910 920 930 940 950 961 962 "
                                                     "971 972 979 980 990"),
                                           Nomes(nomeFonteAntiga));
                      }),
        passoSeFaltar({"select * from vingrupo where vingrupo = '170' "}, {},
                      [](Semeador& s) { s.gravaVinGrupos(lista(28, kGruposAplicacao2019), Nomes({}, {{"120", "Recursos Desvinculados"}})); }),
        fonro("SELECT * FROM FONRO WHERE FONRO = '9130' ", 12, "0000 1111 1121 2111 2121 3111 3112 3120 9110 9120 9130 9999"),
    };
}

std::vector<Passo> ano2021(Semeador&)
{
    Passo grupos = passoSeFaltar({"select * from fongrupo where fongrupo = '118' and FONGRUPODESC LIKE '%VAAT%' "},
                                 {"select * from fongrupo"}, [](Semeador& s) {
                                     s.gravaFonGrupos(lista(54, "001 090 112-125 129 130 140 190 212-215 220 221 230 240 290 "
                                                                "311 312 390 410 420 430 510 520 530 550 610 620 630 910 920 "
                                                                "930 940 950 961 962 971 972 979 980 990"),
                                                      Nomes(nomeFonteAntiga,
                                                            {{"118", "Transferências do FUNDEB 70% – Complementação da União–VAAT"},
                                                             {"129", "Transferências do FUNDEB - Complementação da União – VAAT"}}));
                                 });
    grupos.sondas.push_back({"select * from fongrupo where fongrupo = '129' and FONGRUPODESC LIKE '%VAAT%' "});
    return {
        usos("select * from foninduso where foninduso = 2", "1 2", 2),
        grupos,
        passoSeFaltar({"select * from vingrupo where vingrupo = '118' "}, {},
                      [](Semeador& s) {
                          s.gravaVinGrupos(lista(31, "100 110 115 116 118-120 129 130 135 140 150 160 170 200 210 215 220 230 "
                                                     "240 270 280 300 310 315 340 345 400 540 550 560"),
                                           Nomes({}, {{"120", "Recursos Desvinculados"},
                                                      {"118", "Transferências do FUNDEB 70% – Complementação da União – VAAT"}}));
                      }),
        fonro("SELECT * FROM FONRO WHERE FONRO = '2100' ", 13, "0000 1111 1121 2100 2111 2121 3111 3112 3120 9110 9120 9130 9999"),
    };
}

// ---- from 2022

std::vector<Passo> recentes(const char* marcadorGrupo, int grupos, const char* notacaoGrupos, const char* marcadorFonro,
                            int detalhes, const char* notacaoFonro)
{
    return {
        usos("select * from foninduso where foninduso = 9", "1 2 9", 3),
        passoSeFaltar({marcadorGrupo}, {"select * from fongrupo"},
                      [=](Semeador& s) {
                          s.gravaFonGrupos(lista(grupos, notacaoGrupos),
                                           Nomes(nomeFonte, {{"500", "Recursos não vinculados de Impostos"},
                                                             {"605", "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais da enfermagem."}}));
                      }),
        passoSeFaltar({"select * from vingrupo where vingrupo = '999' "}, {"select * from vingrupo"},
                      [](Semeador& s) {
                          s.gravaVinGrupos(lista(9, "120 150 200 215 220 230 300 315 999"),
                                           Nomes({}, {{"999", "Não se aplica"}, {"230", "FUNDEB - Profissionais da Educação Básica"}}));
                      }),
        fonro(marcadorFonro, detalhes, notacaoFonro),
    };
}

const char* const kFonro2023 = "1111 1121 2111 2121 3120 3220 7000-7004 9120 9999";

} // namespace

void semeiaPI(Semeador& s)
{
    s.executaCasos({
        {Ano::Igual, 2014,
         [](Semeador&) {
             return std::vector<Passo>{contado("SELECT CAST(COUNT(VINCODIGO) AS INTEGER) Q FROM VINCODIGO WHERE PADRAO='S' ", ano2014)};
         }},
        {Ano::Igual, 2018,
         [](Semeador&) {
             return std::vector<Passo>{contado("SELECT CAST(COUNT(FONGRUPO) AS INTEGER) Q FROM FONGRUPO WHERE FONGRUPO='960' ", ano2018)};
         }},
        {Ano::Igual, 2019, ano2019},
        {Ano::Igual, 2020, ano2020},
        {Ano::Igual, 2021, ano2021},
        {Ano::Igual, 2022,
         [](Semeador&) {
             return recentes("select * from fongrupo where fongrupo = '604' ", 81,
                             "500 501 540-544 550-553 569-576 599-604 621 622 631-636 659-661 665 669 700-719 749-759 761 "
                             "799-802 860-862 869 880 898 899",
                             "SELECT * FROM FONRO WHERE FONRO = '1111' ", 9, "1111 1121 2111 2121 3111 3112 3120 9120 9999");
         }},
        {Ano::Igual, 2023,
         [](Semeador&) {
             return recentes("select * from fongrupo where fongrupo = '605' ", 86, kGrupos2023,
                             "SELECT * FROM FONRO WHERE FONRO = '7000' ", 13, kFonro2023);
         }},
        {Ano::APartir, 2024,
         [](Semeador&) {
             return recentes("select * from fongrupo where fongrupo = '721' ", 88, kGrupos2024,
                             "SELECT * FROM FONRO WHERE FONRO = '7000' ", 13, kFonro2023);
         }},
    });
}

} // namespace checker::semeadura
