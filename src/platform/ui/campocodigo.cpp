#include "platform/ui/campocodigo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "platform/ui/messagebox.h"

namespace platform::ui {

std::optional<CodigoRegistrado> RegistroDaConsulta(const Query& consulta)
{
    if (consulta.eof())
        return std::nullopt;
    return CodigoRegistrado{consulta.value(0).toString().trimmed(), consulta.value(1).toString().trimmed(), {}};
}

bool EscolheuNaLista(int resultado, const ClientDataSet& lista)
{
    return resultado == mrOk && lista.Active() && !lista.IsEmpty();
}

namespace {

// Clears a flag when the scope ends, also by an exception.
struct Ocupado {
    bool& flag;
    explicit Ocupado(bool& f) : flag(f) { flag = true; }
    ~Ocupado() { flag = false; }
};

} // namespace

CampoCodigo::CampoCodigo(QLineEdit* campo, QLabel* rotulo, QAbstractButton* botao, Busca busca, Escolha escolha)
    : QObject(campo), m_campo(campo), m_rotulo(rotulo), m_botao(botao), m_busca(std::move(busca)),
      m_escolha(std::move(escolha))
{
    campo->installEventFilter(this);
    if (botao)
        connect(botao, &QAbstractButton::clicked, this, &CampoCodigo::escolhe);
    // The picker's button is never the one Enter presses in a dialog.
    if (auto* botaoDeDialogo = qobject_cast<QPushButton*>(botao))
        botaoDeDialogo->setAutoDefault(false);
}

CampoCodigo* CampoCodigo::de(const QLineEdit* campo)
{
    return campo ? campo->findChild<CampoCodigo*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

std::optional<CodigoRegistrado> CampoCodigo::busca(const QString& texto) const
{
    if (texto.isEmpty() || texto.size() > kMaiorCodigo)
        return std::nullopt;
    return m_busca(texto);
}

bool CampoCodigo::assentado() const
{
    return m_campo->text().trimmed() == m_textoAssentado;
}

CodigoLido CampoCodigo::le()
{
    if (!m_campo || m_ocupado)
        return {false, m_atual};
    return {assenta() != Resultado::Escolhido, m_atual};
}

void CampoCodigo::confere()
{
    if (m_campo && !m_ocupado)
        assenta();
}

CampoCodigo::Resultado CampoCodigo::assenta()
{
    const QString texto = m_campo->text().trimmed();
    if (texto.isEmpty()) {
        esvazia();
        return Resultado::Vazio;
    }
    if (assentado() && m_atual)
        return Resultado::Registrado;
    if (const std::optional<CodigoRegistrado> registro = busca(texto)) {
        aceita(*registro, Origem::Digitado);
        return Resultado::Registrado;
    }
    escolheNoLugarDe(texto);
    return Resultado::Escolhido;
}

void CampoCodigo::escolheNoLugarDe(const QString& texto)
{
    const Ocupado ocupado(m_ocupado);
    // Whatever the picker ends with, the code typed is no longer in the field.
    esvazia();
    const bool abre = !m_antes || m_antes(texto);
    if (abre) {
        if (const std::optional<CodigoRegistrado> registro = m_escolha())
            aceita(*registro, Origem::Escolhido);
    }
    if (m_campo && m_campo->isEnabled())
        m_campo->setFocus();
    if (abre)
        emit escolhaEncerrada();
}

void CampoCodigo::escolhe()
{
    if (!m_campo || m_ocupado)
        return;
    const Ocupado ocupado(m_ocupado);
    if (const std::optional<CodigoRegistrado> registro = m_escolha()) {
        aceita(*registro, Origem::Escolhido);
    } else if (!(assentado() && m_atual)) {
        // Left without a choice: a code typed meanwhile stays only when a
        // record has it.
        const QString texto = m_campo->text().trimmed();
        const std::optional<CodigoRegistrado> digitado = busca(texto);
        if (digitado)
            aceita(*digitado, Origem::Digitado);
        else
            esvazia();
    }
    if (m_campo && m_campo->isEnabled())
        m_campo->setFocus();
    emit escolhaEncerrada();
}

void CampoCodigo::mostra(const QString& codigo)
{
    if (!m_campo)
        return;
    const QString texto = codigo.trimmed();
    const std::optional<CodigoRegistrado> registro = busca(texto);
    if (registro)
        aceita(*registro, Origem::Mostrado);
    else
        esvazia();
}

void CampoCodigo::limpa()
{
    if (m_campo)
        esvazia();
}

void CampoCodigo::aceita(const CodigoRegistrado& registro, Origem origem)
{
    m_atual = registro;
    m_textoAssentado = registro.codigo.trimmed();
    if (m_campo->text() != registro.codigo)
        m_campo->setText(registro.codigo);
    if (m_rotulo)
        m_rotulo->setText(registro.nome);
    emit aceito(registro, origem);
}

void CampoCodigo::esvazia()
{
    const bool havia = m_atual.has_value() || !m_campo->text().isEmpty();
    m_atual.reset();
    m_textoAssentado.clear();
    if (!m_campo->text().isEmpty())
        m_campo->clear();
    if (m_rotulo)
        m_rotulo->clear();
    if (havia)
        emit esvaziado();
}

bool CampoCodigo::eventFilter(QObject* objeto, QEvent* evento)
{
    // The field's own events while its screen shows. A screen freed with
    // the focus in the field takes it away from an edit already being
    // destroyed: nothing is settled then (the edit is no line edit any more,
    // hence the comparison with the parent, the field as it was made).
    if (objeto != parent() || !static_cast<QWidget*>(objeto)->window()->isVisible())
        return QObject::eventFilter(objeto, evento);
    if (m_ocupado || m_campo->isReadOnly() || !m_campo->isEnabled())
        return QObject::eventFilter(objeto, evento);
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Enter settles the field; when that took the picker, the key has
        // done its work and presses no default button of the screen.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && assenta() == Resultado::Escolhido)
            return true;
    }
    if (evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
        // Another window coming up (a message, the picker itself) or a menu
        // is no leaving; neither is a click on the picker's button (it
        // settles the field when its picker closes) or a move to a control
        // the screen named.
        QWidget* destino = QApplication::focusWidget();
        const bool saiu = razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason;
        const bool cliqueNoBotao = destino == m_botao && razao == Qt::MouseFocusReason;
        if (saiu && !cliqueNoBotao && !m_saidasSemConferir.contains(destino))
            assenta();
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace platform::ui
