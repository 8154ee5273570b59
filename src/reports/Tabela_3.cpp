#include "reports/Tabela_3.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "core/GuardaAlteracoes.h"
#include "core/uGravacao.h"
#include "core/uRetornaCaminho.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "reports/uTabelaRegionais.h"
#include "ui_Tabela_3.h"

namespace reports {

QString PerguntaExclusaoProcesso(platform::ClientDataSet& cds)
{
    const auto texto = [&cds](const char* campo) { return cds.FieldByName(QLatin1String(campo)).AsString().trimmed(); };
    const QString processo = texto("PROCESSO");
    QString pergunta = processo.isEmpty() ? QString::fromUtf8("Deseja excluir a linha sem Nº Processo?")
                                          : QString::fromUtf8("Deseja excluir o processo Nº %1?").arg(processo);
    if (const QString modalidade = texto("MODALIDADE"); !modalidade.isEmpty())
        pergunta += QString::fromUtf8("\r\rModalidade: ") + modalidade;
    return pergunta;
}

const QString kMsgDadosSalvos = QStringLiteral("Dados Salvos !");
const QString kMsgDadosNaoSalvos = QString::fromUtf8("Os dados não foram salvos:");

TTabela_III::TTabela_III(QWidget* parent, platform::Connection* conexao, const QString& pastaDados)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TTabela_III>())
{
    ui->setupUi(this);
    PreparaModuloRegional(m_modulo, conexao, this);
    m_modulo.PastaDados = pastaDados.isEmpty() ? RetornaCaminho(QStringLiteral("D")) : pastaDados;
    m_modelo = new platform::ui::ModeloDataSet(m_modulo.cdsProcessos,
                                               {{QStringLiteral("PROCESSO"), QStringLiteral("Nº Processo"), true},
                                                {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade"), true},
                                                {QStringLiteral("PARTICIPANTES"), QStringLiteral("Empresas Participantes"), true},
                                                {QStringLiteral("VENCEDORA"), QStringLiteral("Empresas Vencedoras"), true},
                                                // A contract's initial value is never negative.
                                                {QStringLiteral("INICIAL"), QStringLiteral("Valor Contrato Inicial"), true,
                                                 platform::UnsignedAmount()},
                                                {QStringLiteral("ADITIVOS"), QStringLiteral("Valor Aditamentos"), true}},
                                               this);
    ui->DBGrid1->setModel(m_modelo);
    platform::ui::ligaCursor(ui->DBGrid1, m_modelo);
    ui->DBGrid1->horizontalHeader()->setStretchLastSection(true);
    ui->DBGrid1->installEventFilter(this);
    connect(ui->btnOK, &QPushButton::clicked, this, &TTabela_III::btnOKClick);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TTabela_III::btnImprimirClick);
    m_guarda = new GuardaAlteracoes(this, {&m_modulo.cdsProcessos}, QStringLiteral("OK"));
    m_guarda->saidas({ui->btnFechar});
}

TTabela_III::~TTabela_III() = default;

void TTabela_III::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TTabela_III::FormShow()
{
    m_modulo.AbreGrade();
    m_modelo->recarrega();
    for (int c = 0; c < 4; ++c)
        ui->DBGrid1->setColumnWidth(c, 170);
}

bool TTabela_III::btnOKClick()
{
    const Salvamento salvamento = SalvaFora(m_modulo.AlteradaDesdeSalva(), [this] { m_modulo.SalvaGrade(); });
    m_modelo->recarrega();
    AvisoGravacao aviso;
    aviso.titulo = QStringLiteral("ROV-AD");
    aviso.sucesso = kMsgDadosSalvos;
    aviso.cabecalho = kMsgDadosNaoSalvos;
    return MostraSalvamento(salvamento, aviso, PedidoSalvar::Usuario, this);
}

const QString kPerguntaImprimir =
    QString::fromUtf8("Há alterações não gravadas: o relatório imprime o que está gravado.\r\r"
                      "Gravar as alterações (Sim) e imprimir?");

void TTabela_III::btnImprimirClick()
{
    // What prints is what the file holds, so paper and file never differ:
    // rows typed and not saved are saved first when the user says so, and
    // nothing prints otherwise.
    if (m_modulo.AlteradaDesdeSalva()) {
        if (platform::ui::question(QString::fromUtf8("Atenção"), kPerguntaImprimir, this, platform::ui::btNo)
            != platform::ui::mrYes)
            return;
        if (!btnOKClick())
            return;
    }
    m_modulo.FormTag = Tag;
    LeComAguarde(m_modulo, this);
    m_modulo.mostra();
}

void TTabela_III::excluiLinha()
{
    platform::ClientDataSet& cds = m_modulo.cdsProcessos;
    if (!cds.Active() || cds.IsEmpty())
        return;
    if (platform::ui::question(QString::fromUtf8("Atenção"), PerguntaExclusaoProcesso(cds), this, platform::ui::btNo)
        != platform::ui::mrYes)
        return;
    cds.Delete();
    m_modelo->recarrega();
}

bool TTabela_III::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == ui->DBGrid1 && evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Delete && (tecla->modifiers() & Qt::ControlModifier)) {
            excluiLinha();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace reports
