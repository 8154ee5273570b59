// No window shows an internal name for its title: a screen or a dialog
// whose caption is its own object or class name ("frmPE_ANEXOS",
// "FrmAnexo_I", "FRMANEXO_ANUAIS") takes the caption of the menu entry or
// catalogue item that opened it, and a report's preview is titled with the
// report's name for the user, never its layout's ("Visualização -
// FRMANEXO_EXTRA"). Nor does a dialog show its title cut: it is as wide as
// its title needs in the window manager's bar (the yearly sheets' dialog,
// sized to its fields, showed "ANUAIS - Empenhos…idações/Pagamentos").
// Every screen of the program (telas::TodasAsTelas) is opened and its print
// button pressed, and every item of the three report catalogues is clicked,
// so that each report's preview shows.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

#include "core/uMenu.h"
#include "dialogos.h"
#include "reports/uPE_ANEXOS.h"
#include "reports/uPE_LC101.h"
#include "reports/uPE_REGIONAIS.h"
#include "telas.h"

namespace {

struct Janela {
    QString aberta;   // what opened it: the screen's path or the item
    QString classe;
    QString objeto;
    QString titulo;
    bool moldura;     // shows a title bar
    bool cortado;     // a dialog narrower than its title
};

const QString kPrevia = QString::fromUtf8("Visualização");

// The names of the built-in layouts ("relatorio", "FRMANEXO_EXTRA" ...):
// internal names a preview never shows.
QStringList nomesDeLayout()
{
    QStringList nomes;
    static const QRegularExpression nome(QStringLiteral(R"re(<report\s+name="([^"]+)")re"));
    QDirIterator it(QStringLiteral(":/forms/relatorios"), {QStringLiteral("*.xml")});
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            for (auto m = nome.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();)
                nomes << m.next().captured(1);
    }
    return nomes;
}

bool igualSemCaixa(const QString& a, const QString& b)
{
    return !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// Why a window's title is not one a user should read; empty when it is.
QString defeito(const Janela& j, const QStringList& layouts)
{
    const QString titulo = j.titulo.trimmed();
    if (titulo.isEmpty() && j.moldura)
        return QStringLiteral("no title");
    if (j.cortado)
        return QStringLiteral("a title the window is too narrow for");
    const QString classe = j.classe.section(QStringLiteral("::"), -1);
    for (const QString& n : {classe, classe.mid(1), j.objeto})
        if (igualSemCaixa(titulo, n))
            return QStringLiteral("its own name");
    if (titulo.startsWith(kPrevia)) {
        const QString relatorio = titulo.mid(kPrevia.size()).remove(QRegularExpression(QStringLiteral("^ - "))).trimmed();
        if (relatorio.isEmpty())
            return QStringLiteral("a preview without its report's name");
        for (const QString& n : layouts)
            if (igualSemCaixa(relatorio, n))
                return QStringLiteral("a preview named after its layout");
    }
    return {};
}

Janela janela(const QString& aberta, const QWidget* w)
{
    const bool moldura = !w->windowFlags().testFlag(Qt::FramelessWindowHint);
    const bool dialogo = w->isWindow() && qobject_cast<const QDialog*>(w) && !w->isMaximized();
    return {aberta,     QString::fromLatin1(w->metaObject()->className()), w->objectName(), w->windowTitle(),
            moldura,    moldura && dialogo && !testsupport::tituloCabe(*w)};
}

// Notes every report preview that shows and closes it, and, when told,
// every other dialog that shows too (the option dialog of a catalogue's
// item), which it then rejects. Its own timer: a preview shown from another
// timer's slot runs its loop while that slot waits, and a timer never fires
// inside its own slot.
class Observador : public QObject {
public:
    explicit Observador(QList<Janela>& vistas) : m_vistas(vistas)
    {
        connect(&m_relogio, &QTimer::timeout, this, [this] { olha(); });
        m_relogio.start(20);
    }
    QString aberta;
    bool fechaDialogos = false;

private:
    void olha()
    {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal->windowFlags().testFlag(Qt::FramelessWindowHint))
            return;
        auto* dialogo = qobject_cast<QDialog*>(modal.data());
        const bool previa = modal->objectName() == QLatin1String("ReportPreview");
        if (!dialogo || !(previa || fechaDialogos))
            return;
        m_vistas.append(janela(aberta, modal));
        dialogo->reject();
    }

    QList<Janela>& m_vistas;
    QTimer m_relogio;
};

// The print button of a screen, when it has one that is enabled.
QAbstractButton* botaoImprimir(QWidget* tela)
{
    for (QAbstractButton* b : tela->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')) == QLatin1String("Imprimir"))
            return b;
    return nullptr;
}

// Clicks every item of a catalogue's list.
void clicaItens(QWidget* tela, Observador& observador, const std::function<void(int)>& clica)
{
    QTreeWidget* lista = tela->findChild<QTreeWidget*>();
    ASSERT_TRUE(lista);
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        observador.aberta = lista->topLevelItem(i)->text(0).trimmed() + QStringLiteral(" / ")
            + lista->topLevelItem(i)->text(1);
        clica(i);
        QCoreApplication::processEvents();
    }
}

} // namespace

class Titulos : public telas::ProgramaNoDemo {};

TEST_F(Titulos, NoScreenDialogOrPreviewIsTitledWithAnInternalName)
{
    QList<Janela> vistas;
    Observador observador(vistas);

    // Every screen, and the preview of its print button.
    for (const telas::Tela& tela : telas::TodasAsTelas()) {
        SCOPED_TRACE(tela.caminho.toStdString());
        telas::Visita(tela, [&](QWidget* w) {
            vistas.append(janela(tela.caminho, w));
            observador.aberta = tela.caminho + QStringLiteral(" → Imprimir");
            if (QAbstractButton* imprimir = botaoImprimir(w))
                imprimir->click();
        });
    }

    // Every item of the catalogues: the reports that show their preview
    // straight away, and the dialogs of the others.
    observador.fechaDialogos = true;
    const struct {
        const char* entrada;
        std::function<void(QWidget*, Observador&)> clica;
    } catalogos[] = {
        {"ANEXOS1",
         [](QWidget* w, Observador& o) {
             auto* anexos = qobject_cast<reports::TfrmPE_ANEXOS*>(w);
             ASSERT_TRUE(anexos);
             anexos->defineMes(3);
             clicaItens(anexos, o, [anexos](int i) { anexos->ListView1Click(i); });
         }},
        {"REGIONAIS1",
         [](QWidget* w, Observador& o) {
             auto* regionais = qobject_cast<reports::TfrmPE_REGIONAIS*>(w);
             ASSERT_TRUE(regionais);
             regionais->defineMes(3);
             clicaItens(regionais, o, [regionais](int i) { regionais->ListView3Click(i); });
         }},
        {"LC1011",
         [](QWidget* w, Observador& o) {
             auto* lc101 = qobject_cast<reports::TfrmPE_LC101*>(w);
             ASSERT_TRUE(lc101);
             lc101->defineMes(3);
             clicaItens(lc101, o, [lc101](int i) { lc101->ListView2Click(i); });
         }},
    };
    for (const auto& c : catalogos) {
        SCOPED_TRACE(c.entrada);
        telas::Tela tela;
        for (const telas::Tela& t : telas::TodasAsTelas())
            if (t.entrada == QLatin1String(c.entrada))
                tela = t;
        ASSERT_FALSE(tela.classe.isEmpty());
        telas::Visita(tela, [&](QWidget* w) { c.clica(w, observador); });
    }

    const QStringList layouts = nomesDeLayout();
    ASSERT_TRUE(layouts.contains(QStringLiteral("FRMANEXO_EXTRA")));
    QStringList lista;
    int previas = 0;
    for (const Janela& j : vistas) {
        lista << j.aberta + ": " + j.classe + " \"" + j.titulo + '"';
        previas += j.titulo.startsWith(kPrevia) ? 1 : 0;
        const QString d = defeito(j, layouts);
        EXPECT_TRUE(d.isEmpty()) << j.aberta.toStdString() << ": " << j.classe.toStdString() << " titled \""
                                 << j.titulo.toStdString() << "\": " << d.toStdString();
    }
    // The windows of the fault as it was met, and the previews of the
    // catalogues' reports.
    const QString todas = lista.join('\n');
    for (const char* classe : {"TfrmPE_ANEXOS", "TFrmAnexo_I", "TFRMANEXO_ANUAIS", "TFRMANEXO_EXTRA"})
        EXPECT_TRUE(todas.contains(QLatin1String(classe))) << classe << "\n" << todas.toStdString();
    EXPECT_GT(previas, 20) << todas.toStdString();
}
