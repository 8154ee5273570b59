#include "registrations/FrameCadastro.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

#include "core/GuardaAlteracoes.h"
#include "core/uDm.h"
#include "core/uGravacao.h"
#include "core/uFuncoes.h"
#include "core/uTraduzErroBanco.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "platform/ui/campocodigo.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/focus.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/saidas.h"

namespace {

using platform::ui::CorRef;

// Row colours of the registration lists: odd, even, selected.
const QColor kImpar = QColor(218, 218, 197);
const QColor kPar = QColor(249, 249, 247);
const QColor kSelecao = QColor(255, 182, 108);

const QString kErroRegistro = QStringLiteral("Erro ao Abrir o Registro!");
const QString kNaoLidos = QString::fromUtf8("Os dados desta tela não puderam ser lidos.");
const QString kNaoAbertos = QString::fromUtf8(
    "Os dados desta tela não puderam ser lidos, e ela será fechada: nenhum registro foi alterado. Abra-a novamente "
    "quando o problema abaixo estiver resolvido.");
// An insert or a delete that could not reach the database leaves the screen
// as it was before the click: the record shown, the browse state.
const QString kInclusaoNaoIniciada =
    QString::fromUtf8("A inclusão não pôde ser iniciada: a tela continua como estava, com o registro mostrado.");
const QString kExclusaoNaoGravada =
    QString::fromUtf8("O registro não foi excluído: nada foi gravado e ele continua na tela.");
const QString kCodigoInvalido = QString::fromUtf8("Código inválido! Informe somente números para pesquisar pelo código.");

void erro(const QString& texto)
{
    platform::ui::error(QStringLiteral("Erro"), texto);
}

// What a failed read says: `cabeca`, then why, in Portuguese.
QString textoDaLeitura(const QString& cabeca, const std::exception& e)
{
    return cabeca + QStringLiteral("\r\r") + TextoErro(e);
}

} // namespace

void FixaTamanhoDaTela(QDialog* tela)
{
    tela->setFixedSize(tela->size().expandedTo(tela->minimumSizeHint()));
}

QString MensagemObrigatorio(const QString& legenda)
{
    return QString::fromUtf8("Campo \"%1\" de Preenchimento Obrigatório").arg(legenda);
}

QString PerguntaExclusao(const QString& pergunta, const QList<std::pair<QString, QString>>& itens)
{
    QStringList linhas;
    for (const auto& [rotulo, valor] : itens)
        linhas << rotulo + QStringLiteral(": ") + valor;
    return pergunta + QStringLiteral("\r\r") + linhas.join(QLatin1Char('\r'));
}

QString CodigoENome(const QString& codigo, const QString& nome)
{
    return nome.isEmpty() ? codigo : codigo + QStringLiteral(" - ") + nome;
}

QString TextoDoControle(const QWidget* controle)
{
    if (auto* d = qobject_cast<const platform::ui::DateEditVazio*>(controle))
        return d->vazio() ? QString() : d->text();
    if (auto* e = qobject_cast<const QLineEdit*>(controle))
        return platform::trimWin(e->text());
    if (auto* c = qobject_cast<const QComboBox*>(controle))
        return platform::trimWin(c->currentText());
    return {};
}

FrameCadastro::FrameCadastro(QDialog* tela, platform::ClientDataSet& edicao, const BotoesCadastro& botoes,
                             platform::ui::GradeDados* grade, const QList<platform::ui::ColunaGrade>& colunas,
                             const QString& selecaoLista)
    : QObject(tela), m_tela(tela), m_edicao(edicao), m_botoes(botoes), m_grade(grade),
      m_dspLista(dm->Conexao), m_selecao(selecaoLista),
      m_guarda(new GuardaAlteracoes(tela, {&edicao}, QStringLiteral("Ok")))
{
    m_dspLista.setReadOnly(true);
    cdsLista.setProvider(&m_dspLista);
    m_modelo = new platform::ui::ModeloDataSet(cdsLista, colunas, this);
    m_modelo->acompanha(true);
    platform::ui::ligaCursor(m_grade, m_modelo);
    m_grade->setItemDelegate(new platform::ui::DelegadoCores(
        platform::ui::CoresAlternadas(kImpar, kPar, kSelecao), m_grade));
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->horizontalHeader()->setSectionsClickable(true);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        if (cdsLista.Active() && !cdsLista.IsEmpty())
            OrdenaPorColuna(&cdsLista, m_modelo->campoDaColuna(coluna));
    });
    connect(m_grade, &QAbstractItemView::doubleClicked, this, &FrameCadastro::DBGrid1DblClick);
    cdsLista.AfterOpen = [this](platform::ClientDataSet&) { ContaRegistros(); };

    const auto liga = [this](QPushButton* b, void (FrameCadastro::*f)()) {
        if (b)
            connect(b, &QPushButton::clicked, this, f);
    };
    liga(m_botoes.BitInsirir, &FrameCadastro::BitInsirirClick);
    liga(m_botoes.BitAlterar, &FrameCadastro::BitAlterarClick);
    liga(m_botoes.BitCancelar, &FrameCadastro::BitCancelarClick);
    liga(m_botoes.spFirst, &FrameCadastro::spFirstClick);
    liga(m_botoes.spPrior, &FrameCadastro::spPriorClick);
    liga(m_botoes.spNext, &FrameCadastro::spNextClick);
    liga(m_botoes.spLast, &FrameCadastro::spLastClick);
    if (m_botoes.BitOk)
        connect(m_botoes.BitOk, &QPushButton::clicked, this, [this] { BitOkClick(); });
    if (m_botoes.BitSair)
        m_guarda->saidas({m_botoes.BitSair});
    m_guarda->setDescarte([this] { BitCancelarClick(); });
    // The confirm and cancel buttons work only while editing (tag 55).
    for (QPushButton* b : {m_botoes.BitOk, m_botoes.BitCancelar})
        if (b)
            b->setProperty("tag", 55);
    // "&Cancelar" drops the record being typed, whatever its fields hold.
    platform::ui::declaraSaidas({m_botoes.BitCancelar});
}

FrameCadastro::~FrameCadastro()
{
    cdsLista.AfterOpen = nullptr;
}

void FrameCadastro::setContador(QLabel* pnMsg)
{
    m_contador = pnMsg;
    ContaRegistros();
}

void FrameCadastro::setAbas(QTabWidget* abas, QWidget* abaCadastro)
{
    m_abas = abas;
    m_abaCadastro = abaCadastro;
}

void FrameCadastro::setTeclado(QList<QWidget*> controles)
{
    m_teclado = std::move(controles);
    for (QWidget* w : m_teclado)
        w->installEventFilter(this);
}

void FrameCadastro::setRegras(QList<RegraCampo> regras)
{
    m_regras = std::move(regras);
    for (const RegraCampo& r : m_regras)
        if (!m_teclado.contains(r.controle))
            r.controle->installEventFilter(this);
}

void FrameCadastro::setEdicaoSegueLista()
{
    m_segueLista = true;
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid())
                    MostraLinha(atual.row() + 1);
            });
}

// The fields take the list's record `recNo` unless they already show it or
// a record is being edited. When it cannot be read the fields keep the
// record they show, and the highlight goes back to its row, so that what
// "&Alterar" and "&Excluir" take is still the row highlighted.
void FrameCadastro::MostraLinha(int recNo)
{
    if (!m_segueLista || editando() || m_modelo->lendo())
        return;
    const QVariant codigo = m_modelo->valor(recNo, QStringLiteral("CODIGO"));
    if (codigo.isNull())
        return;
    if (m_edicao.Active() && !m_edicao.IsEmpty() && m_edicao.FieldByName(QStringLiteral("CODIGO")).Value() == codigo)
        return;
    if (!Le(kNaoLidos, [&] { ReabreEdicao(codigo); }))
        DestacaMostrado();
}

void FrameCadastro::DestacaMostrado()
{
    if (!m_edicao.Active() || m_edicao.IsEmpty() || !cdsLista.Active()
        || !cdsLista.Locate(QStringLiteral("CODIGO"), {m_edicao.FieldByName(QStringLiteral("CODIGO")).Value()}))
        return;
    const QModelIndex atual = m_grade->currentIndex();
    m_grade->setCurrentIndex(m_modelo->index(cdsLista.RecNo() - 1, atual.isValid() ? atual.column() : 0));
}

bool FrameCadastro::Le(const QString& cabeca, const std::function<void()>& leitura)
{
    try {
        leitura();
        return true;
    } catch (const platform::Abort&) {
        // Already told.
    } catch (const std::exception& e) {
        erro(textoDaLeitura(cabeca, e));
    }
    return false;
}

// After the list was read again: the row of record `codigo` is highlighted
// when the list holds it, else the first row, and the fields follow. While
// a record is edited the fields keep it.
void FrameCadastro::SegueLista(const QVariant& codigo)
{
    if (!m_segueLista || editando() || !cdsLista.Active())
        return;
    if (cdsLista.IsEmpty()) {
        ReabreEdicao(0);
        return;
    }
    if (codigo.isNull() || !cdsLista.Locate(QStringLiteral("CODIGO"), {codigo}))
        cdsLista.First();
    const QModelIndex atual = m_grade->currentIndex();
    m_grade->setCurrentIndex(m_modelo->index(cdsLista.RecNo() - 1, atual.isValid() ? atual.column() : 0));
    MostraLinha(cdsLista.RecNo());
}

void FrameCadastro::ContaRegistros()
{
    if (m_contador)
        m_contador->setText(QStringLiteral(".: %1 Registros encontrados.").arg(cdsLista.Active() ? cdsLista.RecordCount() : 0));
}

void FrameCadastro::ModoConsulta()
{
    m_editando = false;
    ::ModoConsulta(m_tela);
}

void FrameCadastro::ModoEdicao()
{
    m_editando = true;
    ::ModoEdicao(m_tela);
}

bool FrameCadastro::TemRegistro()
{
    return m_edicao.Active() && (!m_edicao.IsEmpty() || m_edicao.State() == platform::DataSetState::Insert);
}

void FrameCadastro::AbreLista(const QString& condicao, const QVariantMap& parametros, bool ordenada)
{
    const QVariant mostrado = m_edicao.Active() && !m_edicao.IsEmpty()
                                  ? m_edicao.FieldByName(QStringLiteral("CODIGO")).Value()
                                  : QVariant();
    QString sql = m_selecao;
    if (!condicao.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicao;
    if (ordenada)
        sql += QStringLiteral(" ORDER BY CODIGO");
    cdsLista.Close();
    cdsLista.setIndexName({});
    m_dspLista.setCommandText(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        cdsLista.setParam(it.key(), it.value());
    cdsLista.Open();
    SegueLista(mostrado);
}

// The record shown is let go only once the other one was read: a read
// that fails leaves the fields on it.
void FrameCadastro::ReabreEdicao(const QVariant& codigo)
{
    const QString parametro = QStringLiteral("CODIGO");
    const QVariant anterior = m_edicao.Param(parametro);
    m_edicao.setParam(parametro, codigo);
    try {
        m_edicao.Reopen();
    } catch (...) {
        m_edicao.setParam(parametro, anterior);
        throw;
    }
}

// The screen opens in the browse state, and nothing on it can be clicked
// until its records were read. When they cannot be read the screen says so
// and closes: it never shows empty fields that look like a record deleted,
// with an action enabled over them.
void FrameCadastro::FormShow()
{
    FixaTamanhoDaTela(m_tela);
    ModoConsulta();
    m_tela->setEnabled(false);
    if (Le(kNaoAbertos, [this] { AbreLista(); })) {
        m_tela->setEnabled(true);
        return;
    }
    QMetaObject::invokeMethod(m_tela, &QDialog::reject, Qt::QueuedConnection);
}

// The empty record is read before anything changes, so an insert that
// cannot reach the database leaves the record shown, in the browse state.
void FrameCadastro::BitInsirirClick()
{
    if (!Le(kInclusaoNaoIniciada, [this] { ReabreEdicao(0); }))
        return;
    ModoEdicao();
    m_edicao.Append();
    if (m_abas && m_abaCadastro)
        m_abas->setCurrentWidget(m_abaCadastro);
    if (m_primeiro)
        m_primeiro->setFocus();
}

void FrameCadastro::BitAlterarClick()
{
    if (!m_edicao.Active() || m_edicao.IsEmpty())
        return;
    ModoEdicao();
    m_edicao.Edit();
    if (m_abas && m_abaCadastro)
        m_abas->setCurrentWidget(m_abaCadastro);
    if (m_primeiro)
        m_primeiro->setFocus();
}

bool FrameCadastro::VerificaObrigatorios()
{
    for (const CampoObrigatorio& c : m_obrigatorios) {
        if (!TextoDoControle(c.controle).isEmpty())
            continue;
        platform::ui::information(QStringLiteral("ROV-AD"), MensagemObrigatorio(c.legenda));
        c.controle->setFocus();
        return false;
    }
    return true;
}

const RegraCampo* FrameCadastro::regraDe(const QObject* controle) const
{
    for (const RegraCampo& r : m_regras)
        if (r.controle == controle)
            return &r;
    return nullptr;
}

// Shows the rule's message and keeps the focus on the field when it refuses
// the field's text.
bool FrameCadastro::Verifica(const RegraCampo& regra, bool completo)
{
    const QString recusa = regra.recusa(TextoDoControle(regra.controle), completo);
    if (recusa.isEmpty())
        return true;
    platform::ui::information(QStringLiteral("ROV-AD"), recusa);
    regra.controle->setFocus();
    return false;
}

// "&Ok" checks every field whose rule is not for the keyboard only, in the
// screen's order.
bool FrameCadastro::VerificaRegras()
{
    for (const RegraCampo& r : m_regras)
        if (!r.soNoTeclado && !Verifica(r, true))
            return false;
    return true;
}

// Leaving a checked field for another control of the screen (tab or mouse)
// checks it, unless that control is "&Ok" (which checks it itself) or a way
// out ("&Cancelar"); a screen that closes or loses the window focus asks
// nothing.
void FrameCadastro::CampoDeixado(const RegraCampo& regra, QFocusEvent* evento)
{
    static const Qt::FocusReason kSaidas[] = {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::MouseFocusReason,
                                              Qt::ShortcutFocusReason, Qt::OtherFocusReason};
    if (!editando() || regra.soNoTeclado || !std::count(std::begin(kSaidas), std::end(kSaidas), evento->reason()))
        return;
    QWidget* destino = QApplication::focusWidget();
    if (!destino || destino->window() != m_tela || destino == m_botoes.BitOk || platform::ui::ehSaida(destino))
        return;
    Verifica(regra, false);
}

bool FrameCadastro::BitOkClick()
{
    // A date is saved as its field shows it, or the save stops on it.
    if (!platform::ui::confirmaDatas(m_tela))
        return false;
    for (platform::ui::CampoCodigo* campo : m_codigos)
        if (!campo->le().pronto)
            return false;
    if (!VerificaObrigatorios() || !VerificaRegras())
        return false;
    Salva();
    return true;
}

AvisoGravacao FrameCadastro::Aviso() const
{
    AvisoGravacao aviso;
    aviso.registro = [this](const platform::RefusedRow& r) {
        if (m_descricao)
            return m_descricao(r.error.values);
        const QString nome = platform::trimWin(r.error.values.value(QStringLiteral("NOME")).toString());
        return nome.isEmpty() ? QString() : QStringLiteral("\"%1\"").arg(nome);
    };
    return aviso;
}

void FrameCadastro::MostraGravado()
{
    const QVariant salvo = m_edicao.Active() && !m_edicao.IsEmpty()
                               ? m_edicao.FieldByName(QStringLiteral("CODIGO")).Value()
                               : QVariant();
    const bool lida = Le(kNaoLidos, [this] { AbreLista(); });
    ModoConsulta();
    if (lida)
        Le(kNaoLidos, [&] { SegueLista(salvo); });
}

bool FrameCadastro::Salva(PedidoSalvar pedido)
{
    const AvisoGravacao aviso = Aviso();
    try {
        CancelaEdicaoIntocada(m_edicao);
        m_edicao.CheckBrowseMode();
    } catch (const platform::Error&) {
        return false;   // the dataset's handler told why; the edit goes on
    }
    if (Grava(Transacao->connection(), {&m_edicao}, aviso, m_tela, {}, pedido)) {
        MostraGravado();
        return true;
    }
    // Nothing was written: a refused record stays as typed, to be corrected
    // or cancelled.
    if (m_edicao.Active() && m_edicao.ChangeCount() > 0 && !m_edicao.IsEmpty()) {
        m_edicao.Edit();
        ModoEdicao();
    } else {
        ModoConsulta();
    }
    return false;
}

bool FrameCadastro::Exclui(const QString& pergunta)
{
    if (platform::ui::question(QStringLiteral("ROV-AD"), pergunta, m_tela, platform::ui::btNo) != platform::ui::mrYes)
        return false;
    m_edicao.Delete();
    // A delete the database did not take (refused, or a server that does
    // not answer) is undone: the record stays shown, in the browse state.
    AvisoGravacao aviso = Aviso();
    aviso.cabecalho = kExclusaoNaoGravada;
    const bool excluido = GravaNaHora(Transacao->connection(), m_edicao, aviso, m_tela);
    if (excluido)
        MostraGravado();
    else
        ModoConsulta();
    return excluido;
}

void FrameCadastro::BitCancelarClick()
{
    if (m_edicao.Active()) {
        m_edicao.Cancel();
        if (m_edicao.ChangeCount() > 0)
            m_edicao.CancelUpdates();
    }
    if (Transacao->inTransaction())
        Transacao->rollback();
    ModoConsulta();
    // A cancelled insert gives the fields back to the highlighted row.
    if (m_grade->currentIndex().isValid())
        MostraLinha(m_grade->currentIndex().row() + 1);
    else
        Le(kNaoLidos, [this] { SegueLista({}); });
}

void FrameCadastro::FormClose()
{
    m_edicao.Close();
    cdsLista.Close();
}

// While a record is being inserted or changed the fields keep it: reading
// another record would drop the typed values under the still open edit.
void FrameCadastro::DBGrid1DblClick()
{
    if (editando() || !cdsLista.Active() || cdsLista.IsEmpty())
        return;
    if (!Le(kNaoLidos, [this] { ReabreEdicao(cdsLista.FieldByName(QStringLiteral("CODIGO")).Value()); }))
        return;
    if (m_abas && m_abaCadastro)
        m_abas->setCurrentWidget(m_abaCadastro);
}

void FrameCadastro::Navega(const std::function<void()>& move, bool listaCompleta)
{
    try {
        if (listaCompleta || !cdsLista.Active())
            AbreLista({}, {}, true);
        if (!listaCompleta && m_edicao.Active() && !m_edicao.IsEmpty())
            cdsLista.Locate(QStringLiteral("CODIGO"), {m_edicao.FieldByName(QStringLiteral("CODIGO")).Value()});
        move();
        if (!cdsLista.IsEmpty())
            ReabreEdicao(cdsLista.FieldByName(QStringLiteral("CODIGO")).Value());
        ModoConsulta();
    } catch (const std::exception& e) {
        ModoConsulta();
        erro(textoDaLeitura(kErroRegistro, e));
    }
}

void FrameCadastro::spFirstClick()
{
    Navega([this] { cdsLista.First(); }, true);
}

void FrameCadastro::spLastClick()
{
    Navega([this] { cdsLista.Last(); }, true);
}

void FrameCadastro::spNextClick()
{
    Navega([this] { cdsLista.Next(); }, false);
}

void FrameCadastro::spPriorClick()
{
    Navega([this] { cdsLista.Prior(); }, false);
}

void FrameCadastro::Pesquisa(const QString& texto, bool porCodigo, const QString& campoNome)
{
    if (porCodigo) {
        bool numero = false;
        const int codigo = texto.trimmed().toInt(&numero);
        if (!numero) {
            erro(kCodigoInvalido);
            return;
        }
        Le(kNaoLidos, [&] {
            AbreLista(QStringLiteral("CODIGO = :PESQUISA"), {{QStringLiteral("PESQUISA"), codigo}}, true);
        });
        return;
    }
    Le(kNaoLidos, [&] {
        AbreLista(NomeSemCaixaNemAcento(campoNome) + QStringLiteral(" LIKE :PESQUISA"),
                  {{QStringLiteral("PESQUISA"), QStringLiteral("%") + texto + QStringLiteral("%")}}, true);
    });
}

bool FrameCadastro::eventFilter(QObject* objeto, QEvent* evento)
{
    const RegraCampo* regra = regraDe(objeto);
    if (evento->type() == QEvent::FocusOut && regra) {
        CampoDeixado(*regra, static_cast<QFocusEvent*>(evento));
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    auto* controle = qobject_cast<QWidget*>(objeto);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool avanca = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down;
    const bool volta = tecla == Qt::Key_Up;
    if (!controle || (!avanca && !volta))
        return false;
    if (regra) {
        const QString recusa = regra->recusa(TextoDoControle(controle), false);
        if (!recusa.isEmpty()) {
            platform::ui::information(QStringLiteral("ROV-AD"), recusa);
            return true;
        }
    }
    if (!m_teclado.contains(controle))
        return false;
    platform::ui::MoveFoco(controle, avanca);
    return true;
}
