/*
 * Runs the program's main window. Side-bar buttons and popup-menu items are named entries that
 * executa hands to menuAction. The popups are built from a table, and each entry is enabled only
 * when hasMenuAction knows it. A callback registered with the platform locks the entries while a
 * child window is editing. The first show fills the status bar and runs database upkeep
 * statements. Esc and closing go through the MDI child windows first.
 */
#include "core/PrincipalPE.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include "core/uAnalytics.h"
#include "core/uAppException.h"
#include "core/uDm.h"
#include "core/uMenu.h"
#include "core/uMeses.h"
#include "core/uRetornaCaminho.h"
#include "platform/ui/formstate.h"
#include "platform/ui/mdi.h"
#include "platform/ui/messagebox.h"
#include "ui_PrincipalPE.h"

TFrmPrincipalMORVA2023* FrmPrincipalMORVA2023 = nullptr;
// Index 0 stays empty, so Meses[m] holds the name of month m, from 1 to 12.
QStringList Meses;
QString DtIniAnexos;
QString DtFimAnexos;

namespace {

// The icon drawn in white, for the black top bar (the style's own close
// icon is black on black there).
QIcon IconeClaro(const QIcon& icone)
{
    QIcon claro;
    // SourceIn keeps each pixel's alpha and replaces its colour with white. Each of the three
    // sizes gets its own painted pixmap.
    for (const int lado : {16, 24, 32}) {
        QPixmap p = icone.pixmap(lado, lado);
        QPainter pintor(&p);
        pintor.setCompositionMode(QPainter::CompositionMode_SourceIn);
        pintor.fillRect(p.rect(), Qt::white);
        pintor.end();
        claro.addPixmap(p);
    }
    return claro;
}

// One popup entry: the object name of its menu, the entry name passed to executa, a UTF-8 caption,
// and whether it starts visible.
struct ItemPopup {
    const char* menu;
    const char* nome;
    const char* legenda;
    bool visivel;
};

// The popup menus, in order.
const ItemPopup ITENS_POPUP[] = {
    {"popRelacionameto", "EntidadesZUNKparaUnidadeJurisdicionadadoSagres1",
     "Entidades ZUNK para Unidade Jurisdicionada do Sagres", true},
    {"popRelacionameto", "RelacionamentodasReceitasdeDeduo1", "Relacionamento das Receitas Orçamentárias", false},
    {"popRelacionameto", "RelacionamentodasReceitasdeDeduo2", "Relacionamento das Receitas de Dedução", false},
    {"popRelacionameto", "RelacionamentodasReceitasExtra1", "Relacionamento das Receitas Extra", true},
    {"popRelacionameto", "RelacionamentodasDespesasExtra1", "Relacionamento das Despesas Extra", true},
    {"popUtil", "AcertarRefernciadeEnviodoFornecedor1", "Acertar Referência de Envio do Fornecedor", true},
    {"popUtil", "AcertarEnviodasContasCorrentes1", "Acertar Referência de Envio das Contas Correntes", true},
    {"popUtil", "MenuItem5", "Acerta Cadastros Duplicador  (Fornecedores)", false},
    {"popUtil", "MenuItem3", "Acertar Informações Gerais para Exportação", true},
    {"popUtil", "RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2",
     "Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes", true},
    {"popUtil", "ColetordoSAGRES1", "Caminho do Editor de Texto (Bloco de Notas)", true},
    {"popUtil", "ImportarXLS", "Importar XLS", false},
    {"popAnexos", "ANEXOS1", "Imprimir Relatórios [Anexos]", true},
    {"popAnexos", "REGIONAIS1", "Imprimir Relatórios [Regionais]", true},
    {"popAnexos", "LC1011", "Impressão de Relatórios da LC 101", true},
    {"popAnexos", "PLANILHA1", "Gerar Planilha Excel para Tribunal de Contas", true},
    {"popAnexos", "LAYOUTCOP43201", "LAYOUT COP [ 4.320 ]", false},
};

// Side-bar buttons that open a popup menu just below themselves.
const char* const BOTOES_POPUP[][2] = {
    {"spTabelasSAGRES", "popRelacionameto"},
    {"spXML", "popUtil"},
    {"spAnexo", "popAnexos"},
};

const QString MSG_GESTORES = QString::fromUtf8(
    "Foi Necessário mudar a Estrutura do Arquivo de Gestores,\r"
    "agora os Gestores são cadastros como os Ordenadores de despesa\r"
    "por Período e por Unidade Orçamentária, Portanto será necessário refazer esse Cadastro!\r"
    "Clique no Botão \"Excluir Todos\"");

// The statement must return a column named TOT. The query is closed before returning so the next
// caller can reuse it.
int contagem(platform::Query& q, const QString& sql)
{
    q.setSql(sql);
    q.open();
    const int total = q.asInteger("TOT");
    q.close();
    return total;
}

void executaSql(const QString& sql)
{
    // Shares dm->qrAux with FormShowDados, which closes it before calling here.
    dm->qrAux.setSql(sql);
    dm->qrAux.exec();
}

// Moves the court codes from BALCO_TCE to COD_TCE once.
void moveCodigosTce(const QString& tabela)
{
    // Copies only when no row has a non-empty COD_TCE, so later runs leave the codes alone. The
    // count is compared as trimmed text against "0". The copy must come before BALCO_TCE is
    // cleared.
    dm->qrAtualiza.setSql("SELECT COUNT(*) AS TOT FROM " + tabela + " WHERE COALESCE(COD_TCE, '') <> ''");
    dm->qrAtualiza.open();
    const QString total = dm->qrAtualiza.asString("TOT").trimmed();
    dm->qrAtualiza.close();
    if (total != "0")
        return;
    executaSql("UPDATE " + tabela + " SET COD_TCE = BALCO_TCE");
    executaSql("UPDATE " + tabela + " SET BALCO_TCE = NULL");
}

} // namespace

QString VersaoPrograma()
{
    QStringList partes = QCoreApplication::applicationVersion().split('.', Qt::SkipEmptyParts);
    if (partes.isEmpty())
        partes << "1";
    while (partes.size() < 4)
        partes << "0";
    return partes.mid(0, 4).join('.');
}

TFrmPrincipalMORVA2023::TFrmPrincipalMORVA2023(QWidget* parent)
    : Intercept::TForm<QMainWindow>(parent), ui(std::make_unique<Ui::TFrmPrincipalMORVA2023>())
{
    // The order matters: the popups must exist before ligaBotoes connects buttons to them, and the
    // status panels before FormCreate writes to them.
    ui->setupUi(this);
    FrmPrincipalMORVA2023 = this;
    criaPopups();
    ligaBotoes();
    for (int i = 0; i < 5; ++i) {
        auto* painel = new QLabel(this);
        painel->setAlignment(Qt::AlignCenter);
        painel->setObjectName(QStringLiteral("Painel%1").arg(i));
        // Five panels, with panel 1 stretched three times as wide as the others.
        ui->StatusBar->addWidget(painel, i == 1 ? 3 : 1);
        m_status << painel;
    }
    ui->spSair->setIcon(IconeClaro(style()->standardIcon(QStyle::SP_DialogCloseButton)));
    ui->imgTopo->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(40, 40));
    // The lambda captures this, so the destructor clears the callback before the window goes.
    platform::ui::setEstadoJanelaPrincipal([this](bool editando) { travaMenus(editando); });
    FormCreate();
    atualizaEntradas();
}

TFrmPrincipalMORVA2023::~TFrmPrincipalMORVA2023()
{
    platform::ui::setEstadoJanelaPrincipal({});
    // Another main window may have replaced the global, so it is cleared only while it still
    // points here.
    if (FrmPrincipalMORVA2023 == this)
        FrmPrincipalMORVA2023 = nullptr;
}

void TFrmPrincipalMORVA2023::FormCreate()
{
    // The caption stays as designed: there is no "morva2014.exe" here.
    const QStringList argumentos = QCoreApplication::arguments();
    // Panel 2 shows the argument at index 2, and panels 3 and 4 show the four-part version.
    m_status[2]->setText(argumentos.value(2));
    m_status[3]->setText(QString::fromUtf8("Versão : ") + VersaoPrograma());
    m_status[4]->setText("ROV-AD " + VersaoPrograma());
    Meses.clear();
    Meses << QString();
    for (int mes = 1; mes <= 12; ++mes)
        Meses << NomeMes(mes);
}

void TFrmPrincipalMORVA2023::criaPopups()
{
    for (const ItemPopup& item : ITENS_POPUP) {
        const QString nomeMenu = QString::fromLatin1(item.menu);
        // operator[] inserts a null entry for a menu name not seen before. So the first item of
        // each menu creates the menu, and each later item gets a separator before it.
        QMenu*& menu = m_popups[nomeMenu];
        if (!menu) {
            menu = new QMenu(this);
            menu->setObjectName(nomeMenu);
            menu->setStyleSheet("QMenu { background: white; } "
                                "QMenu::item:selected { background: rgb(0,159,159); color: white; "
                                "border: 1px solid black; }");
        } else {
            menu->addSeparator();
        }
        QAction* acao = menu->addAction(QString::fromUtf8(item.legenda));
        const QString nome = QString::fromLatin1(item.nome);
        acao->setObjectName(nome);
        // Hidden items are still registered, so ImportarXLS can be shown later and travaMenus
        // reaches every item.
        acao->setVisible(item.visivel);
        acao->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
        connect(acao, &QAction::triggered, this, [this, nome] { executa(nome); });
        m_itens.insert(nome, acao);
    }
}

void TFrmPrincipalMORVA2023::ligaBotoes()
{
    connect(ui->spSair, &QToolButton::clicked, this, &TFrmPrincipalMORVA2023::spSairClick);
    for (const auto& par : BOTOES_POPUP) {
        // botao looks buttons up by object name anywhere below the window.
        QToolButton* b = botao(QString::fromLatin1(par[0]));
        QMenu* menu = popup(QString::fromLatin1(par[1]));
        connect(b, &QToolButton::clicked, this, [this, b, menu] { abrePopupAbaixo(b, menu); });
    }
    for (const QString& nome : entradasDeMenu()) {
        if (QToolButton* b = botao(nome)) {
            // spUnidadeOrc goes through spUnidadeOrcClick, which checks the gestor table before
            // opening the entry. Entry names with no button are skipped.
            if (nome == "spUnidadeOrc")
                connect(b, &QToolButton::clicked, this, &TFrmPrincipalMORVA2023::spUnidadeOrcClick);
            else
                connect(b, &QToolButton::clicked, this, [this, nome] { executa(nome); });
        }
    }
    for (QToolButton* b : ui->GrupoBar->findChildren<QToolButton*>())
        b->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    // the groups show the side bar's gradient through them
    for (QScrollArea* area : ui->GrupoBar->findChildren<QScrollArea*>()) {
        area->setFrameShape(QFrame::NoFrame);
        // the buttons fit the bar's width: never a sideways scroll bar
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->viewport()->setAutoFillBackground(false);
        area->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    }
}

void TFrmPrincipalMORVA2023::abrePopupAbaixo(QToolButton* b, QMenu* menu)
{
    // The menu's top-left corner goes to the button's bottom-left corner, in screen coordinates.
    menu->popup(b->mapToGlobal(QPoint(0, b->height())));
}

// The caption of an entry as the user clicked it: the menu item's, else the
// side-bar button's.
QString TFrmPrincipalMORVA2023::legendaEntrada(const QString& entrada) const
{
    QString legenda;
    if (const QAction* a = itemMenu(entrada))
        legenda = a->text();
    else if (const QToolButton* b = botao(entrada))
        legenda = b->text();
    // Ampersand mnemonics are dropped and runs of blanks collapsed: "&Importar  XLS" becomes
    // "Importar XLS".
    return legenda.remove(QLatin1Char('&')).simplified();
}

void TFrmPrincipalMORVA2023::executa(const QString& entrada)
{
    try {
        // An entry unknown to menuAction yields an empty opener, and nothing happens. Any
        // exception is reported with this window as parent instead of leaving the slot.
        if (AbridorMenu abridor = menuAction(entrada))
            abridor();
    } catch (...) {
        TrataExcecaoCapturada(std::current_exception(), this);
    }
}

QToolButton* TFrmPrincipalMORVA2023::botao(const QString& nome) const
{
    return findChild<QToolButton*>(nome);
}

QAction* TFrmPrincipalMORVA2023::itemMenu(const QString& nome) const
{
    return m_itens.value(nome);
}

QMenu* TFrmPrincipalMORVA2023::popup(const QString& nome) const
{
    return m_popups.value(nome);
}

QLabel* TFrmPrincipalMORVA2023::painelStatus(int indice) const
{
    return m_status.value(indice);
}

platform::ui::MdiFrame* TFrmPrincipalMORVA2023::mdi() const
{
    return ui->mdiArea;
}

void TFrmPrincipalMORVA2023::atualizaEntradas()
{
    for (const QString& nome : entradasDeMenu()) {
        // Buttons and items share the entry name, so both follow hasMenuAction together.
        const bool tem = hasMenuAction(nome);
        if (QToolButton* b = botao(nome))
            b->setEnabled(tem);
        if (QAction* a = itemMenu(nome))
            a->setEnabled(tem);
    }
}

void TFrmPrincipalMORVA2023::travaMenus(bool editando)
{
    // Leaving edit mode works out each entry's state again, then re-enables the three popup
    // buttons.
    if (!editando) {
        atualizaEntradas();
        for (const auto& par : BOTOES_POPUP)
            botao(QString::fromLatin1(par[0]))->setEnabled(true);
        return;
    }
    // While a child window edits, every menu item and every tool button in GrupoBar is disabled.
    for (QAction* a : std::as_const(m_itens))
        a->setEnabled(false);
    for (QToolButton* b : ui->GrupoBar->findChildren<QToolButton*>())
        b->setEnabled(false);
}

void TFrmPrincipalMORVA2023::abreFilhoMdi(QWidget* tela)
{
    ui->mdiArea->abreFilho(tela);
}

void TFrmPrincipalMORVA2023::spSairClick()
{
    // The button closes the active child window. Only when fechaFilhoAtivo returns false does the
    // main window close.
    if (!ui->mdiArea->fechaFilhoAtivo())
        close();
}

void TFrmPrincipalMORVA2023::spUnidadeOrcClick()
{
    try {
        // Old gestor data is detected as a non-empty table with some row lacking UNIDADE. The user
        // is then told, and all rows are deleted before the screen opens. On an error the screen
        // is not opened.
        if (contagem(dm->qrAtualiza, "SELECT COUNT(*) TOT FROM QUIVA_GESTOR") > 0
            && contagem(dm->qrAtualiza,
                        "SELECT COUNT(*) TOT FROM QUIVA_GESTOR WHERE UNIDADE IS NULL OR UNIDADE = ''")
                   > 0) {
            platform::ui::information(QString::fromUtf8("Atenção"), MSG_GESTORES, this);
            executaSql("DELETE FROM QUIVA_GESTOR");
        }
    } catch (...) {
        TrataExcecaoCapturada(std::current_exception(), this);
        return;
    }
    executa("spUnidadeOrc");
}

void TFrmPrincipalMORVA2023::showEvent(QShowEvent* event)
{
    Intercept::TForm<QMainWindow>::showEvent(event);
    // Only the first show made by code does this work; a restore by the window system is skipped.
    if (m_mostrado || event->spontaneous())
        return;
    m_mostrado = true;
    // itemMenu("ImportarXLS") exists because that entry is in ITENS_POPUP. It is shown only when
    // argument 2 equals OperadorEspecial().
    itemMenu("ImportarXLS")->setVisible(QCoreApplication::arguments().value(2) == OperadorEspecial());
    try {
        FormShowDados();
    } catch (...) {
        TrataExcecaoCapturada(std::current_exception(), this);
    }
    // Separate try blocks let analytics start even when the data step fails.
    try {
        InicializaAnalytics();
    } catch (...) {
        TrataExcecaoCapturada(std::current_exception(), this);
    }
}

void TFrmPrincipalMORVA2023::FormShowDados()
{
    // Without a data module there is nothing to read or update.
    if (!dm)
        return;
    dm->Conexao.ensureOpen();
    dm->qrAux.setSql("SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, CADCLI.MEXER FROM CADCLI "
                     "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA");
    dm->qrAux.open();
    // The first row of the CADCLI join fills panels 0 and 1.
    m_status[0]->setText(dm->qrAux.asString("MEXER"));
    m_status[1]->setText(dm->qrAux.asString("CLNT1"));
    dm->qrAux.close();
    executaSql("UPDATE QUIVA_ORDENADOR SET UNIDADE = NULL WHERE UNIDADE = ''");
    moveCodigosTce("DESDIS");
    moveCodigosTce("RECDIS");
}

void TFrmPrincipalMORVA2023::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the program only when the main window itself has it: a key
    // a field of a child window did not use travels up here and is left alone.
    QWidget* foco = QApplication::focusWidget();
    // Focus inside the MDI area, but not on the area itself, marks the key as coming from a child
    // window.
    const bool deUmFilho = foco && foco != ui->mdiArea && ui->mdiArea->isAncestorOf(foco);
    if (event->key() == Qt::Key_Escape && !deUmFilho) {
        close();
        return;
    }
    Intercept::TForm<QMainWindow>::keyPressEvent(event);
}

void TFrmPrincipalMORVA2023::closeEvent(QCloseEvent* event)
{
    // Each child window is asked first; one that refuses (a run under way)
    // keeps the program open.
    ui->mdiArea->closeAllSubWindows();
    // A child that ignored its close stays visible, and one such window cancels the whole close.
    for (QMdiSubWindow* janela : ui->mdiArea->subWindowList()) {
        if (janela->isVisible()) {
            event->ignore();
            return;
        }
    }
    Intercept::TForm<QMainWindow>::closeEvent(event);
}
