/*
 * Answers conta-corrente requests by plan state: ContaCorrente walks kEstados and hands the call
 * to the first state whose code equals ufPlano, or to ContaCorrentePadrao when none does. The PE
 * catalogue lives here as two tables of RespostaPE rows, and respostaPE looks up both of them by
 * type and exercise year. One table holds the column names and select lists (modes "A" and "S"),
 * the other the key expressions (mode "G"). The answer travels by reference through every
 * catalogue, so a miss leaves the caller's value as it came in. IPCASP::GetContaCorrente is the
 * entry from the rules object; it takes the exercise and resource-source filter only when that
 * object is a TPCASP.
 */
#include "pcasp/uPCASPContaCorrente.h"

#include <QStringList>

#include "pcasp/uPCASP.h"
#include "pcasp/uPCASPContaCorrenteLinhas.h"
#include "platform/format.h"

namespace pcasp {

// The alias keeps the result column named ISF whichever of the two sources COALESCE picks; the
// default catalogue's select list uses it.
const QString kExpressaoISF =
    QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF");
// PE's keys use this for types 0, 1 and 6. Type 0 appends its own alias and type 6 wraps it inside
// the REPLACE of its bank-account key.
const QString kExpressaoCodigoISF = QStringLiteral(
    "CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   "
    "WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END");

namespace {

using contacorrente::kDaquiEmDiante;
using contacorrente::kSempre;

// ------------------------------------------------------------------ PE

// One answer of the PE catalogue: a type, a band of exercise years
// (inclusive; kSempre..kDaquiEmDiante for a type without bands) and its text.
struct RespostaPE {
    int tipo;
    int de;
    int ate;
    QStringList campos;   // mode "A"
    QString texto;        // mode "S" or "G"
};

// A function-local static, built on the first call and shared by every later one. For types 2 to 5
// and 7, the rows up to 2020 carry VINGRUPO and VINCODIGO, and the rows from 2021 carry FONRO.
// Mode "A" hands out campos and mode "S" hands out texto from the same row, so a change to one
// usually belongs in the other too.
const QList<RespostaPE>& camposPE()
{
    static const QList<RespostaPE> tabela = {
        {0, kSempre, kDaquiEmDiante, {"UG", "BALCO", "ISF"},
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO,COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "},
        {1, kSempre, kDaquiEmDiante, {"UG", "BALCO", "ISF"},
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF "},
        {2, kSempre, 2020, {"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"},
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDCATEC, "
         "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "},
        {2, 2021, kDaquiEmDiante, {"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "FONRO"},
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDCATEC, "
         "CONDIA_TCE.FONRO "},
        {3, kSempre, 2020, {"UG", "BALCO", "CODRE", "VINGRUPO", "VINCODIGO"},
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "},
        {3, 2021, kDaquiEmDiante, {"UG", "BALCO", "CODRE", "FONRO"},
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONRO "},
        {4, kSempre, 2020,
         {"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"},
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
         "CONDIA_TCE.CDCATEC, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "},
        {4, 2021, kDaquiEmDiante, {"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "FONRO"},
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
         "CONDIA_TCE.CDCATEC, CONDIA_TCE.FONRO "},
        {5, kSempre, 2020,
         {"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"},
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
         "CONDIA_TCE.CDCATEC, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "},
        // The select list of type 5 from 2021 has no CDCATEC column.
        {5, 2021, kDaquiEmDiante, {"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "FONRO"},
         "CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
         "CONDIA_TCE.FONRO "},
        {6, kSempre, kDaquiEmDiante,
         {"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "ISF"},
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, "
         "CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, "
         "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF  "},
        {7, kSempre, 2020, {"UG", "BALCO", "VINGRUPO", "VINCODIGO"},
         "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO "},
        {7, 2021, kDaquiEmDiante, {"UG", "BALCO", "FONRO"}, "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONRO "},
    };
    // The reference points at the static table and stays valid for the rest of the program.
    return tabela;
}

// The fund source of a key, by band: the linkage's court code up to 2014,
// the linkage group and code up to 2020, the resource source from 2021.
const QString kFonteAte2014 = QStringLiteral("VINCODIGO.VINCODIGO_TCE");
// The parentheses make the group and code one operand when tipo2, tipo4 and tipo5 append this
// after the "||" of despesa.
const QString kFonteAte2020 = QStringLiteral("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)");
const QString kFonte2021 = QStringLiteral("(CONDIA_TCE.FONRO)");

// An immediately invoked lambda builds the table once, so the three expense-key shapes can share
// one prefix. The campos of every row are empty because mode "G" reads only texto.
const QList<RespostaPE>& chavesPE()
{
    static const QList<RespostaPE> tabela = [] {
        // The trailing "||" lets each builder append a fund-source expression directly. SUBSTRING
        // keeps only the first 9 characters of CDCATEC.
        const QString despesa = QStringLiteral(
            "CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||");
        // Example: tipo2(kFonte2021) gives
        // REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from
        // 1 for 9)||(CONDIA_TCE.FONRO)),'.',''), which strips every dot from the joined key.
        const auto tipo2 = [&](const QString& fonte) {
            return QStringLiteral("REPLACE((") + despesa + fonte + QStringLiteral("),'.','') ");
        };
        // Same as tipo2 but with ANO_DOC before the function code; tipo5 below puts ANO_DOC after
        // the fund source instead.
        const auto tipo4 = [&](const QString& fonte) {
            return QStringLiteral("REPLACE((CONDIA_TCE.ANO_DOC||") + despesa + fonte + QStringLiteral("),'.','') ");
        };
        const auto tipo5 = [&](const QString& fonte) {
            return QStringLiteral("REPLACE((") + despesa + fonte
                + QStringLiteral("||CONDIA_TCE.ANO_DOC),'.','') ");
        };
        // Types 2, 4, 5 and 7 have three bands (up to 2014, 2015 to 2020, from 2021); type 3
        // splits again at 2017/2018. RIGHT(x||'000',11) appends three zeros and keeps the last 11
        // characters. Example: CODRE "12345678" gives "12345678000". From 2018 only the first 8
        // characters of CODRE go in, so a longer CODRE still yields those 8 followed by '000'.
        return QList<RespostaPE>{
            {0, kSempre, kDaquiEmDiante, {},
             QStringLiteral("CONDIA_TCE.UG||CONDIA_TCE.BALCO||") + kExpressaoCodigoISF + QStringLiteral("  AS ISF ")},
            {1, kSempre, kDaquiEmDiante, {}, kExpressaoCodigoISF},
            {2, kSempre, 2014, {}, tipo2(kFonteAte2014)},
            {2, 2015, 2020, {}, tipo2(kFonteAte2020)},
            {2, 2021, kDaquiEmDiante, {}, tipo2(kFonte2021)},
            {3, kSempre, 2014, {},
             "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')"},
            {3, 2015, 2017, {},
             "REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"},
            {3, 2018, 2020, {},
             "REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)||"
             "(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"},
            {3, 2021, kDaquiEmDiante, {},
             "REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)||(CONDIA_TCE.FONRO)), '.', '')"},
            {4, kSempre, 2014, {}, tipo4(kFonteAte2014)},
            {4, 2015, 2020, {}, tipo4(kFonteAte2020)},
            {4, 2021, kDaquiEmDiante, {}, tipo4(kFonte2021)},
            {5, kSempre, 2014, {}, tipo5(kFonteAte2014)},
            {5, 2015, 2020, {}, tipo5(kFonteAte2020)},
            {5, 2021, kDaquiEmDiante, {}, tipo5(kFonte2021)},
            {6, kSempre, kDaquiEmDiante, {},
             QStringLiteral("REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) "
                            "|| RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) "
                            "|| RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || ")
                 + kExpressaoCodigoISF + QStringLiteral("),'.','') ")},
            {7, kSempre, 2014, {}, kFonteAte2014 + QLatin1Char(' ')},
            {7, 2015, 2020, {}, kFonteAte2020 + QLatin1Char(' ')},
            {7, 2021, kDaquiEmDiante, {}, kFonte2021 + QLatin1Char(' ')},
        };
    }();
    return tabela;
}

// The row of `tabela` for the type and the exercise; the exercise is read
// as a number only when the type has year bands.
const RespostaPE* respostaPE(const QList<RespostaPE>& tabela, int tipo, const QString& exercicio)
{
    // The scan only decides whether the exercise must be parsed. In PE, types 0, 1 and 6 have a
    // single unbanded row in both tables, so for them StrToInt is never reached and an empty or
    // non-numeric exercise does no harm.
    bool temFaixas = false;
    for (const RespostaPE& r : tabela)
        if (r.tipo == tipo && (r.de != kSempre || r.ate != kDaquiEmDiante))
            temFaixas = true;
    const int ano = temFaixas ? platform::StrToInt(exercicio) : 0;
    // The first row in table order whose type matches and whose inclusive band holds the year
    // wins. Example: type 3 with exercise "2019" picks the 2018..2020 row of chavesPE and the
    // kSempre..2020 row of camposPE.
    for (const RespostaPE& r : tabela)
        if (r.tipo == tipo && ano >= r.de && ano <= r.ate)
            return &r;
    // A type with no rows, or a year outside every band of its type, ends here; the callers then
    // leave resultado untouched.
    return nullptr;
}

// ------------------------------------------------------------------ dispatch

using Catalogo = void (*)(const ContextoContaCorrente& contexto, int tipo, const QString& modo,
                          QVariant& resultado);

// Adapts ContaCorrentePE, which takes the state and exercise one by one, to the Catalogo signature
// shared by kEstados; filtroFonte is not passed on.
void catalogoPE(const ContextoContaCorrente& contexto, int tipo, const QString& modo, QVariant& resultado)
{
    ContaCorrentePE(contexto.ufPlano, contexto.exercicio, tipo, modo, resultado);
}

// Pairs a plan-state code with the catalogue that answers for it; ContaCorrente compares uf with
// ufPlano exactly.
struct EstadoCatalogo {
    const char* uf;
    Catalogo catalogo;
};

// The states with a catalogue of their own, in the order they are tested.
const EstadoCatalogo kEstados[] = {
    {"AC", ContaCorrenteAC}, {"AM", ContaCorrenteAM}, {"BA", ContaCorrenteBA}, {"MT", ContaCorrenteMT},
    {"MG", ContaCorrenteMG}, {"PA", ContaCorrentePA}, {"PB", ContaCorrentePB}, {"PR", ContaCorrentePR},
    {"PE", catalogoPE},      {"PI", ContaCorrentePI}, {"RO", ContaCorrenteRO}, {"RR", ContaCorrenteRR},
    {"SE", ContaCorrenteSE}, {"SP", ContaCorrenteSP}, {"GO", ContaCorrenteSP},
};

} // namespace

// The type is ignored, so every type gets the same UG, BALCO and ISF answer; a mode other than
// "A", "S" or "G" leaves resultado as it came in.
void ContaCorrentePadrao(int, const QString& modo, QVariant& resultado)
{
    if (modo == QLatin1String("A"))
        resultado = QStringList{QStringLiteral("UG"), QStringLiteral("BALCO"), QStringLiteral("ISF")};
    else if (modo == QLatin1String("S"))
        resultado = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, ") + kExpressaoISF + QLatin1Char(' ');
    else if (modo == QLatin1String("G"))
        resultado = QStringLiteral(
            "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
}

void ContaCorrentePE(const QString& ufPlano, const QString& exercicio, int tipo, const QString& modo,
                     QVariant& resultado)
{
    // This guard matters when the function is called directly, as the header allows: any state but
    // "PE", or a type outside 0..7, leaves resultado unchanged.
    if (ufPlano != QLatin1String("PE") || tipo < 0 || tipo > 7)
        return;
    // Modes "A" and "S" share camposPE; only "G" reads chavesPE. An unknown mode falls through
    // both branches and changes nothing.
    if (modo == QLatin1String("A") || modo == QLatin1String("S")) {
        if (const RespostaPE* r = respostaPE(camposPE(), tipo, exercicio))
            resultado = modo == QLatin1String("A") ? QVariant(r->campos) : QVariant(r->texto);
    } else if (modo == QLatin1String("G")) {
        if (const RespostaPE* r = respostaPE(chavesPE(), tipo, exercicio))
            resultado = r->texto;
    }
}

QVariant ContaCorrente(const ContextoContaCorrente& contexto, int tipo, const QString& modo,
                       const QVariant& resultado)
{
    // The input is const, so the catalogues write into this copy; when they have no answer, the
    // caller's default comes back as it was.
    QVariant resposta = resultado;
    // The comparison is exact and case-sensitive. The first match returns at once, so a listed
    // state never falls through to the default, even when its own catalogue has no answer. GO is
    // listed with SP's catalogue.
    for (const EstadoCatalogo& estado : kEstados) {
        if (contexto.ufPlano == QLatin1String(estado.uf)) {
            estado.catalogo(contexto, tipo, modo, resposta);
            return resposta;
        }
    }
    // Any state not in kEstados gets the default here, an empty ufPlano included.
    ContaCorrentePadrao(tipo, modo, resposta);
    return resposta;
}

QVariant ContaCorrente(const QString& ufPlano, const QString& exercicio, int tipo, const QString& modo,
                       const QVariant& resultado)
{
    // filtroFonte is left empty, which only the MG catalogue reads.
    return ContaCorrente(ContextoContaCorrente{ufPlano, exercicio, {}}, tipo, modo, resultado);
}

} // namespace pcasp

// dynamic_cast yields null when this object is not a TPCASP; the exercise and filter are then
// empty texts. Since resultado defaults to an invalid QVariant, a miss in the catalogue returns an
// invalid value.
QVariant IPCASP::GetContaCorrente(int Tipo, const QString& Modo)
{
    // The exercise belongs to the rules context itself.
    const auto* contexto = dynamic_cast<const TPCASP*>(this);
    return pcasp::ContaCorrente(
        pcasp::ContextoContaCorrente{GetUfPlano(), contexto ? contexto->Exercicio() : QString(),
                                     contexto ? contexto->FiltroFonte() : QString()},
        Tipo, Modo);
}
