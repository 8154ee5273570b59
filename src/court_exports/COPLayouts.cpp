/*
 * Builds fixed-width COP records. Each table lists one record's fields in file order. valorDoCampo
 * turns one field of one statement row into text, and MontaLinha hands those texts, with their
 * widths, to sagres::MontaRegistro, which joins them into one line. A value comes from a column of
 * the row, from the ContextoLinha the run passes (exercise year, the period's months and end year)
 * or from the table itself. FormataValor gives every money field its 18 characters, and
 * Comprimento reads a layout's length from its last field.
 */
#include "court_exports/COPLayouts.h"

#include "platform/db.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/uFormatacaoSagres.h"

namespace cop {

using T = Tipo;

// clang-format off
const LayoutCOP kIdentificacao = {
    {  1,  1, T::Literal,   " "},
    {  2,  4, T::Exercicio, ""},
    {  6,  2, T::MesInicio, ""},
    {  8,  2, T::MesFim,    ""},
    { 10, 80, T::Texto,     "NOME"},
    { 90, 18, T::Digitos,   "CGC"},
    {108,  1, T::Texto,     "TIPO"},
    {109,  5, T::Literal,   "00000"},
};

// Each source name is read from the row by name, so it has to match an alias that ConsultaReceitas
// returns. MesFim takes its value from the period end, not from the row.
const LayoutCOP kReceitas = {
    {  1,  1, T::Literal, "R"},
    {  2,  5, T::Texto,   "FICHA"},
    {  7, 10, T::Digitos, "CODRE"},
    { 17, 80, T::Nome,    "NOMRE"},
    { 97,  2, T::MesFim,  ""},
    { 99, 18, T::Valor,   "PREVISAO"},
    {117, 18, T::Valor,   "ARRECADADO"},
    {135,  1, T::Texto,   "TIPO"},
    {136, 15, T::Branco,  ""},
    {151,  5, T::Literal, "00000"},
    {156,  5, T::Texto,   "FONGRUPO"},
};

// The ten Valor columns from SUPLEMENTADO to RETIDO_ESTORNADO are the aliases of the period sums
// built from kSomasDespesa. CATEC is written twice, first as 10 digits and then as 15.
const LayoutCOP kDespesas = {
    {  1,  1, T::Literal, "D"},
    {  2,  5, T::Texto,   "FICHA"},
    {  7,  5, T::Texto,   "ORGAO"},
    { 12,  5, T::Texto,   "UNIDADE"},
    { 17,  5, T::Texto,   "FUNCAO"},
    { 22,  5, T::Texto,   "SUBFUNCAO"},
    { 27,  5, T::Texto,   "PROGRAMA"},
    { 32,  1, T::Texto,   "TIPO_ACAO"},
    { 33,  6, T::Texto,   "PROJATIV"},
    { 39,  6, T::Texto,   "ACAO"},
    { 45, 10, T::Digitos, "CATEC"},
    { 55,  5, T::Texto,   "FONGRUPO"},
    { 60,  1, T::Texto,   "TIPO_DESPESA"},
    { 61, 80, T::Nome,    "NOME"},
    {141,  2, T::MesFim,  ""},
    {143, 18, T::Valor,   "DOTAC"},
    {161, 18, T::Valor,   "SUPLEMENTADO"},
    {179, 18, T::Valor,   "REDUZIDO"},
    {197, 18, T::Valor,   "EMPENHADO"},
    {215, 18, T::Valor,   "ANULADO"},
    {233, 18, T::Zero,    ""},
    {251, 18, T::Valor,   "LIQUIDADO"},
    {269, 18, T::Valor,   "ESTORNADO"},
    {287, 18, T::Valor,   "PAGO"},
    {305, 18, T::Valor,   "PAGO_ESTORNADO"},
    {323, 18, T::Valor,   "RETIDO"},
    {341, 18, T::Valor,   "RETIDO_ESTORNADO"},
    {359,  1, T::Literal, "1"},
    {360, 15, T::Digitos, "CATEC"},
    {375, 18, T::Zero,    ""},
    {393,  5, T::Literal, "00000"},
    {398, 18, T::Zero,    ""},
    {416,  1, T::Literal, "N"},
    {417, 15, T::Branco,  ""},
};

const LayoutCOP kDespesasRecurso = {
    {  1,  1, T::Literal, "U"},
    {  2,  5, T::Texto,   "FUNCAO"},
    {  7,  5, T::Texto,   "SUBFUNCAO"},
    { 12,  5, T::Texto,   "PROGRAMA"},
    { 17,  2, T::MesFim,  ""},
    { 19, 18, T::Valor,   "EMPENHADO_ORD"},
    { 37, 18, T::Valor,   "EMPENHADO_VIN"},
    { 55, 18, T::Valor,   "LIQUIDADO_ORD"},
    { 73, 18, T::Valor,   "LIQUIDADO_VIN"},
    { 91, 18, T::Valor,   "PAGO_ORD"},
    {109, 18, T::Valor,   "PAGO_VIN"},
    {127, 15, T::Digitos, "CATEC"},
};

const LayoutCOP kPlanoContas = {
    {  1,  1, T::Literal, "B"},
    {  2, 10, T::Texto,   "BALCO"},
    { 12, 80, T::Nome,    "TITCO"},
    { 92,  1, T::Texto,   "D_C"},
    { 93,  1, T::Texto,   "NIVEL"},
    { 94,  1, T::Literal, "1"},
    { 95, 15, T::Branco,  ""},
    {110,  1, T::Texto,   "SISTEMA"},
};

// The Zero field at 203 with width 90 gives 90 / 18 = 5 copies of FormataValor(0). The fields at
// 320 and 361 with width 36 give two copies each.
const LayoutCOP kContabeis = {
    {  1,  1, T::Literal, "C"},
    {  2,  6, T::Texto,   "BALCO"},
    {  8, 10, T::Nivel,   ""},
    { 18, 80, T::Nome,    "TITCO"},
    { 98,  2, T::MesFim,  ""},
    {100, 18, T::Zero,    ""},
    {118, 18, T::Valor,   "DEBIT"},
    {136, 18, T::Valor,   "CREDI"},
    {154,  1, T::Literal, "1"},
    {155, 15, T::Branco,  ""},
    {170, 18, T::Zero,    ""},
    {188,  5, T::Branco,  ""},
    {193, 10, T::Branco,  ""},
    {203, 90, T::Zero,    ""},
    {293,  3, T::Branco,  ""},
    {296,  2, T::Literal, "Re"},
    {298, 22, T::Branco,  ""},
    {320, 36, T::Zero,    ""},
    {356,  5, T::Branco,  ""},
    {361, 36, T::Zero,    ""},
    {397,  2, T::Literal, "Ou"},
    {399, 28, T::Branco,  ""},
};

const LayoutCOP kBalanceteRazao = {
    {  1,  1, T::Literal, "T"},
    {  2,  6, T::Texto,   "BALCO"},
    {  8, 10, T::Nivel,   ""},
    { 18, 80, T::Nome,    "TITCO"},
    { 98,  2, T::MesFim,  ""},
    {100, 18, T::Zero,    ""},
    {118, 18, T::Valor,   "DEBIT"},
    {136, 18, T::Valor,   "CREDI"},
    {154,  1, T::Literal, "1"},
    {155, 15, T::Branco,  ""},
    {170, 18, T::Zero,    ""},
    {188,  6, T::Branco,  ""},
    {194, 10, T::Branco,  ""},
};

const LayoutCOP kMovimentacao = {
    {  1,  1, T::Literal, "M"},
    {  2, 10, T::Texto,   "BALCO"},
    { 12, 15, T::Nivel,   ""},
    { 27, 80, T::Nome,    "TITCO"},
    {107,  4, T::AnoFim,  ""},
    {111,  2, T::MesFim,  ""},
    {113, 36, T::Branco,  ""},
    {149,  2, T::Literal, "Ou"},
    {151, 28, T::Branco,  ""},
    {179, 18, T::Zero,    ""},
    {197, 18, T::Valor,   "DEBIT"},
    {215, 18, T::Valor,   "CREDI"},
    {233, 36, T::Zero,    ""},
};

const LayoutCOP kOrgaoUnidade = {
    {  1,  1, T::Literal, "1"},
    {  2,  5, T::Texto,   "ORGAO"},
    {  7, 80, T::Nome,    "NORCAO"},
    { 87,  5, T::Texto,   "UNIDADE"},
    { 92, 80, T::Nome,    "NUNIDADE"},
};

const LayoutCOP kProjetoAtividade = {
    {  1,   1, T::Literal, "1"},
    {  2,   1, T::Texto,   "TIPO"},
    {  3,   6, T::Texto,   "PROJATIV"},
    {  9,  80, T::Nome,    "NOME"},
    { 89,   6, T::Branco,  ""},
    { 95,  80, T::Branco,  ""},
    {175, 320, T::Nome,    "INDICADOR"},
};

const LayoutCOP kSubPrograma = {
    {  1,   1, T::Literal, "3"},
    {  2,   5, T::Texto,   "PROGRAMA"},
    {  7,  80, T::Nome,    "NOME"},
    { 87, 320, T::Nome,    "OBJETIVO"},
};

const LayoutCOP kFonteRecursos = {
    {  1,  1, T::Literal, "4"},
    {  2,  5, T::Texto,   "FONGRUPO"},
    {  7, 80, T::Nome,    "FONGRUPODESC"},
    { 87, 15, T::Branco,  ""},
};

// The twelve month columns are the aliases of kMesesExcesso, in the same order.
const LayoutCOP kExcesso = {
    {  1,  1, T::Literal, "E"},
    {  2,  4, T::AnoFim,  ""},
    {  6, 18, T::Valor,   "TOTOR"},
    { 24, 18, T::Valor,   "VJANEIRO"},
    { 42, 18, T::Valor,   "VFEVEREIRO"},
    { 60, 18, T::Valor,   "VMARCO"},
    { 78, 18, T::Valor,   "VABRIL"},
    { 96, 18, T::Valor,   "VMAIO"},
    {114, 18, T::Valor,   "VJUNHO"},
    {132, 18, T::Valor,   "VJULHO"},
    {150, 18, T::Valor,   "VAGOSTO"},
    {168, 18, T::Valor,   "VSETEMBRO"},
    {186, 18, T::Valor,   "VOUTUBRO"},
    {204, 18, T::Valor,   "VNOVEMBRO"},
    {222, 18, T::Valor,   "VDEZEMBRO"},
};

const LayoutCOP kBaixaRestos = {
    {  1,  1, T::Literal, "O"},
    {  2,  2, T::Mes2,    "MES"},
    {  4, 18, T::Valor,   "VALOR"},
};
// clang-format on

namespace {

// Width of one FormataValor result: a sign plus 17 digits. Zero fields divide their width by it.
const int kLarguraValor = 18;

// Month 3 gives "03".
QString doisDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString valorDoCampo(const CampoCOP& campo, const platform::Query& linha, const ContextoLinha& contexto)
{
    // origem holds a column name for kinds read from the row. The Literal case reads the same
    // pointer as UTF-8 text instead.
    const QString coluna = QString::fromLatin1(campo.origem);
    switch (campo.tipo) {
    case Tipo::Texto:
        return linha.asString(coluna);
    case Tipo::Nome:
        return sagres::NormalizaTexto(linha.asString(coluna));
    case Tipo::Digitos:
        return sagres::SomenteDigitos(linha.asString(coluna));
    case Tipo::Branco:
        return QString();
    case Tipo::Valor:
        return FormataValor(linha.asFloat(coluna));
    case Tipo::Zero:
        // Integer division: width 18 gives one copy and 36 gives two. Any remainder below 18 is
        // dropped.
        return FormataValor(0).repeated(campo.largura / kLarguraValor);
    case Tipo::Literal:
        return QString::fromUtf8(campo.origem);
    case Tipo::Exercicio:
        return contexto.mexer;
    case Tipo::MesInicio:
        return doisDigitos(contexto.inicio.month());
    case Tipo::MesFim:
        return doisDigitos(contexto.fim.month());
    case Tipo::AnoFim:
        return QStringLiteral("%1").arg(contexto.fim.year(), 4, 10, QLatin1Char('0'));
    case Tipo::Nivel:
        // Ignores origem and always reads the BALCO and EMPRESA columns, so only a statement that
        // returns both can feed a Nivel field.
        return CodigoNivel(linha.asString(QStringLiteral("BALCO")), linha.asInteger(QStringLiteral("EMPRESA")));
    case Tipo::Mes2:
        return sagres::NumeroSemPontos(linha.asString(coluna), 2);
    }
    return QString();
}

} // namespace

// Example: if the fixed text of 1234.5 is "1.234,50", removing the separators leaves "123450", and
// the result is "+00000000000123450".
QString FormataValor(double valor)
{
    // Two implied decimals: the regional fixed text without its separators.
    const QString fixo = sagres::ValorFixoTexto(valor, 2);
    QString digitos = fixo;
    digitos.remove(QLatin1Char('.')).remove(QLatin1Char(','));
    digitos = sagres::NormalizaTexto(digitos).remove(QLatin1Char(' '));
    // The sign comes from the value rounded to two decimals, so a value such as -0.004, which
    // rounds to zero, gets "+".
    const QChar sinal = sagres::Arredonda(valor, 2) < 0 ? QLatin1Char('-') : QLatin1Char('+');
    return sinal + sagres::ZerosAEsquerda(digitos, 17);
}

// Each test covers a longer tail of BALCO and overrides the one before it. Example: "110000"
// passes the tests on 5-6, 4-6 and 3-6 but fails on 2-6 ("10000"), giving "2". A BALCO shorter
// than six characters gives short mid() texts that match no test, so the level stays "5" or "6".
QString CodigoNivel(const QString& balco, int empresa)
{
    QString nivel = empresa != 0 ? QStringLiteral("6") : QStringLiteral("5");
    if (balco.mid(4, 2) == QLatin1String("00"))
        nivel = QStringLiteral("4");
    if (balco.mid(3, 3) == QLatin1String("000"))
        nivel = QStringLiteral("3");
    if (balco.mid(2, 4) == QLatin1String("0000"))
        nivel = QStringLiteral("2");
    if (balco.mid(1, 5) == QLatin1String("00000"))
        nivel = QStringLiteral("1");
    return nivel;
}

// posicao is not read here; fields land one after another in list order. So in each table a
// field's posicao must equal one plus the sum of the widths before it, or the line will not match
// Comprimento.
QString MontaLinha(const LayoutCOP& layout, const platform::Query& linha, const ContextoLinha& contexto)
{
    QList<sagres::Campo> campos;
    campos.reserve(layout.size());
    for (const CampoCOP& campo : layout)
        campos.append({campo.largura, valorDoCampo(campo, linha, contexto)});
    return sagres::MontaRegistro(campos);
}

// Example: kBaixaRestos ends with a field at position 4 of width 18, so its length is 4 + 18 - 1 =
// 21. An empty layout gives 0.
int Comprimento(const LayoutCOP& layout)
{
    return layout.isEmpty() ? 0 : layout.last().posicao + layout.last().largura - 1;
}

} // namespace cop
