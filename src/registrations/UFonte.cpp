/*
 * Edits the fund sources that the "fontes" section returns, through provider dspFonte into client
 * dataset cdsFonte. Rows can only be changed: BeforeInsert throws Abort, so no row is ever added.
 * The grid shows three editable columns through a ModeloDataSet. F2 on the grid opens TFLFonte,
 * and the code picked there is posted into the current row's FONCODIGOTCE. OK saves cdsFonte
 * through Salva, and atualizaGrade keeps the cursor row after each reload of the model.
 */
#include "registrations/UFonte.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/GuardaAlteracoes.h"
#include "core/uDm.h"
#include "core/uGravacao.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"
#include "platform/ui/datamodel.h"
#include "registrations/ConsultasCadastro.h"
#include "registrations/PinturaGrade.h"
#include "registrations/ULFonte.h"
#include "ui_UFonte.h"

using platform::ui::ColunaGrade;
using platform::ui::CorRef;
using platform::ui::DelegadoCores;
using platform::ui::ModeloDataSet;

// Delegates to the main constructor with the shared dm->Conexao.
TFFonte::TFFonte(QWidget* parent) : TFFonte(dm->Conexao, parent) {}

TFFonte::TFFonte(platform::Connection& conexao, QWidget* parent, const QString& pastaTabelas)
    : QDialog(parent), dspFonte(conexao), cdsFonte(QStringLiteral("cdsFonte")),
      ui(std::make_unique<Ui::TFFonte>()), m_conexao(conexao), m_pasta(pastaTabelas)
{
    ui->setupUi(this);
    // Sets only the title and system-menu hints, with no minimize, maximize or close hint.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    DBGrid1 = ui->DBGrid1;
    btnOK = ui->btnOK;
    btncancelar = ui->btncancelar;

    dspFonte.setCommandText(TextoSqlCadastro(QStringLiteral("UFonte"), QStringLiteral("fontes")));
    // Updates are sent in WhereChanged mode.
    dspFonte.setUpdateMode(platform::UpdateMode::WhereChanged);
    cdsFonte.setProvider(&dspFonte);
    // Throwing Abort cancels every insert, including an append from the grid.
    cdsFonte.BeforeInsert = [](platform::ClientDataSet&) { throw platform::Abort(); };

    m_modelo = new ModeloDataSet(cdsFonte,
                                 {{QStringLiteral("FONCODIGOTCE"), QString::fromUtf8("Código do TCE"), true,
                                   platform::CodeRule()},
                                  {QStringLiteral("FONCODIGO"), QString::fromUtf8("Código"), true, platform::CodeRule()},
                                  {QStringLiteral("FONCODIGODESC"), QString::fromUtf8("  Descrição"), true}},
                                 this);
    DBGrid1->setModel(m_modelo);
    DBGrid1->setItemDelegate(new DelegadoCores(CorGradeFonte, DBGrid1));
    // The dialog sees the grid's keys first, so it can catch F2.
    DBGrid1->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this, &TFFonte::btnOKClick);
    auto* guarda = new GuardaAlteracoes(this, {&cdsFonte}, QStringLiteral("OK"));
    guarda->saidas({btncancelar});
}

TFFonte::~TFFonte() = default;

void TFFonte::atualizaGrade()
{
    // RecNo is 1-based and the model is 0-based. For example, RecNo 3 restores model row 2 in the
    // current column, or in column 0 when there is none.
    const int recNo = cdsFonte.Active() ? cdsFonte.RecNo() : 0;
    m_modelo->recarrega();
    if (recNo > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(recNo - 1, DBGrid1->currentIndex().isValid()
                                                                 ? DBGrid1->currentIndex().column()
                                                                 : 0));
}

void TFFonte::FormShow()
{
    // Close and Open re-read the rows from the database, and First puts the cursor on the first
    // row.
    cdsFonte.Close();
    cdsFonte.Open();
    cdsFonte.First();
    atualizaGrade();
}

void TFFonte::LocalizaFonte()
{
    TFLFonte lista(this, m_pasta);
    // The picker is labelled with the current source's code and description.
    if (cdsFonte.Active())
        lista.lblFONTE->setText(cdsFonte.FieldByName(QStringLiteral("FONCODIGO")).AsString() + " - " +
                                cdsFonte.FieldByName(QStringLiteral("FONCODIGODESC")).AsString());
    if (platform::ui::MostraModal(&lista) != platform::ui::mrOk)
        return;
    // Nothing changes when the picker closes with OK but either dataset is closed or empty.
    if (!lista.cdsXML.Active() || lista.cdsXML.IsEmpty() || !cdsFonte.Active() || cdsFonte.IsEmpty())
        return;
    // Edit is called only from Browse, so a row already being edited is kept as it is.
    if (cdsFonte.State() == platform::DataSetState::Browse)
        cdsFonte.Edit();
    cdsFonte.FieldByName(QStringLiteral("FONCODIGOTCE"))
        .setAsString(lista.cdsXML.FieldByName(QStringLiteral("CODIGO")).AsString().trimmed());
    // Posted at once. The change stays pending until OK saves it.
    cdsFonte.Post();
    atualizaGrade();
}

bool TFFonte::btnOKClick()
{
    const Salvamento salvamento = Salva(m_conexao, {&cdsFonte});
    // The grid is refreshed whether or not the save succeeded.
    atualizaGrade();
    AvisoGravacao aviso;
    aviso.sucesso = QString::fromUtf8("Alteração Salva Com Sucesso!");
    aviso.registro = [](const platform::RefusedRow& r) {
        return QStringLiteral("Fonte %1 - %2")
            .arg(r.error.values.value(QStringLiteral("FONCODIGO")).toString().trimmed(),
                 r.error.values.value(QStringLiteral("FONCODIGODESC")).toString().trimmed());
    };
    // Returns false whenever MostraSalvamento reports the save as not done.
    return MostraSalvamento(salvamento, aviso, PedidoSalvar::Usuario, this);
}

void TFFonte::reject()
{
    // Esc and the close box end the dialog as cancelled, with no discard here.
    done(platform::ui::mrCancel);
}

void TFFonte::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

bool TFFonte::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only F2 pressed on the grid is handled. Returning true stops the grid from also seeing that
    // key.
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F2) {
        LocalizaFonte();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
