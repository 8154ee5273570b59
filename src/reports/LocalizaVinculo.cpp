#include "reports/LocalizaVinculo.h"

#include <QKeyEvent>
#include <QTreeWidgetItem>

#include "core/uDm.h"
#include "platform/ui/messagebox.h"
#include "ui_LocalizaVinculo.h"

reports::TFrmPesquisaVinculo* FrmPesquisaVinculo = nullptr;

namespace reports {

const QString kMsgEscolhaVinculo = QStringLiteral("Clique duas vezes sobre o grupo e escolha o vínculo!");

namespace {

const QColor kFundoGrupo(0x33, 0x62, 0x73);
const QColor kFundoSelecao(0xF7, 0xDE, 0x9C);

void pintaGrupo(QTreeWidgetItem* grupo)
{
    grupo->setBackground(0, kFundoGrupo);
    grupo->setForeground(0, Qt::white);
    QFont fonte(QStringLiteral("Arial"));
    fonte.setBold(true);
    grupo->setFont(0, fonte);
}

} // namespace

TFrmPesquisaVinculo::TFrmPesquisaVinculo(QWidget* parent, platform::Connection* conexao)
    : QDialog(parent), cdsLocVinculo(QStringLiteral("cdsLocVinculo")), ui(std::make_unique<Ui::TFrmPesquisaVinculo>()),
      m_provider(conexao ? *conexao : dm->Conexao)
{
    ui->setupUi(this);
    cdsLocVinculo.setProvider(&m_provider);
    QPalette paleta = ui->TreeView1->palette();
    paleta.setColor(QPalette::Highlight, kFundoSelecao);
    paleta.setColor(QPalette::HighlightedText, Qt::black);
    ui->TreeView1->setPalette(paleta);
    ui->TreeView1->installEventFilter(this);
    connect(ui->TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* i) { clica(i); });
    connect(ui->TreeView1, &QTreeWidget::currentItemChanged, this, [this] { PEGA(); });
    connect(ui->TreeView1, &QTreeWidget::itemDoubleClicked, ui->btnOk, &QPushButton::click);
    connect(ui->btnOk, &QPushButton::clicked, this, [this] { done(platform::ui::mrOk); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { done(platform::ui::mrCancel); });
}

TFrmPesquisaVinculo::~TFrmPesquisaVinculo()
{
    if (FrmPesquisaVinculo == this)
        FrmPesquisaVinculo = nullptr;
}

void TFrmPesquisaVinculo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CARREGA();
    ui->TreeView1->setFocus();
}

void TFrmPesquisaVinculo::CARREGA()
{
    cdsLocVinculo.Close();
    cdsLocVinculo.setCommandText(QStringLiteral(
        "SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
        "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO"));
    cdsLocVinculo.AddIndex({QStringLiteral("INDICE"), {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")}, {}, false, false});
    cdsLocVinculo.setIndexName(QStringLiteral("INDICE"));
    cdsLocVinculo.Open();
    const QSignalBlocker bloqueio(ui->TreeView1);
    ui->TreeView1->clear();
    QString grupoAnterior;
    QTreeWidgetItem* grupo = nullptr;
    auto texto = [this](const char* campo) { return cdsLocVinculo.FieldByName(QLatin1String(campo)).AsString(); };
    for (cdsLocVinculo.First(); !cdsLocVinculo.Eof(); cdsLocVinculo.Next()) {
        const QString legendaGrupo = texto("VINGRUPO") + QStringLiteral("   ") + texto("VINGRUPONOME");
        if (!grupo || legendaGrupo != grupoAnterior) {
            grupo = new QTreeWidgetItem(ui->TreeView1, {legendaGrupo});
            pintaGrupo(grupo);
            grupoAnterior = legendaGrupo;
        }
        new QTreeWidgetItem(grupo, {texto("VINGRUPO") + QLatin1Char(' ') + texto("VINCODIGO") + QStringLiteral("   ") +
                                    texto("VINCODIGONOME")});
    }
    ui->TreeView1->expandAll();   // every link always shows
    cdsLocVinculo.First();
}

void TFrmPesquisaVinculo::PEGA()
{
    QTreeWidgetItem* selecionado = ui->TreeView1->currentItem();
    if (!selecionado) {
        platform::ui::MessageBoxRequest caixa;
        caixa.title = QStringLiteral("Atenção");
        caixa.text = kMsgEscolhaVinculo;
        platform::ui::showMessage(caixa, this);
        ui->TreeView1->setFocus();
        return;
    }
    if (selecionado->childCount() > 0)
        return;   // a group node
    // The group comes from the node just above (its group or a sibling link,
    // which begin with the same three characters).
    QTreeWidgetItem* acima = ui->TreeView1->itemAbove(selecionado);
    const QString grupo = acima ? acima->text(0).left(3).trimmed() : QString();
    const QString codigo = selecionado->text(0).mid(4, 3).trimmed();
    if (grupo.isEmpty() || codigo.isEmpty())
        return;
    if (!cdsLocVinculo.Active())
        cdsLocVinculo.Open();
    cdsLocVinculo.Locate(QStringLiteral("VINGRUPO;VINCODIGO"), {grupo, codigo});
}

void TFrmPesquisaVinculo::clica(QTreeWidgetItem* no)
{
    if (no && no->childCount() > 0)
        no = no->child(0);
    if (no)
        ui->TreeView1->setCurrentItem(no);
}

QTreeWidgetItem* TFrmPesquisaVinculo::no(const QString& legenda) const
{
    const auto achados = ui->TreeView1->findItems(legenda, Qt::MatchStartsWith | Qt::MatchRecursive);
    return achados.isEmpty() ? nullptr : achados.first();
}

bool TFrmPesquisaVinculo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ui->TreeView1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            ui->btnOk->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace reports
