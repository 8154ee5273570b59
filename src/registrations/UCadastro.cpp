/*
 * Builds a registration dialog from a DefinicaoCadastro. The constructor hands the buttons, grid,
 * counter and tabs to a FrameCadastro, and only then calls montaCampos, which needs that frame.
 * montaCampos creates one bound control per field in table order, adds a read-only code field, and
 * gives the frame the required fields, first focus, keyboard order and the text rules built by
 * criaTexto. The frame's FormShow runs on the first show only, and its FormClose runs before every
 * close. The delete reads the current record's code and name to build its question.
 */
#include "registrations/UCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/dataset/field.h"
#include "platform/text.h"
#include "platform/ui/checkcpf.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/messagebox.h"
#include "ui_UCadastro.h"

namespace {

// Room for any punctuation a code may be typed with: a text that does not fit
// its field is refused with a message, never cut while typed or pasted.
constexpr int kDigitadoMaximo = 60;

// The CPF as the court's files need it: its 11 digits.
const FormatoDigitado kCpf = {QStringLiteral("CPF"), TipoDigitado::Digitos, 11, true, QStringLiteral("529.982.247-25")};

// The column's size, when the dataset is open and it has one.
int tamanhoDoCampo(platform::ClientDataSet& ds, const QString& campo)
{
    // FindField is asked only of an open dataset. A closed dataset or a missing column gives 0,
    // which criaTexto's format rule receives as the column size.
    const platform::Field* f = ds.Active() ? ds.FindField(campo) : nullptr;
    return f ? f->Size() : 0;
}

} // namespace

TFrmCadastro::TFrmCadastro(platform::ClientDataSet& edicao, const DefinicaoCadastro& definicao, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmCadastro>()), m_edicao(edicao), m_registro(definicao.registro),
      m_semSelecao(definicao.semSelecao)
{
    ui->setupUi(this);
    setWindowTitle(definicao.titulo);
    ui->lblTituloCad->setText(definicao.tituloCadastro);
    // Only a non-empty note is shown, joined one item per line.
    if (!definicao.nota.isEmpty()) {
        ui->lblNota->setText(definicao.nota.join(QLatin1Char('\n')));
        ui->lblNota->setVisible(true);
    }
    BotoesCadastro botoes;
    botoes.BitInsirir = ui->BitInsirir;
    botoes.BitAlterar = ui->BitAlterar;
    botoes.BitExcluir = ui->BitExcluir;
    botoes.BitOk = ui->BitOk;
    botoes.BitCancelar = ui->BitCancelar;
    botoes.BitSair = ui->BitSair;
    botoes.spFirst = ui->spFirst;
    botoes.spPrior = ui->spPrior;
    botoes.spNext = ui->spNext;
    botoes.spLast = ui->spLast;
    m_frame = new FrameCadastro(this, edicao, botoes, ui->DBGrid1, definicao.colunas, definicao.selecaoLista);
    m_frame->setContador(ui->pnMsg);
    m_frame->setAbas(ui->PagMan, ui->TabCad);
    m_frame->setEdicaoSegueLista();
    montaCampos(definicao);
    connect(ui->BitExcluir, &QPushButton::clicked, this, [this] { BitExcluirClick(); });
    connect(ui->BitPesquisar, &QPushButton::clicked, this, &TFrmCadastro::BitPesquisarClick);
    // The search line is outside the browse and edit states.
    for (QWidget* w : {static_cast<QWidget*>(ui->BitPesquisar), static_cast<QWidget*>(ui->rbCodigo),
                       static_cast<QWidget*>(ui->rbDescricao)})
        w->setProperty("estado", false);
}

TFrmCadastro::~TFrmCadastro() = default;

void TFrmCadastro::montaCampos(const DefinicaoCadastro& definicao)
{
    QList<QWidget*> ordem;
    int linha = 0;
    // The label goes in column 0 only when there is one, and the control goes in column 1. linha
    // grows by one per call, so rows follow definicao.campos in order, with the code field last.
    auto adiciona = [&](const QString& rotulo, QWidget* controle) {
        if (!rotulo.isEmpty())
            ui->layCampos->addWidget(new QLabel(rotulo, this), linha, 0);
        ui->layCampos->addWidget(controle, linha, 1);
        ++linha;
    };
    QList<RegraCampo> regras;
    for (const CampoTela& c : definicao.campos) {
        QWidget* controle = nullptr;
        // Each of the four TipoCampo values sets controle, which the lines after the switch use.
        switch (c.tipo) {
        case TipoCampo::Texto:
            controle = criaTexto(c, definicao, regras);
            break;
        case TipoCampo::Data: {
            auto* d = new platform::ui::DateEditVazio(this);
            platform::ui::ligaCampo(d, m_edicao, c.campo);
            controle = d;
            break;
        }
        case TipoCampo::Combo: {
            auto* cb = new QComboBox(this);
            platform::ui::ligaCombo(cb, m_edicao, c.campo, c.itens);
            controle = cb;
            break;
        }
        case TipoCampo::Check: {
            auto* k = new QCheckBox(c.rotulo, this);
            // QList::value gives a default item when the index is missing. A check box with fewer
            // than two items therefore binds empty ticked and cleared values.
            platform::ui::ligaCheck(k, m_edicao, c.campo, c.itens.value(0).second, c.itens.value(1).second);
            controle = k;
            break;
        }
        }
        controle->setObjectName(c.nome);
        // A check box shows its own caption, so its row gets no separate label.
        adiciona(c.tipo == TipoCampo::Check ? QString() : c.rotulo, controle);
        // Controls are keyed by dataset field. A field listed twice keeps only its later control.
        m_controles.insert(c.campo, controle);
        ordem << controle;
    }
    auto* codigo = new QLineEdit(this);
    codigo->setObjectName(QStringLiteral("DBEdit1"));
    codigo->setMaximumWidth(120);
    // The code field is bound read-only and left out of `ordem`, so the keyboard order set below
    // skips it.
    platform::ui::ligaSomenteLeitura(codigo, m_edicao, definicao.campoCodigo);
    adiciona(QString::fromUtf8("Código:"), codigo);
    m_controles.insert(definicao.campoCodigo, codigo);

    QList<CampoObrigatorio> obrigatorios;
    for (const Obrigatorio& o : definicao.obrigatorios)
        obrigatorios << CampoObrigatorio{m_controles.value(o.campo), o.legenda};
    m_frame->setObrigatorios(obrigatorios);
    // A campoFoco that names no control gives a null first field.
    m_frame->setPrimeiroCampo(m_controles.value(definicao.campoFoco));
    m_frame->setTeclado(ordem);
    m_frame->setRegras(regras);
}

// A text field: as typed, or, for a CPF kept as digits or a field with a
// format, stored reduced and checked by a rule of the frame.
QLineEdit* TFrmCadastro::criaTexto(const CampoTela& c, const DefinicaoCadastro& definicao, QList<RegraCampo>& regras)
{
    auto* e = new QLineEdit(this);
    const bool cpf = c.campo == definicao.campoCpf;
    // With cpfSoDigitos set, the CPF field uses kCpf whatever its own formato is. Otherwise
    // c.formato applies, and null means the text is stored as typed.
    const FormatoDigitado* formato = cpf && definicao.cpfSoDigitos ? &kCpf : c.formato;
    if (!formato) {
        platform::ui::ligaCampo(e, m_edicao, c.campo);
        if (cpf)   // stored as typed, checked on Enter only
            regras << RegraCampo{e, [m = definicao.mensagemCpf](const QString& t, bool) {
                                     return platform::ui::CPFValido(t) ? QString() : m;
                                 }, true};
        return e;
    }
    e->setMaxLength(kDigitadoMaximo);
    // The format is copied into the lambda, so the binding keeps working after the definition it
    // came from is gone.
    platform::ui::ligaCampo(e, m_edicao, c.campo, [f = *formato](const QString& t) { return GuardadoDigitado(f, t); });
    if (cpf) {
        // "&Ok" also wants its 11 digits (a text without digits passes the validator).
        regras << RegraCampo{e, [m = definicao.mensagemCpf](const QString& t, bool completo) {
                                 // While typing (completo false) only CPFValido applies. On
                                 // completo the reduced text must also have kCpf.tamanho digits,
                                 // so a text with no digits is refused on "&Ok".
                                 const bool ok = platform::ui::CPFValido(t)
                                                 && (!completo || GuardadoDigitado(kCpf, t).size() == kCpf.tamanho);
                                 return ok ? QString() : m;
                             }};
    } else {
        // The column size is read each time the rule runs, not when the form is built. If the
        // dataset is not yet open, tamanhoDoCampo returns 0.
        regras << RegraCampo{e, [this, f = *formato, campo = c.campo](const QString& t, bool) {
                                 return RecusaDigitado(f, t, tamanhoDoCampo(m_edicao, campo));
                             }};
    }
    return e;
}

void TFrmCadastro::FormShow()
{
    m_frame->FormShow();
}

void TFrmCadastro::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_mostrado makes the frame's FormShow run on the first show only, not when the dialog is
    // shown again.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFrmCadastro::done(int resultado)
{
    // The frame closes first, on accept, on reject and on any other result.
    m_frame->FormClose();
    QDialog::done(resultado);
}

void TFrmCadastro::BitExcluirClick()
{
    // With no open, non-empty dataset nothing is deleted. The message appears only when semSelecao
    // is set.
    if (!m_edicao.Active() || m_edicao.IsEmpty()) {
        if (!m_semSelecao.isEmpty())
            platform::ui::information(QStringLiteral("ROV-AD"), m_semSelecao);
        return;
    }
    // The code and name are read by the fixed names CODIGO and NOME, and the name is trimmed.
    const QString codigo = m_edicao.FieldByName(QStringLiteral("CODIGO")).AsString();
    const QString nome = platform::trimWin(m_edicao.FieldByName(QStringLiteral("NOME")).AsString());
    // With m_registro "Agente Político" the question reads "Deseja Realmente Excluir o Agente
    // Político?". It is followed by a line pairing that word with the code and name.
    m_frame->Exclui(PerguntaExclusao(QString::fromUtf8("Deseja Realmente Excluir o %1?").arg(m_registro),
                                     {{m_registro, CodigoENome(codigo, nome)}}));
}

void TFrmCadastro::BitPesquisarClick()
{
    // Searches by code when rbCodigo is checked; otherwise by description.
    m_frame->Pesquisa(ui->edPesquisar->text(), ui->rbCodigo->isChecked());
}
