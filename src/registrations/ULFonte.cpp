/*
 * A dialog that lists the court's resource-source table in a two-column grid. The constructor
 * binds the grid to cdsXML through a ModeloDataSet, keeps the dataset's cursor on the grid's
 * current row, and maps OK, cancel and double-click to dialog results. Every show reloads the
 * table, selects the first row and reports the row count in the status bar. The caller reads
 * cdsXML's current row after OK.
 */
#include "registrations/ULFonte.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "core/uTabelasTCE.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/datamodel.h"
#include "registrations/PinturaGrade.h"
#include "ui_ULFonte.h"

using platform::ui::ColunaGrade;
using platform::ui::CorRef;
using platform::ui::DelegadoCores;
using platform::ui::ModeloDataSet;

TFLFonte::TFLFonte(QWidget* parent, const QString& pastaTabelas)
    : QDialog(parent), cdsXML(QStringLiteral("cdsXML")), ui(std::make_unique<Ui::TFLFonte>()),
      m_pasta(pastaTabelas)
{
    ui->setupUi(this);
    // With CustomizeWindowHint and only the title hint, the window shows a title bar without
    // minimize, maximize or close buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lblFONTE = ui->lblFONTE;
    DBGrid1 = ui->DBGrid1;
    btnOK = ui->btnOK;
    btncancelar = ui->btncancelar;
    StatusBar1 = ui->StatusBar1;

    m_modelo = new ModeloDataSet(
        cdsXML, {{QStringLiteral("CODIGO"), QString::fromUtf8(" Código")},
                 {QStringLiteral("DESCRICAO"), QString::fromUtf8(" Descrição")}},
        this);
    DBGrid1->setModel(m_modelo);
    DBGrid1->setItemDelegate(new DelegadoCores(CorGradeFonte, DBGrid1));
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid() && cdsXML.Active())
                    cdsXML.setRecNo(atual.row() + 1);
            });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        // A double-click on a row whose CODIGO is blank is ignored, so OK is never reached that
        // way without a code.
        if (cdsXML.Active() && !cdsXML.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed().isEmpty())
            btnOK->click();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { done(platform::ui::mrOk); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { done(platform::ui::mrCancel); });
}

TFLFonte::~TFLFonte() = default;

void TFLFonte::FormShow()
{
    CarregaOuCriaTabelaTCE(cdsXML, TabelaTCE::FonteRecurso, m_pasta);
    CarregaTabelaTCE(cdsXML, TabelaTCE::FonteRecurso, m_pasta);
    m_modelo->recarrega();
    // An empty table leaves the grid with no current row.
    if (!cdsXML.IsEmpty())
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
    StatusBar1->showMessage(QString::number(cdsXML.RecordCount()) + QStringLiteral(" Registro Encontrados"));
}

QString TFLFonte::textoStatus() const
{
    return StatusBar1->currentMessage();
}

void TFLFonte::reject()
{
    // Esc and the window's close request both end with mrCancel through done.
    done(platform::ui::mrCancel);
}

void TFLFonte::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}
