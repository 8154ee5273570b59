// Whether the entity's copy of the court's chart of accounts (CONPLA_TCE)
// is out of date for its state and exercise: probes for marker accounts,
// in a fixed order. Probes that "give True" end the check; the result
// probes of a few states set the answer instead.

#include <QString>
#include <QStringList>

#include "checker/FaixaAnos.h"
#include "checker/Verificacoes_Cadastro.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

using checker::kAntes;
using checker::kDepois;

// Sempre probes run whenever state and year match; PlanoPadrao probes also need the entity to use
// the standard chart (see aplica).
enum class Quando { Sempre, PlanoPadrao };

// What a probe's answer does.
enum class Decide {
    TrueSeAchou,              // gives True when a row is found
    TrueSeNaoAchou,           // gives True when no row is found
    TrueSeCampoVazio,         // gives True when a row is found with the field blank
    TrueSeCampoVazioOuNada,   // gives True when the field is blank or no row is found
    TrueSeContagem,           // gives True when the field counts 1 or more
    ResultadoAchou,           // the result becomes: a row is found
    ResultadoNaoAchou,        // the result becomes: no row is found
    // The result becomes true when no row is found or the row's named field is blank after
    // trimming.
    ResultadoCampoVazioOuNada,
};

// One marker probe: it applies to a state list, an inclusive year range and a chart condition, and
// its query's outcome is read by its Decide rule.
struct Sonda {
    const char* estados;   // "|"-separated; nullptr: any state
    // Inclusive bounds compared in aplica. Rows put kAntes or kDepois in place of a year where one
    // side is left open.
    int de;
    int ate;
    Quando quando;
    Decide decide;
    const char* sql;
    // Only the blank-field and count rules read this column. When it is nullptr, a found row never
    // counts as blank.
    const char* campo = nullptr;
};

using enum Decide;
// Short names that keep the table rows on one line.
constexpr Quando S = Quando::Sempre;
constexpr Quando P = Quando::PlanoPadrao;

// Steps 2 to 6, in order (step 1, the empty chart, runs before the year is read).
const Sonda kSondas[] = {
    // Every state from 2021.
    {nullptr, 2021, kDepois, S, TrueSeAchou,
     "SELECT FIRST 1 BALCO FROM CONPLA_TCE WHERE BALCO LIKE '23%' AND USUARIO IS NULL AND TIPO = 'A' AND IDENTIFICADOR_SUP_FINAN IS NULL "},

    // By state.
    {"GO", 2023, 2023, S, TrueSeAchou, "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '49992000%' AND TIPO = 'A' "},
    {"AL", 2022, 2022, S, TrueSeAchou,
     "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '23%' AND TIPO = 'A' AND COALESCE(IDENTIFICADOR_SUP_FINAN,'X') <> 'P' "},
    {"PA", 2022, 2022, S, TrueSeAchou, "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '21881010200%' AND TIPO = 'A' "},
    {"SP|RJ|AP|RN", 2022, 2022, S, TrueSeAchou, "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '35245000%' AND TIPO = 'A' "},
    {"SP|RJ|AP|RN", 2023, 2023, S, TrueSeNaoAchou,
     "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '113510801%' AND TIPO = 'A' AND IDENTIFICADOR_SUP_FINAN = 'F' "},
    {"TO", 2022, 2022, S, TrueSeNaoAchou, "SELECT BALCO FROM CONPLA_TCE WHERE FILTRO_TCE IS NOT NULL  AND BALCO LIKE '7211%'  "},
    {"RO", 2021, 2021, S, TrueSeAchou, "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '113110199000000%' AND ESPECIFIC = '6' "},
    {"RO", 2020, 2020, S, TrueSeAchou, "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '2371101%' AND D_C ='D' AND TIPO='A' "},
    {"RO", 2019, 2019, S, TrueSeNaoAchou, "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '2371101%' AND D_C ='X' AND TIPO='A' "},
    {"RO", 2016, 2018, S, TrueSeNaoAchou, "SELECT BALCO FROM CONPLA_TCE WHERE BALCO = '452230100000000' AND D_C = 'C'"},

    // The standard chart, any state.
    {nullptr, 2021, 2021, P, TrueSeNaoAchou, "select balco from conpla_tce where balco like '4112199%' AND D_C = 'C' "},
    {nullptr, 2020, 2020, P, TrueSeNaoAchou,
     "select balco from conpla_tce where balco like '114111603%' and IDENTIFICADOR_SUP_FINAN = 'F' "},
    {nullptr, 2019, 2019, P, TrueSeNaoAchou,
     "select balco from conpla_tce where balco like '812311101%' AND DETALHA_ABERTURA = 'S' "},
    {nullptr, 2019, 2019, P, TrueSeNaoAchou, "select balco from conpla_tce where balco like '1237501%' AND TIPO = 'A' "},
    {nullptr, 2018, 2018, P, TrueSeNaoAchou,
     "select balco from conpla_tce where balco like '812311010%' AND TIPO = 'A' AND DETALHA_14 = 'S' "},
    {nullptr, 2018, 2018, P, TrueSeAchou,
     "select balco from conpla_tce where balco like '23%' and tipo = 'A' and identificador_sup_finan not in ('P','X') "},
    {nullptr, 2017, 2017, P, TrueSeNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO like '431919700%' "},
    {nullptr, 2017, 2017, P, TrueSeNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO like '211110500%' AND TIPO = 'S' "},

    // State steps.
    {"RR", 2017, 2018, S, TrueSeNaoAchou, "SELECT BALCO FROM CONPLA_TCE WHERE BALCO like '821120100%' AND TIPO = 'A' "},
    {"RR", 2016, 2016, S, TrueSeAchou,
     "SELECT FIRST 1 balco FROM CONPLA_TCE WHERE BALCO like '622130100%' and especific like '%(9) Emissão de empenho e   (7)%'"},
    {"RR", 2015, 2015, S, TrueSeAchou, "SELECT FIRST 1 balco FROM CONPLA_TCE WHERE BALCO like '115611%'"},
    {"AM", 2015, 2015, S, TrueSeNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO = '622920101' "},
    {"AM", 2016, 2016, S, TrueSeAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO = '638000000' "},
    {"MT", 2016, 2016, S, TrueSeNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO like '211110152%' "},
    {"MT", 2017, kDepois, S, TrueSeNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO like '21111010401%' "},
    {"MT", 2017, 2017, S, TrueSeNaoAchou,
     "select first 1 balco, identificador_sup_finan from conpla_tce where tipo = 'A' and balco like '237%' order by identificador_sup_finan asc "},
    {"MT", 2020, 2020, S, TrueSeNaoAchou,
     "select first 1 balco from conpla_tce where tipo = 'A' and balco like '73211%' and especific like '%(58)%' "},
    {"MG", 2019, 2019, S, TrueSeAchou, "SELECT BALCO FROM CONPLA_TCE WHERE BALCO like '312110200%' "},
    {"MG", 2018, 2018, S, TrueSeNaoAchou, "SELECT BALCO FROM CONPLA_TCE WHERE BALCO like '2189198%' "},
    {"MG", 2017, 2017, S, TrueSeNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO like '2112206%' AND TIPO = 'A' "},
    {"MS", 2020, 2021, S, TrueSeNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO like '113510801%' AND TIPO = 'A' "},
    {"MS", 2020, 2021, S, TrueSeAchou, "SELECT balco FROM CONPLA_TCE WHERE (N2 IS NULL) "},
    {"TO", 2023, 2023, S, TrueSeAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO like '72113040001000000%' AND TIPO = 'A' "},
    {"PI", 2015, 2015, S, TrueSeNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO like '5211%' and TIPO = 'A' AND ENCERRA=13"},
    {"PI", 2016, 2016, S, TrueSeNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO like '112110100' "},
    {"PI", 2016, 2016, S, TrueSeNaoAchou, "SELECT A.BALCO FROM CONPLA_TCE A WHERE A.BALCO LIKE '7123109%' "},
    {"PI", 2019, 2019, S, TrueSeNaoAchou,
     "SELECT BALCO FROM CONPLA_TCE WHERE BALCO like '113620101%' AND IDENTIFICADOR_SUP_FINAN = 'X' "},
    {"PI", 2020, 2020, S, TrueSeAchou,
     "SELECT FIRST 1 BALCO FROM CONPLA_TCE WHERE BALCO like '23%' AND TIPO = 'A' AND IDENTIFICADOR_SUP_FINAN IS NULL "},
    {"PE", kAntes, kDepois, S, TrueSeCampoVazio,
     "SELECT FIRST 1 IDENTIFICADOR_SUP_FINAN FROM CONPLA_TCE WHERE TIPO = 'A' AND BALCO LIKE '237' ORDER BY IDENTIFICADOR_SUP_FINAN ASCENDING",
     "IDENTIFICADOR_SUP_FINAN"},
    {"PE", 2016, 2016, S, TrueSeAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO like '1211503000%' and TIPO = 'A'"},

    // Result steps.
    {"RS", kAntes, 2015, S, ResultadoNaoAchou,
     "SELECT balco FROM CONPLA_TCE WHERE BALCO like '111111912000000' and tipo = 'S' "},
    {"RS", 2016, 2016, S, ResultadoNaoAchou,
     "SELECT balco FROM CONPLA_TCE WHERE BALCO like '111110200000000' and tipo = 'S' "},
    {"RS", 2019, 2019, S, ResultadoNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO = '464010100000000' "},
    {"RS", 2020, 2020, S, ResultadoNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO = '832310101090000' "},
    {"RS", 2021, 2023, S, ResultadoNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO like '6211%' AND D_C = 'X' "},
    {"BA", kAntes, 2015, S, ResultadoNaoAchou,
     "SELECT balco FROM CONPLA_TCE WHERE BALCO LIKE '451120200%' AND TIPO = 'S'"},
    {"BA", 2018, 2018, S, ResultadoNaoAchou,
     "SELECT balco FROM CONPLA_TCE WHERE TITCO LIKE 'DDR- DISP. DEST. RECURSO UTILIZADA%' AND BALCO = '8211402000000' "},
    {"BA", 2016, 2017, S, ResultadoNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO = '6221100000000' AND TIPO = 'S'"},
    {"BA", 2019, 2022, S, ResultadoNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO = '6221100000000' AND TIPO = 'S'"},
    {"BA", 2023, kDepois, S, ResultadoNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO = '6221100000000' AND TIPO = 'A'"},
    {"PB", kAntes, kDepois, S, TrueSeCampoVazioOuNada, "SELECT FIRST 1 GRUPO FROM CONPLA_TCE WHERE TIPO = 'A'", "GRUPO"},
    {"PB", kAntes, 2015, S, ResultadoNaoAchou,
     "SELECT balco FROM CONPLA_TCE WHERE balco like '121210601' and especific like '(5)' "},
    {"PA", 2018, 2018, S, ResultadoCampoVazioOuNada,
     "SELECT FIRST 1 BALCO FROM CONPLA_TCE WHERE TIPO = 'A' AND BALCO LIKE '8211201%'", "BALCO"},
    {"PA", 2019, 2019, S, ResultadoAchou, "SELECT FIRST 1 BALCO FROM CONPLA_TCE WHERE TIPO = 'A' AND BALCO LIKE '218810101%'"},
    {"PA", 2020, 2020, S, TrueSeAchou,
     "SELECT balco FROM CONPLA_TCE WHERE BALCO LIKE '237%' AND TIPO = 'A' AND COALESCE(IDENTIFICADOR_SUP_FINAN,'X') <> 'P'  "},
    {"PR", 2016, kDepois, S, ResultadoAchou,
     "SELECT balco FROM CONPLA_TCE WHERE TIPO = 'S' AND BALCO LIKE '33231%' ORDER BY BALCO ASCENDING"},
    {"PR", kAntes, 2015, S, ResultadoNaoAchou, "SELECT balco FROM CONPLA_TCE WHERE BALCO LIKE '85315%' ORDER BY BALCO ASCENDING"},
    {"PR", kAntes, 2015, S, TrueSeContagem,
     "SELECT COUNT(A.BALCO) AS EXISTE FROM CONPLA_TCE A WHERE A.tipo = 'A'  AND COALESCE(A.especific, '') = ''  AND A.BALCO IN ('2188101010101000000','1111102000000000000') ",
     "EXISTE"},
    {"PR", 2015, 2015, S, ResultadoNaoAchou, "SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '23581%' "},
};

// A probe runs only if all three tests pass. The state list is split on '|' and matched exactly
// and case-sensitively. For example, "SP|RJ|AP|RN" with 2022–2022 and Sempre applies to uf "RJ" in
// 2022 but not to "MG", nor to "RJ" in 2023. A PlanoPadrao probe also needs planoPadrao to be
// true.
bool aplica(const Sonda& sonda, const QString& uf, int ano, bool planoPadrao)
{
    if (sonda.estados && !QString::fromLatin1(sonda.estados).split(QLatin1Char('|')).contains(uf))
        return false;
    if (ano < sonda.de || ano > sonda.ate)
        return false;
    return sonda.quando == Quando::Sempre || planoPadrao;
}

} // namespace

// Reuses the shared query Qrx for every probe. Closing first clears the previous probe's rows, and
// the query is left open afterwards so the caller can read fields of the current row. The result
// is true when at least one row came back.
bool TVerificacoesCadastro::sondaPlano(const char* sql)
{
    Qrx->close();
    Qrx->setParamCheck(false);
    Qrx->setSql(QString::fromUtf8(sql));
    Qrx->open();
    return !Qrx->isEmpty();
}

// An empty chart counts as out of date before the year is even read. After that, every applicable
// probe runs in table order. The first True-giving probe that fires returns true at once. Result
// probes only overwrite resultado, so among them the last one that applies decides, unless a later
// True probe fires. For example, for PA in 2018 the only state row that applies is the
// ResultadoCampoVazioOuNada probe, so the answer is whatever it sets, unless a standard-chart
// probe for 2018 fires first.
bool TVerificacoesCadastro::VERIFICA_SE_ATUALIZA_PLANO()
{
    if (!sondaPlano("SELECT FIRST 1 BALCO FROM CONPLA_TCE"))
        return true;
    // The exercise year, compared against each probe's range.
    const int ano = platform::StrToInt(Mexer);
    // States and years with no applicable result probe answer false whenever no True-giving probe
    // fires.
    bool resultado = false;
    for (const Sonda& sonda : kSondas) {
        if (!aplica(sonda, UF, ano, VUtilizaPlanoPadrao))
            continue;
        const bool achou = sondaPlano(sonda.sql);
        // With no row, the field counts as blank. With a row and a named field, the field is
        // trimmed and tested. With a row and no field named, it is not blank. So TrueSeCampoVazio
        // fires only for a found row whose field is blank.
        const bool campoVazio =
            !achou || (sonda.campo && platform::trimWin(Qrx->asString(QLatin1String(sonda.campo))).isEmpty());
        switch (sonda.decide) {
        case TrueSeAchou:
            if (achou)
                return true;
            break;
        case TrueSeNaoAchou:
            if (!achou)
                return true;
            break;
        case TrueSeCampoVazio:
            if (achou && campoVazio)
                return true;
            break;
        case TrueSeCampoVazioOuNada:
            if (campoVazio)
                return true;
            break;
        case TrueSeContagem:
            // A COUNT query returns one row even when nothing matches, so the named column is
            // always there to read. For example, 2 matching accounts give 2, which is 1 or more,
            // so the function returns true.
            if (Qrx->asInteger(QLatin1String(sonda.campo)) >= 1)
                return true;
            break;
        case ResultadoAchou:
            // Overwrites any earlier result probe's answer. It does not return, so later probes
            // still run.
            resultado = achou;
            break;
        case ResultadoNaoAchou:
            resultado = !achou;
            break;
        case ResultadoCampoVazioOuNada:
            resultado = campoVazio;
            break;
        }
    }
    // Reached only when no True-giving probe fired.
    return resultado;
}
