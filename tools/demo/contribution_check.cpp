// The pension-contribution declarations against the books once the
// exercise is filled (`conferencia_contribuicoes`, the last step): every
// field of every row (contribution_declarations.cpp states what each one
// declares) against what the books hold (pension.h), read again from the
// tables; an entity without staff declares nothing; the fund collects what
// is paid to it. The first difference stops the builder, naming the
// entity, month, regime, payroll and field.

#include <QSqlQuery>

#include <cmath>
#include <tuple>

#include "contribution_declarations.h"
#include "demo.h"
#include "pension.h"
#include "steps.h"

namespace demo {

namespace {

// The declared rows, by entity, month, table, regime and payroll.
using Chave = std::tuple<int, int, QString, int, int>;

// Reads every row of table t into lidas, keyed by entity, month (MES parsed from text, so "03"
// gives 3), table name, regime and payroll. Amounts follow t.colunas order, with NULL read as 0
// and each passed through cents. A repeated key fails the builder; the first row is kept and
// reading goes on.
void readDeclarations(Demo& d, const Tabela& t, std::map<Chave, Valores>& lidas)
{
    QStringList colunas;
    for (const char* c : t.colunas)
        colunas << QStringLiteral("COALESCE(%1, 0)").arg(QLatin1String(c));
    for (QSqlQuery q = d.select(QStringLiteral("SELECT EMPRESA, MES, TPREGIME, TPFOLHA, %1 FROM %2")
                                    .arg(colunas.join(", "), QLatin1String(t.nome)));
         q.next();) {
        Valores v;
        // The amounts start at index 4, after the four key columns of the SELECT.
        for (int i = 0; i < int(t.colunas.size()); ++i)
            v.push_back(cents(q.value(4 + i).toDouble()));
        const Chave chave{q.value(0).toInt(), q.value(1).toString().toInt(), QString::fromLatin1(t.nome),
                          q.value(2).toInt(), q.value(3).toInt()};
        if (!lidas.emplace(chave, v).second)
            d.fail(QStringLiteral("%1: a entidade %2 declara o mês %3, regime %4, folha %5 mais de uma vez")
                       .arg(QLatin1String(t.nome))
                       .arg(std::get<0>(chave))
                       .arg(month(std::get<1>(chave)))
                       .arg(std::get<3>(chave))
                       .arg(std::get<4>(chave)));
    }
}

// Two decimals for the messages, e.g. 1234.5 gives "1234.50".
QString money(double valor)
{
    return QString::number(valor, 'f', 2);
}

// One field of a declaration against the books.
struct Campo {
    // Refers to kCpp or kCps, which are globals with static storage, so the reference outlives
    // every Campo.
    const Tabela& tabela;
    // Index into tabela.colunas and into the declared row's Valores.
    int coluna;
    double livros;
};

class Conferencia {
public:
    // The books and both tables' declarations are read once, before run compares anything.
    explicit Conferencia(Demo& d) : d(d), m_livros(readPensionBooks(d))
    {
        for (const Tabela* t : {&kCpp, &kCps})
            readDeclarations(d, *t, m_declaradas);
    }

    // Entities with staff are compared field by field, and those without must declare nothing. The
    // fund's collections are checked last.
    void run()
    {
        for (const Entity& e : d.entities)
            if (staffOf(e.tipo))
                entity(e);
            else
                noDeclaration(e);
        fund();
    }

private:
    // An entity or month missing from the books yields an empty PensionMonth, whose maps give 0
    // through valueIn.
    const PensionMonth& books(int empresa, int mes)
    {
        // Static, so the returned reference stays valid after the call.
        static const PensionMonth vazio;
        const auto e = m_livros.find(empresa);
        if (e == m_livros.end())
            return vazio;
        const auto m = e->second.find(mes);
        return m == e->second.end() ? vazio : m->second;
    }

    void entity(const Entity& e)
    {
        // Goes on to the next month only while nothing has failed.
        for (int mes = 1; mes <= 12 && !d.failed(); ++mes) {
            const PensionMonth& m = books(e.empresa, mes);
            for (const Regime& regime : kRegimes) {
                const double base = splitPayroll(e.tipo, m.folha).of(regime.codigo);
                const double retido = valueIn(m.retido, regime.codigo);
                // Employer rate applied to the regime's base, e.g. a base of 10000 at a rate of
                // 0.2 gives 2000, passed through cents.
                const double devido = cents(base * regime.patronal);
                // The own regime's withholdings reach the fund: what was
                // paid over of them; the INSS's go with the month's GPS.
                const double recolhido =
                    regime.codigo == kRegimeProprio ? valueIn(m.repassado, regime.codigo) : retido;
                // Listed in each table's column order. For MORVA_CPS: base, withheld (VLRETIDO and
                // VLCONTAB), paid over, zero interest. For MORVA_CPP: base (twice), due,
                // committed, zero benefit, paid, zero fines.
                compare(e, mes, regime, kFolhaNormal,
                        {{kCps, 0, base}, {kCps, 1, retido}, {kCps, 2, retido}, {kCps, 3, recolhido}, {kCps, 4, 0},
                         {kCpp, 0, base}, {kCpp, 1, base}, {kCpp, 2, devido},
                         {kCpp, 3, valueIn(m.patronalEmpenhado, regime.codigo)}, {kCpp, 4, 0},
                         {kCpp, 5, valueIn(m.patronalPago, regime.codigo)}, {kCpp, 6, 0}});
                // For the thirteenth payroll, every column of both tables must be zero.
                std::vector<Campo> zero;
                for (const Tabela* t : {&kCps, &kCpp})
                    for (int i = 0; i < int(t->colunas.size()); ++i)
                        zero.push_back({*t, i, 0.0});
                compare(e, mes, regime, kFolha13, zero);
            }
        }
    }

    // Checks the fields in order and returns at the first missing row or difference. Each call
    // therefore reports at most one failure.
    void compare(const Entity& e, int mes, const Regime& regime, int folha, const std::vector<Campo>& campos)
    {
        for (const Campo& c : campos) {
            // The table name comes from the field, so one list can mix rows of both tables.
            const auto linha = m_declaradas.find({e.empresa, mes, QString::fromLatin1(c.tabela.nome), regime.codigo, folha});
            if (linha == m_declaradas.end()) {
                d.fail(QStringLiteral("%1: a entidade %2 não declara o mês %3, regime %4, %5")
                           .arg(QLatin1String(c.tabela.nome))
                           .arg(e.empresa)
                           .arg(month(mes), QLatin1String(regime.sigla), payrollText(folha)));
                return;
            }
            const double declarado = linha->second.at(c.coluna);
            // Half a cent of tolerance: 100.004 declared against 100.00 passes, while 100.01
            // fails.
            if (std::abs(declarado - c.livros) > 0.005) {
                fail(e, mes, regime, folha,
                     QStringLiteral("%1.%2").arg(QLatin1String(c.tabela.nome), QLatin1String(c.tabela.colunas[c.coluna])),
                     declarado, c.livros);
                return;
            }
        }
    }

    void fail(const Entity& e, int mes, const Regime& regime, int folha, const QString& campo, double declarado,
              double livros)
    {
        d.fail(QStringLiteral("contribuição previdenciária da entidade %1, mês %2, regime %3, %4: %5 declarado %6, "
                              "os livros têm %7")
                   .arg(e.empresa)
                   .arg(month(mes), QLatin1String(regime.sigla), payrollText(folha), campo, money(declarado),
                        money(livros)));
    }

    // An entity without staff declares nothing.
    void noDeclaration(const Entity& e)
    {
        // Any declared row of this entity, in either table, fails. The message names the first
        // such row in key order.
        for (const auto& [chave, valores] : m_declaradas)
            if (std::get<0>(chave) == e.empresa) {
                d.fail(QStringLiteral("%1: a entidade %2, sem servidores, declara o mês %3")
                           .arg(std::get<2>(chave))
                           .arg(e.empresa)
                           .arg(month(std::get<1>(chave))));
                return;
            }
    }

    // The fund collects, each month, the own regime's employer contributions
    // paid and its servants' contributions paid over.
    void fund()
    {
        // With no fund entity there is nothing to collect, so this check is skipped.
        const Entity* fundo = fundEntity(d);
        if (!fundo)
            return;
        for (int mes = 1; mes <= 12 && !d.failed(); ++mes) {
            double patronal = 0, servidores = 0;
            for (const Entity& e : d.entities) {
                // Sums over every entity, the fund included. Entities without books add 0.
                patronal += valueIn(books(e.empresa, mes).patronalPago, kRegimeProprio);
                servidores += valueIn(books(e.empresa, mes).repassado, kRegimeProprio);
            }
            const PensionMonth& f = books(fundo->empresa, mes);
            // Looks up what the fund collected for a role; a role absent from its books counts as
            // 0.
            const auto arrecadado = [&f](const char* papel) {
                const auto it = f.arrecadado.find(QString::fromLatin1(papel));
                return it == f.arrecadado.end() ? 0.0 : it->second;
            };
            // The sum paid is passed through cents and compared with the same half-cent tolerance.
            // Both roles are checked within a month.
            for (const auto& [papel, pago] : {std::pair{"PATRONAL", patronal}, std::pair{"RPPS", servidores}})
                if (std::abs(arrecadado(papel) - cents(pago)) > 0.005)
                    d.fail(QStringLiteral("o fundo arrecada no mês %1 %2 de contribuições (%3), pagas %4")
                               .arg(month(mes), money(arrecadado(papel)), QLatin1String(papel), money(pago)));
        }
    }

    Demo& d;
    // Indexed first by entity, then by month.
    PensionBooks m_livros;
    // Declared rows of both tables; the table name in the key keeps their rows apart.
    std::map<Chave, Valores> m_declaradas;
};

}  // namespace

// Failures are reported through d.fail; nothing is returned.
void checkContributionDeclarations(Demo& d)
{
    Conferencia(d).run();
}

}  // namespace demo
