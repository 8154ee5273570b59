#include <cmath>

#include "calendar.h"
#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

// Sub-function names of the allocations.
struct Tc217Nome { const char* codigo; const char* nome; };
const Tc217Nome kSubfuncoes[] = {
    {"031", "Ação Legislativa"}, {"122", "Administração Geral"}, {"843", "Serviço da Dívida Interna"},
    {"361", "Ensino Fundamental"}, {"301", "Atenção Básica"}, {"451", "Infra-Estrutura Urbana"},
    {"244", "Assistência Comunitária"}, {"272", "Previdência do Regime Estatutário"}, {"999", "Reserva de Contingência"},
};

// Captions of the pension fund's budget lines that the other steps leave
// without a name.
const Tc217Nome kReceitas[] = {
    {"1210.00.00.00", "Contribuições Sociais"}, {"1210.29.00.00", "Contribuição para o RPPS"},
    {"1210.29.01.00", "Contribuição Patronal ao RPPS"}, {"1210.46.00.00", "Compensação entre Regimes"},
    {"1210.46.01.00", "Compensação Financeira entre o RGPS e o RPPS"}, {"1320.00.00.00", "Juros e Correções Monetárias"},
    {"1900.00.00.00", "Outras Receitas Correntes"}, {"2000.00.00.00", "Receitas de Capital"},
    {"2500.00.00.00", "Outras Receitas de Capital"}, {"2590.00.00.00", "Outras Receitas de Capital - Diversas"},
    {"1718.03.11.00", "Transferências do SUS - Bloco de Custeio"}, {"1758.01.11.00", "Transferências do FUNDEB - 40%"},
};
const Tc217Nome kTc217Naturezas[] = {
    {"3.1.90.05.00", "OUTROS BENEFÍCIOS PREVIDENCIÁRIOS"}, {"3.1.90.09.00", "SALÁRIO-FAMÍLIA"},
    {"3.3.90.33.00", "PASSAGENS E DESPESAS COM LOCOMOÇÃO"}, {"3.3.90.35.00", "SERVIÇOS DE CONSULTORIA"},
    {"3.3.90.47.00", "OBRIGAÇÕES TRIBUTÁRIAS E CONTRIBUTIVAS"}, {"3.3.90.93.00", "INDENIZAÇÕES E RESTITUIÇÕES"},
    {"4.5.00.00.00", "INVERSÕES FINANCEIRAS"}, {"4.5.90.63.00", "AQUISIÇÃO DE TÍTULOS DE CRÉDITO"},
};

// Sources of the court's annex XVI lists (codes of 2021 and before).
const Tc217Nome kFontesAnexo[] = {
    {"12140000", "Transf. SUS União - Bloco de Custeio"}, {"12200000", "Transf. de Convênios - Saúde"},
    {"11120000", "Transf. Fundeb 60%"}, {"11130000", "Transf. Fundeb 40%"}, {"11250000", "Transf. de Convênios - Educação"},
};

// The fund's own patrimonial-variation accounts, in the chart's order of the
// patrimonial system (odd classes active, even classes passive, as 31 and
// 32): contributions are active variations (class 41), benefits passive
// ones (class 42).
const Tc217Nome kVariacoes[] = {
    {"410000", "Variações Ativas"}, {"411000", "Contribuições"}, {"411100", "Contribuições Previdenciárias"},
    {"411101", "Contribuições dos Segurados"}, {"411102", "Contribuições Patronais Intraorçamentárias"},
    {"420000", "Variações Passivas"}, {"421000", "Benefícios"},
    {"421100", "Benefícios Previdenciários"}, {"421101", "Aposentadorias e Pensões"},
};

bool existe(Demo& d, const QString& sql)
{
    QSqlQuery q = d.select(sql);
    return q.next();
}

int pkfonro(Demo& d)
{
    QSqlQuery q = d.select(QStringLiteral("SELECT COALESCE(MAX(PK_FONRO), 0) FROM FONRO"));
    return q.next() ? q.value(0).toInt() : 0;
}

void nomes(Demo& d)
{
    for (const Tc217Nome& n : kSubfuncoes)
        d.insert("TABSUBFUNCAO", {{"SUBFUNCAO", n.codigo}, {"NOME", QString::fromUtf8(n.nome)}});
    for (const Tc217Nome& n : kReceitas)
        if (!existe(d, QStringLiteral("SELECT 1 FROM RECTAB WHERE CODRE = '%1'").arg(n.codigo)))
            d.insert("RECTAB", {{"CODRE", n.codigo}, {"NOMRE", QString::fromUtf8(n.nome)}, {"VALIDO", "S"}});
    for (const Tc217Nome& n : kTc217Naturezas)
        if (!existe(d, QStringLiteral("SELECT 1 FROM TABCATEC WHERE CATEC = '%1'").arg(n.codigo)))
            d.insert("TABCATEC", {{"CATEC", n.codigo}, {"NOME", QString::fromUtf8(n.nome)}});
    int pk = pkfonro(d);
    for (const Tc217Nome& n : kFontesAnexo)
        if (!existe(d, QStringLiteral("SELECT 1 FROM FONRO WHERE FONRO = '%1'").arg(n.codigo)))
        d.insert("FONRO", {{"PK_FONRO", ++pk}, {"FONRO", n.codigo}, {"DESCRICAO", QString::fromUtf8(n.nome)}});
}

// Sheet kinds: 'FM' (60 %) and 'FO' (40 %) on the Fundeb sheets, 'PR' only
// on the pension fund's.
void tiposDeFicha(Demo& d)
{
    d.exec(QStringLiteral("UPDATE DESDIS SET TIPO = NULL WHERE TIPO = 'PR' AND EMPRESA <> 3"));
    for (const Sheet& s : d.sheets)
        if (s.vingrupo == QLatin1String("101") && s.natureza.startsWith("3.3")) {
            d.exec(QStringLiteral("UPDATE DESDIS SET TIPO = 'FO' WHERE FICHA = %1").arg(s.ficha));
            break;
        }
}

// A commitment with one instalment liquidated (not paid).
void empenho(Demo& d, int ficha, const Sheet& s, const QDate& data, double valor, const QDate& liquidacao,
             double liquidado, bool resto)
{
    const int pkemp = d.next("PKEMP");
    const int nempg = d.next(resto ? "NEMPG_RESTO" : "NEMPG");
    const QStringList parts = s.natureza.split('.');
    d.insert("DESPES", {{"PKEMP", pkemp}, {"NEMPG", nempg}, {"FICHA", ficha}, {"CODIF", d.suppliers.at(1).codif},
                        {"DATAE", data}, {"VADEM", valor}, {"TPEM", "OR"}, {"CATEGORIA", parts.value(0)},
                        {"GRUPO", parts.value(1)}, {"MODALIDADE", parts.value(2)}, {"ELEMENTO", parts.value(3)},
                        {"DESDOBRO", "00"}, {"LICIT", QStringLiteral("DISPENSA")},
                        {"PROCLIC", QStringLiteral("%1/%2").arg(d.between(1, 60)).arg(QString::number(data.year()).right(2))},
                        {"PRODU", QStringLiteral("Aquisição de material de consumo para a manutenção das atividades do exercício")},
                        {"CODLO_ANT", resto ? QVariant(s.codlo) : QVariant()},
                        {"CFPRO_ANT", resto ? QVariant(QStringLiteral("%1.%2.%3.%4").arg(s.funcao, s.subfuncao, s.programa, s.projativ)) : QVariant()},
                        {"CATEC_ANT", resto ? QVariant(s.natureza + ".00") : QVariant()},
                        {"ANO_RESTO", resto ? QVariant(QString::number(d.year - 1)) : QVariant()},
                        {"VINGRUPO", s.vingrupo}, {"VINCODIGO", "000"}, {"CATEC", s.natureza + ".00"}, {"SUBEM", 1}});
    if (liquidado > 0)
        d.insert("DESSUB", {{"PKEMP", pkemp}, {"NUMSUB", 1}, {"DOC", QStringLiteral("NF %1").arg(d.between(100, 99999))},
                            {"VADEM", liquidado}, {"DATAE", liquidacao}});
}

const Sheet* fichaDo(Demo& d, int empresa, const char* natureza)
{
    for (const Sheet& s : d.sheets)
        if (s.empresa == empresa && s.natureza.startsWith(QLatin1String(natureza)))
            return &s;
    return nullptr;
}

// Carried-over commitments of the pension fund, still payable in the year.
void restosDoFundo(Demo& d)
{
    const Sheet* s = fichaDo(d, 3, "3.3.90.39");
    if (!s)
        return;
    int ficha = 960;
    for (const bool processado : {true, false}) {
        ++ficha;
        d.insert("DESDIS", {{"FICHA", ficha}, {"EMPRESA", 3}, {"CODLO", s->codlo}, {"PODER", s->codlo.left(2)},
                            {"ORGAO", s->codlo.mid(2, 3)}, {"UNIDADE", s->codlo.mid(5, 2)}, {"FUNCAO", s->funcao},
                            {"SUBFUNCAO", s->subfuncao}, {"PROGRAMA", s->programa}, {"PROJATIV", s->projativ},
                            {"EXTRA", "S"}, {"BALCO", processado ? "321101" : "321102"}, {"RPROC", processado ? "S" : "N"},
                            {"COD_TCE", processado ? "632100000" : "631100000"}, {"EXP_TCE", "N"},
                            {"FONRO", s->fonro}, {"VINGRUPO", s->vingrupo}, {"VINCODIGO", "000"}, {"DOTAC", 0.0},
                            {"CATEC", s->natureza + ".00"}, {"TIPO", "PR"}});
        const double valor = d.amount(2000, 9000);
        empenho(d, ficha, *s, bankDayIn(QDate(d.year - 1, 11, d.between(2, 27))), valor,
                bankDayIn(QDate(d.year - 1, 12, 15)), processado ? valor : 0, true);
    }
}

// SUS custeio and Fundeb 40 %: a revenue sheet with collections credited
// to the town hall's account of its source and an expense sheet with commitments in the
// first quarter, the allocation what the revenue forecasts (the budget stays
// balanced).
constexpr double kPrevisaoDoAnexo = 100000.0;

void fontesDoAnexo(Demo& d)
{
    // The sources are the court's codes of 2021 and before (the annex's
    // lists); the STN source is its form of 2022 on.
    struct Caso {
        const char* codre; const char* fonro; const char* natureza; const char* vingrupo; const char* tipo;
        const char* fonteStn;
    };
    const Caso casos[] = {{"1718.03.11.00", "12140000", "3.3.90.30", "102", nullptr, "1.600"},
                          {"1758.01.11.00", "11130000", "3.3.90.30", "101", "FO", "1.540"}};
    int fichaReceita = 970;
    int fichaDespesa = 980;
    for (const Caso& c : casos) {
        const Sheet* modelo = nullptr;
        for (const Sheet& s : d.sheets)
            if (s.vingrupo == QLatin1String(c.vingrupo) && s.natureza.startsWith(QLatin1String(c.natureza)))
                modelo = &s;
        if (!modelo)
            continue;
        ++fichaReceita;
        d.insert("RECDIS", {{"FICHA", fichaReceita}, {"EMPRESA", 1}, {"CODRE", c.codre}, {"EXTRA", "N"}, {"EXP_TCE", "N"},
                            {"FONRO", c.fonro}, {"VINGRUPO", c.vingrupo}, {"VINCODIGO", "000"}, {"TIPO", "OD"},
                            {"TOTOR", kPrevisaoDoAnexo}, {"FONINDUSO", "1"}, {"FONGRUPO", "2"},
                            {"FONCODIGO", QString::fromLatin1(c.fonro).left(3)}, {"FONTE_STN", c.fonteStn}});
        for (int mes = 1; mes <= 3; ++mes) {
            const double valor = d.amount(8000, 12000);
            const QString conta = d.sourceAccount(1, QString::fromLatin1(c.vingrupo)).conta;
            const QDate dia = bankDayIn(d.day(mes, 10));
            d.insert("RECEIT", {{"NLANC", 0}, {"FICHA", fichaReceita}, {"DTLAN", dia},
                                {"VAREC", valor}, {"DTREC", dia}, {"CONTA", conta},
                                {"HISTO", QStringLiteral("Transferência recebida")}});
            d.revenueBankMovement(conta, dia, valor, QStringLiteral("Receita arrecadada"));
        }
        ++fichaDespesa;
        const QString cfpro = QStringLiteral("%1.%2.%3.%4.%4").arg(modelo->funcao, modelo->subfuncao, modelo->programa, modelo->projativ);
        const QStringList parts = modelo->natureza.split('.');
        d.insert("DESDIS", {{"FICHA", fichaDespesa}, {"EMPRESA", 1}, {"CODLO", modelo->codlo}, {"PODER", modelo->codlo.left(2)},
                            {"ORGAO", modelo->codlo.mid(2, 3)}, {"UNIDADE", modelo->codlo.mid(5, 2)},
                            {"FUNCAO", modelo->funcao}, {"SUBFUNCAO", modelo->subfuncao}, {"PROGRAMA", modelo->programa},
                            {"PROJATIV", modelo->projativ}, {"ACAO", modelo->projativ}, {"CFPRO", cfpro},
                            {"CATEC", modelo->natureza + ".00"}, {"CATEGORIA", parts.value(0)}, {"GRUPO", parts.value(1)},
                            {"MODALIDADE", parts.value(2)}, {"ELEMENTO", parts.value(3)}, {"DESDOBRO", "00"},
                            {"DOTAC", kPrevisaoDoAnexo}, {"SATUA", kPrevisaoDoAnexo}, {"EXTRA", "N"}, {"TIPO", c.tipo ? QVariant(c.tipo) : QVariant()},
                            {"CREDITO", "OR"}, {"FONRO", c.fonro}, {"VINGRUPO", c.vingrupo}, {"VINCODIGO", "000"},
                            {"FONINDUSO", "1"}, {"FONGRUPO", "2"}, {"FONCODIGO", QString::fromLatin1(c.fonro).left(3)},
                            {"FONTE_STN", c.fonteStn}});
        Sheet s = *modelo;
        s.fonro = QString::fromLatin1(c.fonro);
        const double valor = d.amount(5000, 9000);
        empenho(d, fichaDespesa, s, bankDayFrom(d.day(3, 5)), valor, bankDayFrom(d.day(3, 20)),
                std::round(valor * 60) / 100, false);
    }
}

// The fund's variations, posted from its own budget execution: each
// collection of its contributions to the RPPS (revenue codes 1210.29...,
// FP-I's lines, and the employer's intra-budget 7210.29.01, which FP-I has
// no line for) is an active variation, each commitment of its benefits
// (retirements, pensions, other benefits, family allowance) a passive one,
// on the record's date and for its amount, an annulment or a reversal on
// the other side. So the accounting report (FP-II) shows, in every period,
// the contributions to the RPPS and the benefits that its budget execution
// (FP-I) shows, besides the employer's, and its result is every
// contribution the fund collected less its benefits.
// Each variation is posted against the patrimonial result (491101) as an
// asset against the patrimonial balance (391101): an active variation on
// the debit side with the result credited, a passive one on the credit side
// with the result debited. So the result account's credit balance is the
// surplus, as the fund's accounting report reads it, and its variations
// close.
struct VariacaoDoFundo {
    const char* balco;
    const char* titco;
    bool ativa;        // an active variation: posted on the debit side
    const char* sql;   // date and signed amount of each record of the exercise (%1 its first day)
};
const VariacaoDoFundo kVariacoesDoFundo[] = {
    {"411101", "Contribuições dos Segurados", true,
     "SELECT E.DTLAN, E.VAREC FROM RECEIT E INNER JOIN RECDIS R ON R.FICHA = E.FICHA "
     "WHERE R.EMPRESA = 3 AND R.TIPO = 'PR' AND COALESCE(R.EXTRA, 'N') = 'N' AND R.CODRE STARTING WITH '1210.29' "
     "AND E.VAREC <> 0 AND E.DTLAN >= '%1' ORDER BY E.DTLAN, E.NLANC"},
    {"411102", "Contribuições Patronais Intraorçamentárias", true,
     "SELECT E.DTLAN, E.VAREC FROM RECEIT E INNER JOIN RECDIS R ON R.FICHA = E.FICHA "
     "WHERE R.EMPRESA = 3 AND R.TIPO = 'PR' AND COALESCE(R.EXTRA, 'N') = 'N' AND R.CODRE STARTING WITH '7210.29' "
     "AND E.VAREC <> 0 AND E.DTLAN >= '%1' ORDER BY E.DTLAN, E.NLANC"},
    {"421101", "Aposentadorias e Pensões", false,
     "SELECT P.DATAE, P.VADEM FROM DESPES P INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
     "WHERE D.EMPRESA = 3 AND D.TIPO = 'PR' AND D.EXTRA = 'N' AND (D.CATEC STARTING WITH '3.1.90.01' "
     "OR D.CATEC STARTING WITH '3.1.90.03' OR D.CATEC STARTING WITH '3.1.90.05' OR D.CATEC STARTING WITH '3.1.90.09') "
     "AND P.VADEM <> 0 AND P.DATAE >= '%1' ORDER BY P.DATAE, P.PKEMP"},
};

void variacoesDoFundo(Demo& d)
{
    for (const Tc217Nome& n : kVariacoes)
        if (!existe(d, QStringLiteral("SELECT 1 FROM CONPLA WHERE BALCO = '%1'").arg(n.codigo)))
            d.insert("CONPLA", {{"BALCO", n.codigo}, {"TITCO", QString::fromUtf8(n.nome)}, {"D_C", "C"}});
    auto lanca = [&](const char* balco, const QString& titco, const QDate& data, double debito, double credito) {
        d.insert("CONDIA", {{"NLANC", 0}, {"BALCO", balco}, {"TITCO", titco}, {"DEBIT", debito}, {"CREDI", credito},
                            {"DATAE", data}, {"EMPRESA", 3}, {"IE", "4"}});
    };
    const QString resultado = QStringLiteral("Resultado Patrimonial");
    for (const VariacaoDoFundo& v : kVariacoesDoFundo) {
        QSqlQuery q = d.select(QString::fromLatin1(v.sql).arg(d.firstDay().toString(Qt::ISODate)));
        while (q.next()) {
            const QDate data = q.value(0).toDate();
            const double valor = q.value(1).toDouble();
            // The variation's own side for a collection or a commitment,
            // the other for an annulment or a reversal.
            const double debito = v.ativa == (valor > 0) ? std::abs(valor) : 0.0;
            const double credito = std::abs(valor) - debito;
            lanca(v.balco, QString::fromUtf8(v.titco), data, debito, credito);
            lanca("491101", resultado, data, credito, debito);
        }
    }
}

}  // namespace

// Movements first, so that the diaries built after them carry them.
void buildRestosMovements(Demo& d)
{
    restosDoFundo(d);
    fontesDoAnexo(d);
}

void buildRestosAnnexes(Demo& d)
{
    nomes(d);
    tiposDeFicha(d);
    variacoesDoFundo(d);
}

}  // namespace demo
