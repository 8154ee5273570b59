// Supplementary credits opened as the commitments need them, and only
// there, so that no allocation is ever committed beyond its credit (TC-09
// never prints a negative difference): month by month, an allocation whose
// commitments would pass what it is authorised gets, by a decree of that
// month dated on the first day one would (a working day, as the
// commitment's), the credit it lacks up to the month's end (rounded up to
// the thousand). Each credit is covered by its source, as the budget law
// asks:
// - the annulment of allocations of the same entity that keep enough for
//   every commitment of theirs to the end of the year, the reserve of
//   contingency first (IE 1, the reductions negative under the same decree),
//   of ordinary resources or of the allocation's own source: a linked
//   source's credit (the FUNDEB's, the health's, the FNAS's, the fund's)
//   never covers another source's, nor the fund's benefits' its
//   administration, while the ordinary resources may cover any;
// - then the entity's financial surplus of the previous exercise (IE 3): of
//   the allocation's own source, the balances its accounts carried in less
//   the carried-over commitments of that source and the surplus credits
//   already opened on it, then that of the ordinary resources;
// - then the annulment of the town hall's allocations, as the executive's
//   decree covers the council and the fund.
// An allocation is never both reduced and supplemented: one supplemented
// gives up nothing, and one reduced keeps what its commitments take to the
// year's end. The special credits the budget opened before the commitments
// were made (budget.cpp, budget_updates.cpp) take from the allocation they
// reduce only what it leaves unused by then; the rest, under the same
// decree, from the allocations that may cover them, the reserve first.
// The council's credit never passes what CF art. 29-A lets the town hall
// pass it (law_limits.h, on the previous exercise's tax revenue and
// transfers). Everything is read back from the tables the earlier steps
// wrote; nothing is drawn, so the later steps draw what they drew.

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "calendar.h"
#include "demo.h"
#include "law_books.h"
#include "law_limits.h"
#include "pension.h"
#include "steps.h"

namespace demo {

namespace {

constexpr double kArredondamento = 1000.0;
constexpr const char* kRecursosOrdinarios = "001";

double centavos(double valor)
{
    return std::round(valor * 100) / 100;
}

// The movements of one allocation: its initial amount, then each amendment
// (added) and commitment (taken), by day.
struct Dotacao {
    int ficha = 0;
    int empresa = 0;
    QString vingrupo;   // its source group
    double inicial = 0;
    bool reserva = false;
    bool beneficio = false;   // of the fund's benefits (pension.h)
    bool suplementada = false;  // some amendment added to it
    double alterado = 0;      // its amendments' sum
    std::map<QDate, double> movimentos;

    // What it is authorised for the year.
    double credito() const { return centavos(inicial + alterado); }

    // What is left to commit at the end of `dia`.
    double saldo(const QDate& dia) const
    {
        double s = inicial;
        for (auto it = movimentos.begin(); it != movimentos.end() && it->first <= dia; ++it)
            s += it->second;
        return centavos(s);
    }
    // The lowest balance from `inicio` to `fim`.
    double menor(const QDate& inicio, const QDate& fim) const
    {
        double s = saldo(inicio);
        double minimo = s;
        for (auto it = movimentos.upper_bound(inicio); it != movimentos.end() && it->first <= fim; ++it)
            minimo = std::min(minimo, centavos(s += it->second));
        return minimo;
    }
    // The first day from `inicio` to `fim` that ends below zero; null when none.
    QDate primeiroNegativo(const QDate& inicio, const QDate& fim) const
    {
        if (saldo(inicio) < 0)
            return inicio;
        double s = saldo(inicio);
        for (auto it = movimentos.upper_bound(inicio); it != movimentos.end() && it->first <= fim; ++it)
            if (centavos(s += it->second) < 0)
                return it->first;
        return {};
    }
};

// Whether annulling allocation `fonte` may cover a credit of `alvo`: the
// money of a linked source (the FUNDEB's, the health's, the fund's ...)
// pays only its own expenses, so only an allocation of ordinary resources
// or of the same source gives up credit; and the fund's benefits give up
// credit to benefits only (its administration stays within its fee).
bool mayCover(const Dotacao& fonte, const Dotacao& alvo)
{
    if (fonte.beneficio && !alvo.beneficio)
        return false;
    return fonte.vingrupo == QLatin1String(kRecursosOrdinarios) || fonte.vingrupo == alvo.vingrupo;
}

class Creditos {
public:
    explicit Creditos(Demo& d) : d(d) {}
    void le();
    void ajustaAnulacoes();
    void abre();

private:
    using Fonte = std::pair<int, QString>;   // entity, source group
    void decreto(int mes, const QDate& data, const std::vector<std::pair<Dotacao*, double>>& faltas);
    double anula(Dotacao& alvo, double valor, int empresaFonte, const QDate& data, const QString& numero);
    double reduz(const Dotacao& alvo, double valor, int empresaFonte, const QDate& data, const QString& numero);
    double doSuperavit(Dotacao& alvo, double valor, const QDate& data, const QString& numero);
    double superavit(const Fonte& fonte) const;
    double folgaDaCamara(const Dotacao& alvo) const;
    void lanca(Dotacao& s, const QDate& data, const QString& numero, const char* ie, double valor);

    Demo& d;
    std::map<int, Dotacao> m_dotacoes;
    std::map<Fonte, double> m_superavitUsado;   // surplus credits opened on each source
    // The amendments the earlier steps made: decree, sheet, day, amount.
    struct Alteracao { QString decreto; int ficha; QDate dia; double valor; };
    std::vector<Alteracao> m_alteracoes;
    int m_camara = 0;                           // the council's entity (0: none)
    double m_tetoDaCamara = 0;                  // CF art. 29-A
};

void Creditos::le()
{
    QSqlQuery q = d.select(
        QStringLiteral("SELECT FICHA, EMPRESA, COALESCE(DOTAC, 0), VINGRUPO, CATEC FROM DESDIS WHERE EXTRA = 'N'"));
    while (q.next()) {
        Dotacao& s = m_dotacoes[q.value(0).toInt()];
        s.ficha = q.value(0).toInt();
        s.empresa = q.value(1).toInt();
        s.inicial = q.value(2).toDouble();
        s.vingrupo = q.value(3).toString().trimmed();
        s.beneficio = isBenefit(q.value(4).toString());
    }
    for (const Sheet& s : d.sheets)
        if (s.reserva() && m_dotacoes.count(s.ficha))
            m_dotacoes[s.ficha].reserva = true;
    q = d.select(QStringLiteral("SELECT A.FICHA, A.DTLAN, A.VALOR, A.IE, B.EMPRESA, B.VINGRUPO, A.DECRETO FROM DESALD A "
                                "INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EXTRA = 'N' ORDER BY A.DTLAN, A.NLANC"));
    while (q.next()) {
        Dotacao& s = m_dotacoes[q.value(0).toInt()];
        s.movimentos[q.value(1).toDate()] += q.value(2).toDouble();
        s.alterado += q.value(2).toDouble();
        s.suplementada = s.suplementada || q.value(2).toDouble() > 0;
        m_alteracoes.push_back({q.value(6).toString().trimmed(), s.ficha, q.value(1).toDate(), q.value(2).toDouble()});
        if (q.value(3).toString().trimmed() == QLatin1String("3"))
            m_superavitUsado[{q.value(4).toInt(), q.value(5).toString().trimmed()}] += q.value(2).toDouble();
    }
    if (const Entity* camara = entityOfKind(d, 2)) {
        m_camara = camara->empresa;
        m_tetoDaCamara = previousTaxRevenue(d, "11") * kCouncilTransfers.fracao;
    }
    q = d.select(QStringLiteral("SELECT P.FICHA, P.DATAE, SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS B "
                                "ON B.FICHA = P.FICHA WHERE B.EXTRA = 'N' GROUP BY P.FICHA, P.DATAE"));
    while (q.next())
        m_dotacoes[q.value(0).toInt()].movimentos[q.value(1).toDate()] -= q.value(2).toDouble();
}

// Each annulment the earlier steps made leaves its allocation what the
// commitments take to the year's end: what it would lack goes back to it
// (to the thousand, at most the annulment) and the decree's credit takes it
// from the allocations that may cover the credit it opens.
void Creditos::ajustaAnulacoes()
{
    for (const Alteracao& a : m_alteracoes) {
        Dotacao& reduzida = m_dotacoes[a.ficha];
        const double falta = -reduzida.menor(a.dia, d.lastDay());
        if (a.valor >= 0 || falta <= 0)
            continue;
        const double devolve = std::min(-a.valor, std::ceil(falta / kArredondamento) * kArredondamento);
        const QString onde = QStringLiteral("FICHA = %1 AND DECRETO = '%2' AND DTLAN = '%3' AND VALOR < 0")
                                 .arg(a.ficha)
                                 .arg(a.decreto, a.dia.toString(Qt::ISODate));
        d.exec(centavos(a.valor + devolve) < 0
                   ? QStringLiteral("UPDATE DESALD SET VALOR = %1 WHERE %2").arg(a.valor + devolve, 0, 'f', 2).arg(onde)
                   : QStringLiteral("DELETE FROM DESALD WHERE %1").arg(onde));
        reduzida.movimentos[a.dia] += devolve;
        reduzida.alterado += devolve;
        // The credit the decree opens: its supplemented allocation.
        const auto aberta = std::find_if(m_alteracoes.begin(), m_alteracoes.end(), [&a](const Alteracao& b) {
            return b.decreto == a.decreto && b.valor > 0;
        });
        const double obtido = aberta == m_alteracoes.end()
                                  ? 0.0
                                  : reduz(m_dotacoes[aberta->ficha], devolve, reduzida.empresa, a.dia, a.decreto);
        if (obtido < devolve - 0.005)
            d.fail(QStringLiteral("o decreto %1 não tem de onde tirar %2 que a ficha %3 não pode dar")
                       .arg(a.decreto)
                       .arg(devolve - obtido, 0, 'f', 2)
                       .arg(a.ficha));
    }
}

// Month by month: the allocations that would end a day of it below zero,
// and the day the first of them would.
void Creditos::abre()
{
    for (int mes = 1; mes <= 12 && !d.failed(); ++mes) {
        const QDate inicio = d.day(mes, 1), fim = d.day(mes, 31);
        QDate data;
        for (const auto& [ficha, s] : m_dotacoes) {
            const QDate dia = s.primeiroNegativo(inicio, fim);
            if (dia.isValid() && (!data.isValid() || dia < data))
                data = dia;
        }
        if (!data.isValid())
            continue;
        // The credit stands on the day the commitment needs it, a working day.
        data = bankDayUntil(data);
        std::vector<std::pair<Dotacao*, double>> faltas;
        for (auto& [ficha, s] : m_dotacoes) {
            const double falta = -s.menor(data, fim);
            if (falta > 0)
                faltas.emplace_back(&s, std::ceil(falta / kArredondamento) * kArredondamento);
        }
        decreto(mes, data, faltas);
    }
}

void Creditos::decreto(int mes, const QDate& data, const std::vector<std::pair<Dotacao*, double>>& faltas)
{
    const QString numero = QStringLiteral("1%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(d.year);
    d.insert("CADDECRETO", {{"DECRETO", numero}, {"DTLAN", data}});
    for (const auto& [alvo, valor] : faltas) {
        double resta = valor - anula(*alvo, valor, alvo->empresa, data, numero);
        if (resta > 0)
            resta -= doSuperavit(*alvo, std::min(resta, folgaDaCamara(*alvo)), data, numero);
        if (resta > 0 && alvo->empresa != 1)
            resta -= anula(*alvo, std::min(resta, folgaDaCamara(*alvo)), 1, data, numero);
        if (resta > 0.005)
            d.fail(QStringLiteral("a ficha %1 fica sem crédito em %2 (faltam %3)")
                       .arg(alvo->ficha).arg(data.toString(Qt::ISODate)).arg(resta, 0, 'f', 2));
    }
}

// Supplements `alvo` with what the allocations of `empresaFonte` can give
// up and annuls as much of them; returns what was supplemented.
double Creditos::anula(Dotacao& alvo, double valor, int empresaFonte, const QDate& data, const QString& numero)
{
    const double obtido = reduz(alvo, valor, empresaFonte, data, numero);
    if (obtido > 0)
        lanca(alvo, data, numero, "1", obtido);
    return obtido;
}

// Annuls up to `valor` of what the allocations of `empresaFonte` that may
// cover `alvo` and were never supplemented can give up (in thousands, the
// reserve first, then the largest balances); returns what was annulled.
double Creditos::reduz(const Dotacao& alvo, double valor, int empresaFonte, const QDate& data, const QString& numero)
{
    struct Fonte { Dotacao* dotacao; double livre; };
    std::vector<Fonte> fontes;
    for (auto& [ficha, s] : m_dotacoes) {
        if (s.empresa != empresaFonte || &s == &alvo || s.suplementada || !mayCover(s, alvo))
            continue;
        const double livre = std::floor(s.menor(data, d.lastDay()) / kArredondamento) * kArredondamento;
        if (livre > 0)
            fontes.push_back({&s, livre});
    }
    std::stable_sort(fontes.begin(), fontes.end(), [](const Fonte& a, const Fonte& b) {
        return a.dotacao->reserva != b.dotacao->reserva ? a.dotacao->reserva : a.livre > b.livre;
    });
    double obtido = 0;
    for (const Fonte& fonte : fontes) {
        if (obtido >= valor)
            break;
        const double parte = std::min(valor - obtido, fonte.livre);
        lanca(*fonte.dotacao, data, numero, "1", -parte);
        obtido += parte;
    }
    return obtido;
}

// Supplements `alvo` with up to `valor` of the financial surplus (IE 3), in
// thousands: its own source's first, then the ordinary resources'; returns
// what was supplemented.
double Creditos::doSuperavit(Dotacao& alvo, double valor, const QDate& data, const QString& numero)
{
    double obtido = 0;
    for (const QString& vingrupo : {alvo.vingrupo, QString::fromLatin1(kRecursosOrdinarios)}) {
        const Fonte fonte{alvo.empresa, vingrupo};
        const double livre = std::floor(superavit(fonte) / kArredondamento) * kArredondamento;
        const double parte = std::min(valor - obtido, std::max(0.0, livre));
        if (parte <= 0)
            continue;
        m_superavitUsado[fonte] += parte;
        obtido += parte;
        if (vingrupo == QLatin1String(kRecursosOrdinarios))
            break;
    }
    if (obtido > 0)
        lanca(alvo, data, numero, "3", obtido);
    return obtido;
}

// The financial surplus of the previous exercise of an entity's source not
// yet used: the balances its accounts of that source carried in less the
// commitments of that source it carried over.
double Creditos::superavit(const Fonte& fonte) const
{
    const QString primeiro = d.firstDay().toString(Qt::ISODate);
    QSqlQuery q = d.select(QStringLiteral(
        "SELECT COALESCE((SELECT SUM(SALDOINICIAL) FROM DESCON WHERE EMPRESA = %1 AND VINGRUPO = '%3'), 0) - "
        "COALESCE((SELECT SUM(P.VADEM) FROM DESPES P INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
        "WHERE B.EMPRESA = %1 AND B.EXTRA = 'S' AND B.VINGRUPO = '%3' AND P.DATAE < '%2'), 0) FROM RDB$DATABASE")
                               .arg(fonte.first)
                               .arg(primeiro, fonte.second));
    const double carregado = q.next() ? q.value(0).toDouble() : 0.0;
    const auto usado = m_superavitUsado.find(fonte);
    return carregado - (usado == m_superavitUsado.end() ? 0.0 : usado->second);
}

// What the council may still be authorised (CF art. 29-A) when a credit of
// it comes from outside its own allocations; no bound for the others.
double Creditos::folgaDaCamara(const Dotacao& alvo) const
{
    if (alvo.empresa != m_camara)
        return std::numeric_limits<double>::max();
    double credito = 0;
    for (const auto& [ficha, s] : m_dotacoes)
        if (s.empresa == m_camara)
            credito += s.credito();
    return std::max(0.0, std::floor((m_tetoDaCamara - credito) / kArredondamento) * kArredondamento);
}

void Creditos::lanca(Dotacao& s, const QDate& data, const QString& numero, const char* ie, double valor)
{
    d.insert("DESALD", {{"NLANC", 0}, {"FICHA", s.ficha}, {"DTLAN", data}, {"DECRETO", numero}, {"IE", ie},
                        {"VALOR", valor}});
    s.movimentos[data] += valor;
    s.alterado += valor;
    s.suplementada = s.suplementada || valor > 0;
}

}  // namespace

void buildSupplementaryCredits(Demo& d)
{
    Creditos creditos(d);
    creditos.le();
    creditos.ajustaAnulacoes();
    creditos.abre();
}

}  // namespace demo
