#pragma once
// The tabbed registration form (" Cadastro " and " Visualizar "): the agent
// and technician screens are this form with their own field table, list
// statement, required fields and names for the delete. The fields show the
// record of the list's highlighted row, so "&Excluir" deletes the record the
// user pointed at, after a question that names it.

#include <QDialog>
#include <QList>
#include <QMap>
#include <QString>
#include <memory>

#include "platform/ui/dbcontrols.h"
#include "registrations/CampoDigitado.h"
#include "registrations/FrameCadastro.h"

namespace Ui {
class TFrmCadastro;
}

namespace platform::ui {
struct ColunaGrade;
}

enum class TipoCampo { Texto, Data, Combo, Check };

// One control of the edit tab, in tab order.
struct CampoTela {
    QString nome;        // the control's object name (DBEdit9, EvDBDateEdit1 ...)
    QString campo;       // the dataset field
    QString rotulo;      // its label ("" for a check box)
    TipoCampo tipo = TipoCampo::Texto;
    QList<platform::ui::ItemCombo> itens;   // combo items; check box: {ticked, cleared}
    // A code typed with or without punctuation and stored as its format
    // keeps it, checked on Enter, on leaving and on "&Ok" (none: as typed).
    const FormatoDigitado* formato = nullptr;
};

// A field "&Ok" requires and the caption of its message.
struct Obrigatorio {
    QString campo;
    QString legenda;
};

struct DefinicaoCadastro {
    QString titulo;          // window caption
    QString tituloCadastro;  // heading of the edit tab
    QList<CampoTela> campos;
    QList<Obrigatorio> obrigatorios;   // in the order they are checked
    QString campoCodigo = QStringLiteral("CODIGO");   // assigned by the database: shown only
    QString campoCpf;        // checked on Enter
    QString mensagemCpf = QString::fromUtf8("CPF do Agente Político Inválido!");
    // The CPF is stored as its 11 digits, typed with or without punctuation,
    // and checked also on leaving the field and on "&Ok".
    bool cpfSoDigitos = false;
    QString campoFoco;       // focused by insert and change
    QStringList nota;        // red note under the fields
    QString selecaoLista;
    QList<platform::ui::ColunaGrade> colunas;
    QString topicoAjuda;
    // What a record is, in the delete question ("Agente Político").
    QString registro;
    // Shown when "&Excluir" finds no record (empty: nothing is shown).
    QString semSelecao;
};

class QLineEdit;

class TFrmCadastro : public QDialog {
    Q_OBJECT
public:
    TFrmCadastro(platform::ClientDataSet& edicao, const DefinicaoCadastro& definicao, QWidget* parent = nullptr);
    ~TFrmCadastro() override;

    FrameCadastro* frame() const { return m_frame; }
    // The bound control of a field (for the screens and the tests).
    QWidget* controle(const QString& campo) const { return m_controles.value(campo); }
    Ui::TFrmCadastro* form() const { return ui.get(); }

    void FormShow();
    void BitPesquisarClick();
    // Asks, naming the record the fields show (code and name), and deletes
    // it on "Sim"; "Não" is the default.
    void BitExcluirClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

    std::unique_ptr<Ui::TFrmCadastro> ui;
    FrameCadastro* m_frame;
    platform::ClientDataSet& m_edicao;

private:
    void montaCampos(const DefinicaoCadastro& definicao);
    QLineEdit* criaTexto(const CampoTela& c, const DefinicaoCadastro& definicao, QList<RegraCampo>& regras);
    QMap<QString, QWidget*> m_controles;
    QString m_registro;
    QString m_semSelecao;
    bool m_mostrado = false;
};
