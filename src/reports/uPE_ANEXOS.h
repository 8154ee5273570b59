#pragma once
// The annex catalogue: the user picks a reference month or a period and
// the entity filter, then clicks an item of the list; the dispatcher checks
// the choice and runs the item's report with its wait window.

#include <QWidget>
#include <memory>

#include "reports/uDespachoAnexos.h"
#include "reports/uPeriodoAnexos.h"

class QTreeWidgetItem;

namespace Ui {
class TfrmPE_ANEXOS;
}

namespace platform {
class Connection;
}

namespace reports {

class TfrmPE_ANEXOS : public QWidget {
    Q_OBJECT
public:
    // `conexao`: the accounting database (dm->Conexao when null).
    explicit TfrmPE_ANEXOS(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
    ~TfrmPE_ANEXOS() override;

    // Handlers (public for the tests, as the form's published methods).
    void FormShow();
    void cbMesRefChange();
    void evDTINIExit();
    void evDTFIMExit();
    void ListView1Click(int item);
    ValidacaoPeriodo ValidaPeriodoAnexo() const;

    // State seen by the tests.
    QString textoInicio() const;   // "dd/mm/yyyy" or empty
    QString textoFim() const;
    void defineMes(int linha);
    void definePeriodo(const QString& inicio, const QString& fim);
    void escolheEntidade(int linha);
    bool marcado(int item) const;
    bool habilitado(int item) const;
    bool caixaEntidadeVisivel() const;
    QWidget* controleAtivo() const;
    QWidget* controle(Foco foco) const;
    // Fills the list with `itens`, each running the report of its code in
    // `tabela` (the program's catalogue and table unless a test gives
    // others); greys the items whose report the table lacks.
    void usaTabela(const std::vector<LinhaRelatorio>& tabela,
                   const std::vector<ItemCatalogo>& itens = ItensCatalogo());

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void preencheLista();
    void marca(int item);
    void executa(const Despacho& d, const PedidoAnexo& p);
    QString exercicio() const;
    QString nomeCliente() const;

    std::unique_ptr<Ui::TfrmPE_ANEXOS> ui;
    platform::Connection* m_conexao;
    bool m_mostrado = false;
    const std::vector<LinhaRelatorio>* m_tabela;
};

} // namespace reports

extern reports::TfrmPE_ANEXOS* frmPE_ANEXOS;
