#include "registrations/UPesquisaCadastro.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "platform/ui/datalink.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "ui_UPesquisaCadastro.h"

namespace {

const QColor kImpar(239, 239, 230);
const QColor kPar(247, 247, 239);
const QColor kSelecao(247, 222, 156);

} // namespace

QString CondicaoNome(const QString& campo, const QString& texto, bool contem, QVariantMap& parametros)
{
    const QStringList palavras = (contem ? QStringLiteral(";") + texto : texto).split(QLatin1Char(';'));
    QStringList termos;
    for (int i = 0; i < palavras.size(); ++i) {
        if (palavras[i].isEmpty())
            continue;
        const QString nome = QStringLiteral("PALAVRA%1").arg(i);
        const bool comeco = i == 0;
        parametros[nome] = (comeco ? QString() : QStringLiteral("%")) + palavras[i] + QStringLiteral("%");
        termos << QStringLiteral("(%1 LIKE :%2)").arg(NomeSemCaixaNemAcento(campo), nome);
    }
    return termos.join(QStringLiteral(" AND "));
}

TFrmPesquisaCadastro::TFrmPesquisaCadastro(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmPesquisaCadastro>()), m_dsp(dm->Conexao)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_dsp.setReadOnly(true);
    Query1.setProvider(&m_dsp);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TFrmPesquisaCadastro::BitBtn3Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->MaskEdit1, &QLineEdit::returnPressed, this, &TFrmPesquisaCadastro::BitBtn3Click);
    for (QRadioButton* r : {ui->rbCodigo, ui->rbComeca, ui->rbContem})
        connect(r, &QRadioButton::clicked, this, [this] {
            ui->MaskEdit1->setInputMask({});
            ui->MaskEdit1->setFocus();
        });
    const auto move = [this](void (platform::ClientDataSet::*f)()) {
        return [this, f] {
            if (Query1.Active())
                (Query1.*f)();
        };
    };
    connect(ui->BitBtn5, &QPushButton::clicked, this, move(&platform::ClientDataSet::First));
    connect(ui->BitBtn6, &QPushButton::clicked, this, move(&platform::ClientDataSet::Prior));
    connect(ui->BitBtn7, &QPushButton::clicked, this, move(&platform::ClientDataSet::Next));
    connect(ui->BitBtn8, &QPushButton::clicked, this, move(&platform::ClientDataSet::Last));
    auto* ligacao = new platform::ui::LigacaoDados(Query1, this);
    connect(ligacao, &platform::ui::LigacaoDados::moveuRegistro, this, &TFrmPesquisaCadastro::ClientDataSet1AfterScroll);
    connect(ligacao, &platform::ui::LigacaoDados::abriu, this, &TFrmPesquisaCadastro::ClientDataSet1AfterScroll);
    ui->DBGrid1->setItemDelegate(
        new platform::ui::DelegadoCores(platform::ui::CoresAlternadas(kImpar, kPar, kSelecao), ui->DBGrid1));
    ui->DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(ui->DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    ui->DBGrid1->installEventFilter(this);
}

TFrmPesquisaCadastro::~TFrmPesquisaCadastro() = default;

void TFrmPesquisaCadastro::configura(const QString& titulo, const QList<platform::ui::ColunaGrade>& colunas)
{
    setWindowTitle(titulo);
    m_modelo = new platform::ui::ModeloDataSet(Query1, colunas, this);
    m_modelo->acompanha(true);
    platform::ui::ligaCursor(ui->DBGrid1, m_modelo);
    connect(ui->DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        if (Query1.Active() && !Query1.IsEmpty())
            OrdenaPorColuna(&Query1, m_modelo->campoDaColuna(coluna));
    });
}

void TFrmPesquisaCadastro::BitBtn3Click()
{
    const QString texto = ui->MaskEdit1->text().trimmed();
    QString condicao;
    QVariantMap parametros;
    if (!texto.isEmpty()) {
        if (ui->rbCodigo->isChecked()) {
            if (!CondicaoCodigo(texto, condicao, parametros)) {
                platform::ui::error(QStringLiteral("Erro"),
                                    QString::fromUtf8("Código inválido! Informe somente números para pesquisar pelo código."));
                return;
            }
        } else {
            condicao = CondicaoNome(CampoNome(), ui->MaskEdit1->text(), ui->rbContem->isChecked(), parametros);
        }
    }
    Query1.Close();
    m_dsp.setCommandText(Selecao(condicao, parametros));
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        Query1.setParam(it.key(), it.value());
    Query1.Open();
    ui->DBGrid1->setFocus();
}

void TFrmPesquisaCadastro::ClientDataSet1AfterScroll()
{
    ui->StatusBar1Panel0->setText(
        QStringLiteral(" Registro %1 de %2").arg(Query1.RecNo()).arg(Query1.Active() ? Query1.RecordCount() : 0));
}

bool TFrmPesquisaCadastro::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ui->DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
