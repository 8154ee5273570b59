/*
 * Edits the export reference of suppliers in a grid, one cell at a time or for every listed row at
 * once. All edits stay in a ListaReferencia until they are saved or discarded. The constructor
 * binds the grid to the list's dataset, puts a checking delegate on the reference column and wires
 * the buttons. The first programmatic show fills the month combo with the exercise year and loads
 * the list. Filtering rebuilds the query from SQL sections and bound parameters, and cancelling
 * discards the edits before closing.
 */
#include "registrations/UAcertaFornecedorPI.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>

#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "platform/ui/celleditor.h"
#include "platform/ui/grid.h"
#include "platform/ui/listadigitavel.h"
#include "platform/ui/messagebox.h"
#include "registrations/AcertoReferencia.h"
#include "registrations/ConsultasCadastro.h"
#include "ui_UAcertaFornecedorPI.h"

namespace {

// Every query of this dialog is a named section of the registration SQL kept under the dialog's
// name; filters are assembled from those texts.
QString sqlFornecedor(const char* secao)
{
    return TextoSqlCadastro(QStringLiteral("UAcertaFornecedorPI"), QLatin1String(secao));
}

// Grid columns in display order; the three indexes below must stay in step with these positions
// (REF 0, CPFCNPJ 1, NOME 2).
const char* const kCampos[] = {"REF", "CPFCNPJ", "NOME", "ENDERECO", "NUMERO", "BAIRRO",
                               "CEP", "FONE", "TIPO", "UF", "CIDADE"};
constexpr int kColunaReferencia = 0;
constexpr int kColunaDocumento = 1;
constexpr int kColunaNome = 2;

// The reference cell: what is typed is read as a month of the exercise and
// stored as "MM.AAAA"; anything else is refused with a message and the cell
// keeps its value, the refusal told once the grid has closed the editor, as
// for every cell of the program. Painting stays with the grid's own
// delegate.
class DelegadoReferencia : public QStyledItemDelegate {
public:
    DelegadoReferencia(QAbstractItemDelegate* pintura, QWidget* tela, const QString& ano)
        : QStyledItemDelegate(tela), m_pintura(pintura), m_tela(tela), m_ano(ano)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_pintura->paint(painter, option, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* edicao = qobject_cast<QLineEdit*>(editor);
        const QString digitada = edicao ? edicao->text() : QString();
        const QString lida = LeReferencia(digitada);
        QString recusa;
        if (lida.isEmpty())
            recusa = MensagemReferenciaInvalida(digitada);
        else if (!m_ano.isEmpty() && lida.mid(3) != m_ano)
            recusa = MensagemReferenciaForaDoExercicio(digitada, m_ano);
        if (!recusa.isEmpty()) {
            platform::ui::RecusaAposEdicao(m_tela, QStringLiteral("ROV-AD"), recusa);
            return;
        }
        // The stored text is compared after trimming, so retyping the month already there, even
        // when the stored value has spaces around it, makes no setData call.
        if (lida != index.data(Qt::EditRole).toString().trimmed())
            model->setData(index, lida, Qt::EditRole);
    }

private:
    QAbstractItemDelegate* m_pintura;
    QWidget* m_tela;
    QString m_ano;
};

} // namespace

TfrmAcertaFornecedorPI::TfrmAcertaFornecedorPI(QWidget* parent)
    : TfrmAcertaFornecedorPI(dm->Conexao, dm->Exercicio, parent)
{
}

TfrmAcertaFornecedorPI::TfrmAcertaFornecedorPI(platform::Connection& conexao, const QString& ano, QWidget* parent)
    : QDialog(parent), lista(conexao, QStringLiteral("cdsFornecedor"), QStringLiteral("REF")), cdsFornecedor(lista.cds),
      ui(std::make_unique<Ui::TfrmAcertaFornecedorPI>()), m_ano(ano.trimmed())
{
    ui->setupUi(this);
    QList<platform::ui::ColunaGrade> colunas;
    // Texts as wide as their columns; the document is a code without sign.
    for (const char* c : kCampos)
        colunas.append({QString::fromLatin1(c), QString::fromLatin1(c), true,
                        QLatin1String(c) == QLatin1String("CPFCNPJ") ? platform::CodeRule() : platform::TypedRule()});
    lista.camposDaLinha = {QStringLiteral("CPFCNPJ"), QStringLiteral("NOME")};
    lista.ligaGrade(ui->DBGrid1, colunas);
    // The new delegate keeps whatever delegate the grid has at this point for painting, so it is
    // installed after ligaGrade. Its parent is the dialog, which owns it.
    ui->DBGrid1->setItemDelegateForColumn(kColunaReferencia,
                                          new DelegadoReferencia(ui->DBGrid1->itemDelegate(), this, m_ano));
    // Sized for what they hold, with rows or without: the reference and the
    // document, and the name takes the width the others leave.
    const QFontMetrics fm(ui->DBGrid1->font());
    // The margin is two digit widths, so the reference column is as wide as "00.0000" plus two
    // zeros, and the document column follows the same rule.
    const int margem = 2 * fm.horizontalAdvance(QLatin1Char('0'));
    ui->DBGrid1->setColumnWidth(kColunaReferencia, fm.horizontalAdvance(QStringLiteral("00.0000")) + margem);
    ui->DBGrid1->setColumnWidth(kColunaDocumento, fm.horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + margem);
    ui->DBGrid1->horizontalHeader()->setSectionResizeMode(kColunaNome, QHeaderView::Stretch);
    connect(ui->btnFiltrar, &QPushButton::clicked, this, &TfrmAcertaFornecedorPI::btnFiltrarClick);
    connect(ui->edNome, &QLineEdit::returnPressed, this, &TfrmAcertaFornecedorPI::btnFiltrarClick);
    connect(ui->edCPF, &QLineEdit::returnPressed, this, &TfrmAcertaFornecedorPI::btnFiltrarClick);
    // The months of the exercise: a text that names none of them is refused.
    m_referencia = new platform::ui::ListaDigitavel(ui->cbReferencia, {ui->BitAlterar});
    connect(ui->BitAlterar, &QPushButton::clicked, this, &TfrmAcertaFornecedorPI::BitAlterarClick);
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmAcertaFornecedorPI::btnOKClick);
    lista.guardaAlteracoes(this, ui->btncancelar);
}

TfrmAcertaFornecedorPI::~TfrmAcertaFornecedorPI() = default;

void TfrmAcertaFornecedorPI::FormShow()
{
    // The combo is cleared first so that a later show does not duplicate the months. Each item is
    // the month padded with a zero plus the year: m = 3 and ano "2024" give "03.2024".
    ui->cbReferencia->clear();
    for (int m = 1; m <= 12; ++m)
        ui->cbReferencia->addItem(QStringLiteral("%1.%2").arg(m, 2, 10, QLatin1Char('0')).arg(m_ano));
    m_referencia->mostraConvite();
    lista.abre(sqlFornecedor("fornecedores"));
}

void TfrmAcertaFornecedorPI::btnFiltrarClick()
{
    // When podeReler declines, nothing is queried and the grid stays as it was.
    if (!lista.podeReler(QStringLiteral("filtrar")))
        return;
    QString condicoes;
    QVariantMap parametros;
    const QString cpf = ui->edCPF->text();
    const QString nome = ui->edNome->text();
    // A box holding only spaces adds no condition, but a filled box is bound untrimmed between '%'
    // signs. When both boxes are empty, "filtrados" runs with no extra condition.
    if (!cpf.trimmed().isEmpty()) {
        condicoes += QLatin1Char(' ') + sqlFornecedor("porDocumento");
        parametros.insert(QStringLiteral("CPF"), "%" + cpf + "%");
    }
    if (!nome.trimmed().isEmpty()) {
        condicoes += QLatin1Char(' ') + sqlFornecedor("porNome").arg(NomeSemCaixaNemAcento(QStringLiteral("NOME")));
        parametros.insert(QStringLiteral("NOME"), "%" + nome + "%");
    }
    lista.abre(sqlFornecedor("filtrados").arg(condicoes), parametros);
}

void TfrmAcertaFornecedorPI::BitAlterarClick()
{
    const platform::ui::ItemLido referencia = m_referencia->le();
    if (!referencia.pronto)
        return;
    // A negative indice means the typed text names none of the combo's months.
    if (referencia.indice < 0) {
        platform::ui::warning(QStringLiteral("ROV-AD"), QString::fromUtf8("Referência Inválida!"), this);
        ui->cbReferencia->setFocus();
        return;
    }
    lista.alteraTodas(referencia.texto);
}

bool TfrmAcertaFornecedorPI::btnOKClick()
{
    return lista.salva(this);
}

void TfrmAcertaFornecedorPI::reject()
{
    // Pending edits are dropped before closing, and done(mrCancel) is called directly, so Escape
    // and the window's close box both end with mrCancel.
    lista.descarta();
    done(platform::ui::mrCancel);
}

void TfrmAcertaFornecedorPI::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Only a show() call reloads the combo and the list, so a restore keeps unsaved
    // edits on screen.
    if (!event->spontaneous())
        FormShow();
}
