/*
 * Routes every message box through one path. showMessage either holds an OK-only box while a
 * HeldMessages scope is open, or first shows the boxes held so far and then shows the new one
 * through mostraAgora. mostraAgora hands the request to the installed sink if there is one;
 * otherwise it builds a QMessageBox with monta and maps the clicked button back to a modal result.
 * The sink and the hold state are function-local statics shared by all calls. notify builds the
 * same box without waiting and leaves it to free itself on close.
 */
#include "platform/ui/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace platform::ui {

namespace {

// A function-local static exists from its first use, whatever the order of static initialisation.
MessageSink& sink()
{
    static MessageSink s;
    return s;
}

struct BotaoPadrao {
    int flag;
    QMessageBox::StandardButton qt;
    int resultado;
    const char* legenda;   // the caption a Portuguese desktop shows
};

// Button flags in the order the platform lays them out.
const BotaoPadrao BOTOES[] = {
    {btYes, QMessageBox::Yes, mrYes, "&Sim"},
    {btNo, QMessageBox::No, mrNo, "&Não"},
    {btOk, QMessageBox::Ok, mrOk, "OK"},
    {btCancel, QMessageBox::Cancel, mrCancel, "Cancelar"},
    {btAbort, QMessageBox::Abort, mrAbort, "&Anular"},
    {btRetry, QMessageBox::Retry, mrRetry, "&Repetir"},
    {btIgnore, QMessageBox::Ignore, mrIgnore, "&Ignorar"},
    {btAll, QMessageBox::YesToAll, mrAll, "&Todos"},
    {btClose, QMessageBox::Close, mrClose, "&Fechar"},
};

// Icon::None, and any value the switch does not list, end as NoIcon.
QMessageBox::Icon iconeQt(Icon icone)
{
    switch (icone) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// On screen a CR (alone or before LF) breaks the line.
QString textoNaTela(const QString& texto)
{
    QString t = texto;
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

// This is the result when the clicked button matches none of those added. It is the first of
// Cancel, No, Close and OK present in the set, in that order: Yes|No gives mrNo, and a set with
// none of them gives mrCancel.
int semBotao(int botoes)
{
    if (botoes & btCancel) return mrCancel;
    if (botoes & btNo) return mrNo;
    if (botoes & btClose) return mrClose;
    if (botoes & btOk) return mrOk;
    return mrCancel;
}

// The box of `request`, its buttons in the platform's order with their
// results.
QList<QPair<QAbstractButton*, int>> monta(QMessageBox& caixa, const MessageBoxRequest& request)
{
    caixa.setWindowTitle(request.title);
    caixa.setText(textoNaTela(request.text));
    caixa.setIcon(iconeQt(request.icon));
    QList<QPair<QAbstractButton*, int>> botoes;
    // indice counts only the buttons actually added, so customCaptions follow layout order. With
    // Yes|No and one custom caption, Yes takes that caption and No keeps "&Não".
    int indice = 0;
    for (const auto& b : BOTOES) {
        if (!(request.buttons & b.flag))
            continue;
        QPushButton* botao = caixa.addButton(b.qt);
        botao->setText(indice < request.customCaptions.size() ? request.customCaptions.at(indice)
                                                               : QString::fromUtf8(b.legenda));
        ++indice;
        botoes.append({botao, b.resultado});
        // A defaultButton of 0 makes the first button added the default. A flag outside the set
        // marks no button here.
        if (request.defaultButton == b.flag || (request.defaultButton == 0 && botoes.size() == 1))
            caixa.setDefaultButton(botao);
    }
    return botoes;
}

QWidget* janelaDaCaixa(QWidget* parent)
{
    return parent ? parent : QApplication::activeWindow();
}

int mostraAgora(const MessageBoxRequest& request, QWidget* parent)
{
    if (sink())
        return sink()(request);
    QMessageBox caixa(janelaDaCaixa(parent));
    const QList<QPair<QAbstractButton*, int>> botoes = monta(caixa, request);
    caixa.exec();
    // The pointers recorded by monta are compared with clickedButton, since the modal results come
    // from BOTOES rather than from Qt's button values.
    for (const auto& [botao, resultado] : botoes)
        if (caixa.clickedButton() == botao)
            return resultado;
    return semBotao(request.buttons);
}

// The boxes a run holds, and the modal window it runs under.
struct Retidas {
    // nivel counts the open HeldMessages scopes. It is nonzero only between the outermost
    // constructor and its destructor.
    int nivel = 0;
    // This is the modal widget active when the outermost scope began. Through QPointer, it reads
    // as null if that widget has been destroyed since.
    QPointer<QWidget> modal;
    // Requests are kept in the order told, with parents that read as null if destroyed before
    // showing. janelaDaCaixa then falls back to the active window.
    QList<QPair<MessageBoxRequest, QPointer<QWidget>>> caixas;
};

Retidas& retidas()
{
    static Retidas r;
    return r;
}

QWidget* modalAtiva()
{
    // Without a QApplication there is no widget to ask, so null is reported.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::activeModalWidget() : nullptr;
}

// Whether the box is the run's, one that only tells.
bool retida(const MessageBoxRequest& request)
{
    const Retidas& r = retidas();
    // A box is held only inside a scope, only when OK is its sole button, and only while the same
    // modal widget is active as when the scope began. A box shown over a dialog opened meanwhile
    // goes out at once.
    return r.nivel > 0 && request.buttons == btOk && modalAtiva() == r.modal.data();
}

} // namespace

int showMessage(const MessageBoxRequest& request, QWidget* parent)
{
    if (retida(request)) {
        retidas().caixas.append({request, QPointer<QWidget>(parent)});
        return mrOk;
    }
    // Held boxes go first, so a box shown now never overtakes boxes told before it.
    showHeldMessages();
    return mostraAgora(request, parent);
}

QWidget* notify(const MessageBoxRequest& request, QWidget* parent)
{
    if (sink()) {
        sink()(request);
        return nullptr;
    }
    // The box is heap-allocated because it outlives this call. WA_DeleteOnClose frees it when the
    // user closes it.
    auto* caixa = new QMessageBox(janelaDaCaixa(parent));
    monta(*caixa, request);
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    caixa->setWindowModality(Qt::NonModal);
    caixa->show();
    return caixa;
}

HeldMessages::HeldMessages()
{
    Retidas& r = retidas();
    // Only the outermost scope records the modal widget; nested scopes just add to the count.
    if (r.nivel++ == 0)
        r.modal = modalAtiva();
}

HeldMessages::~HeldMessages()
{
    // Only the end of the outermost scope shows the held boxes.
    if (--retidas().nivel == 0)
        showHeldMessages();
}

void showHeldMessages()
{
    // Taken first: a box shown now may hold the next ones no more.
    while (!retidas().caixas.isEmpty()) {
        const auto [request, parent] = retidas().caixas.takeFirst();
        mostraAgora(request, parent.data());
    }
}

int information(const QString& title, const QString& text, QWidget* parent)
{
    return showMessage({title, text, Icon::Information, btOk, 0, {}}, parent);
}

int warning(const QString& title, const QString& text, QWidget* parent)
{
    return showMessage({title, text, Icon::Warning, btOk, 0, {}}, parent);
}

int error(const QString& title, const QString& text, QWidget* parent)
{
    return showMessage({title, text, Icon::Error, btOk, 0, {}}, parent);
}

int question(const QString& title, const QString& text, QWidget* parent, int defaultButton)
{
    // Closed without a click, Yes|No resolves to mrNo through semBotao.
    return showMessage({title, text, Icon::Question, btYes | btNo, defaultButton, {}}, parent);
}

void setMessageSink(MessageSink s)
{
    sink() = std::move(s);
}

bool hasMessageSink()
{
    return bool(sink());
}

RecordingSink::RecordingSink()
{
    // The lambda captures this, and the destructor removes the sink so it does not outlive the
    // object.
    setMessageSink([this](const MessageBoxRequest& r) {
        boxes.append(r);
        // Answers come from the front of the queue, one per box. Once the queue is empty, every
        // box gets defaultAnswer.
        return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    });
}

RecordingSink::~RecordingSink()
{
    setMessageSink({});
}

QStringList RecordingSink::texts() const
{
    QStringList t;
    for (const auto& b : boxes)
        t << b.text;
    return t;
}

} // namespace platform::ui
