#include "registrations/UCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/uFuncoes.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/dateedit.h"
#include "ui_UCadastro.h"

namespace {

// "529.982.247-25": the longest way a CPF is typed.
constexpr int kCpfPontuado = 14;

} // namespace

TFrmCadastro::TFrmCadastro(platform::ClientDataSet& edicao, const DefinicaoCadastro& definicao, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFrmCadastro>()), m_edicao(edicao)
{
    ui->setupUi(this);
    setWindowTitle(definicao.titulo);
    ui->lblTituloCad->setText(definicao.tituloCadastro);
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
    auto adiciona = [&](const QString& rotulo, QWidget* controle) {
        if (!rotulo.isEmpty())
            ui->layCampos->addWidget(new QLabel(rotulo, this), linha, 0);
        ui->layCampos->addWidget(controle, linha, 1);
        ++linha;
    };
    for (const CampoTela& c : definicao.campos) {
        QWidget* controle = nullptr;
        switch (c.tipo) {
        case TipoCampo::Texto: {
            auto* e = new QLineEdit(this);
            if (c.campo == definicao.campoCpf && definicao.cpfSoDigitos) {
                e->setMaxLength(kCpfPontuado);
                platform::ui::ligaCampo(e, m_edicao, c.campo, SomenteDigitos);
            } else {
                platform::ui::ligaCampo(e, m_edicao, c.campo);
            }
            controle = e;
            break;
        }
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
            platform::ui::ligaCheck(k, m_edicao, c.campo, c.itens.value(0).second, c.itens.value(1).second);
            controle = k;
            break;
        }
        }
        controle->setObjectName(c.nome);
        adiciona(c.tipo == TipoCampo::Check ? QString() : c.rotulo, controle);
        m_controles.insert(c.campo, controle);
        ordem << controle;
    }
    auto* codigo = new QLineEdit(this);
    codigo->setObjectName(QStringLiteral("DBEdit1"));
    codigo->setFocusPolicy(Qt::ClickFocus);
    codigo->setMaximumWidth(120);
    platform::ui::ligaCampo(codigo, m_edicao, definicao.campoCodigo);
    adiciona(QString::fromUtf8("Código:"), codigo);
    m_controles.insert(definicao.campoCodigo, codigo);

    QList<CampoObrigatorio> obrigatorios;
    for (const Obrigatorio& o : definicao.obrigatorios)
        obrigatorios << CampoObrigatorio{m_controles.value(o.campo), o.legenda};
    m_frame->setObrigatorios(obrigatorios);
    m_frame->setPrimeiroCampo(m_controles.value(definicao.campoFoco));
    m_frame->setTeclado(ordem, {m_controles.value(definicao.campoCpf), definicao.mensagemCpf, !definicao.cpfSoDigitos});
}

void TFrmCadastro::FormShow()
{
    m_frame->FormShow();
}

void TFrmCadastro::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFrmCadastro::done(int resultado)
{
    m_frame->FormClose();
    QDialog::done(resultado);
}

void TFrmCadastro::BitPesquisarClick()
{
    m_frame->Pesquisa(ui->edPesquisar->text(), ui->rbCodigo->isChecked());
}
