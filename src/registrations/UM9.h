#pragma once
// Relationship of the entity's accounting codes to the court's code tables,
// in one of four modes (budget revenue, revenue deductions, extra-budgetary
// revenue, extra-budgetary expense): F2 relates a row through the court-code
// picker, the budget mode classifies its revenues automatically, the "TCE"
// column marks the extra-budgetary sheets sent to the court, "&Salvar"
// writes the list back. Rows are neither added nor deleted here.

#include <QDialog>
#include <QString>
#include <memory>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"
#include "core/uGravacao.h"
#include "registrations/RelacionamentoTabelas.h"

class GuardaAlteracoes;
class QComboBox;
class QLabel;
class QPushButton;
namespace platform {
class Connection;
struct RefusedRow;
}
namespace platform::ui {
class GradeDados;
class ModeloDataSet;
}
namespace Ui {
class TFM9;
}

class TFM9 : public QDialog {
    Q_OBJECT
public:
    // On dm->Conexao, tables from the table-definition folder. Creating the
    // screen closes the connection; its first query opens it again.
    explicit TFM9(ModoRelacao modo, QWidget* parent = nullptr);
    TFM9(ModoRelacao modo, platform::Connection& conexao, QWidget* parent, const QString& pastaTabelas = {});
    ~TFM9() override;

    ModoRelacao modo() const { return m_modo; }

    QLabel* pNome;
    QComboBox* cboEnt;
    QPushButton* BitAplicar;
    QPushButton* BitClassificar;
    QPushButton* btnOK;
    QPushButton* btncancelar;
    QPushButton* btnImportar;
    QWidget* Panel1;
    platform::ui::GradeDados* wwDBGrid1;   // extra revenue
    platform::ui::GradeDados* wwDBGrid2;   // extra expense
    platform::ui::GradeDados* wwDBGrid4;   // budget revenue
    platform::ui::GradeDados* wwDBGrid5;   // deductions

    platform::Provider dspRECDIS;
    platform::Provider dspDESDIS;
    platform::Provider dspDEDUS;
    platform::ClientDataSet QRRECDIS;
    platform::ClientDataSet QRDESDIS;
    platform::ClientDataSet QRDEDUS;
    platform::ClientDataSet cdsXML_RECDIS;
    platform::ClientDataSet cdsXML_RECDIS_EXT;
    platform::ClientDataSet cdsXML_DESDIS;

    // The mode's list and grid.
    platform::ClientDataSet& lista();
    platform::ui::GradeDados* grade();

    // Entity list, court table, list in its show form. Opening only reads:
    // nothing is saved and no message is shown.
    void FormShow();
    // "Filtrar": the list of the chosen entity (see the modes). With changes
    // not saved it asks first; "Não" keeps them and the list.
    void BitAplicarClick();
    // "Atualizar ": reads the extra revenue or expense list again (asking
    // first, as Filtrar does).
    void btnImportarClick();
    // F2: relates the current row through the court-code picker.
    void Relaciona();
    // A click on the "TCE" cell of record `recNo`: turns its mark over.
    void MarcaExportacao(int recNo);
    // "Marcar Todos" / "Desmarcar Todos".
    void MarcaTodos(bool marca);
    // "Classificação Automática" (budget mode).
    void BitClassificarClick();
    // "&Salvar": applies the list's changes in one transaction; commits only
    // when no row failed (else rolls back, the changes stay pending).
    // "Informações Salvas Com Sucesso!" only when a change was written.
    // Returns true when the save committed.
    bool btnOKClick();
    // Whether the court code of record `recNo` is related (else painted red).
    bool CodigoRelacionado(int recNo) const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    static QString descreveLinha(const platform::RefusedRow& r);
    void recusaCodigo(const platform::UpdateContext& ctx) const;
    void preparaListas();
    void preparaGrades();
    void preencheEntidades();
    void carregaTabela();
    void abreLista(const QString& condicaoEntidade, bool exibicao);
    void salvaSeHaSemRelacao();
    // The save of "&Salvar" (PedidoSalvar::Usuario) and of Filtrar
    // (PedidoSalvar::Tela, silent when nothing was pending).
    bool salva(PedidoSalvar pedido);
    void atualizaGrade();

    std::unique_ptr<Ui::TFM9> ui;
    ModoRelacao m_modo;
    platform::Connection& m_conexao;
    QString m_pasta;
    QString m_condicao;            // entity condition of the list's statement
    bool m_exibicao = true;        // the list holds the show form
    CodigosTCE m_codigos;          // court table of the mode
    platform::ui::ModeloDataSet* m_modelo = nullptr;
    GuardaAlteracoes* m_guarda = nullptr;   // changes not saved are kept
};
