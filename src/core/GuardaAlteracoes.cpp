/*
 * Implements the guard over a screen's unsaved changes. It filters the screen's events to ask
 * before a close or a plain Esc, listens to each watched dataset so it can drop one that is
 * destroyed, and keeps a snapshot of field values to compare with. pendente decides whether asking
 * is needed; descartaParaContinuar asks and, on "Sim", runs descarta. m_listas and m_ouvintes are
 * parallel: index i holds a dataset and its listener id.
 */
#include "core/GuardaAlteracoes.h"

#include <QAbstractButton>
#include <QDialog>
#include <QKeyEvent>
#include <QMetaProperty>

#include "platform/dataset/clientdataset.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/saidas.h"

namespace {

// The value a field shows (its text, its tick, its choice).
QVariant valorDoCampo(const QWidget* campo)
{
    // Reads the widget's USER property (the text of a line edit, the tick of a check box, and so
    // on).
    return campo->metaObject()->userProperty().read(campo);
}

} // namespace

void DescartaAlteracoes(platform::ClientDataSet& lista)
{
    if (!lista.Active())
        return;
    // Cancel ends an edit in progress first, then CancelUpdates drops the posted change log.
    lista.Cancel();
    lista.CancelUpdates();
}

QString PerguntaDescarte(const QString& botaoSalvar, const QString& acao)
{
    return QString::fromUtf8("Grave (%1) ou cancele a alteração antes de %2.\r\r"
                             "Descartar as alterações não gravadas e %2 assim mesmo?")
        .arg(botaoSalvar, acao);
}

GuardaAlteracoes::GuardaAlteracoes(QWidget* tela, QList<platform::ClientDataSet*> listas, const QString& botaoSalvar)
    : QObject(tela), m_tela(tela), m_listas(std::move(listas)), m_botao(botaoSalvar)
{
    tela->installEventFilter(this);
    // A list that goes before the screen is forgotten.
    for (platform::ClientDataSet* lista : m_listas)
        m_ouvintes << lista->AddListener([this](platform::ClientDataSet& ds, platform::DataSetEvent evento,
                                                platform::Field*) {
            if (evento != platform::DataSetEvent::Destroyed)
                return;
            // Removing the pair keeps the destructor from calling RemoveListener on a dataset that
            // is gone.
            const qsizetype i = m_listas.indexOf(&ds);
            if (i >= 0) {
                m_listas.removeAt(i);
                m_ouvintes.removeAt(i);
            }
        });
}

GuardaAlteracoes::~GuardaAlteracoes()
{
    for (qsizetype i = 0; i < m_listas.size(); ++i)
        m_listas[i]->RemoveListener(m_ouvintes[i]);
}

void GuardaAlteracoes::campos(QList<QWidget*> campos)
{
    m_campos = std::move(campos);
    // Setting the fields also takes their current values as the saved ones.
    marcaSalvos();
}

void GuardaAlteracoes::marcaSalvos()
{
    m_salvos.clear();
    for (const QWidget* campo : m_campos)
        m_salvos << valorDoCampo(campo);
}

void GuardaAlteracoes::saidas(QList<QAbstractButton*> botoes)
{
    platform::ui::declaraSaidas(botoes);
    for (QAbstractButton* botao : botoes) {
        m_saidas << botao;
        // A click only closes; the close event then reaches eventFilter, which asks.
        connect(botao, &QAbstractButton::clicked, m_tela, &QWidget::close);
    }
}

bool GuardaAlteracoes::pendente() const
{
    for (const platform::ClientDataSet* lista : m_listas)
        if (lista->Active() && (lista->ChangeCount() > 0 || lista->Modified()))
            return true;
    for (qsizetype i = 0; i < m_campos.size(); ++i)
        if (valorDoCampo(m_campos[i]) != m_salvos.value(i))
            return true;
    return false;
}

void GuardaAlteracoes::descarta()
{
    // A custom discard replaces both the dataset cancel and the field restore.
    if (m_descarte) {
        m_descarte();
        return;
    }
    for (platform::ClientDataSet* lista : m_listas)
        DescartaAlteracoes(*lista);
    for (qsizetype i = 0; i < m_campos.size(); ++i)
        m_campos[i]->metaObject()->userProperty().write(m_campos[i], m_salvos.value(i));
}

bool GuardaAlteracoes::descartaParaContinuar(const QString& acao)
{
    if (!pendente())
        return true;
    // "Não" is the default button; anything but mrYes keeps the changes.
    if (platform::ui::question(QString::fromUtf8("Atenção"), PerguntaDescarte(m_botao, acao), m_tela,
                               platform::ui::btNo)
        != platform::ui::mrYes)
        return false;
    descarta();
    return true;
}

bool GuardaAlteracoes::podeSair()
{
    return descartaParaContinuar(QStringLiteral("sair"));
}

bool GuardaAlteracoes::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto != m_tela)
        return QObject::eventFilter(objeto, evento);
    // Ignoring the event and returning true keeps the screen open.
    if (evento->type() == QEvent::Close && !podeSair()) {
        evento->ignore();
        return true;
    }
    // A dialog leaves on Esc without a close event.
    if (evento->type() == QEvent::KeyPress && qobject_cast<QDialog*>(m_tela)
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape
        && static_cast<QKeyEvent*>(evento)->modifiers() == Qt::NoModifier && !podeSair())
        return true;
    return QObject::eventFilter(objeto, evento);
}
