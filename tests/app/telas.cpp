/*
 * Builds a catalogue of the program's screens and drives each one open, visits it and closes it
 * again, with a fixture that starts the program on a copy of the demo. Each Tela pairs a class
 * name and a human path with an opener function; Menu, Passos, Dentro, Direto and the two
 * catalogue helpers make those openers, and Passos and Dentro reach a screen by first visiting its
 * parent. Visita runs the opener while a 20 ms timer looks for a window of the wanted class, so
 * modal dialogs are caught inside their own exec loop and MDI screens are caught after the opener
 * returns. The path-field helpers then check which line edits hold paths and which "..." buttons
 * sit beside them.
 */
#include "telas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "app/uEntrada.h"
#include "core/LocalizaEmpGrupo.h"
#include "core/LocalizaEmpresa.h"
#include "core/PrincipalPE.h"
#include "core/uDm.h"
#include "core/uMenu.h"
#include "platform/ui/mdi.h"
#include "platform/ui/modal.h"
#include "registrations/UContaContabilPI.h"
#include "registrations/UEnte.h"
#include "registrations/UFonte.h"
#include "registrations/UM9.h"
#include "registrations/UParamCaixa.h"
#include "reports/Bancos.h"
#include "reports/LocalizaConta.h"
#include "reports/LocalizaVinculo.h"
#include "reports/uPE_ANEXOS.h"
#include "reports/uPE_REGIONAIS.h"
#include "reports/uTabelaRegionais.h"
#include "reports/uTabelaRelatorios.h"
#include "sagres/UHelp.h"

namespace telas {

namespace {

// How long Visita keeps polling before it treats the screen as never shown and hides whatever
// modal window holds the screen instead.
constexpr int kEsperaMs = 30000;

// Keeps what follows the last "::", so "telas::TFoo" gives "TFoo" and a name without "::" comes
// back whole; Tela::classe is compared against this bare form.
QString SemNamespace(const char* nome)
{
    const QString n = QString::fromLatin1(nome);
    const int fim = n.lastIndexOf(QLatin1String("::"));
    return fim < 0 ? n : n.mid(fim + 2);
}

// The window `tela` shows, once it shows: the active modal window of its
// class, else the main window's MDI child of its class.
QWidget* JanelaMostrada(const QString& classe)
{
    // The modal check comes first, so a dialog opened from inside an MDI child is found even while
    // that child is still the active one.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && ClasseDe(modal) == classe)
        return modal;
    // There is no main window before entry or after a failed start, so only modal windows can
    // match then.
    if (FrmPrincipalMORVA2023)
        if (QWidget* filho = FrmPrincipalMORVA2023->mdi()->filhoAtivo(); filho && ClasseDe(filho) == classe)
            return filho;
    return nullptr;
}

// Ends a window after its visit without asking anything: a modal window is
// hidden (its modal loop ends), an MDI child is closed and freed.
void Fecha(QWidget* janela)
{
    if (!janela)
        return;
    // Only the active MDI child goes through its subwindow; an inactive child, like any modal
    // window, is only hidden.
    if (FrmPrincipalMORVA2023 && FrmPrincipalMORVA2023->mdi()->filhoAtivo() == janela) {
        const QList<QMdiSubWindow*> filhos = FrmPrincipalMORVA2023->mdi()->subWindowList();
        for (QMdiSubWindow* s : filhos)
            if (s->widget() == janela) {
                janela->hide();
                s->hide();
                s->deleteLater();
            }
        // Runs the pending deferred deletions now, so the subwindow is freed before Fecha returns
        // rather than on a later turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return;
    }
    janela->hide();
}

// Opens the screen of class `pai` and runs `acao` on it, which shows the
// screen being opened.
std::function<void()> Dentro(const QString& pai, std::function<void(QWidget*)> acao)
{
    // An unknown parent class records a failure in TelaDaClasse and opens nothing, so the outer
    // Visita then reports that its screen never appeared.
    return [pai, acao] {
        if (const Tela* t = TelaDaClasse(pai))
            Visita(*t, acao);
    };
}

// Opens the screen of class `pai` and does what the user does there, step by
// step: "nome=texto" types the text into its line edit `nome`; any other
// step clicks its button of that object name, else of that caption. The
// last step shows the screen being opened.
std::function<void()> Passos(const QString& pai, const QStringList& passos)
{
    return Dentro(pai, [pai, passos](QWidget* janela) {
        for (const QString& passo : passos) {
            // Only an '=' after at least one character makes a typing step: "edEmpresa=1" puts "1"
            // into edEmpresa, while "=x" or "btnLiberar" is a click.
            const int igual = passo.indexOf(QLatin1Char('='));
            if (igual > 0) {
                auto* campo = janela->findChild<QLineEdit*>(passo.left(igual));
                // An ASSERT here only returns from this lambda, so later steps are skipped and the
                // failure is recorded.
                ASSERT_TRUE(campo) << pai.toStdString() << " sem o campo " << passo.toStdString();
                campo->setText(passo.mid(igual + 1));
                continue;
            }
            // Object name wins; failing that, the first button in findChildren order whose caption
            // equals the step, such as "...".
            QAbstractButton* b = janela->findChild<QAbstractButton*>(passo);
            if (!b)
                for (QAbstractButton* outro : janela->findChildren<QAbstractButton*>())
                    if (outro->text() == passo) {
                        b = outro;
                        break;
                    }
            ASSERT_TRUE(b) << pai.toStdString() << " sem o botão " << passo.toStdString();
            ASSERT_TRUE(b->isEnabled()) << pai.toStdString() << ": " << passo.toStdString() << " desabilitado";
            // When the click opens a modal dialog, it does not return until that dialog ends,
            // which the enclosing Visita's timer takes care of.
            b->click();
        }
    });
}

// Shows `dialogo` modally as its callers do.
template <class Dialogo, class... Argumentos>
std::function<void()> Direto(Argumentos... argumentos)
{
    // Arguments are copied into the closure, and a fresh dialog is built on the stack at each
    // call; exec blocks until Visita's Fecha hides it.
    return [=] {
        Dialogo dialogo(argumentos...);
        dialogo.exec();
    };
}

std::function<void()> Menu(const QString& entrada)
{
    return [entrada] {
        // An entry name that menuAction does not know gives an empty opener, which fails the test
        // with that name.
        const AbridorMenu abre = menuAction(entrada);
        ASSERT_TRUE(bool(abre)) << entrada.toStdString();
        abre();
    };
}

// The annex catalogue with March chosen, then a click on the item that
// runs `codigo` (its option dialog shows).
std::function<void()> ItemDosAnexos(const QString& codigo)
{
    return [codigo] {
        menuAction(QStringLiteral("ANEXOS1"))();
        ASSERT_TRUE(frmPE_ANEXOS);
        // Month 3 is March, the month the rest of the suite uses.
        frmPE_ANEXOS->defineMes(3);
        frmPE_ANEXOS->ListView1Click(reports::ItemDoRelatorio(codigo));
        // Once the click returns, the catalogue itself is ended so that it does not remain open
        // for the next screen.
        Fecha(frmPE_ANEXOS);
    };
}

// The regional tables with March chosen, then a click on item `item`.
std::function<void()> ItemDosRegionais(int item)
{
    return [item] {
        menuAction(QStringLiteral("REGIONAIS1"))();
        ASSERT_TRUE(frmPE_REGIONAIS);
        frmPE_REGIONAIS->defineMes(3);
        // `item` is a row index into the regional list, the same index Monta pairs with a class
        // name.
        frmPE_REGIONAIS->ListView3Click(item);
        Fecha(frmPE_REGIONAIS);
    };
}

// Each entry is class, human path, menu entry name (empty when the screen is reached only through
// another one) and opener.
std::vector<Tela> Monta()
{
    const QString cadastros = QStringLiteral("Cadastros → ");
    const QString relac = QStringLiteral("Relacionamentos → ");
    const QString util = QStringLiteral("Utilitários → ");
    const QString anexos = QStringLiteral("Outros → Relatórios → Imprimir Relatórios [Anexos] → ");
    const QString regionais = QStringLiteral("Outros → Relatórios → Imprimir Relatórios [Regionais] → ");
    std::vector<Tela> t = {
        // The main window's entries.
        {"TfrmGeraArquivoTXT", "S A G R E S → Gerar Arquivos", "spGerar", Menu("spGerar")},
        {"TfrmGeraArquivoExcelLiCon", "S A G R E S → Gerar LICON", "spGerarLicon", Menu("spGerarLicon")},
        {"TFrmAgPolitico", cadastros + "Agentes Políticos", "spAgentes", Menu("spAgentes")},
        {"TFrmAgPoliticoGestorUnidade", cadastros + "Gestores por Unidade", "spUnidadeOrc", Menu("spUnidadeOrc")},
        {"TFrmAgPoliticoOrdenador", cadastros + "Ordenadores de Despesa", "spOrdenadores", Menu("spOrdenadores")},
        {"TFrmTecnicoResponsavel", cadastros + "Responsável Técnico", "SpeedButton1", Menu("SpeedButton1")},
        {"TFrmContrPrev", cadastros + "Contribuição Previdência", "spContrPrev", Menu("spContrPrev")},
        {"TFSagreEntidade", relac + "Entidades ZUNK para Unidade Jurisdicionada do Sagres",
         "EntidadesZUNKparaUnidadeJurisdicionadadoSagres1", Menu("EntidadesZUNKparaUnidadeJurisdicionadadoSagres1")},
        {"TfrmAcertaFornecedorPI", util + "Acertar Referência de Envio do Fornecedor",
         "AcertarRefernciadeEnviodoFornecedor1", Menu("AcertarRefernciadeEnviodoFornecedor1")},
        {"TfrmContaCorrentePI", util + "Acertar Referência de Envio das Contas Correntes",
         "AcertarEnviodasContasCorrentes1", Menu("AcertarEnviodasContasCorrentes1")},
        {"TfrmAcerto", util + "Acerto de Cadastros", "MenuItem3", Menu("MenuItem3")},
        {"TfrmRelUnidade", util + "Relatório para Localizar Unidades Orçamentárias com Entidades Diferentes",
         "RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2",
         Menu("RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2")},
        {"TfrmCaminhoNotas", util + "Coletor do SAGRES", "ColetordoSAGRES1", Menu("ColetordoSAGRES1")},
        {"TfrmImportaXLS", util + "Importar XLS", "ImportarXLS", Menu("ImportarXLS")},
        {"TfrmPE_ANEXOS", "Outros → Relatórios → Imprimir Relatórios [Anexos]", "ANEXOS1", Menu("ANEXOS1")},
        {"TfrmPE_REGIONAIS", "Outros → Relatórios → Imprimir Relatórios [Regionais]", "REGIONAIS1",
         Menu("REGIONAIS1")},
        {"TfrmPE_LC101", "Outros → Relatórios → LC 101", "LC1011", Menu("LC1011")},
        {"TFrmPlanilhaExecel", "Outros → Planilha TCE", "PLANILHA1", Menu("PLANILHA1")},
        {"TfrmCOP", "Outros → COP (Lei 4.320)", "LAYOUTCOP43201", Menu("LAYOUTCOP43201")},
        // The dialogs of the annex catalogue's items.
        {"TFrmAnexo_I", anexos + "ANEXO I", {}, ItemDosAnexos("TC-01")},
        {"TFrmAnexo_XVII", anexos + "ANEXO XVII", {}, ItemDosAnexos("TC-17")},
        {"TFrmAnexo_Oficio", anexos + "OFÍCIO DE ENCAMINHAMENTO", {}, ItemDosAnexos("TC-18")},
        {"TFrmextrato", anexos + "Extrato Bancário", {}, ItemDosAnexos("EXTRATO")},
        // The pickers and dialogs other screens open.
        {"TFrmPesquisaEmpresa", cadastros + "Contribuição Previdência → entidade (botão)", {},
         Passos("TFrmContrPrev", {"btnEntidade"})},
        {"TFLocalizaEmpGrupo", "S A G R E S → Gerar LICON → grupo de entidades (botão)", {},
         Passos("TfrmGeraArquivoExcelLiCon", {"spGrupo"})},
        {"TFrmSelecaoLicit", "S A G R E S → Gerar LICON → Liberar Licitação/Contrato", {},
         Passos("TfrmGeraArquivoExcelLiCon", {"edEmpresa=1", "btnLiberar"})},
        {"TfrmOpenDiretorio", "S A G R E S → Gerar Arquivos → pasta (botão)", {},
         Passos("TfrmGeraArquivoTXT", {"btnAbrir"})},
        {"TFrmPesqAgentePublico", cadastros + "Gestores por Unidade → Incluir → agente (botão)", {},
         Passos("TFrmAgPoliticoGestorUnidade", {"BitInsirir", "btnPasta"})},
        {"TFrmPesqUnidadeOrc", cadastros + "Gestores por Unidade → Incluir → unidade (botão)", {},
         Passos("TFrmAgPoliticoGestorUnidade", {"BitInsirir", "btnPasta1"})},
        {"TFRMBancos", anexos + "Extrato Bancário → banco (botão)", {}, Passos("TFrmextrato", {"checkbanco", "btnconsultabancos"})},
        {"TFrmpesqconta", anexos + "Extrato Bancário → conta (botão)", {}, Passos("TFrmextrato", {"btnconsulta"})},
        {"TFrmPesquisaVinculo", anexos + "Extrato Bancário → conta (botão) → vínculo (botão)", {},
         Passos("TFrmpesqconta", {"btnconsultaPre"})},
        {"TfrmCosulta", util + "Acerto de Cadastros → Procurar", {}, Passos("TfrmAcerto", {"..."})},
        // Dialogs shown by a gesture on a grid, and screens without an entry
        // of their own: made as their callers make them.
        {"TFLista", relac + "Receitas Orçamentárias → relacionar um código (duplo clique)", {},
         Dentro("TFM9", [](QWidget* m9) { qobject_cast<TFM9*>(m9)->Relaciona(); })},
        {"TFLFonte", "Fontes de recurso → localizar fonte", {},
         Dentro("TFFonte", [](QWidget* f) { qobject_cast<TFFonte*>(f)->LocalizaFonte(); })},
        {"TFFonte", "Fontes de recurso", {}, Direto<TFFonte>(nullptr)},
        {"TFrmEnte", "Ente", {}, Direto<TFrmEnte>(nullptr)},
        {"TFrmParamCaixa", "Parâmetros de caixa", {}, Direto<TFrmParamCaixa>(nullptr)},
        {"TfrmContaContabilPI", "Contas contábeis de envio", {}, Direto<TfrmContaContabilPI>(nullptr)},
        {"TFrmHelp", "Ajuda", {}, Direto<TFrmHelp>(nullptr)},
    };
    // Each relationship mode is an entry of its own.
    for (const QString& entrada : entradasDeMenu())
        if (entrada.startsWith(QLatin1String("Relacionamentoda")))
            t.push_back({"TFM9", relac + entrada, entrada, Menu(entrada)});
    // Every item of the regional tables that opens a dialog.
    const auto& itens = reports::ItensRegionais();
    // The regional items are matched to these classes by position: item 0 opens TTabela_I, item 3
    // opens TFRMANEXO_EXTRA, and so on.
    const char* classes[] = {"TTabela_I",        "TTabela_II",          "TTabela_III",         "TFRMANEXO_EXTRA",
                             "TFRMANEXO_ANUAIS", "TFRMANEXO_ANUAIS_II", "TFRMANEXO_ANUAIS_III"};
    // Stops at whichever is shorter, so regional items past the seventh get no entry.
    for (int i = 0; i < int(itens.size()) && i < int(std::size(classes)); ++i)
        t.push_back({QString::fromLatin1(classes[i]),
                     regionais + QString::fromUtf8(itens[i].anexo).trimmed() + " " +
                         QString::fromUtf8(itens[i].demonstrativo),
                     {}, ItemDosRegionais(i)});
    return t;
}

} // namespace

// A null window gives an empty string.
QString ClasseDe(const QWidget* janela)
{
    return janela ? SemNamespace(janela->metaObject()->className()) : QString();
}

// findChildren searches all descendants, not just direct children; `janela` must not be null.
QStringList CamposDeCaminho(const QWidget* janela)
{
    QStringList nomes;
    for (const QLineEdit* campo : janela->findChildren<QLineEdit*>()) {
        const QString nome = campo->objectName();
        if (nome.startsWith(QLatin1String("edCaminho")) || nome.startsWith(QLatin1String("edSalvar")))
            nomes << nome;
    }
    return nomes;
}

// Returns the "..." buttons that sit in the same layout as the field itself, not in a sibling or
// nested one.
QList<QAbstractButton*> BotoesAoLado(QLineEdit* campo)
{
    QList<QAbstractButton*> botoes;
    QWidget* pai = campo->parentWidget();
    // A field with no parent, or whose parent has no layout, has no buttons beside it.
    if (!pai || !pai->layout())
        return botoes;
    // Walks the parent's layout tree breadth-first, queueing each nested layout it meets.
    QList<QLayout*> pendentes = {pai->layout()};
    while (!pendentes.isEmpty()) {
        QLayout* l = pendentes.takeFirst();
        bool temCampo = false;
        QList<QAbstractButton*> daqui;
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem* item = l->itemAt(i);
            if (item->layout())
                pendentes << item->layout();
            if (item->widget() == campo)
                temCampo = true;
            if (auto* b = qobject_cast<QAbstractButton*>(item->widget()); b && b->text() == QLatin1String("..."))
                daqui << b;
        }
        // A layout's "..." buttons are kept only when that same layout directly holds the field.
        if (temCampo)
            botoes << daqui;
    }
    return botoes;
}

// A path field passes when "classe/nome" is in `fora`, or when it is the table's named field; an
// empty campoDaTabela matches nothing, so every field must then be in `fora`.
void ConfereCamposDeCaminho(const Tela& tela, const QWidget* janela, const QString& campoDaTabela,
                            const QSet<QString>& fora)
{
    for (const QString& nome : CamposDeCaminho(janela)) {
        const QString chave = tela.classe + QLatin1Char('/') + nome;
        EXPECT_TRUE(fora.contains(chave) || (!campoDaTabela.isEmpty() && campoDaTabela == nome))
            << "campo de caminho fora da tabela: " << chave.toStdString();
    }
}

const std::vector<Tela>& TodasAsTelas()
{
    // Built once, at the first call; the menu entries and regional items are read at that moment,
    // and the addresses TelaDaClasse returns stay valid from then on.
    static const std::vector<Tela> telas = Monta();
    return telas;
}

// The first match wins; several relationship-mode entries share TFM9, so "TFM9" resolves to
// whichever of them comes first in entradasDeMenu order.
const Tela* TelaDaClasse(const QString& classe)
{
    for (const Tela& t : TodasAsTelas())
        if (t.classe == classe)
            return &t;
    ADD_FAILURE() << "nenhuma tela da classe " << classe.toStdString();
    return nullptr;
}

bool Visita(const Tela& tela, const std::function<void(QWidget*)>& visita)
{
    // Shared by the timer and the check after the opener, so each screen is visited at most once.
    bool visitou = false;
    // A QPointer, so a stray dialog that is deleted after being hidden reads as null in the
    // failure message.
    QPointer<QWidget> estranha;
    QElapsedTimer relogio;
    relogio.start();
    QTimer vigia;
    vigia.setInterval(20);
    // The timer fires only while an event loop runs, which in practice is the modal exec loop
    // started inside tela.abre().
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (visitou)
            return;
        if (QWidget* janela = JanelaMostrada(tela.classe)) {
            visitou = true;
            vigia.stop();
            QPointer<QWidget> viva(janela);
            // The visit may itself open another modal window; that nests a further exec loop
            // inside this timeout handler.
            visita(janela);
            // The visit may already have closed the window itself; only one still visible is ended
            // here.
            if (viva && viva->isVisible())
                Fecha(viva);
        } else if (relogio.elapsed() > kEsperaMs) {
            // Something else holds the screen (an unexpected dialog): end it
            // so that the test goes on and fails.
            vigia.stop();
            // Hiding the stray modal window ends its exec loop, so abre can return; visitou stays
            // false and the expectation below names the class that appeared.
            estranha = QApplication::activeModalWidget();
            if (estranha)
                estranha->hide();
        }
    });
    vigia.start();
    // Blocks inside exec for modal screens, or returns with the window still open for MDI screens.
    tela.abre();
    // An MDI screen is still open once its opener returned.
    if (!visitou)
        if (QWidget* janela = JanelaMostrada(tela.classe)) {
            visitou = true;
            vigia.stop();
            QPointer<QWidget> viva(janela);
            visita(janela);
            if (viva)
                Fecha(viva);
        }
    // Covers an opener that returned without the timer or the check below having stopped it.
    vigia.stop();
    EXPECT_TRUE(visitou) << tela.caminho.toStdString() << ": " << tela.classe.toStdString() << " não apareceu"
                         << (estranha ? (" (apareceu " + ClasseDe(estranha) + ")").toStdString() : std::string());
    return visitou;
}

void ProgramaNoDemo::SetUp()
{
    // The temporary folder belongs to the fixture and is removed only at the end of TearDown.
    m_pasta = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_pasta->isValid());
    demo = testsupport::copiaDemo(m_pasta->filePath(QStringLiteral("demo")));
    ASSERT_FALSE(demo.isEmpty());
    // Records whether the variable was set at all, so TearDown can tell unset from set-but-empty
    // and restore whichever it was.
    m_tinhaPasta = qEnvironmentVariableIsSet("ZUNK_PROGRAM_DIR");
    m_pastaAnterior = qgetenv("ZUNK_PROGRAM_DIR");
    qputenv("ZUNK_PROGRAM_DIR", demo.toLocal8Bit());
    // The sink exists before entry, so any message box shown during start-up is recorded and
    // printed when entry fails.
    caixas = std::make_unique<platform::ui::RecordingSink>();
    ASSERT_EQ(ExecutaEntrada(*qobject_cast<QApplication*>(QCoreApplication::instance()), false), 0)
        << caixas->texts().join(QLatin1Char('\n')).toStdString();
    // Set only after a successful entry, since a failed ASSERT returns early; TearDown finalizes
    // the program only when this is true.
    m_entrou = true;
    w = FrmPrincipalMORVA2023;
    ASSERT_TRUE(w);
}

void ProgramaNoDemo::TearDown()
{
    if (m_entrou) {
        // Closes MDI children one at a time, flushing the deferred deletions after each, until
        // fechaFilhoAtivo reports that there is nothing left to close.
        if (w)
            while (w->mdi()->fechaFilhoAtivo())
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinalizaEntrada();
    }
    caixas.reset();
    // Puts back the previous value, or removes the variable when it was unset before SetUp.
    if (m_tinhaPasta)
        qputenv("ZUNK_PROGRAM_DIR", m_pastaAnterior);
    else
        qunsetenv("ZUNK_PROGRAM_DIR");
    // The demo copy is deleted last, after FinalizaEntrada has run.
    m_pasta.reset();
}

} // namespace telas
