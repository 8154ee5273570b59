/*
 * A lookup dialog over a read-only provider on dm->Conexao, feeding the client dataset `cds`. Each
 * search rebuilds the statement from filtro and campo, reopens cds, rebuilds the grid columns from
 * the fields returned and resizes them. The first show searches once. A header click sorts by that
 * column, and OK or a double click accepts with cds on the chosen row.
 */
#include "registrations/UConsulta.h"

#include <QHeaderView>

#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/grid.h"
#include "ui_UConsulta.h"

TfrmCosulta::TfrmCosulta(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TfrmCosulta>()), dsp(dm->Conexao)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    dsp.setReadOnly(true);
    cds.setProvider(&dsp);
    ui->DBGrid1->setItemDelegate(new platform::ui::DelegadoCores(
        platform::ui::CoresAlternadas(platform::ui::CorRef(0xC5DADA), platform::ui::CorRef(0xF7F9F9),
                                      platform::ui::CorRef(0x6CB6FF)),
        ui->DBGrid1));
    ui->DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_modelo = new platform::ui::ModeloDataSet(cds, {}, this);
    m_modelo->acompanha(true);
    platform::ui::ligaCursor(ui->DBGrid1, m_modelo);
    connect(ui->spPesquisar, &QPushButton::clicked, this, &TfrmCosulta::spPesquisarClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnVoltar, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(ui->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // Sorting is only attempted when the dataset is open and has rows.
        if (m_modelo && cds.Active() && !cds.IsEmpty())
            OrdenaPorColuna(&cds, m_modelo->campoDaColuna(coluna));
    });
}

TfrmCosulta::~TfrmCosulta() = default;

void TfrmCosulta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        spPesquisarClick();
    }
}

void TfrmCosulta::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    DimensionarGrid();
}

void TfrmCosulta::spPesquisarClick()
{
    // The dataset is closed before the command changes, so Open runs the new statement.
    cds.Close();
    const QString texto = ui->ED->text();
    if (texto.isEmpty()) {
        // With no text the base statement alone runs, listing all its rows.
        dsp.setCommandText(filtro);
    } else {
        // campo is appended just before the parameter. Typing "ana" binds "%ANA%", matching ANA
        // anywhere in the value.
        dsp.setCommandText(filtro + campo + QStringLiteral(":PADRAO"));
        cds.setParam(QStringLiteral("PADRAO"), QStringLiteral("%") + texto.toUpper() + QStringLiteral("%"));
    }
    cds.Open();
    QList<platform::ui::ColunaGrade> colunas;
    // Columns follow whatever fields the statement returns, each titled by its field name.
    for (const QString& nome : cds.FieldNames())
        colunas << platform::ui::ColunaGrade{nome, nome};
    m_modelo->setColunas(colunas);
    m_modelo->recarrega();
    DimensionarGrid();
}

void TfrmCosulta::DimensionarGrid()
{
    // There is nothing to size before the model exists, while the dataset is closed, or when the
    // result has no columns.
    if (!m_modelo || !cds.Active())
        return;
    const QFontMetrics fm = ui->DBGrid1->fontMetrics();
    const int colunas = m_modelo->columnCount();
    if (colunas == 0)
        return;
    int larguras = 0;
    int tamanhos = 0;
    QList<int> largura(colunas);
    for (int i = 0; i < colunas; ++i) {
        // Each column starts at its header width plus one 'A' of margin.
        largura[i] = fm.horizontalAdvance(m_modelo->headerData(i, Qt::Horizontal).toString() + QLatin1Char('A'));
        larguras += largura[i];
        const platform::Field& f = cds.FieldByName(m_modelo->campoDaColuna(i));
        // Only text fields count toward tamanhos, by their declared size.
        tamanhos += platform::isTextType(f.DataType()) ? f.Size() : 0;
    }
    larguras += colunas;                                      // column lines
    larguras += ui->DBGrid1->verticalHeader()->isVisible() ? 11 : 0;   // row indicator
    // livre is negative when the headers are wider than the viewport, and the text columns then
    // shrink.
    const int livre = ui->DBGrid1->viewport()->width() - larguras;
    for (int i = 0; i < colunas; ++i) {
        int w = largura[i];
        if (tamanhos != 0) {
            const platform::Field& f = cds.FieldByName(m_modelo->campoDaColuna(i));
            // With livre 300 and text fields of sizes 10 and 20, tamanhos is 30 and the columns
            // gain 100 and 200. Non-text columns gain nothing.
            w += livre * (platform::isTextType(f.DataType()) ? f.Size() : 0) / tamanhos;
        } else {
            // With no text columns, each column gets an equal share of the grid width, less six
            // 'A' widths.
            w = (ui->DBGrid1->width() - fm.horizontalAdvance(QStringLiteral("AAAAAA"))) / colunas;
        }
        // No column is set narrower than 10 pixels.
        ui->DBGrid1->setColumnWidth(i, qMax(w, 10));
    }
}
