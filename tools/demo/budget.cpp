#include <cmath>
#include <iterator>
#include <span>

#include "calendar.h"
#include "demo.h"
#include "law_books.h"
#include "pension.h"
#include "steps.h"

namespace demo {

namespace {

struct UnitRow { const char* codlo; const char* nome; int empresa; };
const UnitRow kUnits[] = {
    {"0100101", "Câmara Municipal", 2},
    {"0200101", "Gabinete do Prefeito", 1},
    {"0200201", "Secretaria de Administração e Finanças", 1},
    {"0200301", "Secretaria de Educação", 1},
    {"0200401", "Fundo Municipal de Saúde", 1},
    {"0200501", "Secretaria de Obras e Infraestrutura", 1},
    {"0200601", "Secretaria de Assistência Social", 1},
    {"0200701", "Fundo de Previdência Municipal", 3},
};

struct ProgramRow { const char* programa; const char* nome; const char* objetivo; };
const ProgramRow kPrograms[] = {
    {"0001", "Gestão Legislativa", "Exercer as funções legislativa e fiscalizadora do Município"},
    {"0002", "Gestão Administrativa", "Manter a máquina administrativa e a gestão financeira"},
    {"0003", "Educação Básica de Qualidade", "Garantir o acesso e a permanência na educação básica"},
    {"0004", "Saúde para Todos", "Ampliar a atenção básica à saúde da população"},
    {"0005", "Cidade Melhor", "Pavimentar ruas e conservar os espaços públicos"},
    {"0006", "Proteção Social", "Atender as famílias em situação de vulnerabilidade"},
    {"0007", "Previdência Municipal", "Pagar os benefícios previdenciários dos servidores"},
    {"9999", "Reserva de Contingência", "Atender passivos contingentes e riscos fiscais"},
};

struct ActionRow { const char* projativ; const char* nome; const char* tipo; };
const ActionRow kActions[] = {
    {"1001", "Construção e Ampliação de Escolas", "1"},
    {"1002", "Pavimentação de Ruas e Avenidas", "1"},
    {"2001", "Manutenção das Atividades da Câmara", "2"},
    {"2002", "Manutenção do Gabinete", "2"},
    {"2003", "Manutenção da Administração Geral", "2"},
    {"2004", "Manutenção do Ensino Fundamental - FUNDEB", "2"},
    {"2005", "Atenção Básica à Saúde", "2"},
    {"2006", "Proteção Social Básica", "2"},
    {"2007", "Pagamento de Aposentadorias e Pensões", "2"},
    {"2008", "Manutenção do Ensino Fundamental - Recursos Próprios", "2"},
    {"2009", "Manutenção da Atenção Básica - Recursos Próprios", "2"},
    {"0001", "Amortização e Encargos da Dívida", "3"},
    {"9999", "Reserva de Contingência", "5"},
};

// Fund sources: application-code group, detail code (FONRO) and name.
struct SourceRow { const char* vingrupo; const char* fonro; const char* nome; };
const SourceRow kSources[] = {
    {"001", "15000000", "Recursos não Vinculados de Impostos"},
    {"101", "15400000", "Transferências do FUNDEB - Impostos e Transferências de Impostos"},
    {"102", "16000000", "Transferências Fundo a Fundo de Recursos do SUS"},
    {"103", "18000000", "Recursos Vinculados ao RPPS - Fundo em Capitalização"},
    {"104", "16600000", "Transferência de Recursos do FNAS"},
};

// Allocations: unit, function, subfunction, programme, action, nature, source group, amount.
// The allocations of a source are about what the source collects (the
// FUNDEB's what the FUNDEB forecasts, the SUS's the SUS's transfers, the
// FNAS's its transfers); the general money pays the rest. The payroll keeps
// the executive's personnel near half the current net revenue (LRF, art.
// 20: at most 54 %), the health and administration units buying services
// rather than hiring; the council's budget, with its employer contribution,
// is within what CF art. 29-A lets the town hall pass it (7 % of the tax
// revenue and transfers); the reserve of contingency is what the revenue
// forecasts leave (balanceBudget).
struct SheetRow {
    const char* codlo; const char* funcao; const char* subfuncao; const char* programa;
    const char* projativ; const char* natureza; const char* vingrupo; double dotacao;
};
const SheetRow kSheets[] = {
    {"0100101", "01", "031", "0001", "2001", "3.1.90.11", "001", 620000},
    {"0100101", "01", "031", "0001", "2001", "3.3.90.39", "001", 200000},
    {"0100101", "01", "031", "0001", "2001", "3.3.90.30", "001", 60000},
    {"0200101", "04", "122", "0002", "2002", "3.1.90.11", "001", 350000},
    {"0200101", "04", "122", "0002", "2002", "3.3.90.39", "001", 500000},
    {"0200201", "04", "122", "0002", "2003", "3.1.90.11", "001", 800000},
    {"0200201", "04", "122", "0002", "2003", "3.3.90.30", "001", 900000},
    {"0200201", "04", "122", "0002", "2003", "3.3.90.36", "001", 150000},
    {"0200201", "28", "843", "0002", "0001", "4.6.90.71", "001", 240000},
    {"0200301", "12", "361", "0003", "2004", "3.1.90.11", "101", 6800000},
    {"0200301", "12", "361", "0003", "2004", "3.3.90.30", "101", 1200000},
    {"0200301", "12", "361", "0003", "1001", "4.4.90.51", "001", 1000000},
    {"0200401", "10", "301", "0004", "2005", "3.1.90.11", "102", 800000},
    {"0200401", "10", "301", "0004", "2005", "3.3.90.30", "102", 700000},
    {"0200401", "10", "301", "0004", "2005", "3.3.90.39", "102", 2700000},
    {"0200501", "15", "451", "0005", "1002", "4.4.90.51", "001", 1100000},
    {"0200501", "15", "451", "0005", "1002", "4.4.90.52", "001", 150000},
    {"0200601", "08", "244", "0006", "2006", "3.3.90.32", "104", 410000},
    {"0200601", "08", "244", "0006", "2006", "3.3.90.39", "104", 190000},
    {"0200701", "09", "272", "0007", "2007", "3.1.90.01", "103", 2200000},
    {"0200701", "09", "272", "0007", "2007", "3.1.90.03", "103", 600000},
    // The fund's administration: within its fee (law_limits.h: 3,6 % of the
    // own regime's contribution base, which the payroll above gives at about
    // 6 M).
    {"0200701", "09", "272", "0007", "2007", "3.3.90.39", "103", 200000},
    // The reserve of contingency: what the forecasts leave (balanceBudget).
    {"0200201", "99", "999", "9999", "9999", "9.9.99.99", "001", 0},
};

QString sourceFor(const QString& vingrupo)
{
    for (const SourceRow& s : kSources)
        if (vingrupo == QLatin1String(s.vingrupo))
            return QString::fromLatin1(s.fonro);
    return {};
}

int entityOf(const QString& codlo)
{
    for (const UnitRow& u : kUnits)
        if (codlo == QLatin1String(u.codlo))
            return u.empresa;
    return 1;
}

void buildStructure(Demo& d)
{
    const QDate inicio = d.firstDay();
    for (const UnitRow& u : kUnits) {
        const QString codlo = QString::fromLatin1(u.codlo);
        d.units.append({codlo, QString::fromUtf8(u.nome), u.empresa});
        d.insert("TABUNIDADE", {{"CODLO", codlo}, {"NOME", QString::fromUtf8(u.nome)}, {"DT_INSERIR", inicio},
                                {"PODER", codlo.left(2)}, {"ORGAO", codlo.mid(2, 3)}, {"UNIDADE", codlo.mid(5, 2)}});
    }
    for (const ProgramRow& p : kPrograms) {
        d.insert("TABPROGRAMA", {{"PROGRAMA", p.programa}, {"NOME", QString::fromUtf8(p.nome)},
                                 {"DT_INSERIR", inicio}, {"OBJETIVO", QString::fromUtf8(p.objetivo)}});
        d.insert("PPATABPROGRAMAS", {{"PROGRAMA", p.programa}, {"OBJETIVOS", QString::fromUtf8(p.objetivo)}});
    }
    for (const ActionRow& a : kActions)
        d.insert("TABPROJATIV", {{"PROJATIV", a.projativ}, {"NOME", QString::fromUtf8(a.nome)}, {"TIPO", a.tipo},
                                 {"DT_INSERIR", inicio}, {"INDICADOR", QStringLiteral("Ação executada")}});

    const QString anterior = QString::number(d.year - 1);
    d.insert("PARAMORC", {{"LEI", QStringLiteral("1.345/") + anterior}, {"DTLEI", QDate(d.year - 1, 12, 20)}});
    d.insert("PPA_CADASTRO", {{"TIPO_LANC", "NV"}, {"MODULO", "PPA"}, {"LEI", QStringLiteral("1.345/") + anterior},
                              {"DTAPROV", QDate(d.year - 1, 12, 20)}});
    d.insert("PPA_CADASTRO", {{"TIPO_LANC", "NV"}, {"MODULO", "LDO"}, {"LEI", QStringLiteral("1.310/") + anterior},
                              {"DTAPROV", QDate(d.year - 1, 7, 10)}});
    d.insert("CADOBRA", {{"SEQUENCIAL", 1}, {"NUMERO", "001"}, {"ANO", QString::number(d.year)}});
    d.insert("CADOBRA", {{"SEQUENCIAL", 2}, {"NUMERO", "002"}, {"ANO", QString::number(d.year)}});
}

void buildSources(Demo& d)
{
    int n = 0;
    for (const SourceRow& s : kSources) {
        ++n;
        const QString nome = QString::fromUtf8(s.nome);
        d.insert("VINGRUPO", {{"PK_VINGRUPO", n}, {"VINGRUPO", s.vingrupo}, {"VINGRUPONOME", nome}});
        d.insert("VINCODIGO", {{"PK_VINCODIGO", n}, {"VINGRUPO", s.vingrupo}, {"VINCODIGO", "000"},
                               {"VINCODIGONOME", nome}, {"VINCODIGO_TCE", s.fonro}, {"DT_INSERIR", d.firstDay()},
                               {"TIPO", n == 1 ? "R" : "U"}, {"CLASSE", n == 1 ? "L" : "A"}, {"PADRAO", "S"}});
        d.insert("FONRO", {{"PK_FONRO", n}, {"FONRO", s.fonro}, {"DESCRICAO", nome}});
        d.insert("FONTE_STN", {{"PK_FONTE_STN", n},
                               {"FONTE_STN", Demo::fonteStn(QString::fromLatin1(s.fonro))},
                               {"NOME", nome}});
    }
    d.insert("FONINDUSO", {{"PK_FONINDUSO", 1}, {"FONINDUSO", "1"}, {"DESCRICAO", QStringLiteral("Recursos do Exercício Corrente")}});
    d.insert("FONINDUSO", {{"PK_FONINDUSO", 2}, {"FONINDUSO", "2"}, {"DESCRICAO", QStringLiteral("Recursos de Exercícios Anteriores")}});
    d.insert("FONGRUPO", {{"PK_FONGRUPO", 1}, {"FONGRUPO", "1"}, {"FONGRUPODESC", QStringLiteral("Recursos Livres")}, {"FONTIPO", "1"}});
    d.insert("FONGRUPO", {{"PK_FONGRUPO", 2}, {"FONGRUPO", "2"}, {"FONGRUPODESC", QStringLiteral("Recursos Vinculados")}, {"FONTIPO", "2"}});
    d.insert("FONCODIGO", {{"PK_FONCODIGO", 1}, {"FONCODIGO", "500"}, {"FONCODIGODESC", QStringLiteral("Recursos não Vinculados de Impostos")}, {"TIPO", "P"}, {"VINCULADO", "N"}});
    d.insert("FONCODIGO", {{"PK_FONCODIGO", 2}, {"FONCODIGO", "540"}, {"FONCODIGODESC", QStringLiteral("Transferências do FUNDEB")}, {"TIPO", "P"}, {"VINCULADO", "S"}});
}

// What the previous exercise leaves to the next on sheet `s` (the
// commitments the next carries over, made at the previous one's end), up to
// the thousand: its budget provides for them, whatever the next one's scale.
double leftToTheNext(const Demo& d, const Sheet& s)
{
    double total = 0;
    for (const CarriedOver& c : d.carriedForward)
        if (madeOn(c, s))
            total += c.valor;
    return std::ceil(total / 1000) * 1000;
}

// `foninduso`: the identifier of the source's use, "1" the exercise's own
// resources, "2" those of previous exercises (FONINDUSO).
void registerSheet(Demo& d, const Sheet& sheet, const char* foninduso = "1")
{
    const QStringList parts = sheet.natureza.split('.');
    const QString& codlo = sheet.codlo;
    const QString cfpro = QStringLiteral("%1.%2.%3.%4.%4").arg(sheet.funcao, sheet.subfuncao, sheet.programa, sheet.projativ);
    d.insert("DESDIS", {{"FICHA", sheet.ficha}, {"EMPRESA", sheet.empresa}, {"CODLO", codlo},
                        {"PODER", codlo.left(2)}, {"ORGAO", codlo.mid(2, 3)}, {"UNIDADE", codlo.mid(5, 2)},
                        {"FUNCAO", sheet.funcao}, {"SUBFUNCAO", sheet.subfuncao}, {"PROGRAMA", sheet.programa},
                        {"PROJATIV", sheet.projativ}, {"ACAO", sheet.projativ}, {"CFPRO", cfpro},
                        {"CATEC", sheet.natureza + QStringLiteral(".00")}, {"CATEGORIA", parts.value(0)},
                        {"GRUPO", parts.value(1)}, {"MODALIDADE", parts.value(2)}, {"ELEMENTO", parts.value(3)},
                        {"DESDOBRO", "00"}, {"DOTAC", sheet.dotacao}, {"SATUA", sheet.dotacao}, {"EXTRA", "N"},
                        {"TIPO", sheet.vingrupo == QLatin1String("101") ? "FM" : "PR"}, {"CREDITO", "OR"},
                        {"FONRO", sheet.fonro}, {"VINGRUPO", sheet.vingrupo}, {"VINCODIGO", "000"},
                        {"FONINDUSO", foninduso}, {"FONGRUPO", sheet.vingrupo == QLatin1String("001") ? "1" : "2"},
                        {"FONCODIGO", sheet.fonro.left(3)}, {"FONTE_STN", Demo::fonteStn(sheet.fonro)}});
    d.insert("DESORC", {{"FICHA", sheet.ficha}, {"PROJATIV", sheet.projativ}, {"CODLO", codlo}, {"FONRO", sheet.fonro},
                        {"VINGRUPO", sheet.vingrupo}, {"VINCODIGO", "000"}, {"FONINDUSO", foninduso},
                        {"FONCODIGO", sheet.fonro.left(3)}, {"FONTE_STN", Demo::fonteStn(sheet.fonro)}});
}

void buildSheets(Demo& d)
{
    int ficha = 0;
    for (const SheetRow& s : kSheets) {
        ++ficha;
        const QString codlo = QString::fromLatin1(s.codlo);
        Sheet sheet{ficha, entityOf(codlo), codlo, s.funcao, s.subfuncao, s.programa, s.projativ,
                    QString::fromLatin1(s.natureza), sourceFor(QString::fromLatin1(s.vingrupo)), s.vingrupo,
                    s.dotacao * d.scale};
        sheet.dotacao += leftToTheNext(d, sheet);
        d.sheets.append(sheet);
        registerSheet(d, sheet);
    }
}

// The employer contributions (paid each month by employer_contribution.cpp):
// the town hall's to the fund (3.1.91.13, sheet 26) and to the INSS
// (3.1.90.13, sheet 27), the council's to the INSS (sheet 28), after the two
// special credits' sheets; not among the sheets the year's commitments are
// drawn on. Each is allocated what its regime's employer rate asks of the
// entity's payroll (pension.h: contributionForecast).
const SheetRow kEmployerContributionSheets[] = {
    {"0200201", "04", "122", "0002", "2003", "3.1.91.13", "001", 0},
    {"0200201", "04", "122", "0002", "2003", "3.1.90.13", "001", 0},
    {"0100101", "01", "031", "0001", "2001", "3.1.90.13", "001", 0},
};

// The regime whose employer contribution an allocation of nature
// `natureza` pays.
int regimeOfNature(const char* natureza)
{
    for (const Regime& r : kRegimes)
        if (QLatin1String(natureza) == QLatin1String(r.natureza))
            return r.codigo;
    return kRegimeGeral;
}

void buildEmployerContributionSheets(Demo& d)
{
    int ficha = int(std::size(kSheets)) + 2;
    for (const SheetRow& s : kEmployerContributionSheets) {
        const QString codlo = QString::fromLatin1(s.codlo);
        const int empresa = entityOf(codlo);
        const double dotacao = contributionForecast(empresa, d.entity(empresa).tipo, regimeOfNature(s.natureza), true);
        registerSheet(d, {++ficha, empresa, codlo, s.funcao, s.subfuncao, s.programa, s.projativ,
                          QString::fromLatin1(s.natureza), sourceFor(QString::fromLatin1(s.vingrupo)),
                          QString::fromLatin1(s.vingrupo), dotacao * d.scale});
    }
}

// The special credit of August: a new allocation of the social assistance
// (food for the families it assists, 3.3.90.30) opened by decree on a
// working day from the reduction of its food-basket allocation (same
// source), committed from then on (expenses.cpp); the supplementary credits
// come later, where the commitments need them (supplementary_credits.cpp).
void buildSpecialCredit(Demo& d)
{
    const QString ano = QString::number(d.year);
    const int ficha = int(std::size(kSheets)) + 1;
    d.specialCreditSheet = ficha;
    const QString numero = QStringLiteral("050/") + ano;
    const QDate data = bankDayIn(d.day(8, 12));
    const double valor = 80000.0 * d.scale;
    d.insert("CADDECRETO", {{"DECRETO", numero}, {"LEI", QStringLiteral("1.410/") + ano}, {"DTLAN", data}});
    const Sheet& origem = d.sheetOf(QStringLiteral("104"), QStringLiteral("3.3.90.32"));
    Sheet credito{ficha, 1, origem.codlo, origem.funcao, origem.subfuncao, origem.programa, origem.projativ,
                  QStringLiteral("3.3.90.30"), origem.fonro, origem.vingrupo, valor, data};
    d.insert("DESDIS", {{"FICHA", ficha}, {"EMPRESA", 1}, {"CODLO", "0200601"}, {"PODER", "02"}, {"ORGAO", "006"},
                        {"UNIDADE", "01"}, {"FUNCAO", "08"}, {"SUBFUNCAO", "244"}, {"PROGRAMA", "0006"},
                        {"PROJATIV", "2006"}, {"ACAO", "2006"}, {"CFPRO", "08.244.0006.2006.2006"},
                        {"CATEC", "3.3.90.30.00"}, {"CATEGORIA", "3"}, {"GRUPO", "3"}, {"MODALIDADE", "90"},
                        {"ELEMENTO", "30"}, {"DESDOBRO", "00"}, {"DOTAC", 0.0}, {"SATUA", valor}, {"EXTRA", "N"},
                        {"CREDITO", "ES"}, {"FONRO", "16600000"}, {"VINGRUPO", "104"}, {"VINCODIGO", "000"},
                        {"FONINDUSO", "1"}, {"FONGRUPO", "2"}, {"FONCODIGO", "166"},
                        {"FONTE_STN", Demo::fonteStn(QStringLiteral("16600000"))}});
    d.insert("DESALD", {{"NLANC", 0}, {"FICHA", ficha}, {"DTLAN", data}, {"DECRETO", numero}, {"IE", "1"},
                        {"VALOR", valor}});
    d.insert("DESALD", {{"NLANC", 0}, {"FICHA", origem.ficha}, {"DTLAN", data}, {"DECRETO", numero}, {"IE", "1"},
                        {"VALOR", -valor}});
    // The allocation it reduces commits the less.
    for (Sheet& s : d.sheets)
        if (s.ficha == origem.ficha)
            s.dotacao -= valor;
    d.sheets.insert(d.sheets.size() - 1, credito);
}

}  // namespace

// Education and health paid from the town hall's own resources (source
// 001): the payroll of both and the health's services, which with the
// FUNDEB's deduction make the minimums the Constitution sets on the revenue
// of taxes and transfers (education 25 %, health 15 %), after the employer
// contributions' sheets; among the allocations the year's commitments are
// drawn on (before the reserve, which stays the last).
const SheetRow kOwnSourceSheets[] = {
    {"0200301", "12", "361", "0003", "2008", "3.1.90.11", "001", 1200000},
    {"0200401", "10", "301", "0004", "2009", "3.1.90.11", "001", 1200000},
    {"0200401", "10", "301", "0004", "2009", "3.3.90.39", "001", 1900000},
};

void buildOwnSourceSheets(Demo& d)
{
    int ficha = int(std::size(kSheets)) + 2 + int(std::size(kEmployerContributionSheets));
    for (const SheetRow& s : kOwnSourceSheets) {
        const QString codlo = QString::fromLatin1(s.codlo);
        const Sheet sheet{++ficha, entityOf(codlo), codlo, s.funcao, s.subfuncao, s.programa, s.projativ,
                          QString::fromLatin1(s.natureza), sourceFor(QString::fromLatin1(s.vingrupo)),
                          QString::fromLatin1(s.vingrupo), s.dotacao * d.scale};
        d.sheets.insert(d.sheets.size() - 1, sheet);
        registerSheet(d, sheet);
    }
}

// The FUNDEB's resources of previous exercises: an allocation of the
// education's material (3.3.90.30, the FUNDEB's 40 %) with no initial
// amount, after the own-source sheets and not among the sheets the year's
// commitments are drawn on. What the previous exercise left of the FUNDEB
// (at most 10 % of its revenue) is opened on it by a supplementary credit of
// the financial surplus and committed by 30 April (Lei 14.113/2020, art. 25,
// § 3º; fundeb_surplus.cpp).
void buildFundebSurplusSheet(Demo& d)
{
    const Sheet& fundeb = d.sheetOf(QStringLiteral("101"), QStringLiteral("3.3.90.30"));
    Sheet sobra = fundeb;
    sobra.ficha = int(std::size(kSheets)) + 2 + int(std::size(kEmployerContributionSheets))
                  + int(std::size(kOwnSourceSheets)) + 1;
    sobra.dotacao = 0;
    registerSheet(d, sobra, "2");
    d.update("DESDIS", {{"TIPO", "FO"}}, {{"FICHA", sobra.ficha}});
    d.fundebSurplusSheet = sobra.ficha;
}

void buildBudget(Demo& d)
{
    buildStructure(d);
    buildSources(d);
    buildSheets(d);
    buildEmployerContributionSheets(d);
    buildSpecialCredit(d);
    buildOwnSourceSheets(d);
    buildFundebSurplusSheet(d);
}

// The reserve of contingency: what the revenue forecasts (the deductions
// negative) leave of the other allocations, so that the budget is balanced
// at every scale; set once the interest is forecast (interest.cpp). A budget
// whose allocations pass what it forecasts has no reserve to give and stops
// the build.
void balanceBudget(Demo& d)
{
    Sheet& reserva = d.sheets.last();
    const double previsto = sumOf(d, QStringLiteral("SELECT SUM(TOTOR) FROM RECDIS WHERE EXTRA = 'N'"));
    const double alocado =
        sumOf(d, QStringLiteral("SELECT SUM(DOTAC) FROM DESDIS WHERE EXTRA = 'N' AND FICHA <> %1").arg(reserva.ficha));
    const double valor = cents(previsto - alocado);
    if (valor < 0) {
        d.fail(QStringLiteral("as dotações (%1) passam a receita prevista (%2): não sobra reserva de contingência")
                   .arg(inReais(alocado), inReais(previsto)));
        return;
    }
    d.update("DESDIS", {{"DOTAC", valor}, {"SATUA", valor}}, {{"FICHA", reserva.ficha}});
    reserva.dotacao = valor;
}

double payrollAllocation(int empresa)
{
    double total = 0;
    for (const std::span<const SheetRow> tabela : {std::span<const SheetRow>(kSheets), std::span<const SheetRow>(kOwnSourceSheets)})
        for (const SheetRow& s : tabela)
            if (entityOf(QString::fromLatin1(s.codlo)) == empresa && kNaturezaFolha == QLatin1String(s.natureza))
                total += s.dotacao;
    return total;
}

}  // namespace demo
