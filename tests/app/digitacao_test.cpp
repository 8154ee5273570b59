// What is typed into any screen of the program is read by one rule per kind
// of field: every editable grid column and every line edit of every screen
// is in the table below with what it takes, so that a screen, a grid column
// or a field added without its rule fails here. Into each amount, code and
// text field the same cases are typed as a user types them: a value too
// large, a negative where the court's file writes no sign, three decimals,
// letters, an empty field; a code or text one character wider than it
// takes. What is refused is told naming the limit and leaves the field as
// it was (nothing cut, nothing rounded).

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QMap>
#include <QTabWidget>
#include <QTest>

#include "platform/dataset/clientdataset.h"
#include "core/uDm.h"
#include "platform/db.h"
#include "platform/ui/celleditor.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/digitacao.h"
#include "reports/Tabela_3.h"
#include "teclado.h"
#include "telas.h"

namespace {

// What a field takes, as the table names it.
enum class Tipo {
    Valor,    // an amount
    Numero,   // a code or number written in digits
    Texto,    // a text or a code written as text
    Data,     // a date (its own field and rule)
    Propria,  // a grid column the screen edits with a rule of its own
    Livre,    // any text: a search, a path, a typed format checked by its screen
};

struct Campo {
    Tipo tipo = Tipo::Livre;
    bool semSinal = false;   // the court's file writes it without a sign
    int largura = 0;         // characters of a text, digits of a code (0: the integer's)
    QString maior;           // an amount: the largest, as the refusal names it
    bool obrigatorio = false;   // a grid cell that must hold a value

    bool operator==(const Campo&) const = default;
};

// Shorthands of the table.
const QString kMaiorValor = QStringLiteral("9.999.999.999.999,99");
Campo valor(bool semSinal = false, const QString& maior = kMaiorValor)
{
    return {Tipo::Valor, semSinal, 0, maior};
}
Campo codigo(int algarismos = 0)
{
    return {Tipo::Numero, true, algarismos, {}};
}
Campo numero()
{
    return {Tipo::Numero, false, 0, {}};
}
Campo codigoTexto(int largura)
{
    return {Tipo::Texto, true, largura, {}};
}
Campo texto(int largura)
{
    return {Tipo::Texto, false, largura, {}};
}
Campo data()
{
    return {Tipo::Data};
}
Campo livre()
{
    return {Tipo::Livre};
}
Campo propria()
{
    return {Tipo::Propria};
}
Campo obrigatorio(Campo c)
{
    c.obrigatorio = true;
    return c;
}

QString descreveTipo(const Campo& c);

QString descreve(const Campo& c)
{
    return c.obrigatorio ? QStringLiteral("obrigatorio(%1)").arg(descreveTipo(c)) : descreveTipo(c);
}

QString descreveTipo(const Campo& c)
{
    switch (c.tipo) {
    case Tipo::Valor:
        return QStringLiteral("valor(%1, \"%2\")").arg(c.semSinal ? "true" : "false", c.maior);
    case Tipo::Numero:
        return c.semSinal ? QStringLiteral("codigo(%1)").arg(c.largura) : QStringLiteral("numero()");
    case Tipo::Texto:
        return QStringLiteral("%1(%2)").arg(c.semSinal ? "codigoTexto" : "texto").arg(c.largura);
    case Tipo::Data:
        return QStringLiteral("data()");
    case Tipo::Propria:
        return QStringLiteral("propria()");
    case Tipo::Livre:
        return QStringLiteral("livre()");
    }
    return {};
}

// A field as its storage and rule make it.
Campo doTipo(const platform::TypedField& f);

Campo doCampo(const platform::TypedField& f)
{
    Campo c = doTipo(f);
    c.obrigatorio = f.storage.required;
    return c;
}

Campo doTipo(const platform::TypedField& f)
{
    switch (f.storage.type) {
    case platform::FieldType::Float:
    case platform::FieldType::Currency:
    case platform::FieldType::Bcd: {
        const platform::AmountLimits l = platform::AmountLimitsOf(f.storage, f.rule);
        const QString mascara = l.decimals > 0 ? QStringLiteral("#,0.") + QString(l.decimals, u'0') : "#,0";
        return valor(l.min >= 0, platform::FormatFloat(mascara, l.max));
    }
    case platform::FieldType::Integer:
    case platform::FieldType::SmallInt:
    case platform::FieldType::LargeInt:
        return {Tipo::Numero, f.rule.noSign, f.rule.width, {}};
    case platform::FieldType::String:
    case platform::FieldType::FixedString:
    case platform::FieldType::WideString:
        return {Tipo::Texto, f.rule.noSign, f.rule.width > 0 ? f.rule.width : f.storage.size, {}};
    case platform::FieldType::Date:
    case platform::FieldType::DateTime:
        return data();
    default:
        return livre();
    }
}

// The typed fields of a screen, by "grade.CAMPO" for an editable grid column
// and by the object name for a line edit.
using Campos = QMap<QString, Campo>;

bool dentroDeOutroControle(const QWidget* w, const QWidget* janela)
{
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractItemView*>(p)
            || qobject_cast<const platform::ui::DateEditVazio*>(p))
            return true;
    return false;
}

QList<QLineEdit*> linhasDigitaveis(QWidget* janela)
{
    QList<QLineEdit*> linhas;
    for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
        // A date field is a line edit with its own rule; a read-only field
        // out of the tab order shows a key the database gives.
        if (qobject_cast<platform::ui::DateEditVazio*>(e) || dentroDeOutroControle(e, janela)
            || e->focusPolicy() == Qt::NoFocus)
            continue;
        linhas << e;
    }
    return linhas;
}

struct Coluna {
    QAbstractItemView* grade;
    platform::ui::ModeloDataSet* modelo;
    int coluna;
};

QMap<QString, Coluna> colunasDigitaveis(QWidget* janela)
{
    QMap<QString, Coluna> colunas;
    for (QAbstractItemView* g : janela->findChildren<QAbstractItemView*>()) {
        // A grid's headers are views of its model too.
        auto* m = qobject_cast<platform::ui::ModeloDataSet*>(g->model());
        if (!m || qobject_cast<QHeaderView*>(g) || g->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->coluna(c).editavel)
                colunas.insert(g->objectName() + QLatin1Char('.') + m->campoDaColuna(c), {g, m, c});
    }
    return colunas;
}

Campos camposDaTela(QWidget* janela)
{
    Campos campos;
    for (QLineEdit* e : linhasDigitaveis(janela)) {
        const std::optional<platform::TypedField> f = platform::ui::digitacaoDeclarada(e);
        campos.insert(e->objectName(), f ? doCampo(*f) : livre());
    }
    const QMap<QString, Coluna> colunas = colunasDigitaveis(janela);
    for (auto it = colunas.begin(); it != colunas.end(); ++it) {
        const std::optional<platform::TypedField> f = it->modelo->digitacao(it->coluna);
        QAbstractItemDelegate* delegado = it->grade->itemDelegateForColumn(it->coluna);
        if (!delegado)
            delegado = it->grade->itemDelegate();
        if (!dynamic_cast<platform::ui::DelegadoEdicao*>(delegado))
            campos.insert(it.key(), propria());
        else
            campos.insert(it.key(), f ? doCampo(*f) : livre());
    }
    return campos;
}

QString listaDoCampos(const Campos& campos)
{
    QStringList linhas;
    for (auto it = campos.begin(); it != campos.end(); ++it)
        linhas << QStringLiteral("{\"%1\", %2},").arg(it.key(), descreve(it.value()));
    return linhas.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- the cases

struct Caso {
    QString digitado;
    QString recusa;   // a part of the refusal; empty: taken
};

QList<Caso> casosDe(const Campo& c)
{
    const QString largo = c.largura > 0 ? QStringLiteral("o aceita no máximo %1.").arg(c.largura) : QString();
    const QString vazio = c.obrigatorio ? QStringLiteral("não pode ficar vazio") : QString();
    switch (c.tipo) {
    case Tipo::Valor:
        return {{"99999999999999999999,99", QStringLiteral("o maior valor aceito é ") + c.maior},
                {"-1,00", c.semSinal ? QStringLiteral("o menor valor aceito é 0,00") : QString()},
                {"1,999", QStringLiteral("tem 3 casas decimais")},
                {"abc", QStringLiteral("não é um valor válido")},
                {"", vazio}};
    case Tipo::Numero:
        return {{"-5", c.semSinal ? QStringLiteral("tem sinal") : QString()},
                {c.largura > 0 ? QString(c.largura + 1, u'1') : QStringLiteral("99999999999"),
                 c.largura > 0 ? largo : QStringLiteral("o maior valor aceito é 2147483647")},
                {"abc", QStringLiteral("não é um número inteiro válido")},
                {"", vazio}};
    case Tipo::Texto:
        return {{"-5", c.semSinal ? QStringLiteral("tem sinal") : QString()},
                {QString(c.largura + 1, u'7'), largo},
                {"", vazio}};
    default:
        return {};
    }
}

// A box of `caixas` after `desde` whose text has `parte`.
bool recusou(const platform::ui::RecordingSink& caixas, qsizetype desde, const QString& parte)
{
    for (qsizetype i = desde; i < caixas.boxes.size(); ++i)
        if (caixas.boxes[i].text.contains(parte))
            return true;
    return false;
}

// A box that quotes what was typed: a refusal.
bool recusouAlgo(const platform::ui::RecordingSink& caixas, qsizetype desde, const QString& digitado)
{
    for (qsizetype i = desde; i < caixas.boxes.size(); ++i)
        if (caixas.boxes[i].text.startsWith(QLatin1Char('\'') + digitado.left(1)))
            return true;
    return false;
}

// Makes a line edit take keys as a user's focus gives them: its tab and box
// shown, it enabled, the window active; afterwards the edit is left as it
// was, its text too.
class EmFoco {
public:
    EmFoco(QLineEdit* e, QWidget* janela) : m_edit(e), m_texto(e->text()), m_somenteLeitura(e->isReadOnly())
    {
        for (QWidget* w = e; w && w != janela->parentWidget(); w = w->parentWidget()) {
            if (!w->isEnabled() && w->testAttribute(Qt::WA_ForceDisabled)) {
                m_desabilitados << w;
                w->setEnabled(true);
            }
            if (w->isHidden() && w != janela) {
                m_ocultos << w;
                w->show();
            }
            if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                if (abas->indexOf(w) >= 0)
                    abas->setCurrentWidget(w);
        }
        e->setReadOnly(false);
        janela->activateWindow();
        e->setFocus();
        QCoreApplication::processEvents();
    }
    ~EmFoco()
    {
        m_edit->setText(m_texto);
        m_edit->setReadOnly(m_somenteLeitura);
        for (QWidget* w : m_desabilitados)
            w->setEnabled(false);
        for (QWidget* w : m_ocultos)
            w->hide();
    }

private:
    QLineEdit* m_edit;
    QString m_texto;
    bool m_somenteLeitura;
    QList<QWidget*> m_desabilitados;
    QList<QWidget*> m_ocultos;
};

void digitaNaLinha(QLineEdit* e, QWidget* janela, const Campo& campo, platform::ui::RecordingSink& caixas)
{
    EmFoco foco(e, janela);
    ASSERT_TRUE(e->hasFocus()) << e->objectName().toStdString();
    for (const Caso& c : casosDe(campo)) {
        SCOPED_TRACE(e->objectName().toStdString() + " <- '" + c.digitado.left(30).toStdString() + "'");
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        const qsizetype antes = caixas.boxes.size();
        for (const QChar ch : c.digitado)
            QTest::keyClick(e, ch.toLatin1());
        // An amount is read when it is given (Enter); a code or text as
        // each key is typed.
        if (campo.tipo == Tipo::Valor)
            QTest::keyClick(e, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(e->text(), c.digitado);
            EXPECT_FALSE(recusouAlgo(caixas, antes, c.digitado)) << caixas.texts().mid(antes).join('\n').toStdString();
        } else {
            EXPECT_TRUE(recusou(caixas, antes, c.recusa)) << caixas.texts().mid(antes).join('\n').toStdString();
            EXPECT_LT(e->text().size(), c.digitado.size()) << "taken: " << e->text().toStdString();
        }
    }
}

// Opens the cell's editor as the grid does (not by a key: F2 relates a code
// on some screens), types the text over what it shows and gives it (Enter).
void digitaNaCelula(QAbstractItemView* grade, const QModelIndex& celula, const QString& digitado)
{
    grade->window()->activateWindow();
    grade->setFocus();
    grade->setCurrentIndex(celula);
    grade->edit(celula);
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "no line edit opened";
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    for (const QChar ch : digitado)
        QTest::keyClick(editor, ch.toLatin1());
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void digitaNaColuna(const Coluna& col, const Campo& campo, platform::ui::RecordingSink& caixas)
{
    ASSERT_GT(col.modelo->rowCount(), 0) << "a grid without rows to type into";
    const QModelIndex celula = col.modelo->index(0, col.coluna);
    for (const Caso& c : casosDe(campo)) {
        SCOPED_TRACE(col.modelo->campoDaColuna(col.coluna).toStdString() + " <- '" + c.digitado.left(30).toStdString()
                     + "'");
        const QVariant antes = celula.data(platform::ui::PapelValorCampo);
        const qsizetype caixasAntes = caixas.boxes.size();
        digitaNaCelula(col.grade, celula, c.digitado);
        if (c.recusa.isEmpty()) {
            EXPECT_FALSE(recusouAlgo(caixas, caixasAntes, c.digitado))
                << caixas.texts().mid(caixasAntes).join('\n').toStdString();
        } else {
            EXPECT_TRUE(recusou(caixas, caixasAntes, c.recusa))
                << caixas.texts().mid(caixasAntes).join('\n').toStdString();
            EXPECT_EQ(celula.data(platform::ui::PapelValorCampo), antes) << "the cell changed";
        }
    }
}

// ---------------------------------------------------------------- the table

struct TelaEsperada {
    QString tela;    // the class, and for a class of several screens its entry
    Campos campos;   // every typed field of the screen
    // Brings the screen to where its grids have rows to type into.
    std::function<void(QWidget*)> prepara = {};
};

QString chaveDa(const telas::Tela& t)
{
    int mesmas = 0;
    for (const telas::Tela& outra : telas::TodasAsTelas())
        mesmas += outra.classe == t.classe;
    return mesmas > 1 ? t.classe + QLatin1Char('/') + t.entrada : t.classe;
}

// The contributions of March of entity 1, seeded when the demo has none.
void filtraContribuicoes(QWidget* tela)
{
    tela->findChild<QComboBox*>("cboMesSAGRES")->setCurrentIndex(2);
    tela->findChild<QLineEdit*>("edEmpresa")->setText("1");
    tela->findChild<QPushButton*>("btnFiltrar")->click();
}

// A supplier to type into: the demo sends none.
void listaFornecedor(QWidget* tela)
{
    dm->Conexao.execute(QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) "
                                       "VALUES ('12345678000195', '03.2024', 'FORNECEDOR DE TESTE')"));
    tela->findChild<QPushButton*>("btnFiltrar")->click();
}

// A row of Tabela III to type into: ↓ adds one to an empty grid.
void novoProcesso(QWidget* tela)
{
    auto* tabela = qobject_cast<reports::TTabela_III*>(tela);
    if (tabela->modulo().cdsProcessos.IsEmpty())
        QTest::keyClick(tabela->findChild<QAbstractItemView*>("DBGrid1"), Qt::Key_Down);
}

const QList<TelaEsperada>& Tabela()
{
    const Campo contribuicao = valor(true, "999.999.999.999,99");
    static const QList<TelaEsperada> tabela = {
        {"TfrmGeraArquivoTXT",
         {{"edCaminho", livre()},
          {"edEmpresa", livre()},   // a list of entities, read by the run
          {"edUnidade", codigo(6)}}},
        {"TfrmGeraArquivoExcelLiCon", {{"edCaminho", livre()}, {"edEmpresa", codigo()}, {"edgrupo", codigo()}}},
        {"TFrmAgPolitico",
         {{"DBEdit2", texto(60)},
          {"DBEdit3", texto(10)},
          {"DBEdit4", texto(10)},
          {"DBEdit5", texto(2)},
          {"DBEdit6", texto(50)},
          {"DBEdit9", texto(15)},
          {"DBEdit10", texto(60)},
          {"edPesquisar", livre()}}},
        {"TFrmAgPoliticoGestorUnidade", {{"DBEdit1", codigo()}, {"DBEdit2", codigoTexto(10)}}},
        {"TFrmAgPoliticoOrdenador", {{"DBEdit1", codigo()}, {"DBEdit2", codigoTexto(10)}}},
        // The CPF, CRC, CNPJ, telephones and postal code are typed with their
        // punctuation and checked by their format (registrations/CampoDigitado.h).
        {"TFrmTecnicoResponsavel",
         {{"DBEdit2", texto(60)},
          {"DBEdit3", livre()},
          {"DBEdit4", texto(70)},
          {"DBEdit5", texto(2)},
          {"DBEdit6", texto(50)},
          {"DBEdit7", livre()},
          {"DBEdit8", livre()},
          {"DBEdit9", livre()},
          {"DBEdit10", texto(60)},
          {"DBEdit11", livre()},
          {"DBEdit12", livre()},
          {"DBEdit13", texto(50)},
          {"DBEdit14", texto(4)},
          {"DBEdit15", texto(50)},
          {"DBEdit16", texto(30)},
          {"DBEdit17", livre()},
          {"edPesquisar", livre()}}},
        {"TFrmContrPrev",
         {{"edEmpresa", codigo()},
          {"gdMORVA_CPP.VLBASECALC", contribuicao},
          {"gdMORVA_CPP.VLREMUN", contribuicao},
          {"gdMORVA_CPP.VLDEVIDO", contribuicao},
          {"gdMORVA_CPP.VLCONTAB", contribuicao},
          {"gdMORVA_CPP.VLBENEFICIO", contribuicao},
          {"gdMORVA_CPP.VLRECOLHIDO", contribuicao},
          {"gdMORVA_CPP.VLRECOLHIDO_MULTAS", contribuicao},
          {"gdMORVA_CPS.VLBASECALC", contribuicao},
          {"gdMORVA_CPS.VLRETIDO", contribuicao},
          {"gdMORVA_CPS.VLCONTAB", contribuicao},
          {"gdMORVA_CPS.VLRECOPRIN", contribuicao},
          {"gdMORVA_CPS.VLRECOMTJUROS", contribuicao}},
         filtraContribuicoes},
        {"TFSagreEntidade", {{"DBGrid1.CODAUDESP", codigo(6)}}},
        // The reference is read as a month by the screen's own cell.
        {"TfrmAcertaFornecedorPI",
         {{"DBGrid1.REF", propria()},
          {"DBGrid1.CPFCNPJ", obrigatorio(codigoTexto(20))},
          {"DBGrid1.NOME", texto(80)},
          {"DBGrid1.ENDERECO", texto(120)},
          {"DBGrid1.NUMERO", texto(10)},
          {"DBGrid1.BAIRRO", texto(80)},
          {"DBGrid1.CEP", texto(20)},
          {"DBGrid1.FONE", texto(20)},
          {"DBGrid1.TIPO", texto(10)},
          {"DBGrid1.UF", texto(2)},
          {"DBGrid1.CIDADE", texto(80)},
          {"edCPF", livre()},
          {"edNome", livre()}},
         listaFornecedor},
        {"TfrmContaCorrentePI", {{"DBGrid1.DT_INSERIR", data()}}},
        {"TfrmAcerto",
         {{"edTABPROJATIV", codigoTexto(4)},
          {"edTABUNIDADE", codigoTexto(8)},
          {"edTABPROGRAMA", codigoTexto(4)},
          {"edDESDIS", codigo()},
          {"edVINCODIGO", codigo(3)},
          {"edRECDIS", codigo()}}},
        {"TfrmRelUnidade", {{"edUO", codigoTexto(8)}}},
        {"TfrmCaminhoNotas", {{"edCaminho", livre()}}},
        {"TfrmImportaXLS", {{"edCaminho", livre()}, {"edSalvar", livre()}}},
        {"TfrmPE_ANEXOS", {{"edVingrupo", codigoTexto(3)}, {"edVinCodigo", codigoTexto(3)}}},
        {"TFrmPlanilhaExecel", {{"edEmpresa", codigo()}}},
        {"TfrmCOP", {{"edCaminho", livre()}, {"edEmpresa", codigo()}}},
        {"TFrmAnexo_Oficio", {{"Edit2", livre()}}},
        {"TFrmextrato", {{"editconta", codigoTexto(12)}, {"editbanco", codigoTexto(3)}}},
        // The release list's filters: texts searched for, never stored.
        {"TFrmSelecaoLicit",
         {{"MaskEdit1", livre()},
          {"MaskEdit4", livre()},
          {"MaskEdit9", livre()},
          {"edAno", livre()},
          {"edCodTCE", livre()},
          {"edContrato", livre()},
          {"edDesc", livre()},
          {"edModalidade", livre()},
          {"edProcAdm", livre()},
          {"edtlicitacao", livre()}}},
        // Pickers: what is typed is searched for.
        {"TFrmPesqAgentePublico", {{"MaskEdit1", livre()}}},
        {"TFrmPesqUnidadeOrc", {{"MaskEdit1", livre()}}},
        {"TFrmpesqconta",
         {{"EDITCONTA", livre()},
          {"editRECUR", livre()},
          {"editbanco", livre()},
          {"edbalco", livre()},
          {"edVingrupo", livre()},
          {"edVinCodigo", livre()}}},
        {"TfrmCosulta", {{"ED", livre()}}},
        {"TFLista", {{"edCodigo", livre()}, {"edPesquisa", livre()}}},
        {"TFFonte",
         {{"DBGrid1.FONCODIGOTCE", codigoTexto(4)},
          {"DBGrid1.FONCODIGO", obrigatorio(codigoTexto(4))},
          {"DBGrid1.FONCODIGODESC", obrigatorio(texto(250))}}},
        {"TFrmEnte", {{"edEnte", codigo(6)}, {"edReceita", codigo(8)}, {"edDespesa", codigo(8)}}},
        {"TFrmParamCaixa", {{"edCaixa", codigoTexto(20)}}},
        {"TfrmContaContabilPI", {{"DBGrid1.DT_INSERIR", data()}, {"edConta", livre()}}},
        // Each relationship: the court code as wide as its column, no sign.
        {"TFM9/RelacionamentodasReceitasdeDeduo1", {{"wwDBGrid4.COD_TCE", codigoTexto(18)}}},
        {"TFM9/RelacionamentodasReceitasdeDeduo2", {{"wwDBGrid5.COD_TCE", codigoTexto(25)}}},
        {"TFM9/RelacionamentodasReceitasExtra1", {{"wwDBGrid1.COD_TCE", codigoTexto(18)}}},
        {"TFM9/RelacionamentodasDespesasExtra1", {{"wwDBGrid2.COD_TCE", codigoTexto(18)}}},
        // The grid's file keeps floating amounts and texts of 256.
        {"TTabela_III",
         {{"DBGrid1.PROCESSO", texto(256)},
          {"DBGrid1.MODALIDADE", texto(256)},
          {"DBGrid1.PARTICIPANTES", texto(256)},
          {"DBGrid1.VENCEDORA", texto(256)},
          {"DBGrid1.INICIAL", valor(true)},
          {"DBGrid1.ADITIVOS", valor()}},
         novoProcesso},
        {"TFRMANEXO_ANUAIS", {{"edCaminho", livre()}, {"editcategoria", livre()}}},   // a masked category
        {"TFRMANEXO_ANUAIS_II", {{"edCaminho", livre()}}},
        {"TFRMANEXO_ANUAIS_III", {{"edCaminho", livre()}}},
    };
    return tabela;
}

} // namespace

class DigitacaoEmTodasAsTelas : public telas::ProgramaNoDemo {};

TEST_F(DigitacaoEmTodasAsTelas, EveryFieldTakesWhatItsRuleTakes)
{
    QMap<QString, const TelaEsperada*> esperadas;
    for (const TelaEsperada& t : Tabela())
        esperadas.insert(t.tela, &t);
    QStringList vistas;
    for (const telas::Tela& tela : telas::TodasAsTelas()) {
        const QString chave = chaveDa(tela);
        SCOPED_TRACE(chave.toStdString() + " (" + tela.caminho.toStdString() + ")");
        const TelaEsperada* esperada = esperadas.value(chave);
        telas::Visita(tela, [&](QWidget* janela) {
            vistas << chave;
            const QList<QLineEdit*> linhas = linhasDigitaveis(janela);
            // The line edits first: preparing a screen may disable them.
            const Campos antes = camposDaTela(janela);
            if (esperada && esperada->prepara)
                esperada->prepara(janela);
            Campos achados = camposDaTela(janela);
            for (auto it = antes.begin(); it != antes.end(); ++it)
                if (!achados.contains(it.key()))
                    achados.insert(it.key(), it.value());
            const Campos esperados = esperada ? esperada->campos : Campos();
            EXPECT_EQ(achados, esperados) << "found:\n" << listaDoCampos(achados).toStdString();
            for (QLineEdit* e : linhas)
                if (!casosDe(achados.value(e->objectName())).isEmpty())
                    digitaNaLinha(e, janela, achados.value(e->objectName()), *caixas);
            const QMap<QString, Coluna> colunas = colunasDigitaveis(janela);
            for (auto it = colunas.begin(); it != colunas.end(); ++it)
                digitaNaColuna(it.value(), achados.value(it.key()), *caixas);
        });
    }
    // Every screen of the table is one of the program's.
    for (const TelaEsperada& t : Tabela())
        EXPECT_TRUE(vistas.contains(t.tela)) << "not a screen of the program: " << t.tela.toStdString();
}
