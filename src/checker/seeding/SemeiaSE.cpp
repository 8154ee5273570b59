// Sergipe: the eight-digit fund-source details (FONRO) of the court's list
// of the year: every tail (source and complement) under period digit 1,
// then 2 (then 9 from 2022), named "<period label> - <text>". No query
// carries the entity filter; the dataset stays open on the last query.

#include "checker/seeding/Blocos.h"
#include "checker/seeding/NomesFontes.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

namespace {

const char* const kLista2020 =
    "001 (0000, 5173, 9919) 111-115 120-125 130 140 150-152 190 (0000, 3110, 3120) 211 212 "
    "213 (0000, 9919) 214 (0000, 9919) 215 (0000, 9919) 220 (0000, 9919) 230 240 250 "
    "290 (0000, 3110, 3120, 5173, 9719, 9819, 9919) 311 (0000, 9919) 312 "
    "390 (0000, 3110, 5173, 9819, 9919, 3120) "
    "410 (0000, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151) "
    "420 (0000, 2111, 2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151) 430 510 520 530 540 "
    "550 (3110) 610 620 630 910 920 930 940 (0000, 1401) 950 961 962 971 972 979 980 "
    "990 (0000, 3110, 3120)";
const char* const kLista2022 =
    "500 (0000, 1001, 1002) 501 540 (0000, 1070) 541 (0000, 1070) 542 (0000, 1070) 543 544 550-553 "
    "569-576 599 (0000, 3110, 3120) 600-603 621 622 631-636 659 (0000, 3110, 3120) 660 661 665 "
    "669 (0000, 3110, 3120) 700-705 706 (3110) 707 (7071, 7072) 708-710 749-761 799 "
    "800 (0000, 1111, 1121, 1122, 1124, 1131, 1132, 1141, 1151) "
    "801 (0000, 2111, 2121, 2122, 2124, 2131, 2132, 2141, 2151) 802 803 860-862 869 880";
const char* const kLista2023 =
    "500 (0000, 1001, 1002) 501 540 (0000, 1070) 541 (0000, 1070) 542 (0000, 1070) 543 544 550-553 "
    "569-576 599 (0000, 3110, 3120, 3210, 3220) 600-604 621 622 631-636 "
    "659 (0000, 3110, 3120, 3210, 3220) 660-662 665 669 (0000, 3110, 3120, 3210, 3220) 700-705 "
    "706 (3110) 707 (7071, 7072) 708-710 712-714 749-761 799 "
    "800 (0000, 1111, 1121, 1122, 1124, 1131, 1132, 1141, 1151) "
    "801 (0000, 2111, 2121, 2122, 2124, 2131, 2132, 2141, 2151) 802 803 860-862 869 880 898 (1401)";

QStringList caudas(int quantidade, const char* notacao)
{
    QStringList t = lista(quantidade, notacao);
    for (QString& c : t)
        if (c.size() == 3)
            c += QStringLiteral("0000");
    return t;
}

QString rotulo(QChar periodo)
{
    return periodo == u'1'   ? QStringLiteral("Exercício Corrente")
           : periodo == u'2' ? QStringLiteral("Exercícios Anteriores")
                             : QStringLiteral("Recursos Condicionados");
}

// The text of a tail in a list (null when none is known).
QString textoDaCauda(const QString& cauda, int lista)
{
    const QString fonte = cauda.left(3);
    const QString complemento = cauda.mid(3);
    if (lista == 2020) {
        if (complemento == QLatin1String("0000"))
            return nomeFonteAntiga(fonte);
        if (complemento == QLatin1String("5173"))
            return QStringLiteral("Auxílio Financeiro LC 173/2020");
        if (complemento == QLatin1String("9919"))
            return QStringLiteral("Auxílio Financeiro MP 938/2020");
        if (complemento == QLatin1String("3110"))
            return QStringLiteral("Transferências da União decorrentes de emendas parlamentares individuais.");
        return {};
    }
    if (complemento == QLatin1String("0000"))
        return nomeFonte(fonte);
    if (complemento == QLatin1String("1070"))
        return QStringLiteral("Identificação do percentual aplicado no pagamento da remuneração dos profissionais da educação básica em efetivo exercício");
    if (complemento == QLatin1String("3220"))
        return QStringLiteral("Transferências dos Estados decorrentes de emendas parlamentares de bancada");
    return nomeComplemento(complemento);
}

void gravaLista(Semeador& s, const QStringList& t, const QString& periodos, int ano)
{
    QStringList codigos;
    for (QChar p : periodos)
        codigos << prefixados(p, t);
    s.gravaFonRos(codigos, Nomes([ano](const QString& codigo) {
        if (ano == 2023 && codigo.mid(1) == QLatin1String("5500000"))
            return QStringLiteral("Transferência do Salário-Educação");
        const QString texto = textoDaCauda(codigo.mid(1), ano);
        return texto.isNull() ? texto : rotulo(codigo.at(0)) + QStringLiteral(" - ") + texto;
    }));
}

Passo passoLista(int quantidade, const char* notacao, const char* periodos, int ano)
{
    Passo p = passo({"select * from fonro"}, [=](Semeador& s) {
        gravaLista(s, caudas(quantidade, notacao), QString::fromLatin1(periodos), ano);
    });
    p.fecha = false;
    return p;
}

std::vector<Passo> desde2023(Semeador&)
{
    Passo p = passoSeFaltar({"select first 1 fonro from fonro where fonro = '16593220' "}, {"select * from fonro "},
                            [](Semeador& s) { gravaLista(s, caudas(111, kLista2023), QStringLiteral("129"), 2023); });
    p.fecha = false;
    return {p};
}

} // namespace

void semeiaSE(Semeador& s)
{
    s.executaCasos({
        {Ano::APartir, 2023, desde2023},
        {Ano::Igual, 2022, [](Semeador&) { return std::vector<Passo>{passoLista(99, kLista2022, "129", 2022)}; }},
        {Ano::APartir, 2020, [](Semeador&) { return std::vector<Passo>{passoLista(97, kLista2020, "12", 2020)}; }},
    });
}

} // namespace checker::semeadura
