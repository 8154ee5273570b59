/*
 * Relates the entity's revenue, expense and deduction rows to court codes, in one mode per dialog.
 * The mode chooses one of three ClientDataSet lists together with its provider, grid and columns.
 * Each provider's BeforeUpdateRecord sends writes to the real table, limits the fields written,
 * and refuses rows through recusaCodigo. On show, the entity combo is filled, the court table for
 * the mode is loaded into m_codigos and the list is opened. Aplicar reopens the list for one
 * entity and may fill codes or save at once; F2 opens TFLista and puts the chosen code into
 * COD_TCE; salva writes the list, running AtualizaReceitaExtra first for the revenue list, and
 * names refused rows through descreveLinha.
 */
#include "registrations/UM9.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>

#include "core/GuardaAlteracoes.h"
#include "core/UAguardeVista.h"
#include "core/uDm.h"
#include "core/uFuncoes.h"
#include "core/uTraduzErroBanco.h"
#include "core/uTrataErroBanco.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/modal.h"
#include "registrations/ConsultasCadastro.h"
#include "registrations/ULista.h"
#include "ui_UM9.h"

using platform::ui::ColunaGrade;
using platform::ui::CorLinha;
using platform::ui::CorRef;
using platform::ui::DelegadoCores;
using platform::ui::ModeloDataSet;

namespace {

// Field names shared by the columns, the delegates, the providers and the marking code.
const QString kCodTce = QStringLiteral("COD_TCE");
const QString kExpTce = QStringLiteral("EXP_TCE");

// Columns of each list's grid; the court code is the only cell typed in: a
// code the court writes without a sign, as wide as its column.
QList<ColunaGrade> colunasDoModo(ModoRelacao modo)
{
    const ColunaGrade plano{kCodTce, QStringLiteral("PLANO TCE [F2]"), true, platform::CodeRule()};
    const ColunaGrade marca{kExpTce, QStringLiteral("TCE")};
    const ColunaGrade conta{QString(), QStringLiteral("CONTA")};
    // Column order matters: in the two extra-budgetary modes the mark is column 0 and the court
    // code column 1, and preparaGrades places its delegates by those positions.
    switch (modo) {
    case ModoRelacao::ReceitaExtra:
        return {marca, plano, conta, {QStringLiteral("FICHA"), QStringLiteral("FICHA")},
                {QStringLiteral("NOMRE"), QStringLiteral("NOME RECEITA")},
                {QStringLiteral("CODRE"), QStringLiteral("COD RECEITA")}};
    case ModoRelacao::DespesaExtra:
        return {marca, plano, conta, {QStringLiteral("FICHA"), QStringLiteral("FICHA")},
                {QStringLiteral("NOME"), QStringLiteral("NOME")},
                {QStringLiteral("CODLO"), QStringLiteral("COD DESPESA")}};
    case ModoRelacao::ReceitaOrcamentaria:
        return {plano, {QStringLiteral("CODRE"), QStringLiteral("COD RECEITA")},
                {QStringLiteral("NOMRE"), QStringLiteral("NOME RECEITA")}};
    case ModoRelacao::Deducao:
        return {plano, {QStringLiteral("CODRE"), QString::fromUtf8("REFERÊNCIA")},
                {QStringLiteral("FICHA"), QStringLiteral("FICHA")},
                {QStringLiteral("NOMRE"), QStringLiteral("NOME RECEITA")}};
    }
    // Reached only for a value outside the enum.
    return {};
}

bool temMarca(ModoRelacao modo)
{
    // Only the extra-budgetary modes have the EXP_TCE mark column and the mark buttons' effect.
    return modo == ModoRelacao::ReceitaExtra || modo == ModoRelacao::DespesaExtra;
}

CorLinha corDaLinha(int recNo, bool selecionada)
{
    // A selected cell ignores parity; otherwise odd and even records alternate background.
    if (selecionada)
        return {CorRef(0x6CB6FF), Qt::black};
    return {CorRef(recNo % 2 ? 0xC5DADA : 0xF7F9F9), Qt::black};
}

// The court-code cell: light red when the code is not related; a selected
// cell keeps the selection colour with red text instead.
CorLinha corDoCodigo(int recNo, bool selecionada, bool relacionado)
{
    if (selecionada)
        return {CorRef(0x6CB6FF), relacionado ? QColor(Qt::black) : CorRef(0x0000FF)};
    if (!relacionado)
        return {CorRef(0x8080FF), Qt::black};
    return corDaLinha(recNo, false);
}

// The export-mark cell: the row's colour, an empty box 15 pixels from the
// left edge and a tick in it when the mark is "S".
class DelegadoMarca : public QStyledItemDelegate {
public:
    DelegadoMarca(ModeloDataSet* modelo, QObject* parent) : QStyledItemDelegate(parent), m_modelo(modelo) {}

    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        // Model rows are 0-based and the model's recNo is 1-based.
        const int recNo = indice.row() + 1;
        // A cell that has focus is painted like a selected one.
        const bool selecionada = opcao.state & (QStyle::State_Selected | QStyle::State_HasFocus);
        pintor->fillRect(opcao.rect, corDaLinha(recNo, selecionada).fundo);
        // Box side is the row height minus 4, capped at 13: a 20-pixel row gives 13, a 12-pixel
        // row gives 8.
        const int lado = qMin(opcao.rect.height() - 4, 13);
        // The box is centred vertically in the cell.
        const QRect caixa(opcao.rect.left() + 15, opcao.rect.center().y() - lado / 2, lado, lado);
        pintor->save();
        pintor->setRenderHint(QPainter::Antialiasing);
        pintor->setPen(QPen(Qt::black, 1));
        pintor->setBrush(Qt::white);
        pintor->drawRect(caixa);
        if (m_modelo->valor(recNo, kExpTce).toString() == QLatin1String("S")) {
            pintor->setPen(QPen(QColor(0, 128, 0), 2));
            const QPoint canto = caixa.topLeft();
            // The tick joins three points relative to the box corner; for a side of 13 they are
            // (2,6), (5,10) and (11,2).
            pintor->drawPolyline(QPolygon({canto + QPoint(2, lado / 2), canto + QPoint(lado / 2 - 1, lado - 3),
                                           canto + QPoint(lado - 2, 2)}));
        }
        // Restoring keeps this cell's pen, brush and antialiasing from carrying over to the next
        // cell painted.
        pintor->restore();
    }

private:
    ModeloDataSet* m_modelo;
};

} // namespace

// Runs on dm->Conexao, so dm must exist before this constructor is used.
TFM9::TFM9(ModoRelacao modo, QWidget* parent) : TFM9(modo, dm->Conexao, parent) {}

TFM9::TFM9(ModoRelacao modo, platform::Connection& conexao, QWidget* parent, const QString& pastaTabelas)
    : QDialog(parent), dspRECDIS(conexao), dspDESDIS(conexao), dspDEDUS(conexao), QRRECDIS(QStringLiteral("QRRECDIS")),
      QRDESDIS(QStringLiteral("QRDESDIS")), QRDEDUS(QStringLiteral("QRDEDUS")),
      cdsXML_RECDIS(QStringLiteral("cdsXML_RECDIS")), cdsXML_RECDIS_EXT(QStringLiteral("cdsXML_RECDIS_EXT")),
      cdsXML_DESDIS(QStringLiteral("cdsXML_DESDIS")), ui(std::make_unique<Ui::TFM9>()), m_modo(modo),
      m_conexao(conexao), m_pasta(pastaTabelas)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    pNome = ui->pNome;
    cboEnt = ui->cboEnt;
    BitAplicar = ui->BitAplicar;
    BitClassificar = ui->BitClassificar;
    btnOK = ui->btnOK;
    btncancelar = ui->btncancelar;
    btnImportar = ui->btnImportar;
    Panel1 = ui->Panel1;
    wwDBGrid1 = ui->wwDBGrid1;
    wwDBGrid2 = ui->wwDBGrid2;
    wwDBGrid4 = ui->wwDBGrid4;
    wwDBGrid5 = ui->wwDBGrid5;

    // The opener's part: the title, the one visible tab, the deduction
    // tab's mark bar hidden.
    const DefinicaoModo& definicao = Definicao(m_modo);
    pNome->setText(QString::fromUtf8(definicao.titulo));
    QTabWidget* abas = ui->PageControl;
    for (int i = 0; i < abas->count(); ++i)
        abas->setTabVisible(i, abas->widget(i)->objectName() == QLatin1String(definicao.aba));
    Panel1->setVisible(false);

    preparaListas();
    preparaGrades();
    // "&Voltar", Esc and the close box ask before changes not saved are
    // dropped.
    m_guarda = new GuardaAlteracoes(this, {&lista()});
    m_guarda->saidas({btncancelar});
    connect(BitAplicar, &QPushButton::clicked, this, &TFM9::BitAplicarClick);
    connect(BitClassificar, &QPushButton::clicked, this, &TFM9::BitClassificarClick);
    connect(btnImportar, &QPushButton::clicked, this, &TFM9::btnImportarClick);
    connect(btnOK, &QPushButton::clicked, this, &TFM9::btnOKClick);
    // Each tab's mark and unmark buttons are connected whatever the mode; MarcaTodos acts on the
    // current mode's list and does nothing when it is not open.
    for (const char* sufixo : {"Receita", "Despesa", "Orcamentaria"}) {
        connect(findChild<QPushButton*>(QStringLiteral("btnMarcar") + QLatin1String(sufixo)), &QPushButton::clicked,
                this, [this] { MarcaTodos(true); });
        connect(findChild<QPushButton*>(QStringLiteral("btnDesmarcar") + QLatin1String(sufixo)),
                &QPushButton::clicked, this, [this] { MarcaTodos(false); });
    }

    // The screen starts on a fresh connection: its first query opens it.
    m_conexao.close();
}

TFM9::~TFM9() = default;

platform::ClientDataSet& TFM9::lista()
{
    // Every list kind other than expenses and deductions uses QRRECDIS, which is why both revenue
    // modes share it.
    switch (ListaDoModo(m_modo)) {
    case ListaRelacao::Despesas: return QRDESDIS;
    case ListaRelacao::Deducoes: return QRDEDUS;
    default: return QRRECDIS;
    }
}

platform::ui::GradeDados* TFM9::grade()
{
    switch (m_modo) {
    case ModoRelacao::ReceitaExtra: return wwDBGrid1;
    case ModoRelacao::DespesaExtra: return wwDBGrid2;
    case ModoRelacao::ReceitaOrcamentaria: return wwDBGrid4;
    case ModoRelacao::Deducao: return wwDBGrid5;
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

void TFM9::preparaListas()
{
    // Rows can only be edited: inserting or deleting in any of the three lists throws Abort.
    const auto semNovas = [](platform::ClientDataSet&) { throw platform::Abort(); };
    for (platform::ClientDataSet* l : {&QRRECDIS, &QRDESDIS, &QRDEDUS}) {
        l->BeforeInsert = semNovas;
        l->BeforeDelete = semNovas;
    }
    QRRECDIS.setProvider(&dspRECDIS);
    QRDESDIS.setProvider(&dspDESDIS);
    QRDEDUS.setProvider(&dspDEDUS);
    for (platform::Provider* p : {&dspRECDIS, &dspDESDIS, &dspDEDUS})
        p->setUpdateMode(platform::UpdateMode::WhereKeyOnly);

    // Revenue list: the court code goes to the revenue code (RECTAB); the
    // marks and codes of the whole list go to the revenue sheets first, once
    // per save (btnOKClick).
    // A court code the grid paints as unrelated is refused row by row before
    // anything is written (recusaCodigo).
    dspRECDIS.BeforeUpdateRecord = [this](platform::UpdateContext& ctx) {
        // The check comes first, so a refused row throws before the table name and the written
        // fields are set.
        recusaCodigo(ctx);
        ctx.tableName = QStringLiteral("RECTAB");
        // For revenues only COD_TCE is written here; their marks reach the revenue sheets through
        // AtualizaReceitaExtra in salva.
        ctx.setWrittenFields({kCodTce}, {QStringLiteral("CODRE")});
    };
    dspDESDIS.BeforeUpdateRecord = [this](platform::UpdateContext& ctx) {
        recusaCodigo(ctx);
        ctx.tableName = QStringLiteral("DESDIS");
        ctx.setWrittenFields({kExpTce, kCodTce}, {QStringLiteral("FICHA")});
    };
    dspDEDUS.BeforeUpdateRecord = [this](platform::UpdateContext& ctx) {
        recusaCodigo(ctx);
        ctx.tableName = QStringLiteral("RECORC_DEDUCOES");
        ctx.setWrittenFields({kCodTce}, {QStringLiteral("FICHA"), QStringLiteral("CODRE_REF")});
    };

    // A refused row stays as edited (the save rolls back and tells why).
    QRRECDIS.OnPostError = [](platform::ClientDataSet&, const platform::Error& e, platform::DataAction&) {
        // The revenue list shows the translated error; the other two lists hand the raw message to
        // TrataErroBanco.
        Mensagem(TextoErro(e), mtError);
    };
    for (platform::ClientDataSet* l : {&QRDESDIS, &QRDEDUS})
        l->OnPostError = [](platform::ClientDataSet&, const platform::Error& e, platform::DataAction&) {
            TrataErroBanco(e.message());
        };
}

void TFM9::preparaGrades()
{
    platform::ui::GradeDados* g = grade();
    // One model only, on the current mode's list and with its columns, shared by every delegate
    // below.
    m_modelo = new ModeloDataSet(lista(), colunasDoModo(m_modo), this);
    platform::ui::ligaCursor(g, m_modelo);
    g->setItemDelegate(new DelegadoCores(corDaLinha, g));
    // The code delegate goes on column 1 when the mark column comes first, and on column 0
    // otherwise, matching colunasDoModo.
    g->setItemDelegateForColumn(
        temMarca(m_modo) ? 1 : 0,
        new DelegadoCores([this](int recNo, bool selecionada) {
            // The colour is worked out on every paint from m_codigos, so it follows the last table
            // loaded.
            return corDoCodigo(recNo, selecionada, CodigoRelacionado(recNo));
        }, g));
    if (temMarca(m_modo)) {
        g->setItemDelegateForColumn(0, new DelegadoMarca(m_modelo, g));
        connect(g, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) {
            // A single click on the mark column toggles that row's mark; the row is passed as a
            // 1-based recNo.
            if (indice.column() == 0)
                MarcaExportacao(indice.row() + 1);
        });
    }
    // The name takes the room left; the court code room for its longest.
    const QList<ColunaGrade> colunas = colunasDoModo(m_modo);
    for (int i = 0; i < colunas.size(); ++i) {
        // The "NOM" prefix matches both NOMRE and NOME, so the name column takes the remaining
        // width in every mode.
        if (colunas[i].campo.startsWith(QLatin1String("NOM")))
            g->horizontalHeader()->setSectionResizeMode(i, QHeaderView::Stretch);
        else if (colunas[i].campo == kCodTce)
            g->setColumnWidth(i, 150);
    }
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    // The filter catches F2 in this grid to open the picker.
    g->installEventFilter(this);
}

// A row whose court code was changed to one the screen paints as unrelated,
// or that is left marked to go to the court without a related code, is not
// written: the save names it with the reason. The budget mode's revenue
// code, which Filtrar gives a revenue without court code, is taken as
// before.
void TFM9::recusaCodigo(const platform::UpdateContext& ctx) const
{
    // Only modified rows are checked; inserts and deletes are already blocked by preparaListas.
    if (ctx.kind != platform::UpdateKind::Modify)
        return;
    const bool marcada = temMarca(m_modo) && ctx.newValue(kExpTce).toString() == QLatin1String("S");
    const QString proprio = m_modo == ModoRelacao::ReceitaOrcamentaria
        ? ctx.newValue(QStringLiteral("CODRE")).toString()
        : QString();
    const QString recusa = RecusaLinhaRelacionada(m_codigos, Definicao(m_modo).tabela,
                                                  ctx.oldValue(kCodTce).toString(),
                                                  ctx.newValue(kCodTce).toString(), marcada, proprio);
    if (!recusa.isEmpty())
        throw platform::RowRefused(recusa);
}

bool TFM9::CodigoRelacionado(int recNo) const
{
    // Judged against m_codigos as last loaded by carregaTabela; the paint delegate calls this for
    // every code cell.
    return CodigoTceValido(m_codigos, m_modelo->valor(recNo, kCodTce).toString());
}

void TFM9::atualizaGrade()
{
    platform::ClientDataSet& l = lista();
    platform::ui::GradeDados* g = grade();
    // The cursor row and column are kept before the reload and restored after it; a closed list
    // gives 0 and leaves the grid without a current index.
    const int recNo = l.Active() ? l.RecNo() : 0;
    const int coluna = g->currentIndex().isValid() ? g->currentIndex().column() : 0;
    m_modelo->recarrega();
    if (recNo > 0)
        g->setCurrentIndex(m_modelo->index(recNo - 1, coluna));
    // Repainting the viewport refreshes the code colours even when the rows themselves did not
    // change.
    g->viewport()->update();
}

void TFM9::carregaTabela()
{
    platform::ClientDataSet* tabelas[] = {&cdsXML_RECDIS, &cdsXML_RECDIS_EXT, &cdsXML_DESDIS};
    const TabelaTCE tabela = Definicao(m_modo).tabela;
    // The budget table loads into cdsXML_RECDIS, the extra-revenue table into cdsXML_RECDIS_EXT,
    // and any other table into cdsXML_DESDIS.
    platform::ClientDataSet& cds = *tabelas[tabela == TabelaTCE::ReceitaOrcamentaria ? 0
                                            : tabela == TabelaTCE::ReceitaExtra     ? 1
                                                                                    : 2];
    // When the table fails to load, m_codigos becomes an empty CodigosTCE, against which all later
    // codes are judged.
    m_codigos = CarregaTabelaTCE(cds, tabela, m_pasta) ? CodigosTCE::DaTabela(cds) : CodigosTCE();
}

void TFM9::preencheEntidades()
{
    cboEnt->clear();
    // Item 0 is the consolidated choice, entity 00.
    cboEnt->addItem(QStringLiteral("00 - CONSOLIDADO"));
    // Entity numbers are read back from the item's first two characters:
    // only entities 1 to 99 can be chosen.
    const auto adiciona = [this](int empresa, const QString& nome) {
        if (empresa >= 1 && empresa <= 99)
            cboEnt->addItem(ItemEntidade(empresa, nome));
    };
    // The shared entity dataset of dm is used only when this screen runs on dm's own connection
    // (compared by address); any other connection gets its own query.
    if (dm && &dm->Conexao == &m_conexao) {
        platform::ClientDataSet& entidades = dm->CdsEntidade;
        entidades.Close();
        entidades.Open();
        for (entidades.First(); !entidades.Eof(); entidades.Next())
            adiciona(entidades.FieldByName(QStringLiteral("EMPRESA")).AsInteger(),
                     entidades.FieldByName(QStringLiteral("NOME")).AsString());
        // The shared dataset is left on its first row for its other users.
        entidades.First();
    } else {
        platform::Query q(m_conexao);
        q.setSql(TextoSqlCadastro(QStringLiteral("UM9"), QStringLiteral("entidades")));
        for (q.open(); !q.eof(); q.next())
            adiciona(q.asInteger(QStringLiteral("EMPRESA")), q.asString(QStringLiteral("NOME")));
    }
    // The consolidated item starts selected.
    cboEnt->setCurrentIndex(0);
}

void TFM9::abreLista(const QString& condicaoEntidade, bool exibicao)
{
    // The condition and display flag are kept so btnImportarClick can reopen the same list.
    m_condicao = condicaoEntidade;
    m_exibicao = exibicao;
    platform::ClientDataSet& l = lista();
    // The list is closed before its command text changes; Open then runs the new query.
    l.Close();
    l.setCommandText(SqlListaDoModo(m_modo, m_condicao, m_exibicao));
    l.Open();
    l.First();
    atualizaGrade();
}

void TFM9::salvaSeHaSemRelacao()
{
    const int semRelacao = m_modo == ModoRelacao::ReceitaExtra ? ReceitasExtraSemRelacao(m_conexao)
                                                                : DespesasExtraSemRelacao(m_conexao);
    // Only when at least one row lacks a relation is the list read again (through
    // btnImportarClick, which may ask the user first) and saved as a screen request.
    if (semRelacao > 0) {
        btnImportarClick();
        salva(PedidoSalvar::Tela);
    }
}

void TFM9::FormShow()
{
    preencheEntidades();
    setWindowTitle(QString::fromUtf8(Definicao(m_modo).legenda));
    carregaTabela();
    // The first open has no entity condition and uses display mode.
    abreLista({}, true);
}

void TFM9::BitAplicarClick()
{
    const int empresa = EntidadeDaEscolha(cboEnt->currentText());
    // A negative number means the combo text gave no entity.
    if (empresa < 0) {
        Mensagem(QStringLiteral("Selecione uma Entidade ..."), mtWarning);
        return;
    }
    // If the user keeps pending changes, nothing is reopened.
    if (!m_guarda->descartaParaContinuar(QStringLiteral("filtrar")))
        return;
    const QString condicao = CondicaoEntidade(empresa, ListaDoModo(m_modo));
    switch (m_modo) {
    case ModoRelacao::Deducao:
        setWindowTitle(QString::fromUtf8("Relacionamento das Receitas de Deduções"));
        // The deduction mode reloads its court table before reopening the list.
        carregaTabela();
        abreLista(condicao, false);
        break;
    case ModoRelacao::ReceitaOrcamentaria: {
        // Every revenue without a court code gets its own code, saved at once.
        abreLista(condicao, false);
        platform::Field& codTce = QRRECDIS.FieldByName(kCodTce);
        // The loop posts each fill to the dataset only; nothing reaches the database until salva
        // below.
        for (QRRECDIS.First(); !QRRECDIS.Eof(); QRRECDIS.Next())
            if (codTce.IsNull()) {
                QRRECDIS.Edit();
                codTce.setValue(QRRECDIS.FieldByName(QStringLiteral("CODRE")).AsString());
                QRRECDIS.Post();
            }
        // A refused save keeps its changes on screen.
        if (salva(PedidoSalvar::Tela))
            abreLista(condicao, false);
        break;
    }
    case ModoRelacao::ReceitaExtra:
    case ModoRelacao::DespesaExtra:
        abreLista(condicao, false);
        salvaSeHaSemRelacao();
        break;
    }
}

void TFM9::btnImportarClick()
{
    // Only the marked modes reopen the list; in the other modes this button does nothing.
    if (temMarca(m_modo) && m_guarda->descartaParaContinuar(QStringLiteral("ler a lista novamente")))
        abreLista(m_condicao, m_exibicao);
}

void TFM9::Relaciona()
{
    const DefinicaoModo& definicao = Definicao(m_modo);
    platform::ClientDataSet& l = lista();
    const bool temLinha = l.Active() && !l.IsEmpty();
    // With no row in the list, every field reads empty, so the picker's status reads " - ".
    const auto campo = [&](const char* nome) {
        return temLinha ? l.FieldByName(QLatin1String(nome)).AsString() : QString();
    };

    TFLista picker(this, m_pasta);
    picker.LISTA = QLatin1String(definicao.tipoLista);
    picker.pNome->setText(QString::fromUtf8(definicao.tituloLista));
    picker.lblStatus->setText(campo(definicao.campoStatus) + QStringLiteral(" - ") + campo(definicao.campoNome));
    if (m_modo == ModoRelacao::ReceitaOrcamentaria) {
        // The picker opens filtered by the first four characters of the revenue code: CODRE
        // "11125000" gives the prefix "1112". Because the picker is not visible yet, this setText
        // does not start a search.
        picker.edCodigo->setText(campo("CODRE").left(4));
    } else if (m_modo == ModoRelacao::Deducao) {
        picker.edCodigo->setText(QStringLiteral("9"));
        // Deductions always use the prefix "9", and the box is locked so it cannot be changed.
        picker.edCodigo->setEnabled(false);
    }
    if (platform::ui::MostraModal(&picker) != platform::ui::mrOk)
        return;
    if (temMarca(m_modo))
        carregaTabela();   // the picker may have written the table's built-in rows
    // Nothing is written when the picker was empty or this list has no row.
    if (!picker.cdsDados.Active() || picker.cdsDados.IsEmpty() || !temLinha)
        return;
    // Edit is called only from browse mode, so a row already being edited keeps its pending
    // changes.
    if (l.State() == platform::DataSetState::Browse)
        l.Edit();
    const QString escolhido = picker.cdsDados.FieldByName(QStringLiteral("CODIGO")).AsString();
    // The chosen code is trimmed with trimWin before it is stored.
    l.FieldByName(kCodTce).setValue(platform::trimWin(escolhido));
    // Post changes only the dataset; the database is written in salva.
    l.Post();
    atualizaGrade();
}

void TFM9::MarcaExportacao(int recNo)
{
    platform::ClientDataSet& l = lista();
    if (!temMarca(m_modo) || !l.Active() || l.IsEmpty())
        return;
    // Moves to the clicked row first, so that row is toggled even if it was not the current one.
    l.setRecNo(recNo);
    if (l.State() == platform::DataSetState::Browse)
        l.Edit();
    platform::Field& marca = l.FieldByName(kExpTce);
    // Any value other than "S", null included, becomes "S".
    marca.setValue(marca.AsString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
    l.Post();
    atualizaGrade();
}

void TFM9::MarcaTodos(bool marca)
{
    platform::ClientDataSet& l = lista();
    if (!l.Active())
        return;
    // Posts any pending edit before the loop moves the cursor.
    l.CheckBrowseMode();
    for (l.First(); !l.Eof(); l.Next()) {
        l.Edit();
        l.FieldByName(kExpTce).setValue(marca ? QStringLiteral("S") : QStringLiteral("N"));
        l.Post();
    }
    atualizaGrade();
}

void TFM9::BitClassificarClick()
{
    // Runs only in budget mode, with the budget table present and a non-empty list.
    if (m_modo != ModoRelacao::ReceitaOrcamentaria || !ExisteTabelaTCE(TabelaTCE::ReceitaOrcamentaria, m_pasta)
        || !QRRECDIS.Active() || QRRECDIS.IsEmpty())
        return;
    if (!m_codigos.carregada())
        carregaTabela();
    auto espera = std::make_unique<TfrmAguardeVista>();
    espera->show();
    espera->repaint();
    // Grid painting is off while rows are filled and comes back on after the loop.
    wwDBGrid4->setUpdatesEnabled(false);
    QRRECDIS.CheckBrowseMode();
    platform::Field& codTce = QRRECDIS.FieldByName(kCodTce);
    for (QRRECDIS.First(); !QRRECDIS.Eof(); QRRECDIS.Next()) {
        // Rows that already have a non-blank code keep it.
        if (!platform::trimWin(codTce.AsString()).isEmpty())
            continue;
        const QString codigo = ClassificaReceita(m_codigos, QRRECDIS.FieldByName(QStringLiteral("CODRE")).AsString());
        // A revenue that ClassificaReceita cannot classify stays blank.
        if (codigo.isEmpty())
            continue;
        QRRECDIS.Edit();
        codTce.setValue(codigo);
        QRRECDIS.Post();
    }
    wwDBGrid4->setUpdatesEnabled(true);
    // The wait window closes before the list returns to its first row.
    espera.reset();
    QRRECDIS.First();
    atualizaGrade();
}

// The code of a refused row: the revenue, the expense sheet or the
// deduction.
QString TFM9::descreveLinha(const platform::RefusedRow& r)
{
    // The refused row's field values come from the error that the database write raised.
    const QVariantMap& v = r.error.values;
    const auto texto = [&v](const char* campo) { return platform::trimWin(v.value(QLatin1String(campo)).toString()); };
    if (r.dataset == QLatin1String("QRDESDIS"))
        return QStringLiteral("Ficha %1 (%2)").arg(texto("FICHA"), texto("NOME"));
    if (r.dataset == QLatin1String("QRDEDUS"))
        return QString::fromUtf8("Dedução %1 (%2)").arg(texto("CODRE_REF"), texto("NOMRE"));
    // The extra-budgetary list is of sheets; the budget list has none.
    const QString receita = QStringLiteral("Receita %1 (%2)").arg(texto("CODRE"), texto("NOMRE"));
    // With FICHA "12", CODRE "1.1" and NOMRE "X" this gives "Ficha 12 - Receita 1.1 (X)"; a blank
    // FICHA gives "Receita 1.1 (X)".
    return texto("FICHA").isEmpty() ? receita : QStringLiteral("Ficha %1 - %2").arg(texto("FICHA"), receita);
}

bool TFM9::btnOKClick()
{
    return salva(PedidoSalvar::Usuario);
}

bool TFM9::salva(PedidoSalvar pedido)
{
    platform::ClientDataSet& l = lista();
    // Dialog repaints are off during the save and come back on once Salva returns.
    setUpdatesEnabled(false);
    // The revenue list's marks and court codes go to the revenue sheets
    // before its rows are written.
    platform::SaveSteps passos;
    // Compared by address: both revenue modes use QRRECDIS, so only they get the revenue-sheet
    // step.
    if (&l == &QRRECDIS)
        passos.before = [this] { AtualizaReceitaExtra(m_conexao, QRRECDIS, m_modo); };
    const Salvamento salvamento = Salva(m_conexao, {&l}, passos);
    setUpdatesEnabled(true);
    // The grid is refreshed before the result message, so the user sees the list as saved or still
    // pending.
    atualizaGrade();
    AvisoGravacao aviso;
    aviso.sucesso = kInformacoesSalvas;
    aviso.registro = &TFM9::descreveLinha;
    // MostraSalvamento's result becomes the result of btnOKClick and of the save requests inside
    // Aplicar.
    return MostraSalvamento(salvamento, aviso, pedido, this);
}

void TFM9::reject()
{
    // An open transaction is rolled back before the dialog closes with mrCancel.
    if (m_conexao.inTransaction())
        m_conexao.rollback();
    done(platform::ui::mrCancel);
}

void TFM9::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show caused by the window system (such as restoring from minimized) does not reload the
    // screen; only a show made by the program does.
    if (!event->spontaneous())
        FormShow();
}

bool TFM9::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only F2 in the current mode's grid opens the picker; every other key and widget goes to the
    // base filter.
    if (objeto == grade() && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F2) {
        Relaciona();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
