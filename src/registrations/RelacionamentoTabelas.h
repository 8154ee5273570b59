#pragma once
// What the relationship screen reads and writes, apart from the screen: the
// four modes, the statements of their lists, the automatic classification of
// budget revenues against the court's table, the test of a stored court code
// and the write-back of the revenue list into the revenue sheets.

#include <QSet>
#include <QString>
#include <QStringList>

#include "core/uTabelasTCE.h"

namespace platform {
class ClientDataSet;
class Connection;
}

enum class ModoRelacao { ReceitaOrcamentaria, Deducao, ReceitaExtra, DespesaExtra };

// The texts and tables of one mode.
struct DefinicaoModo {
    ModoRelacao modo;
    const char* entradaMenu;     // the main window's entry that opens it
    const char* titulo;          // text of the title panel
    const char* aba;             // the visible tab
    const char* legenda;         // window caption set on show
    const char* tituloLista;     // caption of the code picker
    const char* tipoLista;       // kind of the code picker
    const char* campoStatus;     // the row named in the picker's status:
    const char* campoNome;       //   campoStatus + " - " + campoNome
    TabelaTCE tabela;            // court table its codes come from
};

const DefinicaoModo& Definicao(ModoRelacao modo);
const QList<ModoRelacao>& TodosModos();

// The list a mode shows and what it writes.
enum class ListaRelacao { Receitas, Despesas, Deducoes };
ListaRelacao ListaDoModo(ModoRelacao modo);

// ---- entity choice

// Number of the entity chosen in the combo: its first two characters;
// -1 when they are not a number. 0 ("00 - CONSOLIDADO") lists every entity.
int EntidadeDaEscolha(const QString& escolha);
// The combo item of an entity: the number with at least two digits, " - ",
// the name.
QString ItemEntidade(int empresa, const QString& nome);
// " AND RECDIS.EMPRESA =NN " (revenue lists) or " AND DESDIS.EMPRESA =NN "
// (expense list); empty for entity 0.
QString CondicaoEntidade(int empresa, ListaRelacao lista);

// ---- statements

QString SqlReceitaOrcamentaria();
QString SqlDeducoes(const QString& condicaoEntidade);
// `exibicao`: the form run on show, which leaves out the sheets without a
// court account of their own.
QString SqlReceitaExtra(const QString& condicaoEntidade, bool exibicao);
QString SqlDespesaExtra(const QString& condicaoEntidade, bool exibicao);
QString SqlListaDoModo(ModoRelacao modo, const QString& condicaoEntidade, bool exibicao);
// Extra-budgetary sheets of any entity still without a court code.
int ReceitasExtraSemRelacao(platform::Connection& conexao);
int DespesasExtraSemRelacao(platform::Connection& conexao);

// ---- court codes

// A court table reduced to what the screen asks of it: its codes in code
// order, and whether its file was there when it was loaded.
class CodigosTCE {
public:
    CodigosTCE() = default;
    explicit CodigosTCE(QStringList codigos);
    // Reads the table's codes from `cds` (loaded by the loading rule).
    static CodigosTCE DaTabela(platform::ClientDataSet& cds);

    bool carregada() const { return m_carregada; }
    bool contem(const QString& codigo) const { return m_conjunto.contains(codigo); }
    // The first code, in code order, that begins with `prefixo`; empty when
    // none does.
    QString primeiroComPrefixo(const QString& prefixo) const;

private:
    bool m_carregada = false;
    QStringList m_codigos;   // sorted
    QSet<QString> m_conjunto;
};

// The text a revenue code is classified by: its first 12 characters with
// every dot removed.
QString ChaveClassificacao(const QString& codre);
// The court code the automatic classification gives a revenue code (empty
// when no table code begins with its key).
QString ClassificaReceita(const CodigosTCE& tabela, const QString& codre);
// Whether a stored court code is related: not empty, the table was loaded
// and the code's digits are one of its codes.
bool CodigoTceValido(const CodigosTCE& tabela, const QString& codTce);
// Why a court code given to a row is not saved: a code that is not empty
// and not related (the screen paints it red), with the court table `arquivo`
// named. Empty when the code may be saved (an empty code unrelates the row).
QString RecusaCodigoTce(const CodigosTCE& tabela, TabelaTCE arquivo, const QString& codTce);

// Why a changed row of a list is not saved, however it was changed (typed,
// chosen with F2, marked with a click or "Marcar Todos"): a court code given
// to it that RecusaCodigoTce refuses, or a row left marked to go to the court
// (`marcada`) whose code is not related, empty included. `codigoProprio`
// (the budget mode's revenue code, which Filtrar gives a revenue without
// court code) is taken as given. Empty when the row may be saved.
QString RecusaLinhaRelacionada(const CodigosTCE& tabela, TabelaTCE arquivo, const QString& codTceAntes,
                               const QString& codTce, bool marcada, const QString& codigoProprio = {});

// ---- write-back

// Writes the export mark (empty taken as "N") and the court code of every row
// of the revenue list into its revenue sheets: by revenue code in the budget
// mode (its budget sheets only: an extra-budgetary sheet of the same code
// keeps its own mark and court code), by sheet and revenue code in the extra
// mode. Leaves the list on its
// first row. A failure is raised as platform::DatabaseError "Erro: " + the
// failure's message.
void AtualizaReceitaExtra(platform::Connection& conexao, platform::ClientDataSet& lista, ModoRelacao modo);
