#pragma once
// The demo municipality: a deterministic generator that fills one yearly
// accounting database. Each area of the court files has its own source file
// (budget.cpp, expenses.cpp, revenues.cpp ...) with one build function; the
// steps run in the order of kDemoSteps (steps.cpp) and share what earlier
// steps made through the registries of `Demo` below. To add data for a
// court file, extend the step of its area or add a step there.

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <utility>

#include "row_writer.h"

namespace demo {

struct Entity {
    int empresa;        // TABEMPRESA.EMPRESA
    int tipo;           // 1 town hall, 2 council, 8 pension fund
    int codaudesp;      // SAGRES unit code
    QString nome;
    QString cnpj;       // formatted
    QString sigla;      // short name used in titles
};

struct Unit {
    QString codlo;      // PODER(2) + ORGAO(3) + UNIDADE(2)
    QString nome;
    int empresa;
};

// A budget allocation (DESDIS with EXTRA 'N').
struct Sheet {
    int ficha;
    int empresa;
    QString codlo;
    QString funcao, subfuncao, programa, projativ;
    QString natureza;   // "3.1.90.11"
    QString fonro;
    QString vingrupo;
    double dotacao;
    // The day its credit opens (a special credit's decree); null: the
    // year's first day.
    QDate desde = {};
    bool pessoal() const { return natureza.startsWith("3.1"); }
    bool reserva() const { return natureza.startsWith("9"); }
};

struct Supplier {
    int codif;
    QString nome;
    QString documento;  // formatted CPF or CNPJ
    QString digitos;
    bool pessoaFisica;
    bool folha;         // payroll pseudo-supplier
};

struct BankAccount {
    QString conta;
    int empresa;
    QString banco;
    bool caixa;
    // The source group whose revenue it collects and whose expenses it pays,
    // kept apart from the entity's other money (the FUNDEB's, as the law
    // asks); empty for an account of the entity's general movement.
    QString vingrupo = {};
    // The role of the budget revenue collected there rather than in the
    // source's account ("FPM": the Treasury credits it to an account of its
    // own, which pays the entity's payroll of its general money); empty for
    // the others.
    QString receita = {};
};

// A revenue sheet (RECDIS).
struct RevenueSheet {
    int ficha;
    int empresa;
    QString codre;
    bool extra;
    double previsao;
    // "IRRF", "ISS", "INSS", "RPPS", "DEDUCAO", "FPM", "RENDIMENTOS", "PATRONAL" or empty; "RPPS" the
    // servants' contributions to the own regime: the fund's revenue, the
    // withholding of an entity with staff in it (staff_contribution.cpp)
    QString papel;
    QString vingrupo = {};  // its source group (VINGRUPO)
};

// An extra-budgetary commitment the previous exercise left unpaid (its
// December's withholdings), which the exercise carries over.
struct UnpaidExtra {
    int pkemp;          // its key in the previous exercise (PKEMPE)
    int ficha;
    QDate data;
    double valor;       // what is left to pay
};

// An instalment of a commitment (DESSUB): a liquidation, or with
// `numsuba` the reversal of that one.
struct Liquidation {
    int numsub;
    QVariant numsuba;
    QString doc;
    double valor;
    QDate data;
};

// A budget commitment the exercise carries over from the previous one (on
// a carried-over sheet, dated in the previous exercise), as the previous
// exercise made it on its budget sheet and left it to pay: processed when
// it was liquidated there, non-processed when not.
struct CarriedOver {
    int pkemp;                      // its key in the exercise
    int pkempAnterior = 0;          // its key in the previous exercise, once made there
    int nempg;                      // its number, the previous exercise's
    int empresa;
    bool processado;                // on the processed sheet (BALCO 321101)
    QString codlo, cfpro, catec;    // its budget sheet there (CODLO_ANT, CFPRO_ANT, CATEC_ANT)
    int codif;
    QDate data;
    double valor;
    QString tpem, desdobro, licit, proclic, produ, contrato;
    QVariant codobra;
    QList<Liquidation> liquidacoes; // made in the previous exercise
};

// The supplier code under which entity `empresa` is registered (payments
// between the entities name it; entity_suppliers.cpp).
inline int entitySupplier(int empresa)
{
    return 900 + empresa;
}

// Whether `c` was made in the previous exercise on its budget sheet `s`.
bool madeOn(const CarriedOver& c, const Sheet& s);

struct Person {
    int codigo;         // QUIVA_AGENTEPOLITICO.CODIGO
    QString nome;
    QString tipo;
};

class Demo {
public:
    Demo(QSqlDatabase db, int year, int scale);

    const int year;
    const int scale;
    // True while the previous exercise is filled.
    bool previousExercise = false;
    // Read from the previous exercise's database, filled first.
    QList<UnpaidExtra> previousUnpaid;
    // Read from the previous exercise's database, filled first: the balance
    // each bank and cash account closed it with, on which the exercise opens.
    std::map<QString, double> previousClosing;
    // Per entity funded by the town hall (the council, the fund), the day of
    // each month's transfer (banking.cpp).
    std::map<int, QList<QDate>> transferDays;
    // The key of the allocation budget.cpp opens by special credit; the
    // registrations of March open the next.
    int specialCreditSheet = 0;
    // The key of the allocation of the FUNDEB's resources of previous
    // exercises (budget.cpp), on which its leftover is spent
    // (fundeb_surplus.cpp).
    int fundebSurplusSheet = 0;
    // In the previous exercise: the commitments the exercise carries over,
    // read from its database filled up to them; the previous exercise makes
    // them at its end (year_end.cpp; each gets its key there) and leaves them
    // to pay.
    QList<CarriedOver> carriedForward;

    // Inserts one row (it may wait to go in with others of its table; every
    // other statement below sees it in: row_writer.h). A table with an
    // entity column gets DB -1 when the row gives none, as the program's own
    // datasets write it in a database of one entity. Rows are committed in
    // batches: a transaction that grows to the whole year makes every later
    // insert dearer.
    void insert(const char* table, std::initializer_list<std::pair<const char*, QVariant>> columns);
    // Sets `columns` of the row of `table` whose columns `key` hold their
    // values; it waits with the table's rows.
    void update(const char* table, std::initializer_list<std::pair<const char*, QVariant>> columns,
                std::initializer_list<std::pair<const char*, QVariant>> key);
    // Inserts into `table` a row made from its row whose columns `key` hold
    // their values: `columns` as given, `copied` as that row holds them; it
    // waits with the table's rows.
    void copy(const char* table, std::initializer_list<std::pair<const char*, QVariant>> columns,
              std::initializer_list<const char*> copied, std::initializer_list<std::pair<const char*, QVariant>> key);
    // Writes the rows waiting (each step's rows are in when it ends, so a
    // row that fails stops its own step).
    void flush();
    void exec(const QString& sql);
    // Runs `sql` with `values` bound to its parameters ("?"), prepared once
    // per text: for a statement run once per row (a prepare per row costs
    // more than the row).
    void run(const QString& sql, std::initializer_list<QVariant> values);
    // The rows of a query, all fetched before the first is handed out, so
    // that a batch committed while they are walked does not end them.
    QSqlQuery select(const QString& sql);
    bool failed() const { return !m_error.isEmpty(); }
    void fail(const QString& text) { if (m_error.isEmpty()) m_error = text; }
    QString error() const { return m_error; }

    // Deterministic choices (the same year and scale give the same data).
    int between(int lo, int hi);
    bool chance(int percent);
    double amount(double lo, double hi);   // two decimals
    template <typename T> const T& pick(const QList<T>& list) { return list.at(between(0, int(list.size()) - 1)); }

    // Dates of the exercise; January's movements start on the 2nd (the 1st
    // holds the opening entries).
    QDate day(int month, int d) const;
    QDate randomDay(int month, int from = 1, int to = 28);
    QDate firstDay() const { return QDate(year, 1, 1); }
    QDate lastDay() const { return QDate(year, 12, 31); }

    int next(const char* counter);         // 1, 2, 3 ... per counter
    // The counter's next values come after `last`.
    void reserve(const char* counter, int last);

    static QString cpf(int seed);          // formatted, valid check digits
    static QString cnpj(int seed);
    static QString digits(const QString& text);
    // The STN source of a source code in the form used from 2022 on:
    // "1.500" for 15000000.
    static QString fonteStn(const QString& fonro);

    // Registries filled by the steps.
    QList<Entity> entities;
    QList<Unit> units;
    QList<Sheet> sheets;
    QList<Supplier> suppliers;
    QList<BankAccount> accounts;
    QList<RevenueSheet> revenueSheets;
    QList<Person> people;

    const Entity& entity(int empresa) const;
    const BankAccount& mainAccount(int empresa) const;
    // The source group whose money account `conta` keeps apart ("101" the
    // FUNDEB's), "001" for an account of the entity's general movement.
    QString sourceOfAccount(const QString& conta) const;
    // The account that collects and pays the money of source group
    // `vingrupo` of the entity: its own account when the source has one,
    // else the main account.
    const BankAccount& sourceAccount(int empresa, const QString& vingrupo) const;
    // Where revenue sheet `r` is collected: the account of its role when
    // there is one, its source's account otherwise.
    const BankAccount& collectingAccount(const RevenueSheet& r) const;
    // What pays a payroll of source group `vingrupo`: its source's own
    // account, or, for the general money, the FPM's account when the
    // entity has one.
    const BankAccount& payrollAccount(int empresa, const QString& vingrupo) const;
    // The first budget sheet of a source group and nature ("104", "3.3.90.32").
    const Sheet& sheetOf(const QString& vingrupo, const QString& natureza) const;
    const RevenueSheet* revenueRole(int empresa, const QString& papel) const;
    // The entity's extra-budgetary sheet of the INSS withheld (BALCO
    // 321801); 0 when it has none.
    int withholdingSheet(int empresa);

    // The bank movement behind a revenue entry (ORDCAI) in the account the
    // entry names: a credit for what was collected, a debit for an
    // annulment refunded.
    void revenueBankMovement(const QString& conta, const QDate& data, double valor, const QString& nome);

private:
    void commitBatch();

    RowWriter m_rows;
    std::uint64_t m_state;
    int m_rowsInBatch = 0;
    std::map<QString, int> m_counters;
    QString m_error;
};

}  // namespace demo
