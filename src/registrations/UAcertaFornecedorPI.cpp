#include "registrations/UAcertaFornecedorPI.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/uDm.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "ui_UAcertaFornecedorPI.h"

using platform::ui::CorLinha;
using platform::ui::CorRef;

namespace {
const char* const kCampos[] = {"REF", "CPFCNPJ", "NOME", "ENDERECO", "NUMERO", "BAIRRO",
                               "CEP", "FONE", "TIPO", "UF", "CIDADE"};
} // namespace

TfrmAcertaFornecedorPI::TfrmAcertaFornecedorPI(QWidget* parent)
    : TfrmAcertaFornecedorPI(dm->Conexao, dm->Exercicio, parent)
{
}

TfrmAcertaFornecedorPI::TfrmAcertaFornecedorPI(platform::Connection& conexao, const QString& ano, QWidget* parent)
    : QDialog(parent), dspFornecedor(conexao), cdsFornecedor(QStringLiteral("cdsFornecedor")),
      ui(std::make_unique<Ui::TfrmAcertaFornecedorPI>()), m_conexao(conexao), m_ano(ano.trimmed())
{
    ui->setupUi(this);
    dspFornecedor.setUpdateMode(platform::UpdateMode::WhereKeyOnly);
    cdsFornecedor.setProvider(&dspFornecedor);
    QList<platform::ui::ColunaGrade> colunas;
    for (const char* c : kCampos)
        colunas.append({QString::fromLatin1(c), QString::fromLatin1(c), true});
    m_modelo = new platform::ui::ModeloDataSet(cdsFornecedor, colunas, this);
    ui->DBGrid1->setModel(m_modelo);
    ui->DBGrid1->setItemDelegate(new platform::ui::DelegadoCores(
        [this](int recNo, bool selecionada) -> CorLinha {
            if (selecionada)
                return {CorRef(0x6CB6FF), Qt::black};
            if (m_modelo->valor(recNo, QStringLiteral("REF")).toString().isEmpty())
                return {CorRef(0x8080FF), Qt::black};
            return {CorRef(recNo % 2 ? 0xC5DADA : 0xF7F9F9), Qt::black};
        },
        ui->DBGrid1));
    connect(ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid() && cdsFornecedor.Active())
                    cdsFornecedor.setRecNo(atual.row() + 1);
            });
    connect(ui->btnFiltrar, &QPushButton::clicked, this, &TfrmAcertaFornecedorPI::btnFiltrarClick);
    connect(ui->edNome, &QLineEdit::returnPressed, this, &TfrmAcertaFornecedorPI::btnFiltrarClick);
    connect(ui->edCPF, &QLineEdit::returnPressed, this, &TfrmAcertaFornecedorPI::btnFiltrarClick);
    connect(ui->BitAlterar, &QPushButton::clicked, this, &TfrmAcertaFornecedorPI::BitAlterarClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmAcertaFornecedorPI::btnOKClick);
    connect(ui->btncancelar, &QPushButton::clicked, this, &TfrmAcertaFornecedorPI::reject);
}

TfrmAcertaFornecedorPI::~TfrmAcertaFornecedorPI() = default;

void TfrmAcertaFornecedorPI::abre(const QString& sql)
{
    cdsFornecedor.Close();
    dspFornecedor.setCommandText(sql);
    cdsFornecedor.Open();
    m_modelo->recarrega();
}

void TfrmAcertaFornecedorPI::FormShow()
{
    ui->cbReferencia->clear();
    for (int m = 1; m <= 12; ++m)
        ui->cbReferencia->addItem(QStringLiteral("%1.%2").arg(m, 2, 10, QLatin1Char('0')).arg(m_ano));
    ui->cbReferencia->setCurrentIndex(-1);
    abre(QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR ORDER BY REF, NOME"));
}

void TfrmAcertaFornecedorPI::btnFiltrarClick()
{
    QString sql = QStringLiteral("SELECT * FROM SAGRES_FORNECEDOR WHERE NOT REF IS NULL ");
    const QString cpf = ui->edCPF->text();
    const QString nome = ui->edNome->text();
    if (!cpf.trimmed().isEmpty())
        sql += QStringLiteral(" AND CPFCNPJ LIKE :CPF");
    if (!nome.trimmed().isEmpty())
        sql += QStringLiteral(" AND NOME LIKE :NOME");
    sql += QStringLiteral(" ORDER BY REF, NOME");
    cdsFornecedor.Close();
    dspFornecedor.setCommandText(sql);
    if (!cpf.trimmed().isEmpty())
        cdsFornecedor.setParam(QStringLiteral("CPF"), "%" + cpf + "%");
    if (!nome.trimmed().isEmpty())
        cdsFornecedor.setParam(QStringLiteral("NOME"), "%" + nome + "%");
    cdsFornecedor.Open();
    m_modelo->recarrega();
}

void TfrmAcertaFornecedorPI::BitAlterarClick()
{
    const QString referencia = ui->cbReferencia->currentText();
    if (referencia.trimmed().isEmpty()) {
        platform::ui::warning(QStringLiteral("ROV-AD"), QString::fromUtf8("Referência Inválida!"), this);
        ui->cbReferencia->setFocus();
        return;
    }
    if (!cdsFornecedor.Active())
        return;
    for (cdsFornecedor.First(); !cdsFornecedor.Eof(); cdsFornecedor.Next()) {
        cdsFornecedor.Edit();
        cdsFornecedor.FieldByName(QStringLiteral("REF")).setAsString(referencia);
        cdsFornecedor.Post();
    }
    m_modelo->recarrega();
}

bool TfrmAcertaFornecedorPI::btnOKClick()
{
    try {
        cdsFornecedor.CheckBrowseMode();
        if (!m_conexao.inTransaction())
            m_conexao.startTransaction();
        const int falhas = cdsFornecedor.ChangeCount() > 0 ? cdsFornecedor.ApplyUpdates(-1) : 0;
        if (falhas > 0) {
            m_conexao.rollback();
            return false;
        }
        m_conexao.commit();
    } catch (const platform::Error&) {
        if (m_conexao.inTransaction())
            m_conexao.rollback();
        return false;
    }
    platform::ui::showMessage({QString::fromUtf8("Atenção"), QString::fromUtf8("Informações Salvas Com Sucesso!"),
                               platform::ui::Icon::Information, platform::ui::btOk, 0, {}},
                              this);
    return true;
}

void TfrmAcertaFornecedorPI::reject()
{
    if (cdsFornecedor.Active()) {
        cdsFornecedor.Cancel();
        cdsFornecedor.CancelUpdates();
    }
    if (m_conexao.inTransaction())
        m_conexao.rollback();
    cdsFornecedor.Close();
    done(platform::ui::mrCancel);
}

void TfrmAcertaFornecedorPI::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}
