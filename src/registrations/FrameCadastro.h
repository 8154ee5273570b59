#pragma once
// The registration screen frame shared by the agent, manager, orderer and
// technician screens: browse and edit states, insert, change, save inside the
// shared transaction, cancel, record navigation, the list with its search
// and record count, row painting, column sorting and the keyboard moves.
// A screen builds its form, binds its fields to the edit dataset and hands
// the frame its buttons, grid and rules; the frame does the rest.

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "platform/dataset/clientdataset.h"
#include "core/uGravacao.h"
#include "platform/dataset/provider.h"

class GuardaAlteracoes;
class QDialog;
class QFocusEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace platform::ui {
class CampoCodigo;
class GradeDados;
class ModeloDataSet;
struct ColunaGrade;
}

struct BotoesCadastro {
    QPushButton* BitInsirir = nullptr;
    QPushButton* BitAlterar = nullptr;
    QPushButton* BitExcluir = nullptr;
    QPushButton* BitOk = nullptr;
    QPushButton* BitCancelar = nullptr;
    QPushButton* BitSair = nullptr;
    QPushButton* spFirst = nullptr;
    QPushButton* spPrior = nullptr;
    QPushButton* spNext = nullptr;
    QPushButton* spLast = nullptr;
};

// A field that "&Ok" requires, with the caption its message names.
struct CampoObrigatorio {
    QWidget* controle;
    QString legenda;
};

// A typed field the screen checks (a CPF, a CNPJ, a telephone ...): on Enter
// and, unless soNoTeclado, also on leaving the field (tab or mouse) and on
// "&Ok". `recusa` answers the message for a text it refuses, empty when it
// accepts it; `completo` is true on "&Ok" (a value still being typed may be
// judged more kindly).
struct RegraCampo {
    QWidget* controle = nullptr;
    std::function<QString(const QString& texto, bool completo)> recusa;
    bool soNoTeclado = false;
};

// A registration dialog keeps the size its form gives it (at least what its
// fields need): it is not resized, so the window manager draws no resize
// handle under it. Called before the dialog is first shown.
void FixaTamanhoDaTela(QDialog* tela);

// "Campo "X" de Preenchimento Obrigatório".
QString MensagemObrigatorio(const QString& legenda);
// A delete question that names the record: `pergunta`, a blank line, then
// one line "Rótulo: valor" per item.
QString PerguntaExclusao(const QString& pergunta, const QList<std::pair<QString, QString>>& itens);
// "12 - MARIA DAS GRAÇAS" (the code alone when there is no name).
QString CodigoENome(const QString& codigo, const QString& nome);
// The control's text as "&Ok" checks it (Windows trim); a date edit's date
// as text, empty when it holds none; a combo's shown text.
QString TextoDoControle(const QWidget* controle);

class FrameCadastro : public QObject {
    Q_OBJECT
public:
    // `selecaoLista`: the list statement without condition or order (a
    // condition is appended after " WHERE ").
    FrameCadastro(QDialog* tela, platform::ClientDataSet& edicao, const BotoesCadastro& botoes,
                  platform::ui::GradeDados* grade, const QList<platform::ui::ColunaGrade>& colunas,
                  const QString& selecaoLista);
    ~FrameCadastro() override;

    // Optional parts.
    void setContador(QLabel* pnMsg);
    void setAbas(QTabWidget* abas, QWidget* abaCadastro);
    void setObrigatorios(QList<CampoObrigatorio> campos) { m_obrigatorios = std::move(campos); }
    void setPrimeiroCampo(QWidget* campo) { m_primeiro = campo; }
    // Enter and Down move the focus from these controls to the next control
    // of the screen's tab order that takes it, Up to the previous one.
    void setTeclado(QList<QWidget*> controles);
    // Typed fields checked before the focus leaves them and on "&Ok".
    void setRegras(QList<RegraCampo> regras);
    // Code fields with a picker (platform/ui/campocodigo.h): "&Ok" reads
    // each before anything else, so a code typed and not yet left is looked
    // up, and one no record has brings its picker instead of the save.
    void setCamposCodigo(QList<platform::ui::CampoCodigo*> campos) { m_codigos = std::move(campos); }
    // While the screen browses, its fields show the record of the list's
    // highlighted row, whatever moved it (a click, the keys, the navigation
    // buttons, a list read again): what "&Alterar" and "&Excluir" act on is
    // the row the user sees selected. An emptied list empties the fields.
    void setEdicaoSegueLista();
    // Names a record the database refused, for the save's message
    // (default: its NOME).
    void setDescricaoRegistro(std::function<QString(const QVariantMap& valores)> descricao)
    {
        m_descricao = std::move(descricao);
    }

    platform::ClientDataSet cdsLista{QStringLiteral("cdsLista")};
    platform::ClientDataSet& edicao() { return m_edicao; }
    platform::ui::ModeloDataSet* modelo() const { return m_modelo; }

    // Opens the list in the browse state; when it cannot be read the
    // screen says so, with the reason, and closes.
    void FormShow();
    void BitInsirirClick();
    void BitAlterarClick();
    // Checks the required fields, then saves; false when a check failed.
    bool BitOkClick();
    void BitCancelarClick();
    void FormClose();
    void DBGrid1DblClick();
    void spFirstClick();
    void spPriorClick();
    void spNextClick();
    void spLastClick();

    // Saves the pending changes of the edit dataset in one transaction of
    // `Transacao`, reloads the list and returns to the browse state. When
    // the database refuses them, nothing is written, the message says why
    // and the record stays as typed, still being edited. True when every
    // change was written. With nothing to write, the user's save says so
    // and the screen's own says nothing.
    bool Salva(PedidoSalvar pedido = PedidoSalvar::Usuario);
    // Deletes the record the fields show once the user answers "Sim" to
    // `pergunta` (which names it; "Não" is the default), and saves at once.
    // True when it was deleted; otherwise the record stays shown, in the
    // browse state, and the message says why.
    bool Exclui(const QString& pergunta);
    // The "&Descrição" and "&Código" searches of the list tab: the name
    // contains the text, without regard to case or accents, or the code
    // equals it (a whole number, else a message and no search).
    void Pesquisa(const QString& texto, bool porCodigo, const QString& campoNome = QStringLiteral("NOME"));

    // Opens the list: the statement with an optional condition (bound
    // parameters) and, when `ordenada`, ordered by CODIGO. Outside editing,
    // the row of the record shown stays highlighted when the list holds it.
    void AbreLista(const QString& condicao = {}, const QVariantMap& parametros = {}, bool ordenada = false);
    // Opens the edit dataset on one record (0: empty); when it cannot be
    // read, the record shown stays.
    void ReabreEdicao(const QVariant& codigo);
    bool TemRegistro();

    void ModoConsulta();
    void ModoEdicao();
    // A record is being inserted or changed. Leaving the screen then (its
    // leave button, Esc, its close box, the main window) with a value typed
    // asks first; "Sim" cancels the record as "&Cancelar" does.
    bool editando() const { return m_editando; }
    GuardaAlteracoes* guarda() const { return m_guarda; }

    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Runs a read of the screen's data; one that fails is told, headed by
    // `cabeca` and followed by the reason, and answers false.
    bool Le(const QString& cabeca, const std::function<void()>& leitura);
    // How a save names a record the database refused.
    AvisoGravacao Aviso() const;
    // After a save or a delete: the list read again, the browse state, the
    // fields on the record saved (the first row after a delete).
    void MostraGravado();
    bool VerificaObrigatorios();
    bool VerificaRegras();
    const RegraCampo* regraDe(const QObject* controle) const;
    bool Verifica(const RegraCampo& regra, bool completo);
    void CampoDeixado(const RegraCampo& regra, QFocusEvent* evento);
    void Navega(const std::function<void()>& move, bool listaCompleta);
    void MostraLinha(int recNo);
    // The list's row of the record the fields show made the highlighted one.
    void DestacaMostrado();
    void SegueLista(const QVariant& codigo);
    void ContaRegistros();

    QDialog* m_tela;
    platform::ClientDataSet& m_edicao;
    BotoesCadastro m_botoes;
    platform::ui::GradeDados* m_grade;
    platform::ui::ModeloDataSet* m_modelo;
    platform::Provider m_dspLista;
    QString m_selecao;
    QLabel* m_contador = nullptr;
    QTabWidget* m_abas = nullptr;
    QWidget* m_abaCadastro = nullptr;
    QWidget* m_primeiro = nullptr;
    QList<CampoObrigatorio> m_obrigatorios;
    QList<QWidget*> m_teclado;
    QList<RegraCampo> m_regras;
    QList<platform::ui::CampoCodigo*> m_codigos;
    std::function<QString(const QVariantMap&)> m_descricao;
    bool m_segueLista = false;
    GuardaAlteracoes* m_guarda;
    bool m_editando = false;
};
