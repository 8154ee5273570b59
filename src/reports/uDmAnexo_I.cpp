/*
 * Builds the financial balance sheet in three variants as two TabelaBalancete tables, receipts and
 * payments. Variant 0 sums diary entries per account code by part of the period and places them on
 * fixed rows matched by LIKE patterns, then replaces "Empenhos a Pagar" with figures queried
 * directly and totals the extra-budget group. Variants 1 and 2 read movements per sheet and
 * cash-account balances, and select them per row with predicates. Each path starts with
 * preparaPeriodo(), which sets the dates and empties both tables. Each path ends with totaliza(),
 * which sums column 3. Imprime then attaches both tables to the layout's sub-reports.
 */
#include "reports/uDmAnexo_I.h"

#include <QDate>
#include <QMap>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "reports/uSqlRelatorio.h"

namespace reports {

namespace {

const QString kFormAnexoI = QStringLiteral("FrmAnexo_I");
// Rows of the balance codes print the cash before the period (receipts) and
// at its end (payments); every other row prints the period alone.
const QString kCodigosSaldo = QStringLiteral("25");

// Columns 1 to 3 map to VALOR1 to VALOR3.
QString campoValor(int coluna)
{
    return QStringLiteral("VALOR%1").arg(coluna);
}

// Variant 0 rows: patterns, code, title. No pattern: a text row.
struct LinhaDiario {
    // A row with no patterns prints its title with value 0.
    QStringList padroes;
    const char* codigo;
    const char* titulo;
};

const std::vector<LinhaDiario>& linhasReceita()
{
    // The vector is built once; its order is the print order of the receipts side.
    static const std::vector<LinhaDiario> l = {
        {{"221%"}, "22", "ORÇAMENTÁRIO"},
        {{"2211%"}, "2211", " Receitas Correntes"},
        {{"221101"}, "221101", "  Receita Tributária"},
        {{"221102"}, "221102", "  Receita de Contribuições"},
        {{"221103"}, "221103", "  Receita Patrimonial"},
        {{"221104"}, "221104", "  Receita Agropecuária"},
        {{"221105"}, "221105", "  Receita Industrial"},
        {{"221106"}, "221106", "  Receita de Serviços"},
        {{"221107"}, "221107", "  Transferências Correntes"},
        {{"221109"}, "221109", "  Outras Receitas Correntes"},
        {{"2212%"}, "2212", " Receita de Capital"},
        {{"2219%"}, "2219", " Deduções da Receita Bruta"},
        {{"241%", "242%"}, "24", "EXTRA-ORÇAMENTÁRIA"},
        {{"241%"}, "241", " Restos a Pagar"},
        {{}, "", "  (Contrapartida de despesa"},
        {{}, "", "     a pagar)"},
        {{"242%"}, "242", " Empenhos a Pagar"},
        {{}, "", "  (Contrapartida)"},
        {{"243%", "233%"}, "243", " Depósitos"},
        {{"244%", "234%"}, "244", " Outras Operações"},
        {{}, "", ""},
        {{"25%"}, "25", "SALDO MES ANTERIOR"},
        {{"251%"}, "251", " Disponível"},
        {{"251101"}, "251101", "  Caixa"},
        {{"251102", "251103", "251104"}, "251102", "  Bancos e Correspondentes"},
        {{"251105"}, "251105", "  Vinculado do C/C Bancárias"},
        {{}, "", "  Exatores"},
    };
    return l;
}

// There are 28 titles, indexed by function number minus one.
const char* const kFuncoes[] = {
    " Legislativa", " Judiciária", " Essencial à Justiça", " Administração", " Defesa Nacional",
    " Segurança Pública", " Relações Exteriores", " Assistência Social", " Previdência Social", " Saúde",
    " Trabalho", " Educação", " Cultura", " Direitos da Cidadania", " Urbanismo", " Habitação",
    " Saneamento", " Gestão Ambiental", " Ciência e Tecnologia", " Agricultura", " Organização Agrária",
    " Indústria", " Comércio e Serviços", " Comunicações", " Energia", " Transporte",
    " Desporto e Lazer", " Encargos Especiais"};

std::vector<LinhaDiario> linhasDespesa()
{
    std::vector<LinhaDiario> l;
    l.push_back({{"211%"}, "21", "ORÇAMENTÁRIO"});
    // The codes are static because each LinhaDiario keeps a const char* into them, which must
    // outlive the returned vector. Function 1, for example, gives "211101".
    static QList<QByteArray> codigos;
    if (codigos.isEmpty())
        for (int f = 1; f <= 28; ++f)
            codigos << QStringLiteral("2111%1").arg(f, 2, 10, QLatin1Char('0')).toLatin1();
    // Each function row uses its code both as its only pattern (no wildcard) and as its row code.
    // A six-character code lands in column 1.
    for (int f = 0; f < 28; ++f)
        l.push_back({{QString::fromLatin1(codigos[f])}, codigos[f].constData(), kFuncoes[f]});
    const std::vector<LinhaDiario> resto = {
        {{"23%"}, "23", "EXTRA-ORÇAMENTÁRIA"},
        {{"231%"}, "231", " Restos a Pagar"},
        {{}, "", "  (Pagamento no Exercício)"},
        {{"232%"}, "232", " Empenhos a Pagar"},
        {{}, "", "  (Pagamento)"},
        {{"233%", "243%"}, "233", " Depósitos"},
        {{"234%", "244%"}, "234", " Outras Operações"},
        {{}, "", ""},
        {{"25%"}, "25", "SALDO PARA O MES SEGUINTE"},
        {{"251%"}, "251", " Disponível"},
        {{"251101"}, "251101", "  Caixa"},
        {{"251102", "251103", "251104"}, "251102", "  Bancos e Correspondentes"},
        {{"251105"}, "251105", "  Vinculado em C/C Bancárias"},
        {{}, "", "  Exatores"},
    };
    l.insert(l.end(), resto.begin(), resto.end());
    return l;
}

// Variants 1 and 2, fixed rows of the receipts side: the revenue codes
// they add up (SQL LIKE patterns; none: a text row).
struct LinhaTabela {
    // Unlike LinhaDiario, these rows fix their print column themselves.
    std::initializer_list<const char*> padroes;
    const char* codigo;
    const char* titulo;
    int coluna;
};

// Each class pairs its revenue prefix with the matching 7 or 8 prefix: "11%" goes with "71%", and
// "1%" with "7%".
const LinhaTabela kReceitaOrcamentaria[] = {
    {{}, "", "ORÇAMENTÁRIO", 3},
    {{"1%", "7%"}, "1", " Receitas Correntes", 3},
    {{"11%", "71%"}, "11", "  Receita Tributária", 2},
    {{"12%", "72%"}, "12", "  Receita de Contribuições", 2},
    {{"13%", "73%"}, "13", "  Receita Patrimonial", 2},
    {{"14%", "74%"}, "14", "  Receita Agropecuária", 2},
    {{"15%", "75%"}, "15", "  Receita Industrial", 2},
    {{"16%", "76%"}, "16", "  Receita de Serviços", 2},
    {{"17%", "77%"}, "17", "  Transferências Correntes", 2},
    {{"19%", "79%"}, "19", "  Outras Receitas Correntes", 2},
    {{"2%", "8%"}, "2", " Receita de Capital", 3},
    {{"21%", "81%"}, "21", "  Operações de Crédito", 2},
    {{"22%", "82%"}, "22", "  Alienação de Bens", 2},
    {{"23%", "83%"}, "23", "  Amortização de Empréstimo", 2},
    {{"24%", "84%"}, "24", "  Transferências de Capital", 2},
    {{"25%", "85%"}, "25", "  Outras Receitas de Capital", 2},
    {{"97%", "95%"}, "97", " Deduções da Receita Corrente", 3},
    {{}, "", "", 2},
};

// The cash accounts of the balances, by the code of their account in the
// chart (LIKE these, and none of the excluded).
struct LinhaSaldo {
    const char* padrao;
    const char* excluido;   // empty: none
    const char* codigo;
    const char* titulo;
};

// The bank row takes "311%" but excludes "3111%", so cash is not counted twice.
const LinhaSaldo kSaldos[] = {
    {"3111%", "", "311101", "  Caixa"},
    {"311%", "3111%", "311102", "  Bancos e Correspondentes"},
    {"3121%", "", "312101", "  Vinculado do C/C Bancárias"},
};

// A value as SQL's "=" sees it: blanks at the end do not count; null
// equals nothing.
bool igualSql(const QVariant& valor, const QString& texto)
{
    // Only trailing spaces are dropped, so "S  " equals "S" but " S" does not. A null value equals
    // nothing, not even "".
    if (valor.isNull())
        return false;
    auto semBrancos = [](QString t) {
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    return semBrancos(valor.toString()) == semBrancos(texto);
}

// A null code matches no pattern, not even "%".
bool codigoComo(const QVariant& codigo, const QStringList& padroes, const QStringList& excluidos = {})
{
    if (codigo.isNull())
        return false;
    const QString c = codigo.toString();
    return ComoAlgum(c, padroes) && !ComoAlgum(c, excluidos);
}

// A sum as the statements gave it: cast to two decimals.
double emCentavos(double valor)
{
    // Rounds to the nearest cent, halves away from zero: 0.126 becomes 12.6 cents, rounds to 13
    // and returns 0.13.
    return std::round(valor * 100.0) / 100.0;
}

// A parameter is bound when ":KEY" appears anywhere in the text, ignoring case. When there are no
// rows the map is empty, so callers read every field as 0.
QVariantMap primeiraLinha(platform::Connection& c, const QString& sql, const QVariantMap& parametros)
{
    platform::Query q(c);
    q.setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        if (sql.contains(QLatin1Char(':') + it.key(), Qt::CaseInsensitive))
            q.setParam(it.key(), it.value());
    q.open();
    QVariantMap row;
    if (!q.eof())
        for (const QString& n : q.fieldNames())
            row.insert(n.toUpper(), q.value(n));
    q.close();
    return row;
}

} // namespace

// ---------------------------------------------------------------- table

void TabelaBalancete::inclui(const QString& balco, const QString& nome, int coluna, double valor)
{
    // A new row starts with all three columns at zero and sets only the chosen one.
    QVariantMap l{{"BALCO", balco}, {"NOME_CONTA", nome}, {"VALOR1", 0.0}, {"VALOR2", 0.0}, {"VALOR3", 0.0}};
    l.insert(campoValor(coluna), valor);
    m_linhas.append(l);
}

int TabelaBalancete::localiza(const QString& balco) const
{
    // Returns the first row with that code, or -1 if there is none. Text rows share the empty
    // code, so "" finds the first of them.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].value("BALCO").toString() == balco)
            return i;
    return -1;
}

double TabelaBalancete::valor(int linha, int coluna) const
{
    // Reading row -1 gives 0 and writing to it is ignored, so callers can chain localiza() without
    // checking the result.
    return linha < 0 ? 0.0 : m_linhas[linha].value(campoValor(coluna)).toDouble();
}

void TabelaBalancete::defineValor(int linha, int coluna, double valor)
{
    if (linha >= 0)
        m_linhas[linha].insert(campoValor(coluna), valor);
}

double TabelaBalancete::soma(int coluna) const
{
    double s = 0;
    for (int i = 0; i < m_linhas.size(); ++i)
        s += valor(i, coluna);
    return s;
}

void TabelaBalancete::paraTabela(platform::report::MemoryTable& t) const
{
    // The output always has these five columns, whatever the row contents.
    t = platform::report::MemoryTable({"BALCO", "NOME_CONTA", "VALOR1", "VALOR2", "VALOR3"});
    for (const QVariantMap& l : m_linhas)
        t.append(l);
}

// ---------------------------------------------------------------- module

void TdmAnexo_I::preparaPeriodo()
{
    // The dates are fixed once per build, and both tables are emptied so that a second print does
    // not append to the first.
    m_inicio = DataInicio();
    m_fim = DataFim();
    TotRec = 0;
    TotDes = 0;
    qrReceita.limpa();
    qrDespesa.limpa();
}

void TdmAnexo_I::leDiario()
{
    // The parts of each code merged: deb and cre of the period, before it,
    // up to its end (the last two complete for the balance codes only, the
    // only ones whose entries before the period are read).
    QMap<QString, SomasCodigo> contas;
    platform::Query q(*Conexao());
    q.setSql(TextoSql(kFormAnexoI, QStringLiteral("diario_por_conta")));
    q.setParam(QStringLiteral("INICIO"), m_inicio);
    q.setParam(QStringLiteral("FIM"), m_fim);
    q.setParam(QStringLiteral("SALDOS"), kCodigosSaldo);
    for (q.open(); !q.eof(); q.next()) {
        if (q.value(QStringLiteral("BALCO")).isNull())
            continue;   // no pattern matches a missing code
        const QString balco = q.value(QStringLiteral("BALCO")).toString();
        SomasCodigo& conta = contas[balco];
        // A new code gets six sums: the debit and credit of each Trecho at 2·t and 2·t+1.
        if (conta.valores.isEmpty())
            conta = {balco, QList<double>(6, 0.0)};
        const double deb = q.value(QStringLiteral("DEB")).toDouble();
        const double cre = q.value(QStringLiteral("CRE")).toDouble();
        const int parte = q.value(QStringLiteral("TRECHO")).toInt();   // 1 before, 0 in, 2 closing entries
        // Every entry adds to Seguinte (up to the end), TRECHO 1 also adds to Anterior and TRECHO
        // 0 to Periodo. An entry of debit 100 in the period therefore adds 100 to both Periodo and
        // Seguinte, and a TRECHO 2 entry reaches Seguinte alone.
        for (const Trecho t : {Periodo, Anterior, Seguinte})
            if (t == Seguinte || (t == Anterior && parte == 1) || (t == Periodo && parte == 0)) {
                conta.valores[2 * t] += deb;
                conta.valores[2 * t + 1] += cre;
            }
    }
    // The merged sums come out in code order.
    m_diario = contas.values();
}

void TdmAnexo_I::Incluir_Conta(const QStringList& padroes, const QString& codigo, Lado lado,
                               const QString& titulo)
{
    double deb = 0, cre = 0;
    if (!padroes.isEmpty()) {
        Trecho trecho = Periodo;
        // Balance codes take the cash before the period on the receipts side and up to the end on
        // the payments side; every other code takes the period.
        if (codigo.startsWith(kCodigosSaldo))
            trecho = lado == Receita ? Anterior : Seguinte;
        const QList<double> somas = SomaPorPadroes(m_diario, padroes);
        deb = emCentavos(somas.value(2 * trecho));
        cre = emCentavos(somas.value(2 * trecho + 1));
    }
    double valor;
    const QChar segundo = codigo.size() > 1 ? codigo.at(1) : QChar();
    // Codes whose second digit is 2 or 4 are credit-natured: "2211" with credit 500 and debit 20
    // gives 480, and 243 and 244 take credits alone. Every other code, including "25", is debit
    // minus credit, and 233 and 234 take debits alone.
    if (segundo == QLatin1Char('2') || segundo == QLatin1Char('4'))
        valor = (codigo == QLatin1String("243") || codigo == QLatin1String("244")) ? cre : cre - deb;
    else
        valor = (codigo == QLatin1String("233") || codigo == QLatin1String("234")) ? deb : deb - cre;
    // Two characters give column 3, three to five give column 2, and six characters or an empty
    // text row give column 1. So "24" goes to 3, "2211" to 2 and "221101" to 1.
    const int coluna = codigo.size() == 2 ? 3 : (codigo.size() >= 3 && codigo.size() <= 5 ? 2 : 1);
    (lado == Receita ? qrReceita : qrDespesa).inclui(codigo, titulo, coluna, valor);
}

// "Empenhos a Pagar" over the period the diary's rows read (a month chosen,
// "13 - Anual" or a period typed alike): what the period committed less what
// of it was paid within the period (receipts), and what was paid in the
// period for commitments of the exercise dated before it (payments). The
// diary's rows count the commitments and the payments of the same days, so
// the two sides balance over any period; a period that is a month gives the
// month's figures.
void TdmAnexo_I::corrige_empenhos_a_pagar()
{
    const int receita = qrReceita.localiza(QStringLiteral("242"));
    const int despesa = qrDespesa.localiza(QStringLiteral("232"));
    // When neither row exists there is nothing to replace and no query runs.
    if (receita < 0 && despesa < 0)
        return;
    // Months are encoded as year·100 + month, so March of a year Y becomes Y·100 + 3.
    auto mes = [](const QDate& d) { return d.year() * 100 + d.month(); };
    const QVariantMap periodo{{"INICIO", m_inicio},
                              {"FIM", m_fim},
                              {"MES_INICIAL", mes(m_inicio)},
                              {"MES_FINAL", mes(m_fim)},
                              {"INICIO_EXERCICIO", QDate(DataCorte().year(), 1, 1)}};
    const QVariantMap empenhos =
        primeiraLinha(*Conexao(), TextoSql(kFormAnexoI, QStringLiteral("empenhos_a_pagar")), periodo);
    const QVariantMap parcelas =
        primeiraLinha(*Conexao(), TextoSql(kFormAnexoI, QStringLiteral("parcelas_a_pagar")), periodo);
    auto valor = [](const QVariantMap& linha, const char* campo) { return linha.value(QLatin1String(campo)).toDouble(); };
    // The receipts value replaces the diary figure in column 2: committed in the period, less what
    // was paid of it within the period, less the instalments paid.
    if (receita >= 0)
        qrReceita.defineValor(receita, 2,
                              valor(empenhos, "EMPENHADO_NO_PERIODO") - valor(empenhos, "PAGO_NO_PERIODO") -
                                  valor(parcelas, "PAGO_NO_PERIODO"));
    if (despesa >= 0)
        qrDespesa.defineValor(despesa, 2, valor(empenhos, "PAGO_DE_ANTES") + valor(parcelas, "PAGO_DE_ANTES"));
}

void TdmAnexo_I::anexoI_financeiro_orcamentario()
{
    preparaPeriodo();
    leDiario();
    for (const LinhaDiario& l : linhasReceita())
        Incluir_Conta(l.padroes, QString::fromUtf8(l.codigo), Receita, QString::fromUtf8(l.titulo));
    for (const LinhaDiario& l : linhasDespesa())
        Incluir_Conta(l.padroes, QString::fromUtf8(l.codigo), Despesa, QString::fromUtf8(l.titulo));
    corrige_empenhos_a_pagar();
    // This runs after the correction, so the corrected 242 value is part of the extra-budget group
    // total. A missing row adds 0.
    double extra = 0;
    for (const char* c : {"241", "242", "243", "244"})
        extra += qrReceita.valor(qrReceita.localiza(QString::fromLatin1(c)), 2);
    qrReceita.defineValor(qrReceita.localiza(QStringLiteral("24")), 3, extra);
    extra = 0;
    for (const char* c : {"231", "232", "233", "234"})
        extra += qrDespesa.valor(qrDespesa.localiza(QString::fromLatin1(c)), 2);
    qrDespesa.defineValor(qrDespesa.localiza(QStringLiteral("23")), 3, extra);
    totaliza();
}

void TdmAnexo_I::leMovimentos()
{
    // Every section is bound with the same INICIO and FIM, and its rows come back in the
    // statement's order.
    auto le = [this](const char* secao, const std::function<void(const platform::Query&, Movimento&)>& preenche) {
        QList<Movimento> lidos;
        platform::Query q(*Conexao());
        q.setSql(TextoSql(kFormAnexoI, QLatin1String(secao)));
        q.setParam(QStringLiteral("INICIO"), m_inicio);
        q.setParam(QStringLiteral("FIM"), m_fim);
        for (q.open(); !q.eof(); q.next()) {
            Movimento m;
            preenche(q, m);
            lidos << m;
        }
        return lidos;
    };
    m_receitas = le("receita_por_ficha", [](const platform::Query& q, Movimento& m) {
        m.ficha = q.value(QStringLiteral("FICHA")).toInt();
        m.codigo = q.value(QStringLiteral("CODRE"));
        m.extra = q.value(QStringLiteral("EXTRA"));
        m.valor = q.value(QStringLiteral("VALOR")).toDouble();
    });
    m_pagamentos = le("despesa_por_ficha", [](const platform::Query& q, Movimento& m) {
        m.ficha = q.value(QStringLiteral("FICHA")).toInt();
        m.extra = q.value(QStringLiteral("EXTRA"));
        m.funcao = q.value(QStringLiteral("FUNCAO"));
        m.grupo = q.value(QStringLiteral("GRUPO"));
        m.valor = q.value(QStringLiteral("VALOR")).toDouble();
    });
    m_caixa = le("caixa_por_conta", [](const platform::Query& q, Movimento& m) {
        m.codigo = q.value(QStringLiteral("BALCO"));
        // Slot 0 holds the movement before the period and slot 1 the movement up to its end;
        // receipts read slot 0 and payments slot 1.
        m.credito[0] = q.value(QStringLiteral("CREDITO_ANTERIOR")).toDouble();
        m.debito[0] = q.value(QStringLiteral("DEBITO_ANTERIOR")).toDouble();
        m.credito[1] = q.value(QStringLiteral("CREDITO_SEGUINTE")).toDouble();
        m.debito[1] = q.value(QStringLiteral("DEBITO_SEGUINTE")).toDouble();
    });
}

void TdmAnexo_I::Incluir_Conta2(const Selecao& selecao, const QString& codigo, Lado lado, const QString& titulo,
                                int coluna)
{
    double valor = 0;
    // Cash rows (codes starting "31") sum the balances, and other rows sum the receipts or
    // payments that match. An empty selection, as on text and blank rows, prints 0.
    if (selecao && codigo.startsWith(QLatin1String("31"))) {
        // The cash balance before the period (receipts) or at its end.
        const int ate = lado == Receita ? 0 : 1;
        double credito = 0, debito = 0;
        for (const Movimento& m : m_caixa)
            if (selecao(m)) {
                credito += m.credito[ate];
                debito += m.debito[ate];
            }
        valor = emCentavos(credito - debito);
    } else if (selecao) {
        for (const Movimento& m : lado == Receita ? m_receitas : m_pagamentos)
            if (selecao(m))
                valor += m.valor;
        valor = emCentavos(valor);
    }
    (lado == Receita ? qrReceita : qrDespesa).inclui(codigo, titulo, coluna, valor);
}

void TdmAnexo_I::anexoI_financeiro_funcao_ou_grupo(const QString& tipo)
{
    preparaPeriodo();
    leMovimentos();
    auto lista = [&](const QString& secao) {
        platform::Query q(*Conexao());
        const QString sql = TextoSql(kFormAnexoI, secao);
        q.setSql(sql);
        if (sql.contains(QLatin1String(":INICIO"))) {
            q.setParam("INICIO", m_inicio);
            q.setParam("FIM", m_fim);
        }
        QList<QPair<QString, QString>> linhas;
        for (q.open(); !q.eof(); q.next())
            linhas.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
        return linhas;
    };
    auto codigos = [](const QStringList& padroes, const QStringList& excluidos = {}) -> Selecao {
        return [padroes, excluidos](const Movimento& m) { return codigoComo(m.codigo, padroes, excluidos); };
    };
    auto extra = [](const char* valor) -> Selecao {
        return [valor](const Movimento& m) { return igualSql(m.extra, QLatin1String(valor)); };
    };
    auto ficha = [](int numero) -> Selecao { return [numero](const Movimento& m) { return m.ficha == numero; }; };
    // "%" matches any non-null code, so this selects every cash account.
    const Selecao qualquerConta = codigos({QStringLiteral("%")});   // "balco is not null"
    auto saldos = [&](Lado lado) {
        for (const LinhaSaldo& l : kSaldos)
            Incluir_Conta2(codigos({QString::fromLatin1(l.padrao)}, *l.excluido ? QStringList{QString::fromLatin1(l.excluido)}
                                                                                 : QStringList{}),
                           QString::fromUtf8(l.codigo), lado, QString::fromUtf8(l.titulo), 2);
    };

    // The budget rows take budget revenue sheets only: an extra-budgetary
    // sheet whose code begins like a budget class (withholdings under the
    // chart's 2188...) is counted once, under "EXTRA-ORÇAMENTÁRIA".
    auto orcamentaria = [](Selecao porCodigo) -> Selecao {
        return [porCodigo](const Movimento& m) { return !igualSql(m.extra, QLatin1String("S")) && porCodigo(m); };
    };
    for (const LinhaTabela& l : kReceitaOrcamentaria)
        Incluir_Conta2(l.padroes.size() ? orcamentaria(codigos(Padroes(l.padroes))) : Selecao(),
                       QString::fromUtf8(l.codigo), Receita, QString::fromUtf8(l.titulo), l.coluna);
    // "99" in column 3 totals every receipt sheet marked EXTRA 'S'.
    Incluir_Conta2(extra("S"), "99", Receita, QStringLiteral("EXTRA-ORÇAMENTÁRIA"), 3);
    for (const auto& [numero, nome] : lista("receitas_extra"))
        Incluir_Conta2(ficha(numero.toInt()), "999", Receita, "  " + nome, 2);
    Incluir_Conta2({}, {}, Receita, {}, 2);
    // Column 3 holds the whole cash balance; the three kSaldos rows then break it down in column
    // 2.
    Incluir_Conta2(qualquerConta, "31", Receita, QStringLiteral("SALDO MES ANTERIOR"), 3);
    saldos(Receita);

    // The function or group lines break the budget payments down: an
    // extra-budgetary record that names a function (the carried-over
    // commitments of a unit) is paid under "EXTRA-ORÇAMENTÁRIA" alone.
    const Selecao orcamento = extra("N");
    auto doOrcamento = [orcamento](Selecao porLinha) -> Selecao {
        return [orcamento, porLinha](const Movimento& m) { return orcamento(m) && porLinha(m); };
    };
    // "0000" in column 3 totals every payment marked EXTRA 'N'.
    Incluir_Conta2(orcamento, "0000", Despesa, QStringLiteral("ORÇAMENTÁRIO"), 3);
    if (tipo == QLatin1String("F")) {
        for (const auto& [funcao, nome] : lista("funcoes"))
            Incluir_Conta2(doOrcamento([funcao](const Movimento& m) { return igualSql(m.funcao, funcao); }),
                           "0000" + funcao, Despesa, "  " + nome, 2);
    } else {
        for (const auto& [grupo, nome] : lista("grupos"))
            Incluir_Conta2(doOrcamento([grupo](const Movimento& m) { return igualSql(m.grupo, grupo); }),
                           "0000" + grupo, Despesa, "  " + nome, 2);
        // In the group variant, nine empty column-2 rows follow the group lines.
        for (int i = 0; i < 9; ++i)
            Incluir_Conta2({}, {}, Despesa, {}, 2);
    }
    Incluir_Conta2({}, {}, Despesa, {}, 2);
    Incluir_Conta2(extra("S"), "99", Despesa, QStringLiteral("EXTRA-ORÇAMENTÁRIA"), 3);
    for (const auto& [numero, nome] : lista("despesas_extra"))
        Incluir_Conta2(ficha(numero.toInt()), "9900", Despesa, "  " + nome, 2);
    Incluir_Conta2({}, {}, Despesa, {}, 2);
    Incluir_Conta2(qualquerConta, "31", Despesa, QStringLiteral("SALDO MES SEGUINTE"), 3);
    saldos(Despesa);
    totaliza();
}

void TdmAnexo_I::totaliza()
{
    // The totals are column 3 alone, which holds only the group rows, so the detail rows are not
    // counted twice.
    TotRec = qrReceita.soma(3);
    TotDes = qrDespesa.soma(3);
}

void TdmAnexo_I::imprime()
{
    // A missing option reads as "0", and surrounding blanks are ignored.
    const QString texto = Opcoes.value(QStringLiteral("variante"), QStringLiteral("0")).trimmed();
    bool ok = false;
    const int variante = texto.toInt(&ok);
    // A value such as "3" or "x" is rejected before anything is read.
    if (!ok || variante < 0 || variante > 2)
        throw platform::Error(QStringLiteral("Variante do Balancete Financeiro inválida: ") + texto +
                              QStringLiteral(" (0, 1 ou 2)."));
    Imprime(variante);
}

void TdmAnexo_I::Imprime(int variante)
{
    struct Ajuste {
        const char* titulo;
        bool colunasDetalhe;
    };
    static const Ajuste ajustes[] = {
        {"BALANCETE FINANCEIRO E ORÇAMENTÁRIO", true},
        {"BALANCETE FINANCEIRO POR FUNÇÃO", false},
        {"BALANCETE FINANCEIRO", false},
    };
    // The ajustes entries follow the variant numbers 0, 1 and 2 that imprime() accepts.
    if (variante == FinanceiroOrcamentario)
        anexoI_financeiro_orcamentario();
    else
        anexoI_financeiro_funcao_ou_grupo(variante == FinanceiroFuncao ? QStringLiteral("F") : QStringLiteral("G"));

    platform::report::Report relatorio(QStringLiteral("relatorio"));
    CarregaLayout(relatorio, kFormAnexoI);
    platform::report::MemoryTable receitas, despesas;
    // These tables are locals, so the sub-report pointers are valid only until Saida returns.
    qrReceita.paraTabela(receitas);
    qrDespesa.paraTabela(despesas);
    relatorio[QStringLiteral("subReceita")]->subReport->data = &receitas;
    relatorio[QStringLiteral("subDespesa")]->subReport->data = &despesas;
    relatorio[QStringLiteral("Titulo")]->text = QString::fromUtf8(ajustes[variante].titulo);
    relatorio[QStringLiteral("ppLabel3")]->visible = ajustes[variante].colunasDetalhe;
    relatorio[QStringLiteral("ppLabel7")]->visible = ajustes[variante].colunasDetalhe;
    relatorio[QStringLiteral("ppLabel14")]->text = platform::FormatFloat(QStringLiteral("#,0.00;-#0,0.00"), TotRec);
    relatorio[QStringLiteral("ppLabel15")]->text = platform::FormatFloat(QStringLiteral("#,0.00;-#0,0.00"), TotDes);
    relatorio.title = relatorio[QStringLiteral("Titulo")]->text;
    relatorio.beforePrint = [this](platform::report::Report& r) {
        PreencheCabecalho(r, RotuloPeriodo(), Assinaturas::A);
    };
    Saida(relatorio);
}

} // namespace reports
