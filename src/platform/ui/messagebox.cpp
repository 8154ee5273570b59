#include "platform/ui/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform::ui {

namespace {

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

int semBotao(int botoes)
{
    if (botoes & btCancel) return mrCancel;
    if (botoes & btNo) return mrNo;
    if (botoes & btClose) return mrClose;
    if (botoes & btOk) return mrOk;
    return mrCancel;
}

} // namespace

int showMessage(const MessageBoxRequest& request, QWidget* parent)
{
    if (sink())
        return sink()(request);

    QMessageBox caixa(parent ? parent : QApplication::activeWindow());
    caixa.setWindowTitle(request.title);
    caixa.setText(textoNaTela(request.text));
    caixa.setIcon(iconeQt(request.icon));
    QList<QPair<QAbstractButton*, int>> botoes;
    int indice = 0;
    for (const auto& b : BOTOES) {
        if (!(request.buttons & b.flag))
            continue;
        QPushButton* botao = caixa.addButton(b.qt);
        botao->setText(indice < request.customCaptions.size() ? request.customCaptions.at(indice)
                                                               : QString::fromUtf8(b.legenda));
        ++indice;
        botoes.append({botao, b.resultado});
        if (request.defaultButton == b.flag || (request.defaultButton == 0 && botoes.size() == 1))
            caixa.setDefaultButton(botao);
    }
    caixa.exec();
    for (const auto& [botao, resultado] : botoes)
        if (caixa.clickedButton() == botao)
            return resultado;
    return semBotao(request.buttons);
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
    setMessageSink([this](const MessageBoxRequest& r) {
        boxes.append(r);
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
