/*
 * Checks application group and code pairs (VINGRUPO, VINCODIGO) for a context's state and exercise
 * year. The group check is a table of per-state rules that regras::avalia evaluates against the
 * named lists of listasAplicacao(). The pair check dispatches on the state to one of four
 * functions, and each picks lists by year through small year-limit tables and then looks numbers
 * up by list name. A state with no entry in kAplicacao passes the pair check.
 */
#include "checker/Aplicacao.h"

#include <limits>
#include <vector>

#include "checker/ListasAplicacao.h"
#include "checker/RegrasEstado.h"
#include "platform/format.h"
#include "platform/text.h"

namespace checker {

namespace {

using regras::Estado;

// VERIFICA_GRUPO_VINCULO.
const std::vector<Estado>& regrasGrupoVinculo()
{
    using namespace regras;
    using enum Vazio;
    using enum Teste;
    // Built on first call and shared afterwards. Each state row holds year ranges with the list a
    // group must be in. listasGrupoVinculoUsadas reports the names of these lists.
    static const std::vector<Estado> tabela = {
        {"PI", Segue, {
            {ateAno(2013), Segue, Aceita},
            {anos(2014, 2015), VazioFalso, Valor, "PI list A"},
            {ano(2016), VazioFalso, Valor, "PI 2016"},
            {ano(2017), VazioFalso, Valor, "PI list A"},
            {ano(2018), VazioFalso, Valor, "PI 2018"},
            {anos(2019, 2021), VazioFalso, Valor, "PI 2019 to 2021"},
            {desde(2022), VazioFalso, Valor, "PI 2022 and later"}}},
        {"RR", Segue, {
            {ateAno(2013), Segue, Aceita},
            {anos(2014, 2021), VazioFalso, Valor, "PI list A", Previo::PlanoPadrao},
            {desde(2022), VazioFalso, Valor, "RR 2022 and later", Previo::PlanoPadrao}}},
        {"CE", Segue, {{kTodos, Segue, Aceita}}},
        {"RN", Segue, {
            {ano(2019), Segue, Valor, "RN 2019"},
            {ano(2020), Segue, Valor, "RN 2020"},
            {kTodos, Segue, Aceita}}},
        {"ES", BrancoFalso, {{kTodos, Segue, Valor, "ES"}}},
        {"MS", Segue, {
            {ateAno(2013), Segue, Aceita},
            {anos(2014, 2018), VazioFalso, Valor, "MS 2014 to 2018"},
            {ano(2019), VazioFalso, Valor, "MS 2019"},
            {ano(2020), VazioFalso, Valor, "MS 2020"},
            {desde(2021), VazioFalso, Valor, "MS 2021 and later"}}},
        {"SP", VazioFalso, {
            {ateAno(2014), Segue, Valor, "SP 2014 and earlier"},
            {ano(2015), Segue, Valor, "SP 2015"},
            {ano(2016), Segue, Valor, "SP 2016"},
            {ano(2017), Segue, Valor, "SP 2017"},
            {ano(2018), Segue, Valor, "SP 2018"},
            {ano(2019), Segue, Valor, "SP 2019"},
            {ano(2020), Segue, Valor, "SP 2020"},
            {ano(2021), Segue, Valor, "SP 2021"},
            {ano(2022), Segue, Valor, "SP 2022"},
            {desde(2023), Segue, Valor, "SP 2023 and later"}}},
        {"GO", VazioFalso, {
            {ateAno(2019), Segue, Valor, "GO 2019 and earlier", Previo::QuinhentosOuMais},
            {ano(2020), Segue, Valor, "GO 2020", Previo::QuinhentosOuMais},
            {ano(2021), Segue, Valor, "GO 2021", Previo::QuinhentosOuMais},
            {ano(2022), Segue, Valor, "GO 2022", Previo::QuinhentosOuMais},
            {desde(2023), Segue, Valor, "GO 2023 and later", Previo::QuinhentosOuMais}}},
        {"RS", VazioFalso, {{kTodos, Segue, Valor, "RS"}}},
        {"MG", Segue, {
            {ateAno(2019), VazioFalso, Valor, "MG 2019 and earlier", Previo::IsencaoMG, Tamanho::Livre, 0,
             false, true},
            {ano(2020), VazioFalso, Valor, "MG 2020"},
            {ano(2021), VazioFalso, Valor, "MG 2021"},
            {ano(2022), VazioFalso, Valor, "MG 2022"},
            {desde(2023), Segue, Aceita}}},
    };
    return tabela;
}

// A list chosen by the exercise: the first row whose last year is not
// before it.
struct ListaAte {
    int ate;
    const char* lista;
};

// Rows must be in rising order of ate, because the first row with ano <= ate wins. In kGruposSP,
// 2016 falls in the 2017 row and 2024 falls in the kSempre row. Returns null when the year is past
// every row.
const char* listaDoAno(const std::vector<ListaAte>& linhas, int ano)
{
    for (const ListaAte& l : linhas)
        if (ano <= l.ate)
            return l.lista;
    return nullptr;
}

// This is the last row's limit, so every year reaches that row at the latest.
constexpr int kSempre = std::numeric_limits<int>::max();

const std::vector<ListaAte> kGruposSP = {
    {2017, "SP 2017 without 0"}, {2018, "SP 2018"}, {2019, "SP 2019"}, {2020, "SP 2020"},
    {2021, "SP 2021"}, {2022, "SP 2022"}, {kSempre, "SP 2023 and later"}};
const std::vector<ListaAte> kAbertosSP = {
    {2017, "SP open 2017 and earlier"}, {2018, "SP open 2018"}, {2019, "SP open 2019"},
    {2020, "SP open 2020"}, {2021, "SP open 2021"}, {2022, "SP open 2022"},
    {kSempre, "SP open 2023 and later"}};
// Groups whose codes are numbered (from 2021), and the codes they take.
const QStringList kGruposNumeradosSP{"261", "262", "263", "271", "272", "273", "274"};
// The null first row means years up to 2020 have no numbered-code list. For example, 2020 gives
// null, while 2021 and 2022 give the first named list.
const std::vector<ListaAte> kCodigosNumeradosSP = {
    {2020, nullptr}, {2022, "SP codes 2021 to 2022"}, {kSempre, "SP codes 2023 and later"}};

// ES: the codes other than 0 some groups are limited to.
struct CodigosDoGrupo {
    const char* grupos;
    const char* codigos;
};
const CodigosDoGrupo kCodigosES[] = {
    {"151 152", "ES codes 30 70"},
    {"214 215", "ES codes 210"},
    {"390", "ES codes 10 90"},
    {"920", "ES codes 10 20"},
};

bool contem(const char* lista, qint64 valor)
{
    return listasAplicacao().lista(QString::fromUtf8(lista)).contem(valor);
}

int anoDoContexto(const Contexto& contexto)
{
    return platform::StrToInt(contexto.mexer);
}

bool aplicacaoSP(const Contexto& contexto, const QString& grupo, const QString& codigo)
{
    // A blank group or code fails before any text is parsed as a number.
    if (platform::blankWin(grupo) || platform::blankWin(codigo))
        return false;
    const int exercicio = anoDoContexto(contexto);
    const int valorGrupo = platform::StrToInt(grupo);
    if (!contem(listaDoAno(kGruposSP, exercicio), valorGrupo))
        return false;
    const QString codigoAparado = platform::trimWin(codigo);
    // The code is compared as trimmed text, so "000" or "0000" passes for any group in the year's
    // group list. "0" or "00" do not match here and go on to the checks below.
    if (codigoAparado == QLatin1String("000") || codigoAparado == QLatin1String("0000"))
        return true;
    // A numbered code counts only from 2021, only for the groups of kGruposNumeradosSP (compared
    // as untrimmed text), and only when the code's number is in that year's list.
    if (const char* numerados = listaDoAno(kCodigosNumeradosSP, exercicio);
        numerados && kGruposNumeradosSP.contains(grupo) && contem(numerados, platform::StrToInt(codigo)))
        return true;
    // Otherwise the group alone decides: the pair passes when the group is in the year's open
    // list, whatever the code.
    return contem(listaDoAno(kAbertosSP, exercicio), valorGrupo);
}

bool aplicacaoES(const Contexto&, const QString& grupo, const QString& codigo)
{
    if (platform::blankWin(grupo) || platform::blankWin(codigo))
        return false;
    const int valorGrupo = platform::StrToInt(grupo);
    if (!contem("ES pair groups", valorGrupo))
        return false;
    const int valorCodigo = platform::StrToInt(codigo);
    // Code 0 is compared as a number here, so "0" and "000" alike are allowed only for the groups
    // of the code-0 list.
    if (valorCodigo == 0)
        return contem("ES code 0 groups", valorGrupo);
    // For each entry, a list is built from its space-separated group numbers, and the first entry
    // containing the group limits the codes. For group 390 with code 90, the list named "ES codes
    // 10 90" decides. A group in no entry takes any non-zero code.
    for (const CodigosDoGrupo& c : kCodigosES)
        if (ListaCodigos(DefinicaoLista{"ES", 0, kValores, c.grupos}).contem(valorGrupo))
            return contem(c.codigos, valorCodigo);
    return true;
}

// RN: the exercises with lists of groups and codes; any other takes any pair.
struct ListasRN {
    int ano;
    const char* grupos;
    const char* codigos;   // accepted besides "000"
};
const ListasRN kListasRN[] = {
    {2019, "RN 2019", "RN codes 2019"},
    {2020, "RN 2020 with 560", "RN codes 2020"},
};

bool aplicacaoRN(const Contexto& contexto, const QString& grupo, const QString& codigo)
{
    if (platform::blankWin(grupo) || platform::blankWin(codigo))
        return false;
    const int exercicio = anoDoContexto(contexto);
    // Only 2019 and 2020 have lists. Any other year accepts the pair once both parts are
    // non-blank.
    for (const ListasRN& listas : kListasRN) {
        if (listas.ano != exercicio)
            continue;
        if (!contem(listas.grupos, platform::StrToInt(grupo)))
            return false;
        // "000" is compared as trimmed text, so "0" goes to the code list lookup.
        if (platform::trimWin(codigo) == QLatin1String("000"))
            return true;
        return contem(listas.codigos, platform::StrToInt(codigo));
    }
    return true;
}

bool aplicacaoRR(const Contexto& contexto, const QString& grupo, const QString& codigo)
{
    if (platform::blankWin(grupo) || platform::blankWin(codigo))
        return false;
    // Only 2022 checks the group; every other year accepts any non-blank pair. The code is never
    // looked up.
    if (anoDoContexto(contexto) != 2022)
        return true;
    return contem("RR 2022 and later", platform::StrToInt(grupo));
}

struct RegraAplicacao {
    const char* uf;
    bool (*valida)(const Contexto&, const QString&, const QString&);
};

const RegraAplicacao kAplicacao[] = {
    {"SP", aplicacaoSP},
    {"ES", aplicacaoES},
    {"RN", aplicacaoRN},
    {"RR", aplicacaoRR},
};

} // namespace

bool verificaGrupoVinculo(const Contexto& contexto, const QString& X)
{
    return regras::avalia(regrasGrupoVinculo(), listasAplicacao(), contexto, X);
}

bool validaVingrupo(const Contexto& contexto, const QString& VINGRUPO)
{
    return !platform::blankWin(VINGRUPO) && verificaGrupoVinculo(contexto, VINGRUPO);
}

bool validaAplicacao(const Contexto& contexto, const QString& VINGRUPO, const QString& VINCODIGO)
{
    // The state is compared exactly with the two-letter text, so a lower-case or padded state
    // finds no rule and the pair passes.
    for (const RegraAplicacao& regra : kAplicacao)
        if (contexto.uf == QLatin1String(regra.uf))
            return regra.valida(contexto, VINGRUPO, VINCODIGO);
    return true;
}

QStringList listasGrupoVinculoUsadas()
{
    return regras::listasUsadas(regrasGrupoVinculo());
}

} // namespace checker
