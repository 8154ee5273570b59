// Every editable grid of every screen keeps the rule of the grid's new row,
// as a user meets it on the demo: a cell of the last row clicked, then ↓.
// Where the grid's dataset takes new records, the new row is added at the
// end as the current, highlighted row; left untouched and saved, nothing is
// stored; a value typed into it, the row left (↑) and saved, the value is
// stored in one new record and every other stored record is as it was.
// Where the dataset takes no new records, ↓ stays on the last row, and what
// is typed next goes into that row and no other. Before, Tabela III added
// its new row at the top while the highlight stayed on the last process,
// and the value typed renamed that process.
//
// The grids are found on each screen (a data grid with an editable column);
// the table says which take new rows and how their rows are saved, so a
// screen that gains an editable grid fails here until it is described.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

#include "core/uDm.h"
#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"
#include "platform/db.h"
#include "platform/ui/celleditor.h"
#include "platform/ui/datamodel.h"
#include "reports/Tabela_3.h"
#include "telas.h"

// A namespace of its own: the test sources are compiled together.
namespace linhasnovas {

using platform::ClientDataSet;
using platform::ui::ModeloDataSet;

// Records as stored: the fields' names and each record's values.
struct Gravado {
    QStringList campos;
    QList<QVariantList> linhas;
};

struct GradeEsperada {
    bool linhasNovas = false;
    QString salvar;   // the save button of a grid with new rows
    // What its dataset stores, where it is no provider's statement (a file).
    std::function<Gravado(QWidget*)> gravado = {};
};

struct TelaComGrades {
    QString tela;                          // the class, and its entry for a class of several screens
    QMap<QString, GradeEsperada> grades;   // by object name
    // Brings the screen to where its grids have rows.
    std::function<void(QWidget*)> prepara = {};
};

void clica(QWidget* janela, const char* botao)
{
    auto* b = janela->findChild<QAbstractButton*>(QLatin1String(botao));
    ASSERT_TRUE(b) << botao;
    b->click();
}

// The contributions of March of entity 1, seeded when the demo has none.
void filtraContribuicoes(QWidget* tela, platform::ui::RecordingSink& caixas)
{
    tela->findChild<QComboBox*>("cboMesSAGRES")->setCurrentIndex(2);
    tela->findChild<QLineEdit*>("edEmpresa")->setText("1");
    caixas.answers = {platform::ui::mrYes};
    clica(tela, "btnFiltrar");
    caixas.answers.clear();
}

// A supplier listed: the demo sends none.
void listaFornecedor(QWidget* tela)
{
    dm->Conexao.execute(QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) "
                                       "VALUES ('12345678000195', '03.2024', 'FORNECEDOR DE TESTE')"));
    clica(tela, "btnFiltrar");
}

// The records of the grid's file as a reader of it finds them (the file
// may carry its change log).
Gravado arquivoDaTabelaIII(QWidget* tela)
{
    ClientDataSet arquivo;
    arquivo.LoadFromFile(qobject_cast<reports::TTabela_III*>(tela)->modulo().ArquivoGrade());
    Gravado g;
    g.campos = arquivo.FieldNames();
    for (arquivo.First(); !arquivo.Eof(); arquivo.Next()) {
        QVariantList valores;
        for (int i = 0; i < arquivo.FieldCount(); ++i)
            valores << arquivo.Fields(i).Value();
        g.linhas << valores;
    }
    return g;
}

QList<TelaComGrades> Tabela(platform::ui::RecordingSink& caixas)
{
    const GradeEsperada sem;
    return {
        {"TFrmContrPrev",
         {{"gdMORVA_CPP", sem}, {"gdMORVA_CPS", sem}},
         [&caixas](QWidget* j) { filtraContribuicoes(j, caixas); }},
        {"TFSagreEntidade", {{"DBGrid1", sem}}},
        {"TfrmAcertaFornecedorPI", {{"DBGrid1", sem}}, listaFornecedor},
        {"TfrmContaCorrentePI", {{"DBGrid1", sem}}},
        {"TfrmContaContabilPI", {{"DBGrid1", sem}}},
        {"TFFonte", {{"DBGrid1", sem}}},
        {"TFM9/RelacionamentodasReceitasdeDeduo1", {{"wwDBGrid4", sem}}},
        {"TFM9/RelacionamentodasReceitasdeDeduo2", {{"wwDBGrid5", sem}}},
        {"TFM9/RelacionamentodasReceitasExtra1", {{"wwDBGrid1", sem}}},
        {"TFM9/RelacionamentodasDespesasExtra1", {{"wwDBGrid2", sem}}},
        {"TTabela_III", {{"DBGrid1", {true, "btnOK", arquivoDaTabelaIII}}}},
    };
}

QString chaveDa(const telas::Tela& t)
{
    int mesmas = 0;
    for (const telas::Tela& outra : telas::TodasAsTelas())
        mesmas += outra.classe == t.classe;
    return mesmas > 1 ? t.classe + QLatin1Char('/') + t.entrada : t.classe;
}

// The editable data grids of a screen, by object name.
QMap<QString, QAbstractItemView*> gradesEditaveis(QWidget* janela)
{
    QMap<QString, QAbstractItemView*> grades;
    for (QAbstractItemView* g : janela->findChildren<QAbstractItemView*>()) {
        auto* m = qobject_cast<ModeloDataSet*>(g->model());
        if (!m || qobject_cast<QHeaderView*>(g) || g->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->coluna(c).editavel) {
                grades.insert(g->objectName(), g);
                break;
            }
    }
    return grades;
}

// ---------------------------------------------------------------- typing

// A value to type into a cell and the value the field then holds.
struct Valor {
    QString digitado;
    QVariant esperado;
};

enum class Celula { Nenhuma, Texto, Valor, Inteiro, Data };

Celula tipoDa(const QModelIndex& i)
{
    switch (platform::FieldType(i.data(platform::ui::PapelTipoCampo).toInt())) {
    case platform::FieldType::String:
    case platform::FieldType::FixedString:
    case platform::FieldType::WideString:
        return Celula::Texto;
    case platform::FieldType::Float:
    case platform::FieldType::Currency:
    case platform::FieldType::Bcd:
        return Celula::Valor;
    case platform::FieldType::Integer:
    case platform::FieldType::SmallInt:
    case platform::FieldType::LargeInt:
        return Celula::Inteiro;
    case platform::FieldType::Date:
        return Celula::Data;
    default:
        return Celula::Nenhuma;
    }
}

bool mesmoValor(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (b.typeId() == QMetaType::Double)
        return qFuzzyCompare(a.toDouble(), b.toDouble());
    if (b.typeId() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    return a.toString().trimmed() == b.toString();
}

// A value of the cell's kind that differs from what it holds.
Valor valorPara(const QModelIndex& celula)
{
    QList<Valor> candidatos;
    switch (tipoDa(celula)) {
    case Celula::Texto:
        candidatos = {{"1", QStringLiteral("1")}, {"2", QStringLiteral("2")}};
        break;
    case Celula::Valor:
        candidatos = {{"1,50", 1.5}, {"2,50", 2.5}};
        break;
    case Celula::Inteiro:
        candidatos = {{"1", 1}, {"2", 2}};
        break;
    case Celula::Data:
        candidatos = {{"01032024", QDate(2024, 3, 1)}, {"02032024", QDate(2024, 3, 2)}};
        break;
    case Celula::Nenhuma:
        return {};
    }
    const QVariant atual = celula.data(platform::ui::PapelValorCampo);
    return mesmoValor(atual, candidatos[0].esperado) ? candidatos[1] : candidatos[0];
}

// The column a user types into: the first editable one that the program's
// cell editor takes as typed text.
int colunaDigitavel(QAbstractItemView* grade)
{
    auto* m = qobject_cast<ModeloDataSet*>(grade->model());
    for (int c = 0; c < m->columnCount(); ++c) {
        QAbstractItemDelegate* d = grade->itemDelegateForColumn(c);
        if (!m->coluna(c).editavel || !dynamic_cast<platform::ui::DelegadoEdicao*>(d ? d : grade->itemDelegate()))
            continue;
        if (m->rowCount() > 0 && tipoDa(m->index(0, c)) == Celula::Nenhuma)
            continue;
        return c;
    }
    return -1;
}

void eventos()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void clicaCelula(QAbstractItemView* grade, const QModelIndex& celula)
{
    grade->window()->activateWindow();
    grade->scrollTo(celula);
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(celula).center());
    eventos();
    grade->setFocus();
}

// Types into the current cell as the grid's editor takes it, and gives it (Enter).
void digitaNaAtual(QAbstractItemView* grade, const QString& texto)
{
    grade->edit(grade->currentIndex());
    QCoreApplication::processEvents();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(editor) << "no line edit opened";
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    for (const QChar ch : texto)
        QTest::keyClick(editor, ch.toLatin1());
    QTest::keyClick(editor, Qt::Key_Return);
    eventos();
}

// ---------------------------------------------------------------- reading

// The rows of the selected (highlighted) cells.
QList<int> destacadas(QAbstractItemView* grade)
{
    QList<int> linhas;
    for (const QModelIndex& i : grade->selectionModel()->selectedIndexes())
        if (!linhas.contains(i.row()))
            linhas << i.row();
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// Each row as the grid shows it.
QStringList linhasDaGrade(QAbstractItemModel* m)
{
    QStringList linhas;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < m->columnCount(); ++c)
            celulas << m->index(r, c).data().toString();
        linhas << celulas.join(QLatin1Char('|'));
    }
    return linhas;
}

QString textoDe(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("<nulo>");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 17);
    return v.toString();
}

QStringList textos(const QList<QVariantList>& linhas)
{
    QStringList t;
    for (const QVariantList& l : linhas) {
        QStringList valores;
        for (const QVariant& v : l)
            valores << textoDe(v);
        t << valores.join(QLatin1Char('|'));
    }
    t.sort();
    return t;
}

// What `b` holds beyond `a`, row by row (both sorted).
QStringList alem(const QStringList& b, const QStringList& a)
{
    QStringList resto;
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(resto));
    return resto;
}

Gravado peloProvedor(ClientDataSet& ds)
{
    QVariantMap parametros;
    for (const QString& n : ds.ParamNames())
        parametros.insert(n, ds.Param(n));
    const platform::Provider::Result r = ds.provider()->fetch(parametros);
    Gravado g;
    for (const platform::FieldDef& f : r.fields)
        g.campos << f.name;
    g.linhas = r.rows;
    return g;
}

// ---------------------------------------------------------------- the rule

// ↓ on the last row of a grid whose dataset takes no new records: the
// grid stays on its last row, and the value typed next goes into it alone.
void semLinhasNovas(QAbstractItemView* grade, int coluna, platform::ui::RecordingSink& caixas)
{
    auto* m = qobject_cast<ModeloDataSet*>(grade->model());
    ClientDataSet& ds = m->dataset();
    const int n = m->rowCount();
    ASSERT_GT(n, 0) << "a grid without rows";
    clicaCelula(grade, m->index(n - 1, coluna));
    QTest::keyClick(grade, Qt::Key_Down);
    EXPECT_EQ(m->rowCount(), n);
    EXPECT_EQ(grade->currentIndex().row(), n - 1);
    EXPECT_EQ(destacadas(grade), QList<int>{n - 1});
    EXPECT_EQ(ds.State(), platform::DataSetState::Browse);

    const Valor v = valorPara(grade->currentIndex());
    const QStringList antes = linhasDaGrade(m);
    const qsizetype caixasAntes = caixas.boxes.size();
    digitaNaAtual(grade, v.digitado);
    // Taken: no refusal quotes it (a screen that saves each row says so).
    for (qsizetype i = caixasAntes; i < caixas.boxes.size(); ++i)
        EXPECT_FALSE(caixas.boxes[i].text.startsWith(QLatin1Char('\'') + v.digitado.left(1)))
            << caixas.boxes[i].text.toStdString();
    const QModelIndex atual = grade->currentIndex();
    EXPECT_TRUE(mesmoValor(atual.data(platform::ui::PapelValorCampo), v.esperado))
        << "the current row does not hold " << v.digitado.toStdString();
    EXPECT_EQ(ds.RecNo(), atual.row() + 1);
    EXPECT_TRUE(mesmoValor(ds.FieldByName(m->campoDaColuna(coluna)).Value(), v.esperado));
    // One row changed, the current one.
    QStringList depois = linhasDaGrade(m);
    const QString editada = depois.value(atual.row());
    QStringList a = antes, d = depois;
    a.sort();
    d.sort();
    EXPECT_EQ(alem(d, a), QStringList{editada});
    EXPECT_EQ(alem(a, d).size(), 1);
}

// ↓ on the last row of a grid whose dataset takes new records: the new row
// at the end, current and highlighted; untouched and saved, nothing stored;
// typed into, left and saved, one new record with the value, the others as
// they were stored.
void comLinhasNovas(QWidget* janela, QAbstractItemView* grade, int coluna, const GradeEsperada& esperada)
{
    auto* m = qobject_cast<ModeloDataSet*>(grade->model());
    ClientDataSet& ds = m->dataset();
    const auto gravado = [&] { return esperada.gravado ? esperada.gravado(janela) : peloProvedor(ds); };
    const auto ultima = [&] { return m->index(m->rowCount() - 1, coluna); };
    const Gravado antes = gravado();
    const int n = m->rowCount();
    ASSERT_GT(n, 0) << "a grid without rows";

    const QStringList mostradas = linhasDaGrade(m);
    clicaCelula(grade, ultima());
    QTest::keyClick(grade, Qt::Key_Down);
    ASSERT_EQ(m->rowCount(), n + 1);
    EXPECT_EQ(grade->currentIndex().row(), n) << "the new row at the end is the current row";
    EXPECT_EQ(destacadas(grade), QList<int>{n});
    EXPECT_EQ(linhasDaGrade(m).mid(0, n), mostradas);
    clica(janela, esperada.salvar.toLatin1().constData());
    eventos();
    EXPECT_EQ(textos(gravado().linhas), textos(antes.linhas)) << "an untouched new row was stored";
    EXPECT_EQ(m->rowCount(), n);

    clicaCelula(grade, ultima());
    QTest::keyClick(grade, Qt::Key_Down);
    ASSERT_EQ(grade->currentIndex().row(), n);
    const Valor v = valorPara(grade->currentIndex());
    digitaNaAtual(grade, v.digitado);
    EXPECT_TRUE(mesmoValor(m->index(n, coluna).data(platform::ui::PapelValorCampo), v.esperado));
    QTest::keyClick(grade, Qt::Key_Up);
    EXPECT_EQ(ds.State(), platform::DataSetState::Browse);
    EXPECT_EQ(m->rowCount(), n + 1);
    EXPECT_EQ(ds.RecNo(), grade->currentIndex().row() + 1);
    clica(janela, esperada.salvar.toLatin1().constData());
    eventos();

    const Gravado depois = gravado();
    const QStringList novas = alem(textos(depois.linhas), textos(antes.linhas));
    EXPECT_TRUE(alem(textos(antes.linhas), textos(depois.linhas)).isEmpty()) << "a stored record changed";
    ASSERT_EQ(novas.size(), 1) << novas.join('\n').toStdString();
    int campo = -1;
    for (int i = 0; i < depois.campos.size() && campo < 0; ++i)
        if (depois.campos[i].compare(m->campoDaColuna(coluna), Qt::CaseInsensitive) == 0)
            campo = i;
    ASSERT_GE(campo, 0);
    bool achou = false;
    for (const QVariantList& l : depois.linhas)
        achou = achou || (textos({l}) == QStringList{novas[0]} && mesmoValor(l.value(campo), v.esperado));
    EXPECT_TRUE(achou) << "the new record does not hold " << v.digitado.toStdString() << ": " << novas[0].toStdString();
}

class LinhasNovasEmTodasAsTelas : public telas::ProgramaNoDemo {};

TEST_F(LinhasNovasEmTodasAsTelas, EveryEditableGridAddsItsNewRowAtTheEndAndChangesOnlyTheCurrentRow)
{
    QMap<QString, TelaComGrades> esperadas;
    for (const TelaComGrades& t : Tabela(*caixas))
        esperadas.insert(t.tela, t);
    QStringList vistas;
    for (const telas::Tela& tela : telas::TodasAsTelas()) {
        const QString chave = chaveDa(tela);
        SCOPED_TRACE(chave.toStdString() + " (" + tela.caminho.toStdString() + ")");
        const TelaComGrades esperada = esperadas.value(chave);
        telas::Visita(tela, [&](QWidget* janela) {
            vistas << chave;
            if (esperada.prepara)
                esperada.prepara(janela);
            const QMap<QString, QAbstractItemView*> grades = gradesEditaveis(janela);
            EXPECT_EQ(grades.keys(), esperada.grades.keys());
            for (auto it = grades.begin(); it != grades.end(); ++it) {
                SCOPED_TRACE(it.key().toStdString());
                const int coluna = colunaDigitavel(it.value());
                ASSERT_GE(coluna, 0) << "no column to type into";
                const GradeEsperada g = esperada.grades.value(it.key());
                if (g.linhasNovas)
                    comLinhasNovas(janela, it.value(), coluna, g);
                else
                    semLinhasNovas(it.value(), coluna, *caixas);
            }
        });
    }
    for (const TelaComGrades& t : Tabela(*caixas))
        EXPECT_TRUE(vistas.contains(t.tela)) << "not a screen of the program: " << t.tela.toStdString();
}

} // namespace linhasnovas
