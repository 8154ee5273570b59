/*
 * Lists the catalogue's annex items; the user picks an entity, a month and a period, then clicks
 * an item to run its report. The constructor fills the list from the report table, and the first
 * show loads the entities from tabempresa. A click packs the form's state into a PedidoAnexo, and
 * DespachaAnexo refuses, adjusts or runs it. A run goes through ExecutaRelatorio, with a wait
 * window when the report has no dialog, and ticks the item only if output was produced. The global
 * pointer is cleared when the form it points to is destroyed.
 */
#include "reports/uPE_ANEXOS.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeWidgetItem>

#include "core/PrincipalPE.h"
#include "core/uDm.h"
#include "platform/db.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/digitacao.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/periodfields.h"
#include "platform/ui/windowtitle.h"
#include "reports/SaidaFeita.h"
#include "reports/UAguardeAnexo.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uExecutaRelatorio.h"
#include "reports/uPeriodoAnexos.h"
#include "reports/uTabelaRelatorios.h"
#include "ui_uPE_ANEXOS.h"

reports::TfrmPE_ANEXOS* frmPE_ANEXOS = nullptr;

namespace reports {

namespace {

// Alternating backgrounds: list rows 0, 2, 4… get kLinhaPar and rows 1, 3, 5… get kLinhaImpar.
const QColor kLinhaPar(0xEF, 0xEF, 0xE6);     // $00E6EFEF
const QColor kLinhaImpar(0xF7, 0xF7, 0xEF);   // $00EFF7F7
// Combo items keep their entity pair under Qt::UserRole, where addItem stores it; the other two
// roles hold, on a list item's column 0, the tick flag and the report code.
constexpr int kPapelEntidade = Qt::UserRole;
constexpr int kPapelItemMarcado = Qt::UserRole + 1;
constexpr int kPapelRelatorio = Qt::UserRole + 2;   // code of the report the item runs

// An empty edit gives an empty text, whose mid(3, 2) is empty, so the exit handlers treat it as no
// date.
QString textoDataAnexos(const platform::ui::DateEditVazio* e)
{
    return e->vazio() ? QString() : e->data().toString(QStringLiteral("dd/MM/yyyy"));
}

void poeData(platform::ui::DateEditVazio* e, const QString& texto)
{
    e->setData(QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")));
}

void avisa(const QString& texto, QWidget* janela)
{
    platform::ui::MessageBoxRequest caixa;
    caixa.title = QStringLiteral("Atenção");
    caixa.text = texto;
    caixa.icon = platform::ui::Icon::Information;
    platform::ui::showMessage(caixa, janela);
}

} // namespace

TfrmPE_ANEXOS::TfrmPE_ANEXOS(QWidget* parent, platform::Connection* conexao)
    : QWidget(parent), ui(std::make_unique<Ui::TfrmPE_ANEXOS>()),
      m_conexao(conexao ? conexao : (dm ? &dm->Conexao : nullptr)), m_tabela(&TabelaRelatorios())
{
    ui->setupUi(this);
    // The link group and code as VINCODIGO keeps them.
    for (QLineEdit* codigo : {ui->edVingrupo, ui->edVinCodigo})
        platform::ui::declaraDigitacao(codigo, platform::ui::codigoTexto(3));
    setAttribute(Qt::WA_DeleteOnClose);
    // The entity box starts hidden; each dispatch then decides whether it shows.
    ui->GroupBox2->setVisible(false);
    ui->RzGroupBox4->setVisible(false);
    // Row 0 of the month combo is the one cbMesRefChange ignores, so no dates are derived at
    // start.
    ui->cbMesRef->setCurrentIndex(0);
    ui->evDTINI->limpa();
    ui->evDTFIM->limpa();
    preencheLista();
    connect(ui->cbMesRef, &QComboBox::activated, this, [this] { cbMesRefChange(); });
    connect(ui->evDTINI, &QLineEdit::editingFinished, this, [this] { evDTINIExit(); });
    connect(ui->evDTFIM, &QLineEdit::editingFinished, this, [this] { evDTFIMExit(); });
    connect(ui->ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { ListView1Click(ui->ListView1->indexOfTopLevelItem(i)); });
    // Filtered so that Enter in the start date moves focus to the end date.
    ui->evDTINI->installEventFilter(this);
    // The period entry; the dispatcher refuses a period that starts after it
    // ends, as the fields do when they are left.
    new platform::ui::PeriodFields(ui->evDTINI, ui->evDTFIM, this);
}

TfrmPE_ANEXOS::~TfrmPE_ANEXOS()
{
    if (frmPE_ANEXOS == this)
        frmPE_ANEXOS = nullptr;
}

void TfrmPE_ANEXOS::preencheLista()
{
    usaTabela(*m_tabela);
    ui->ListView1->setColumnWidth(0, 180);
    ui->ListView1->setColumnWidth(1, 600);
}

void TfrmPE_ANEXOS::usaTabela(const std::vector<LinhaRelatorio>& tabela, const std::vector<ItemCatalogo>& itens)
{
    // Only the pointer is kept, so the table must outlive the form or be replaced by a later
    // usaTabela.
    m_tabela = &tabela;
    ui->ListView1->clear();
    const QIcon imagem = style()->standardIcon(QStyle::SP_FileIcon);
    for (int i = 0; i < int(itens.size()); ++i) {
        auto* item = new QTreeWidgetItem(ui->ListView1, {QString::fromUtf8(itens[i].anexo),
                                                         QString::fromUtf8(itens[i].demonstrativo)});
        item->setIcon(0, imagem);
        const QColor fundo = i % 2 == 0 ? kLinhaPar : kLinhaImpar;
        item->setBackground(0, fundo);
        item->setBackground(1, fundo);
        const QString codigo = itens[i].relatorio ? QString::fromLatin1(itens[i].relatorio) : QString();
        item->setData(0, kPapelRelatorio, codigo);
        // An item is enabled when it has no report code, or when some table row has its code
        // compared without case: "rel07" matches a row "REL07".
        bool ativo = codigo.isEmpty();   // an item that only ticks itself
        for (const LinhaRelatorio& l : tabela)
            ativo = ativo || l.codigo.compare(codigo, Qt::CaseInsensitive) == 0;
        if (!ativo)
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
}

void TfrmPE_ANEXOS::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The entities load on the first show only, so showing the form again keeps the chosen entity.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

bool TfrmPE_ANEXOS::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->evDTINI && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ui->evDTFIM->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmPE_ANEXOS::FormShow()
{
    ui->cboEnt->clear();
    // Each entity entry carries a two-value list of entity type and code, which ListView1Click
    // reads back.
    ui->cboEnt->addItem(QStringLiteral("00 - CONSOLIDADO"),
                        QVariantList{int(TipoEntidade::Consolidado), QStringLiteral("00")});
    if (m_conexao) {
        platform::Query q(*m_conexao);
        q.setSql(QStringLiteral("select * from tabempresa order by empresa ascending"));
        for (q.open(); !q.eof(); q.next()) {
            const int empresa = q.asInteger(QStringLiteral("EMPRESA"));
            // Company 3 named " X " shows as "03 - X".
            ui->cboEnt->addItem(QStringLiteral("%1 - ").arg(empresa, 2, 10, QLatin1Char('0')) +
                                    q.value(QStringLiteral("NOME")).toString().trimmed(),
                                QVariantList{int(TipoEntidade::Entidade), QString::number(empresa)});
        }
        q.close();
        ui->cboEnt->addItem(QStringLiteral("--------------------CONSOLIDADO SAGRES--------------------"),
                            QVariantList{int(TipoEntidade::Separador), QString()});
        q.setSql(QStringLiteral("select * from tabempresa order by CODAUDESP ascending, empresa"));
        // Rows come sorted by CODAUDESP and repeats of the previous code are skipped, so each
        // audit unit appears once, named after its lowest company. A code of 0 equals this
        // starting value and is never listed.
        QString ultimo = QStringLiteral("00000");
        for (q.open(); !q.eof(); q.next()) {
            // CODAUDESP 123 becomes "00123".
            const QString codigo = QStringLiteral("%1").arg(q.asInteger(QStringLiteral("CODAUDESP")), 5, 10, QLatin1Char('0'));
            if (codigo == ultimo)
                continue;
            ui->cboEnt->addItem(codigo + QStringLiteral(" - ") + q.value(QStringLiteral("NOME")).toString().trimmed(),
                                QVariantList{int(TipoEntidade::UnidadeAuditoria), codigo});
            ultimo = codigo;
        }
    }
    ui->cboEnt->setCurrentIndex(0);
}

QString TfrmPE_ANEXOS::exercicio() const
{
    if (!m_conexao)
        return {};
    // The exercise comes from CADCLI; with no connection it is empty and the month handlers stop.
    return platform::firstRow(*m_conexao, QStringLiteral("SELECT MEXER FROM CADCLI")).value("MEXER").toString().trimmed();
}

QString TfrmPE_ANEXOS::nomeCliente() const
{
    if (!m_conexao)
        return {};
    return platform::firstRow(*m_conexao, QStringLiteral("SELECT CLNT1 FROM CADCLI")).value("CLNT1").toString().trimmed();
}

void TfrmPE_ANEXOS::cbMesRefChange()
{
    const int linha = ui->cbMesRef->currentIndex();
    // Row 0 of the month combo sets no dates.
    if (linha <= 0)
        return;
    const QString mexer = exercicio();
    if (mexer.isEmpty())
        return;
    // The start comes from the month row and the exercise; evDTINIExit then derives the end and
    // validates, as if the user had left the field.
    poeData(ui->evDTINI, InicioDoMes(linha, mexer));
    evDTINIExit();
    ui->evDTINI->setFocus();
}

void TfrmPE_ANEXOS::evDTINIExit()
{
    const QString inicio = textoInicio();
    // Characters 3-4 of dd/MM/yyyy are the month; without them nothing is derived or checked.
    if (inicio.mid(3, 2).trimmed().isEmpty())
        return;
    // An empty derived end leaves the end field as it is.
    const QString fim = FimDoPeriodo(ui->cbMesRef->currentIndex(), inicio, exercicio());
    if (!fim.isEmpty())
        poeData(ui->evDTFIM, fim);
    const ValidacaoPeriodo v = ValidaPeriodoAnexo();
    // On an invalid period, focus goes back to the start date before the warning shows.
    if (!v.valido) {
        ui->evDTINI->setFocus();
        avisa(v.mensagem, this);
    } else {
        ui->evDTFIM->setFocus();
    }
}

void TfrmPE_ANEXOS::evDTFIMExit()
{
    if (textoFim().mid(3, 2).trimmed().isEmpty())
        return;
    const ValidacaoPeriodo v = ValidaPeriodoAnexo();
    if (!v.valido) {
        // An invalid period also sends focus to the start date, not the end date.
        ui->evDTINI->setFocus();
        avisa(v.mensagem, this);
    }
}

ValidacaoPeriodo TfrmPE_ANEXOS::ValidaPeriodoAnexo() const
{
    return reports::ValidaPeriodoAnexo(textoInicio(), textoFim());
}

void TfrmPE_ANEXOS::ListView1Click(int item)
{
    QTreeWidgetItem* linha = ui->ListView1->topLevelItem(item);
    // Rows out of range and disabled items do nothing.
    if (!linha || !(linha->flags() & Qt::ItemIsEnabled))
        return;
    // The period is read as its fields show it, or the item stops on a date
    // that is none.
    if (!platform::ui::confirmaDatas({ui->evDTINI, ui->evDTFIM}))
        return;
    PedidoAnexo p;
    p.relatorio = linha->data(0, kPapelRelatorio).toString();
    p.linhaMes = ui->cbMesRef->currentIndex();
    p.inicio = textoInicio();
    p.fim = textoFim();
    const QVariantList dados = ui->cboEnt->currentData(kPapelEntidade).toList();
    // Only a two-value entry sets type and code; otherwise the request keeps PedidoAnexo's
    // defaults and sends only the text.
    if (dados.size() == 2) {
        p.entidade.tipo = TipoEntidade(dados[0].toInt());
        p.entidade.codigo = dados[1].toString();
    }
    p.entidade.texto = ui->cboEnt->currentText();
    p.caixaEntidadeVisivel = !ui->RzGroupBox4->isHidden();

    // On refusal, the control the dispatcher names gets focus and the message shows; for other
    // actions the entity box follows the dispatch, but only Roda runs.
    const Despacho d = DespachaAnexo(p, *m_tabela);
    if (d.acao == Despacho::Recusa) {
        if (QWidget* c = controle(d.foco))
            c->setFocus();
        avisa(d.mensagem, this);
        return;
    }
    ui->RzGroupBox4->setVisible(d.caixaEntidadeVisivel);
    if (d.acao != Despacho::Roda)
        return;
    // Ticked only when the run printed: not after "Fechar" of an option
    // dialog, a statement with no movement or a run that failed.
    const ObservaSaidas saidas;
    {
        // The report's windows without a caption of their own take the item's.
        const platform::ui::TitleContext titulo(LegendaItem(linha->text(0), linha->text(1)));
        executa(d, p);
    }
    // The observer exists only across this run, and the item is ticked only when it reports
    // output.
    if (saidas.houve())
        marca(item);
}

void TfrmPE_ANEXOS::executa(const Despacho& d, const PedidoAnexo& p)
{
    // The dispatched dates are stored in DtIniAnexos and DtFimAnexos before the module is built.
    DtIniAnexos = d.DtIniAnexos;
    DtFimAnexos = d.DtFimAnexos;
    std::unique_ptr<TFrmAguardeAnexo> aguarde;
    // Reports with an option dialog get no wait window. The others get one shown and painted at
    // once, with pending non-input events processed, so it is visible before the synchronous run.
    if (!d.relatorio->dialogo) {
        aguarde = std::make_unique<TFrmAguardeAnexo>(d.relatorio->aguarde, this);
        aguarde->show();
        aguarde->repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    SaidaRelatorio saida;
    saida.janela = this;
    saida.pastaModelos = PastaModelosInstalacao();
    ExecutaRelatorio(d, p, *m_conexao, nomeCliente(), saida);   // module and wait window freed either way
}

void TfrmPE_ANEXOS::marca(int item)
{
    // Ticking swaps the icon and sets the role that marcado reads.
    if (QTreeWidgetItem* linha = ui->ListView1->topLevelItem(item))
        linha->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
    if (QTreeWidgetItem* linha = ui->ListView1->topLevelItem(item))
        linha->setData(0, kPapelItemMarcado, true);
}

QString TfrmPE_ANEXOS::textoInicio() const { return textoDataAnexos(ui->evDTINI); }
QString TfrmPE_ANEXOS::textoFim() const { return textoDataAnexos(ui->evDTFIM); }

void TfrmPE_ANEXOS::defineMes(int linha)
{
    ui->cbMesRef->setCurrentIndex(linha);
    // setCurrentIndex does not emit activated, so the dates are derived by this explicit call.
    cbMesRefChange();
}

void TfrmPE_ANEXOS::definePeriodo(const QString& inicio, const QString& fim)
{
    // Both dates are set without deriving or validating anything.
    poeData(ui->evDTINI, inicio);
    poeData(ui->evDTFIM, fim);
}

void TfrmPE_ANEXOS::escolheEntidade(int linha) { ui->cboEnt->setCurrentIndex(linha); }

bool TfrmPE_ANEXOS::marcado(int item) const
{
    QTreeWidgetItem* linha = ui->ListView1->topLevelItem(item);
    return linha && linha->data(0, kPapelItemMarcado).toBool();
}

bool TfrmPE_ANEXOS::habilitado(int item) const
{
    QTreeWidgetItem* linha = ui->ListView1->topLevelItem(item);
    return linha && (linha->flags() & Qt::ItemIsEnabled);
}

bool TfrmPE_ANEXOS::caixaEntidadeVisivel() const { return !ui->RzGroupBox4->isHidden(); }

QWidget* TfrmPE_ANEXOS::controleAtivo() const { return QApplication::focusWidget(); }

QWidget* TfrmPE_ANEXOS::controle(Foco foco) const
{
    // A Foco value with no control gives null, and ListView1Click then leaves the focus unchanged.
    switch (foco) {
    case Foco::DataInicial: return ui->evDTINI;
    case Foco::DataFinal: return ui->evDTFIM;
    case Foco::Entidade: return ui->cboEnt;
    case Foco::Mes: return ui->cbMesRef;
    default: return nullptr;
    }
}

} // namespace reports
