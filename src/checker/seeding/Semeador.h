#pragma once
// The seeding engine: writes the official rows of the fund-source and
// application-code tables one by one, each applied to the database at once,
// through the checker's auxiliary dataset. A list that a marker decides is
// written in one transaction with its marker, so that a run stopped inside
// it leaves nothing of it and the next run writes it whole.
//
// A state block is data: a list of year cases, each a list of table steps
// (Passo). A table step opens the auxiliary dataset on a query, may test a
// marker first, calls one upsert per official row and closes the dataset
// again, also when it fails. Failures inside an upsert never leave it: they
// become the checker's error text ("Erro :" and the message) and the next
// row follows.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/InterceptTClientDataSet.h"
#include "platform/db.h"

namespace checker::semeadura {

// What the seeding works with, all owned by the checker.
struct Ambiente {
    Intercept::TClientDataSet& aux;       // CDSAUX: the upserts' dataset
    Intercept::TClientDataSet& verifica;  // CDSVERIFICA
    platform::Connection& conexao;        // direct statements
    platform::Query& qrx;                 // counts and statements through the working query
    QString& erros;                       // the checker's error text (VErros)
    QString uf;
    QString mexer;
    // The checker's entity filter (alias, connector).
    std::function<QString(const QString&, const QString&)> filtro;
};

// One query of a step: its literal, the connector of the entity filter
// appended to it (nullptr: none appended) and the index field names set
// after the open (nullptr: none).
struct Consulta {
    Consulta(const char* sql_ = nullptr, const char* conector_ = nullptr, const char* indice_ = nullptr)
        : sql(sql_), conector(conector_), indice(indice_)
    {
    }
    const char* sql;
    const char* conector;
    const char* indice;
};

enum class Condicao {
    Nenhuma,       // always writes
    Vazio,         // writes when a probe finds no row (see Passo::sondas)
    ContagemZero,  // writes when the count "Q" of a query on Qrx is 0
};

class Semeador;

// A table step.
struct Passo {
    Condicao condicao = Condicao::Nenhuma;
    // Vazio: the probes in order; each one after the first is asked only
    // while the one before found its row, and the step writes when the last
    // one asked found none. ContagemZero: the count query (its sql only).
    std::vector<Consulta> sondas;
    // The query the upserts look up in; no sql: the probe's result stays
    // (or nothing is opened, for steps that only call GravaVinGrupo).
    Consulta tabela;
    // The upsert calls, in the list's order.
    std::function<void(Semeador&)> escreve;
    // Close the auxiliary dataset and clear its index at the end, also on
    // failure.
    bool fecha = true;
};

enum class Ano { Igual, Ate, APartir };

// A year case: the exercise it applies to, an optional marker that decides
// all of its steps (its condition and probes; the probe is closed before
// the first step) and the steps, built only when the case is chosen.
struct CasoAno {
    CasoAno(Ano comparacao_, int ano_, std::function<std::vector<Passo>(Semeador&)> passos_, Passo portao_ = {})
        : comparacao(comparacao_), ano(ano_), passos(std::move(passos_)), portao(std::move(portao_))
    {
    }
    Ano comparacao;
    int ano;
    std::function<std::vector<Passo>(Semeador&)> passos;
    Passo portao;   // condicao Nenhuma: no marker
};

// Names of official rows. The base gives the national text of a code
// (a null text when there is none known); the block's own texts, in the
// order of the calls, come first: the n-th call for a code takes the n-th
// own text given for it (the last one when there are fewer).
class Nomes {
public:
    using Base = std::function<QString(const QString&)>;
    Nomes(Base base = {}, std::initializer_list<std::pair<const char*, const char*>> proprios = {});
    Nomes& com(const char* codigo, const char* texto);
    QString operator()(const QString& codigo);

private:
    Base m_base;
    QHash<QString, QStringList> m_proprios;
    QHash<QString, int> m_chamadas;
};

// A step that writes in `tabela`, without condition.
Passo passo(Consulta tabela, std::function<void(Semeador&)> escreve);
// A step that writes only when `sonda` finds no row, then in `tabela`
// (no sql: in the probe's result).
Passo passoSeFaltar(Consulta sonda, Consulta tabela, std::function<void(Semeador&)> escreve);
// A marker that decides a whole year case.
Passo portao(Consulta sonda);

// Told after every row that an upsert stored, with its table and code
// ("group/code" for VINCODIGO). A test seam: the tests stop a run at a
// chosen row, as a killed process would stop; none by default.
using AoGravar = std::function<void(const QString& tabela, const QString& codigo)>;
void defineAoGravar(AoGravar aviso);

// The codes of a list in the order written (see checker::codigosEmOrdem);
// throws std::logic_error when they are not `quantidade`.
QStringList lista(int quantidade, const char* notacao);
// Each code of a list with a prefix.
QStringList prefixados(const QString& prefixo, const QStringList& codigos);

class Semeador {
public:
    explicit Semeador(Ambiente ambiente);

    // ---- the upserts: each writes one official row and applies it at
    // once. A null description (QString()) means no official text is
    // known: a new row gets its code as text, an existing row keeps its own.
    void GravaFonIduso(const QString& FONINDUSO, const QString& DESCRICAO);
    void GravaFonGrupo(const QString& FONGRUPO, const QString& FONTIPO, const QString& FONGRUPODESC);
    void GravaFonCodigo(const QString& FONCODIGO, const QString& TIPO, const QString& FONCODIGODESC,
                        const QString& VINCULADO);
    void GravaFonRo(const QString& FONRO, const QString& DESCRICAO);
    void GravaVinCodigo(const QString& VINGRUPO, const QString& VINCODIGO, const QString& VINCODIGONOME);
    void GravaFonteStn(const QString& FONTE_STN, const QString& NOME, const QString& FUNCAO);
    // The application-code group g (at least three digits) and its code
    // ("000" when VINCODIGO is blank), each found by queries of its own.
    void GravaVinGrupo(const QString& VINGRUPO, const QString& VINGRUPONOME,
                       const QString& VINCODIGONOME = {}, const QString& VINCODIGO = {},
                       const QString& DETALHAMENTO = {});

    // ---- lists: one upsert call per code, named by `nomes`.
    void gravaFonIdusos(const QStringList& codigos, Nomes nomes);
    void gravaFonGrupos(const QStringList& codigos, Nomes nomes, const QString& fontipo = {});
    void gravaFonCodigos(const QStringList& codigos, Nomes nomes, const QString& tipo,
                         const QString& vinculado);
    void gravaFonRos(const QStringList& codigos, Nomes nomes);
    void gravaVinGrupos(const QStringList& codigos, Nomes nomes);
    // "GGG/CCC" pairs.
    void gravaVinCodigos(const QStringList& pares, Nomes nomes);

    // ---- steps and statements
    // The first year case that the exercise matches (the exercise is read
    // as a whole number at each test); false when none does. A case with
    // a marker runs, marker included, in one transaction.
    bool executaCasos(const std::vector<CasoAno>& casos);
    // Runs a step; true when its condition let it write. A step with a
    // condition runs in one transaction (see emTransacao).
    bool executa(const Passo& passo);
    void executa(const std::vector<Passo>& passos);
    // Close, set the command text (with the entity filter), open, index.
    void abre(const Consulta& consulta);
    void fechaAux();
    // A statement sent directly on the connection.
    void comando(const QString& sql);
    // A statement run through the working query.
    void comandoQrx(const QString& sql);
    // The integer field "Q" of a query opened on the working query.
    int contagem(const QString& sql);
    // Rewrites every value of `campo` of the table the dataset is opened on
    // (`sql`) as a whole number of at least `largura` digits, applies the
    // changes once (errors not looked at) and opens the query again.
    void renumera(const QString& sql, const QString& campo, int largura);
    // The exercise as a whole number (platform::ConversionError otherwise).
    int ano() const;
    // Runs a list that a marker decides in one transaction of the
    // connection: the marker and the rows are stored together or not at
    // all, so a run that stops inside (a failure, a killed process) leaves
    // the list to the next run, which writes it whole. Inside an open
    // transaction it only runs.
    void emTransacao(const std::function<void()>& trabalho);

    Ambiente& ambiente() { return m_amb; }
    Intercept::TClientDataSet& aux() { return m_amb.aux; }
    const QString& uf() const { return m_amb.uf; }
    const QString& mexer() const { return m_amb.mexer; }
    void registraErro(const QString& mensagem);

private:
    enum class Modo { Sempre, NuloSeBranco, MantemSeBranco, Descricao };
    struct Valor {
        const char* campo;
        QString texto;
        Modo modo;
    };
    struct Regra;
    bool executaPasso(const Passo& passo);
    void grava(const Regra& regra, const QStringList& chave, const QList<Valor>& valores);
    void gravaGrupo(const QString& g, const QString& nome);
    void gravaCodigoDoGrupo(const QString& g, const QString& VINGRUPONOME, const QString& VINCODIGONOME,
                            const QString& VINCODIGO, const QString& DETALHAMENTO);
    void abreSelecao(const QString& sql);
    void novaLinha(const char* colunaPk);
    bool aplica();
    void desfazPendente();

    Ambiente m_amb;
};

// The run: the STN table, then every state block in its order.
void atualizaFontes(Semeador& s);
// The STN fund-source table of the exercise.
void atualizaFonteStn(Semeador& s);

} // namespace checker::semeadura
