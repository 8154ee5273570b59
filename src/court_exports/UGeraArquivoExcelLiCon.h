#pragma once
// The LICON screen: the user picks the period end, one entity or an entity
// group and the output folder, and produces the LICON workbooks of the
// tenders and contracts due (TdmLicon); from here the list of what was
// already sent opens for releases. The screen starts its Calc when it shows
// and ends it when it closes. A run shows it is busy from start to end
// (the cursor, the bars, the status line) and the window keeps answering,
// Calc's start included.

#include <QString>
#include <QStyle>
#include <QWidget>

#include <memory>
#include <optional>

#include "core/InterceptTForm.h"
#include "court_exports/LiconGerador.h"
#include "platform/outputfolderlock.h"

class TdmLicon;
class QCloseEvent;
class QTreeWidgetItem;

namespace platform {
class SpreadsheetStarter;
namespace ui {
class CampoCodigo;
struct CodigoLido;
class RunGuard;
}
}

// The status line while a workbook kind runs: "Contratos por itens (5 de 5):
// 2 planilhas".
QString TextoStatusLicon(const QString& descricao, int registros, int tipo, int tipos);

namespace Ui {
class TfrmGeraArquivoExcelLiCon;
}

class TfrmGeraArquivoExcelLiCon : public Intercept::TForm<QWidget>, private licon::AcompanhaLicon {
    Q_OBJECT
public:
    explicit TfrmGeraArquivoExcelLiCon(QWidget* parent = nullptr);
    ~TfrmGeraArquivoExcelLiCon() override;

    // Handlers.
    void FormShow();
    void FormClose();
    void cbGeraLiConPorChange();
    void edEmpresaExit();
    void btnEntidadeClick();
    void edgrupoExit();
    void spGrupoClick();
    void btnAbrirClick();
    void btnGeraArqClick();
    void BitPararClick();
    void btnVisualizarClick();
    void btnLiberarClick();
    void lstStatusDblClick();

    // The entity and entity-group code fields, through their bindings.
    platform::ui::CampoCodigo* entidade() const { return m_entidade; }
    platform::ui::CampoCodigo* grupo() const { return m_grupo; }

    // The screen's own data module (generation and look-ups).
    std::unique_ptr<TdmLicon> _dmLicon;
    std::unique_ptr<Ui::TfrmGeraArquivoExcelLiCon> ui;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void inicioRun() override;
    void inicioTipo(const QString& descricao, int registros, int tipo, int tipos) override;
    void registro(int feitos, const QString& arquivo, int linhas) override;
    void naoProduzido(const QString& arquivo, const QString& motivo) override;
    void pendentes(const QList<licon::PendenciaLicon>& pendentes) override;
    void fimTipo(int tipo, int tipos) override;
    void aguarda(const QString& texto) override;
    void fimRun() override;
    void processa() override;

    // A row of the status list ("Geração de Arquivos") for the workbook.
    QTreeWidgetItem* itemStatus(const QString& arquivo, QStyle::StandardPixmap icone);
    QString arquivoParametros() const;
    bool porGrupo() const;
    // The field of the current choice (the group or the entity), as an
    // action reads it.
    platform::ui::CodigoLido escolhaLida();
    QString textoFim() const;
    // Sets the list's entity condition from the current choice; false when
    // the choice names no entity (the picker was offered).
    bool condicaoDaLista();
    // The output folder made ready as on the SAGRES screen (a missing one
    // offered to be made), and its lock for the run to hold; nothing when
    // the run must not start.
    std::optional<platform::OutputFolderLock> pastaPronta();
    // Until the screen's Calc has started (or "Parar"), the window keeps
    // painting and answering, its bar moving: the first workbook waits for
    // nothing then.
    void esperaCalc();
    // Shows the "Erros" page with its lines added.
    void mostraErros(const QStringList& linhas);
    // Ends the screen's Calc (when it closes).
    void encerraCalc();

    std::unique_ptr<platform::SpreadsheetStarter> m_calc;
    bool mostrado = false;
    platform::ui::RunGuard* guarda = nullptr;   // refuses to close during a run
    platform::ui::CampoCodigo* m_entidade = nullptr;
    platform::ui::CampoCodigo* m_grupo = nullptr;
};

extern TfrmGeraArquivoExcelLiCon* frmGeraArquivoExcelLiCon;
