#include "platform/ui/dateedit.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QSignalBlocker>
#include <QStyle>

#include "platform/format.h"
#include "platform/typedinput.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/saidas.h"

namespace platform::ui {

namespace {

// Characters an input mask reads as commands; a separator among them is
// written escaped.
const QString kLetrasDeMascara = QStringLiteral("AaNnXx90Dd#HhBb><!{}[];\\");

// "00/00/0000" in the order and with the separator of the regional settings
// (every digit optional, so a half-typed date can still be read and refused).
QString mascara()
{
    QString separador = formatSettings().dateSeparator;
    if (kLetrasDeMascara.contains(separador))
        separador.prepend(u'\\');
    QStringList partes;
    for (const QChar c : DateOrder())
        partes << (c == u'y' ? QStringLiteral("0000") : QStringLiteral("00"));
    return partes.join(separador);
}

// "dd/mm/aaaa" for the messages.
QString formatoParaUsuario()
{
    QStringList partes;
    for (const QChar c : DateOrder())
        partes << (c == u'y' ? QStringLiteral("aaaa") : c == u'd' ? QStringLiteral("dd") : QStringLiteral("mm"));
    return partes.join(formatSettings().dateSeparator);
}

// The focus went to a message, the calendar or another window: the field
// is not left.
bool outraJanela(const QFocusEvent* event)
{
    return event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
}

int contaDigitos(const QString& texto)
{
    int n = 0;
    for (const QChar c : texto)
        n += c.isDigit() ? 1 : 0;
    return n;
}

} // namespace

QString MensagemDataInvalida(const QString& digitado)
{
    return QString::fromUtf8("'%1' não é uma data válida. Informe dia, mês e ano (%2).")
        .arg(digitado, formatoParaUsuario());
}

DateEditVazio::DateEditVazio(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(mascara());
    QAction* botao = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    botao->setToolTip(QStringLiteral("Calendário (Alt+Seta para baixo)"));
    connect(botao, &QAction::triggered, this, &DateEditVazio::abreCalendario);
    // A date typed to its last digit counts at once; a shorter or impossible
    // one waits for confirma().
    connect(this, &QLineEdit::textChanged, this, [this](const QString& texto) {
        if (m_confirmando)
            return;
        QDate d;
        if (contaDigitos(texto) == 0)
            muda(QDate());
        else if (contaDigitos(texto) == 8 && ReadTypedDate(texto, d))
            muda(d);
    });
    setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) * 2 + 40);
}

QDate DateEditVazio::data() const
{
    return m_data;
}

bool DateEditVazio::vazio() const
{
    return !m_data.isValid();
}

void DateEditVazio::setData(const QDate& d)
{
    mostra(d);
    muda(d);
}

void DateEditVazio::limpa()
{
    setData(QDate());
}

void DateEditVazio::mostra(const QDate& d)
{
    const bool antes = m_confirmando;
    m_confirmando = true;
    setText(TypedDateText(d));
    setModified(false);
    m_confirmando = antes;
}

void DateEditVazio::muda(const QDate& d)
{
    if (d == m_data)
        return;
    m_data = d;
    emit dateChanged(d);
}

bool DateEditVazio::leTexto(QDate& d) const
{
    d = QDate();
    return contaDigitos(text()) == 0 || ReadTypedDate(text(), d);
}

bool DateEditVazio::confirma()
{
    if (m_confirmando)
        return true;
    // A field that lends the focus for a moment while it takes it back
    // (its neighbour's leave handler may ask) was just told.
    if (m_devolvendo)
        return false;
    QDate d;
    if (!leTexto(d)) {
        m_confirmando = true;
        // Over the window, not the field: a box inside a styled panel would
        // take the panel's colours.
        warning(QString::fromUtf8("Atenção"), MensagemDataInvalida(text()), window());
        m_confirmando = false;
        // The text stays, for the user to correct (the field keeps its last
        // date meanwhile), selected: the next click or key starts a new date
        // instead of landing inside the old one.
        m_selecionaAoVoltar = true;
        selectAll();
        return false;
    }
    muda(d);
    mostra(d);   // "1/3/24" is shown as 01/03/2024
    return true;
}

void DateEditVazio::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A masked field puts the cursor after the date on entry, where typing
    // does nothing: the whole date is selected instead, so typing replaces it
    // (a click selects it itself, mousePressEvent).
    if (event->reason() != Qt::MouseFocusReason
        && (m_selecionaAoVoltar
            || (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)))
        selectAll();
}

// Nothing is read and no editing finishes, so that nothing stops the user,
// when the field goes with its screen (closed, its close box) or its page,
// is left for a way out of the screen (Cancelar, Fechar ...), or holds a
// text that is no date under another window (a message, the calendar, the
// screen closing). An action still stops on the text (confirmaDatas).
bool DateEditVazio::saiSemLer(const QFocusEvent* event) const
{
    if (!isVisible())
        return true;
    if (outraJanela(event)) {
        QDate lida;
        return !leTexto(lida);
    }
    return ehSaida(QApplication::focusWidget());
}

void DateEditVazio::focusOutEvent(QFocusEvent* event)
{
    if (m_confirmaAoSair && saiSemLer(event)) {
        const QSignalBlocker calado(this);
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (!m_confirmaAoSair || outraJanela(event) || confirma()) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    // Refused: the field is not left with a text that is no date, which the
    // screen would not read as shown. Its editing did not finish.
    {
        const QSignalBlocker calado(this);
        QLineEdit::focusOutEvent(event);
    }
    m_devolvendo = true;
    setFocus(Qt::OtherFocusReason);
    m_devolvendo = false;
    selectAll();
}

bool DateEditVazio::focusNextPrevChild(bool next)
{
    // Tab over a text that is no date stays in the field (told).
    if (m_confirmaAoSair && !isReadOnly() && !confirma())
        return true;
    return QLineEdit::focusNextPrevChild(next);
}

bool confirmaDatas(const QList<DateEditVazio*>& campos)
{
    for (DateEditVazio* campo : campos)
        if (!campo->isReadOnly() && !campo->confirma()) {
            campo->setFocus();
            return false;
        }
    return true;
}

bool confirmaDatas(const QWidget* tela)
{
    return confirmaDatas(tela->findChildren<DateEditVazio*>());
}

// Every click selects the whole date, as the first one into the field does:
// a cursor placed inside the mask would type the new date over part of the
// old one ("31/03/2310").
void DateEditVazio::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    m_selecionaAoVoltar = false;
    selectAll();
}

void DateEditVazio::keyPressEvent(QKeyEvent* event)
{
    const bool abre = event->key() == Qt::Key_F4
        || (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
    if (abre) {
        abreCalendario();
        return;
    }
    if (!event->text().isEmpty())
        m_selecionaAoVoltar = false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_confirmaAoSair && !confirma()) {
        event->accept();   // a refused date does not press the dialog's default button
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEditVazio::abreCalendario()
{
    if (isReadOnly() || !isEnabled())
        return;
    if (!m_calendario) {
        m_calendario = new QCalendarWidget(this);
        m_calendario->setWindowFlags(Qt::Popup);
        m_calendario->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_calendario->setFirstDayOfWeek(Qt::Sunday);
        m_calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        connect(m_calendario, &QCalendarWidget::clicked, this, &DateEditVazio::escolheNoCalendario);
        connect(m_calendario, &QCalendarWidget::activated, this, &DateEditVazio::escolheNoCalendario);
    }
    m_calendario->setSelectedDate(m_data.isValid() ? m_data : QDate::currentDate());
    m_calendario->adjustSize();
    m_calendario->move(mapToGlobal(QPoint(0, height())));
    m_calendario->show();
    m_calendario->setFocus(Qt::PopupFocusReason);
}

void DateEditVazio::escolheNoCalendario(const QDate& d)
{
    m_calendario->hide();
    setData(d);
    setFocus(Qt::PopupFocusReason);
    emit editingFinished();
}

} // namespace platform::ui
