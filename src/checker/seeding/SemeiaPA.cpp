// Pará (ECONTAS): the fund-source details of the exercise, written once: a
// list is written while a count finds its marker code missing (in 2018,
// while FONRO is empty).
//
// From 2020 a code is the period digit (1 current year, 2 previous years),
// a three-digit source and a four-digit complement; a source written alone
// has the complement 0000.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

#include "core/uFuncoes.h"
#include "platform/ui/messagebox.h"

namespace checker::semeadura {

namespace {

// 2018: "1" + source, then "2" + source + "2017", for each source in order.
const char* const kFontes2018 =
    "001 111-121 130 140 190 211-221 230 240 290 311 312 390 410 420 450 910 920 930 940 950 970 980 990";

const char* const kCaudas2020 =
    "001 090 111-115 116 (0000, 0060, 0040) 117 (0000, 0060, 0040) 118 120-125 130 140 150-153 190 "
    "211-215 220 230 240 250 290 311 312 390 410 (0000, 0131, 0231) 420 (0000, 0131, 0231) 430 450 "
    "510 520 530 540 550 560 570 580 590 610 620 630 910 920 930 940 950 961 962 971 972 979 980 990";
const char* const kFinal2020 = "11111111 11111121 11112111 11112121 11113110 11113120 99999999";

const char* const kCaudas2021Corrente =
    "001 (0000, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151, 2111, 2121, 2122, 2123, "
    "2124, 2125, 2131, 2132, 2141, 2151, 3110, 3120) 090 111-115 116 (0000, 0040, 0060) "
    "117 (0000, 0040, 0060) 118 (0000, 0001, 0002) 119-125 129 (0000, 0040, 0060) 130 140 150-153 "
    "190 211-213 214 (0000, 2100) 215 220 230 240 250 290 311 312 390 410 420 430 450 460 510 520 "
    "530 540 550 560 570 (0000, 0001, 0002, 0003) 580 590 610 620 630 910 920 930 "
    "940 (0000, 0001, 0002) 950 961 962 971 972 979 980 990";
const char* const kCaudas2021Anteriores =
    "001 090 111-115 116 (0000, 0040, 0060) 117 (0000, 0040, 0060) 118 (0000, 0001, 0002) 119-125 "
    "129 (0000, 0040, 0060) 130 140 150-153 190 211-213 214 (0000, 2100) 215 (0000, 2100) 220 230 "
    "240 250 290 311 312 390 410 420 430 450 460 510 520 530 540 550 560 "
    "570 (0000, 0001, 0002, 0003) 580 590 610 620 630 910 920 930 940 (0000, 0001, 0002) 950 961 "
    "962 971 972 979 980 990";

const char* const kCaudas2022Corrente =
    "500 (0000, 1001, 1002, 3110, 3120) 501 (0000, 3110, 3120) 540 (0000, 1070, 1080) "
    "541 (0000, 1070) 542 (0000, 1070) 543 (0000, 1070) 544 550-553 569-576 599-603 621 622 "
    "631-636 659-661 665 669 700-710 749 (0000, 0010, 0020, 0030, 0040, 0050, 0060) 750 "
    "751 (0000, 0010) 752-761 799 800 (0000, 1111, 1121) 801 (0000, 2111, 2121) 802 803 860-862 "
    "869 880 898 899";
// Under 2 the same tails without 500 0000.
const char* const kCaudas2022Anteriores =
    "500 (1001, 1002, 3110, 3120) 501 (0000, 3110, 3120) 540 (0000, 1070, 1080) "
    "541 (0000, 1070) 542 (0000, 1070) 543 (0000, 1070) 544 550-553 569-576 599-603 621 622 "
    "631-636 659-661 665 669 700-710 749 (0000, 0010, 0020, 0030, 0040, 0050, 0060) 750 "
    "751 (0000, 0010) 752-761 799 800 (0000, 1111, 1121) 801 (0000, 2111, 2121) 802 803 860-862 "
    "869 880 898 899";

const char* const kCaudas2023Corrente =
    "500 (0000, 1001, 1002, 3210, 3220) 501 (0000, 3210, 3220) 502 540 (0000, 1070, 1080) "
    "541 (0000, 1070) 542 (0000, 1070) 543 (0000, 1070) 544 550-553 569-576 599-603 621 622 "
    "631-636 659-662 665 669 700 (0000, 3210, 3220, 3230) 701 (0000, 3210, 3220) 702-719 "
    "749 (0000, 1010, 1020, 1040, 1050, 1060) 750 751 (0000, 1090) 752-761 799 "
    "800 (0000, 1111, 1121) 801 (0000, 2111, 2121) 802 803 860-862 869 880 898 899";
const char* const kCaudas2023Anteriores =
    "500 (0000, 1001, 1002, 3210, 3220) 501 (0000, 3210, 3220) 502 540 (0000, 1070, 1080) "
    "541 (0000, 1070) 542 (0000, 1070) 543 (0000, 1070) 544 550-553 569-576 599-604 621 622 "
    "631-636 659-662 665 669 700-719 749 (0000, 1010, 1020, 1040, 1050, 1060) 750 "
    "751 (0000, 1090) 752-761 799 800 (0000, 1111, 1121) 801 (0000, 2111, 2121) 802 803 860-862 "
    "869 880 898 899";

// A tail of three digits is a source with the complement 0000.
QStringList caudas(int quantidade, const char* notacao)
{
    QStringList codigos = lista(quantidade, notacao);
    for (QString& c : codigos)
        if (c.size() == 3)
            c += QStringLiteral("0000");
    return codigos;
}

QStringList lista2018()
{
    const QStringList fontes = lista(43, kFontes2018);
    QStringList codigos = prefixados(QStringLiteral("1"), fontes);
    for (const QString& f : fontes)
        codigos << QStringLiteral("2") + f + QStringLiteral("2017");
    return codigos;
}

// The national name of a source without a complement ("d sss 0000").
Nomes::Base porFonte(QString (*nome)(const QString&))
{
    return [nome](const QString& codigo) {
        return codigo.size() == 8 && codigo.endsWith(QLatin1String("0000")) ? nome(codigo.mid(1, 3)) : QString();
    };
}

Nomes nomes2018()
{
    return Nomes(
        [](const QString& codigo) {
            if (codigo.size() == 4)
                return nomeFonteAntiga(codigo.mid(1));
            const QString nome = nomeFonteAntiga(codigo.mid(1, 3));
            return nome.isNull() ? nome : nome + QStringLiteral(" - Exerc.Ant.");
        },
        {{"1001", "Recursos Ordinários"}, {"20012017", "Recursos Ordinários - Exerc.Ant."}});
}

struct Lista {
    int ano;
    Ano comparacao;
    const char* contagem;
    std::function<QStringList()> codigos;
    std::function<Nomes()> nomes;
};

const Lista kListas[] = {
    {2018, Ano::Igual, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO ", lista2018, nomes2018},
    {2020, Ano::Igual, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 99999999",
     [] {
         const QStringList c = caudas(72, kCaudas2020);
         return prefixados(QStringLiteral("1"), c) + prefixados(QStringLiteral("2"), c) + lista(7, kFinal2020);
     },
     [] { return Nomes(porFonte(nomeFonteAntiga), {{"10010000", "Recursos Ordinários"}, {"99999999", "Inválido!"}}); }},
    {2021, Ano::Igual, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 29400002",
     [] {
         return prefixados(QStringLiteral("1"), caudas(103, kCaudas2021Corrente))
                + prefixados(QStringLiteral("2"), caudas(82, kCaudas2021Anteriores));
     },
     [] { return Nomes(porFonte(nomeFonteAntiga), {{"10010000", "Recursos Ordinários"}}); }},
    {2022, Ano::Igual, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 28990000",
     [] {
         return prefixados(QStringLiteral("1"), caudas(95, kCaudas2022Corrente))
                + prefixados(QStringLiteral("2"), caudas(94, kCaudas2022Anteriores));
     },
     [] {
         return Nomes(porFonte(nomeFonte), {{"15000000", "Recursos não vinculados de Impostos"},
                                            {"28990000", "Outros Recursos Vinculados"}});
     }},
    {2023, Ano::APartir, "SELECT CAST(COUNT(FONRO) AS INTEGER) Q FROM FONRO WHERE FONRO = 25000000",
     [] {
         return prefixados(QStringLiteral("1"), caudas(110, kCaudas2023Corrente))
                + prefixados(QStringLiteral("2"), caudas(106, kCaudas2023Anteriores));
     },
     [] {
         return Nomes(porFonte(nomeFonte), {{"15000000", "Recursos não vinculados de Impostos"},
                                            {"25000000", "Recursos não Vinculados de Impostos"},
                                            {"28990000", "Outros Recursos Vinculados"}});
     }},
};

const char* const kAtualizada = "TABELA DE FONTE DE RECURSO FOI ATUALIZADA DE ACORDO COM O ECONTAS!";

} // namespace

void semeiaPA(Semeador& s)
{
    std::vector<CasoAno> casos;
    for (const Lista& l : kListas) {
        Passo marcador;
        marcador.condicao = Condicao::ContagemZero;
        marcador.sondas = {{l.contagem}};
        marcador.fecha = false;
        casos.push_back({l.comparacao, l.ano,
                         [&l](Semeador&) {
                             Passo p;
                             p.tabela = {"select * from FONRO"};
                             p.fecha = false;
                             p.escreve = [&l](Semeador& s) {
                                 s.gravaFonRos(l.codigos(), l.nomes());
                                 s.aux().ApplyUpdates(-1);
                                 if (l.ano == 2018)
                                     MensagemBotoes(QString::fromUtf8(kAtualizada), mtInformation,
                                                    platform::ui::btOk);
                             };
                             return std::vector<Passo>{p};
                         },
                         marcador});
    }
    s.executaCasos(casos);
}

} // namespace checker::semeadura
