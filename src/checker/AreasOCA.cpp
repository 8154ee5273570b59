/*
 * Answers, for a Funcao and SubFuncao, the OCA areas they fall in, and for an area, its sub-areas,
 * using two fixed tables. Each table row holds "|"-separated items of the form "code -
 * description". itens returns them whole for kind "D" or as codes only for kind "V". areasOCA and
 * subAreasOCA expose the same rows as lists built once and shared.
 */
#include "checker/AreasOCA.h"

#include <iterator>

#include "platform/text.h"

namespace checker {

namespace {

// A function may have several rows. Every row that matches adds its areas, in table order. A null
// sub-function list matches any sub-function: function "04" with sub-function "999" gives 1.10.
const LinhaAreaOCA kAreas[] = {
    {"04", nullptr, "1.10 - Atividades Administrativas"},
    {"08", "243", "3.2 - Exploração Sexual|3.3 - Trabalho Infantil|3.4 - Assistência Social"},
    {"08", "234|244", "3.4 - Assistência Social"},
    {"08", "845", "3.5 - Transferência de Renda às Famílias"},
    {"08", "571|572|573", "3.6 - Pesquisas"},
    {"10", "301|306", "1.1 - Combate à Mortalidade na Infância e Materna|1.2 - Promoção da Saúde|1.3 - Desnutrição"},
    {"10", "302",
     "1.1 - Combate à Mortalidade na Infância e Materna|1.2 - Promoção da Saúde|1.3 - Desnutrição|"
     "1.7 - Combate a Doenças e Agravos"},
    {"10", "303", "1.6 - Suporte Profilático/Terapêutico|1.7 - Combate a Doenças e Agravos"},
    {"10", "304", "1.8 - Combate ao HIV/AIDS|1.9 - Pesquisas"},
    {"10", "305", "1.8 - Combate ao HIV/AIDS"},
    {"10", "571|572|573", "1.9 - Pesquisas"},
    {"12", "243|365", "2.1 - Educação Infantil"},
    {"12", "361", "2.2 - Ensino Fundamental|2.8 - Combate a Evasão Escolar|2.9 - Material Didático e Transporte Escolar"},
    {"12", "362", "2.3 - Ensino Médio|2.8 - Combate a Evasão Escolar|2.9 - Material Didático e Transporte Escolar"},
    {"12", "366", "2.4 - Alfabetização de Jovens e Adultos"},
    {"12", "363|367", "2.6 - Ações de Impossível Desagregação"},
    {"12", "306|845", "2.7 - Alimentação Escolar"},
    {"12", "785", "2.9 - Material Didático e Transporte Escolar"},
    {"12", "128", "2.10 - Capacitação e Qualificação de Professores"},
    {"12", "571|572|573", "2.13 - Pesquisas"},
    {"13", "392", "2.11 - Difusão Cultural"},
    {"14", "243|421|422|846", "3.1 - Sistema de Garantias de Direitos"},
    {"14", "571|572|573", "3.6 - Pesquisas"},
    {"16", "481|482", "1.5 - Habitação"},
    {"17", "511|512", "1.4 - Saneamento"},
    {"27", nullptr, "2.12 - Desporto e Lazer"},
};

const LinhaSubAreaOCA kSubAreas[] = {
    {"1.4", "1.4.1 - Abastecimento de Água|1.4.2 - Esgotamento Sanitário|1.4.3 - Coleta de Lixo|1.4.4 - Saneamento"},
    {"2.1", "2.1.1 - Creche|2.1.2 - Educação Pré-Escolar"},
    {"2.2", "2.2.1 - Ensino Fundamental|2.2.2 - FUNDEF"},
    {"3.1",
     "3.1.1 - Defesa dos Direitos das Crianças e Adolescentes|3.1.2 - Criança/Adolescente em Conflito com a Lei|"
     "3.1.3 - Conselhos Tutelares"},
    {"3.3",
     "3.3.1 - Erradicação do Trabalho Infantil|3.3.2 - Qualificação e Capacitação Profissional|"
     "3.3.3 - Educação Profissional"},
    {"3.4", "3.4.1 - Assistência à Criança e ao Adolescente|3.4.2 - Assistência Comunitária|3.4.3 - Geração de Renda"},
};

// The items of a "|"-separated text in the form of the kind.
QStringList itens(const char* texto, const QString& Tp)
{
    QStringList result;
    // Any kind other than "D" or "V" yields an empty list.
    const bool descricao = Tp == QLatin1String("D");
    if (!descricao && Tp != QLatin1String("V"))
        return result;
    for (const QString& item : QString::fromUtf8(texto).split(QLatin1Char('|')))
        result << (descricao ? item : item.section(QStringLiteral(" - "), 0, 0));
    return result;
}

} // namespace

const QList<LinhaAreaOCA>& areasOCA()
{
    static const QList<LinhaAreaOCA> linhas(std::begin(kAreas), std::end(kAreas));
    return linhas;
}

const QList<LinhaSubAreaOCA>& subAreasOCA()
{
    static const QList<LinhaSubAreaOCA> linhas(std::begin(kSubAreas), std::end(kSubAreas));
    return linhas;
}

QStringList carregaAreasOCA(const QString& Funcao, const QString& SubFuncao, const QString& Tp)
{
    QStringList result;
    // A blank function or sub-function yields nothing, even where a row has a null sub-function
    // list.
    if (platform::trimWin(Funcao).isEmpty() || platform::trimWin(SubFuncao).isEmpty())
        return result;
    for (const LinhaAreaOCA& linha : kAreas) {
        // The function is compared exactly, untrimmed, so " 04" passes the blank check but matches
        // no row.
        if (Funcao != QLatin1String(linha.funcao))
            continue;
        // Each sub-function must equal one item of the split list: "301" matches "301|306" but
        // "30" does not.
        if (linha.subfuncoes && !QString::fromLatin1(linha.subfuncoes).split(QLatin1Char('|')).contains(SubFuncao))
            continue;
        result << itens(linha.areas, Tp);
    }
    return result;
}

QStringList carregaSubAreasOCA(const QString& Area, const QString& Tp)
{
    if (platform::trimWin(Area).isEmpty())
        return {};
    // The first row whose area text is equal decides. An area with no row, such as "1.5", gives an
    // empty list.
    for (const LinhaSubAreaOCA& linha : kSubAreas)
        if (Area == QLatin1String(linha.area))
            return itens(linha.subAreas, Tp);
    return {};
}

} // namespace checker
