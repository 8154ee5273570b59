/*
 * The court-code picker dialog and the helpers it uses. kListas maps each list-kind string to its
 * court table and to a row limit. TabelaDaLista, LimiteLinhasLista, FiltroLista and CorCelulaLista
 * read that map or the typed text and can be used apart from the dialog. Each search (on show, on
 * Enter, on typing in the code box, on the button) reloads the table through carregaTabela,
 * applies the filter, goes to the first row and refreshes the model; the grid's selection then
 * drives cdsDados's RecNo. LISTA must be set before the dialog is shown, because the first search
 * reads it.
 */
#include "registrations/ULista.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "core/uFuncoes.h"
#include "platform/errors.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/datamodel.h"
#include "registrations/PinturaGrade.h"
#include "ui_ULista.h"

using platform::ui::ColunaGrade;
using platform::ui::CorRef;
using platform::ui::DelegadoCores;
using platform::ui::ModeloDataSet;

namespace {

struct TipoLista {
    const char* lista;
    TabelaTCE tabela;
    // -1 means no limit; the check is in the constructor's BeforeInsert handler.
    int limite;   // rows the list may hold when a record is inserted
};

const TipoLista kListas[] = {
    {"15", TabelaTCE::ReceitaOrcamentaria, -1},
    {"11", TabelaTCE::ReceitaOrcamentaria, -1},
    {"08", TabelaTCE::ReceitaExtra, 27},
    {"03", TabelaTCE::DespesaExtra, 25},
    {"01", TabelaTCE::FonteRecurso, 23},
};

// Exact match on the kind string, searched in order; an unknown kind gives nullptr.
const TipoLista* tipoLista(const QString& lista)
{
    for (const TipoLista& t : kListas)
        if (lista == QLatin1String(t.lista))
            return &t;
    return nullptr;
}

bool listaOrcamentaria(const QString& lista)
{
    return lista == QLatin1String("15") || lista == QLatin1String("11");
}

const QString kTabelaAusente = QString::fromUtf8(
    "Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\r"
    "Instale a Atualização ");
const QString kAjuda = QString::fromUtf8(
    "Atulize o Arquivo XML, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\r"
    "Instale o Aplicativo ");

void avisoAtencao(const QString& texto)
{
    platform::ui::showMessage(
        {QString::fromUtf8("ATENÇÃO"), texto, platform::ui::Icon::Information, platform::ui::btOk, 0, {}});
}

} // namespace

TabelaTCE TabelaDaLista(const QString& lista)
{
    const TipoLista* t = tipoLista(lista);
    // An unknown or unset LISTA throws here, so carregaTabela, and with it the first search on
    // show, fails for such a list.
    if (!t)
        throw platform::Error(QStringLiteral("Unknown list kind '%1'").arg(lista));
    return t->tabela;
}

int LimiteLinhasLista(const QString& lista)
{
    const TipoLista* t = tipoLista(lista);
    // An unknown kind gets no limit instead of an error.
    return t ? t->limite : -1;
}

std::function<bool(platform::ClientDataSet&)> FiltroLista(const QString& codigo, const QString& descricao)
{
    // The code prefix is matched case-sensitively and without trimming.
    auto temCodigo = [codigo](platform::ClientDataSet& ds) {
        return ds.FieldByName(QStringLiteral("CODIGO")).AsString().startsWith(codigo);
    };
    // A code with a blank description filters by prefix only, e.g. "11" with "   " keeps codes
    // starting with "11"; a code "11" with "agua" keeps rows matching both.
    if (!codigo.isEmpty() && descricao.trimmed().isEmpty())
        return temCodigo;
    // The empty function means no filter; BitPesquisarClick turns filtering off when it gets one.
    if (descricao.isEmpty())
        return {};
    const QString parte = descricao.toUpper();
    auto temDescricao = [parte](platform::ClientDataSet& ds) {
        return ds.FieldByName(QStringLiteral("DESCRICAO")).AsString().toUpper().contains(parte);
    };
    if (codigo.isEmpty())
        return temDescricao;
    return [temCodigo, temDescricao](platform::ClientDataSet& ds) { return temCodigo(ds) && temDescricao(ds); };
}

platform::ui::CorLinha CorCelulaLista(const QString& lista, int recNo, const QString& tipo, bool selecionada)
{
    // Only the budget-revenue lists "15" and "11" single out rows whose TIPO is "S"; a selected
    // one of those keeps the selection background but takes different text.
    const bool sintetica = listaOrcamentaria(lista) && tipo == QLatin1String("S");
    if (selecionada)
        return {CorRef(0x6CB6FF), sintetica ? CorRef(0xFF0000) : QColor(Qt::black)};
    if (sintetica)
        return {CorRef(0xA7A653), Qt::black};
    // Unselected plain rows alternate their background by whether the record number is odd or
    // even.
    return {CorRef(recNo % 2 ? 0xC5DADA : 0xF7F9F9), Qt::black};
}

TFLista::TFLista(QWidget* parent, const QString& pastaTabelas)
    : QDialog(parent), cdsDados(QStringLiteral("cdsDados")), ui(std::make_unique<Ui::TFLista>()),
      m_pasta(pastaTabelas)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    pNome = ui->pNome;
    lblStatus = ui->lblStatus;
    edCodigo = ui->edCodigo;
    edPesquisa = ui->edPesquisa;
    BitPesquisar = ui->BitPesquisar;
    btnOK = ui->btnOK;
    btncancelar = ui->btncancelar;
    spHelp = ui->spHelp;
    DBGrid1 = ui->DBGrid1;

    m_modelo = new ModeloDataSet(
        cdsDados, {{QStringLiteral("CODIGO"), QString::fromUtf8(" Código")},
                   {QStringLiteral("DESCRICAO"), QString::fromUtf8(" Descrição")}},
        this);
    DBGrid1->setModel(m_modelo);
    DBGrid1->setItemDelegate(new DelegadoCores(
        [this](int recNo, bool selecionada) {
            // LISTA is read when each cell is painted, so it only needs to be set before the grid
            // is drawn.
            return CorCelulaLista(LISTA, recNo, m_modelo->valor(recNo, QStringLiteral("TIPO")).toString(),
                                  selecionada);
        },
        DBGrid1));
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid() && cdsDados.Active())
                    cdsDados.setRecNo(atual.row() + 1);
            });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, btnOK, &QPushButton::click);

    // The list never takes more rows than its table may hold.
    cdsDados.BeforeInsert = [this](platform::ClientDataSet& ds) {
        // For list "01" (limit 23), inserting into a 23-row list is still allowed and inserting
        // into a 24-row list throws Abort; kinds with -1 are never stopped here.
        const int limite = LimiteLinhasLista(LISTA);
        if (limite >= 0 && ds.RecordCount() > limite)
            throw platform::Abort();
    };
    // Deleting rows is refused in every list.
    cdsDados.BeforeDelete = [](platform::ClientDataSet&) { throw platform::Abort(); };

    connect(BitPesquisar, &QPushButton::clicked, this, &TFLista::BitPesquisarClick);
    connect(edCodigo, &QLineEdit::textChanged, this, [this] {
        // The isVisible guard lets a caller preset edCodigo before showing the dialog without
        // starting a search; the search on show then uses that text.
        if (isVisible())
            BitPesquisarClick();
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { done(platform::ui::mrOk); });
    connect(btncancelar, &QPushButton::clicked, this, [this] { done(platform::ui::mrCancel); });
    connect(spHelp, &QPushButton::clicked, this, &TFLista::spHelpClick);
    edCodigo->installEventFilter(this);
    edPesquisa->installEventFilter(this);
    DBGrid1->installEventFilter(this);
}

TFLista::~TFLista() = default;

bool TFLista::carregaTabela()
{
    const TabelaTCE tabela = TabelaDaLista(LISTA);
    // A table that could not be loaded or created gives the warning, and the search ends with the
    // grid showing whatever the dataset holds.
    if (CarregaOuCriaTabelaTCE(cdsDados, tabela, m_pasta))
        return true;
    avisoAtencao(kTabelaAusente);
    return false;
}

void TFLista::BitPesquisarClick()
{
    if (!carregaTabela()) {
        atualizaGrade();
        return;
    }
    const auto filtro = FiltroLista(edCodigo->text(), edPesquisa->text());
    cdsDados.setFilter(filtro);
    // An empty function turns filtering off, so clearing both boxes lists the whole table again.
    cdsDados.setFiltered(bool(filtro));
    // Moves to the first row that passes the filter, which atualizaGrade then selects.
    cdsDados.First();
    atualizaGrade();
}

void TFLista::atualizaGrade()
{
    m_modelo->recarrega();
    if (cdsDados.Active() && !cdsDados.IsEmpty())
        DBGrid1->setCurrentIndex(m_modelo->index(cdsDados.RecNo() - 1, 0));
}

void TFLista::spHelpClick()
{
    avisoAtencao(kAjuda);
}

QString TFLista::tipoAtual() const
{
    // The const_cast lets this const method call the dataset's non-const accessors.
    auto& ds = const_cast<platform::ClientDataSet&>(cdsDados);
    // A table without a TIPO field gives an empty type, so done never holds back such lists.
    if (!ds.Active() || ds.IsEmpty() || !ds.FindField(QStringLiteral("TIPO")))
        return {};
    return ds.FieldByName(QStringLiteral("TIPO")).AsString().trimmed();
}

void TFLista::done(int resultado)
{
    // The check runs for every result, including cancel and Esc: on list "15" with a row whose
    // TIPO is "S" current, the dialog stays open until another row is chosen.
    if (LISTA == QLatin1String("15") && tipoAtual() == QLatin1String("S")) {
        Mensagem(QString::fromUtf8("Conta Sintética não pode ser Relacionada!"), mtWarning);
        return;
    }
    QDialog::done(resultado);
}

void TFLista::reject()
{
    done(platform::ui::mrCancel);
}

void TFLista::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    BitPesquisarClick();
}

bool TFLista::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only key presses are handled; every other event goes to the base filter.
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    // In the grid, Enter confirms the current row; other keys return false so the grid handles its
    // own navigation.
    if (objeto == DBGrid1) {
        if (enter) {
            btnOK->click();
            return true;
        }
        return false;
    }
    // In the two edit boxes, Down moves to the grid and Enter runs a search instead of reaching
    // the dialog's default button.
    if (tecla == Qt::Key_Down) {
        DBGrid1->setFocus();
        return true;
    }
    if (enter) {
        BitPesquisarClick();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
