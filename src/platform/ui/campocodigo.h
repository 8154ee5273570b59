#pragma once
// A code field with a picker: the edit where a code is typed, the label that
// shows the name of the code's record, the lookup of a typed code and the
// picker (with its button). Every such field of the program goes through
// this binding, so one rule holds on all of them: the field holds a
// registered code and the label that code's name, or the field and the label
// are empty. A typed code is looked up when the field is left (Tab, a click
// elsewhere, Enter); a code no record has opens the picker, and a picker left
// without a choice empties the field. The Enter that brought the picker
// presses no button of the screen besides.
//
// An action (filter, insert, delete, print, export) never reads the edit's
// text: it asks the binding with le(), which settles a text typed and not yet
// left as leaving the field does and answers the registered record or
// nothing.
//
//   auto* entidade = new CampoCodigo(ui->edEmpresa, ui->lblNome, ui->btnEntidade,
//                                    buscaEntidade, escolheEntidade);
//   const CodigoLido lido = entidade->le();
//   if (!lido.pronto) return;             // the picker was shown instead
//   if (!lido.registro) { ...ask for it...; return; }
//   ... lido.registro->codigo ...

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform {
class ClientDataSet;
class Query;
}

namespace platform::ui {

// The longest text a lookup is asked about: a longer one is no code (the
// lookups compare within this length).
constexpr int kMaiorCodigo = 100;

// A code as its record holds it: the code as the field shows it, the name
// the label shows, and the other columns the screen reads (an entity's
// SAGRES code, its type ...).
struct CodigoRegistrado {
    QString codigo;
    QString nome;
    QVariantMap colunas;
};

// What an action reads from a code field.
struct CodigoLido {
    // False when the field held a text not yet settled that no record has:
    // the picker was shown, and the action asked for does not run (the user
    // sees what the field holds now and asks again).
    bool pronto = false;
    // The registered code; nothing when the field is empty.
    std::optional<CodigoRegistrado> registro;
};

// The current row of an open lookup as a record: its first column the code,
// its second the name (both trimmed); nothing at the end of its rows.
std::optional<CodigoRegistrado> RegistroDaConsulta(const Query& consulta);

// Whether a picker ended on a row of its list: its modal result is OK and
// the list is open and holds a row (the current one is the choice).
bool EscolheuNaLista(int resultado, const ClientDataSet& lista);

class CampoCodigo : public QObject {
    Q_OBJECT
public:
    // The record of a typed code (trimmed, not empty, at most kMaiorCodigo
    // characters), or nothing when no record has it.
    using Busca = std::function<std::optional<CodigoRegistrado>(const QString& texto)>;
    // Shows the picker: the chosen record, or nothing when the picker was
    // left without a choice.
    using Escolha = std::function<std::optional<CodigoRegistrado>()>;
    // Said before the picker opens for a code no record has; false keeps
    // the picker closed (the field is emptied all the same).
    using AntesDaEscolha = std::function<bool(const QString& texto)>;

    enum class Origem { Digitado, Escolhido, Mostrado };

    // `rotulo` and `botao` may be null (a field without a name label, a
    // picker opened by a key only). The binding belongs to the edit.
    CampoCodigo(QLineEdit* campo, QLabel* rotulo, QAbstractButton* botao, Busca busca, Escolha escolha);

    // The binding of an edit, or null.
    static CampoCodigo* de(const QLineEdit* campo);

    void setAntesDaEscolha(AntesDaEscolha antes) { m_antes = std::move(antes); }
    // Leaving the field for one of these controls settles nothing (a close
    // button, or an action that reads the field through le() itself).
    void setSaidasSemConferir(QList<QWidget*> controles) { m_saidasSemConferir = std::move(controles); }

    // The field as an action reads it (see CodigoLido).
    CodigoLido le();
    // The record the field holds now, without settling anything.
    const std::optional<CodigoRegistrado>& atual() const { return m_atual; }

    // Settles the field's text as leaving it does.
    void confere();
    // Shows the picker (the button); a picker left without a choice keeps a
    // registered code and empties anything else.
    void escolhe();
    // Puts a code into the field (a saved setting, a default): kept with
    // its name when a record has it, else the field is emptied; no picker.
    void mostra(const QString& codigo);
    void limpa();

    QLineEdit* campo() const { return m_campo; }
    QLabel* rotulo() const { return m_rotulo; }
    QAbstractButton* botao() const { return m_botao; }

signals:
    // A record was taken into the field: typed and found, chosen in the
    // picker, or shown by the screen.
    void aceito(const platform::ui::CodigoRegistrado& registro, platform::ui::CampoCodigo::Origem origem);
    // The field was emptied (by the user, or because its code has no record).
    void esvaziado();
    // The picker closed, with a choice or without one.
    void escolhaEncerrada();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    enum class Resultado { Vazio, Registrado, Escolhido };
    // Settles the text: empty, a registered code (looked up), or the picker.
    Resultado assenta();
    bool assentado() const;
    // The lookup of a text that may be a code.
    std::optional<CodigoRegistrado> busca(const QString& texto) const;
    void aceita(const CodigoRegistrado& registro, Origem origem);
    void esvazia();
    // The picker after a code no record has.
    void escolheNoLugarDe(const QString& texto);

    QPointer<QLineEdit> m_campo;
    QPointer<QLabel> m_rotulo;
    QPointer<QAbstractButton> m_botao;
    Busca m_busca;
    Escolha m_escolha;
    AntesDaEscolha m_antes;
    QList<QWidget*> m_saidasSemConferir;
    std::optional<CodigoRegistrado> m_atual;
    // The text the field held when it was last settled.
    QString m_textoAssentado;
    bool m_ocupado = false;
};

} // namespace platform::ui
