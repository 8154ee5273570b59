// Every screen of the program keeps the two rules of its saves, on the demo:
// a save asked for with nothing pending says "Não há alterações para
// salvar." and writes nothing; every way out of a screen with an edit not
// saved (its leave buttons, Esc, the close box) asks one question, "Não" its
// default, and "Não" keeps the edit. The table has a row for every screen of
// telas::TodasAsTelas(): a screen without a row fails, and so does one whose
// edit holders (the datasets behind its editable grids and fields, the
// fields its guard watches), leave buttons or "Salvar" differ from its row.
// The screens that write each change as it is made (a click on a flag or a
// status) have a row of their own: a click the database refuses is told,
// never as a success, and the screen shows what is stored.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <functional>
#include <map>

#include "core/GuardaAlteracoes.h"
#include "core/uDm.h"
#include "core/uGravacao.h"
#include "court_exports/USelecaoLicit.h"
#include "court_exports/uDm_Licon.h"
#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/dbcontrols.h"
#include "registrations/RelacionamentoTabelas.h"
#include "registrations/UAcertaFornecedorPI.h"
#include "registrations/UContaContabilPI.h"
#include "registrations/UContaCorrentePI.h"
#include "registrations/UFonte.h"
#include "registrations/UM9.h"
#include "registrations/USagreEntidade.h"
#include "reports/UFrmAnexo_Anuais_II.h"
#include "reports/UFrmAnexo_Anuais_III.h"
#include "reports/Tabela_3.h"
#include "reports/uDmTabela_III.h"
#include "telas.h"

using platform::ui::mrNo;
using platform::ui::mrYes;

namespace {

// A screen that holds edits: what holds them, how it is left, its save, and
// how the user makes an edit there.
struct Regra {
    QStringList guardam;   // datasets' names; fields' object names
    QStringList saidas;    // object names of its leave buttons
    QString salvar;        // object name of its save button
    // Opens what the save button works on (optional).
    std::function<void(QWidget*)> prepara;
    std::function<void(QWidget*)> edita;
};

template <class T>
T* filho(QWidget* janela, const char* nome)
{
    T* w = janela->findChild<T*>(QLatin1String(nome));
    EXPECT_TRUE(w) << nome;
    return w;
}

void clica(QWidget* janela, const char* botao)
{
    if (auto* b = filho<QAbstractButton>(janela, botao))
        b->click();
}

// The first record of `lista` with `campo` changed by `muda`, posted.
void mudaPrimeira(platform::ClientDataSet& lista, const char* campo,
                  const std::function<QVariant(const platform::Field&)>& muda)
{
    ASSERT_TRUE(lista.Active() && !lista.IsEmpty()) << lista.Name().toStdString();
    lista.First();
    lista.Edit();
    platform::Field& f = lista.FieldByName(QLatin1String(campo));
    f.setValue(muda(f));
    lista.Post();
}

QVariant comSufixo(const platform::Field& f)
{
    return f.AsString().trimmed() + QStringLiteral("9");
}

// The line edit bound to `campo` on a registration screen.
QLineEdit* campoLigado(QWidget* janela, const char* campo)
{
    for (platform::ui::VinculoCampo* v : janela->findChildren<platform::ui::VinculoCampo*>())
        if (v->campo() == QLatin1String(campo))
            if (auto* e = qobject_cast<QLineEdit*>(v->parent()))
                return e;
    ADD_FAILURE() << "sem campo " << campo;
    return nullptr;
}

// A record of the registration frame changed: "&Alterar", then a name typed.
void alteraCadastro(QWidget* janela)
{
    clica(janela, "BitAlterar");
    if (QLineEdit* nome = campoLigado(janela, "NOME"))
        nome->setText(nome->text() + QStringLiteral(" X"));
}

// A record of a manager or orderer changed: "&Alterar", then its end date.
void alteraTermo(QWidget* janela)
{
    clica(janela, "BitAlterar");
    if (auto* fim = filho<platform::ui::DateEditVazio>(janela, "EvDBDateEdit2"))
        fim->setData(QDate(2024, 11, 17));
}

const QStringList kFrame = {"BitSair"};

std::map<QString, Regra> Regras(platform::ui::RecordingSink& caixas)
{
    std::map<QString, Regra> r;
    r["TFrmContrPrev"] = {{"cdsMORVA_CPP", "cdsMORVA_CPS"}, {"btnSair"}, "btnOK", {}, [&caixas](QWidget* j) {
                              filho<QComboBox>(j, "cboMesSAGRES")->setCurrentIndex(2);
                              filho<QLineEdit>(j, "edEmpresa")->setText("1");
                              caixas.answers = {mrYes};   // seed the entity when it has no rows
                              clica(j, "btnFiltrar");
                              caixas.answers.clear();
                              auto* grade = filho<QTableView>(j, "gdMORVA_CPP");
                              ASSERT_TRUE(grade->model()->setData(grade->model()->index(0, 4), "10"));
                          }};
    for (const char* cadastro : {"TFrmAgPolitico", "TFrmTecnicoResponsavel"})
        r[cadastro] = {{cadastro == QLatin1String("TFrmAgPolitico") ? "cdsAGENTE" : "cdsRESPO"}, kFrame, "BitOk",
                       [](QWidget* j) { clica(j, "BitAlterar"); }, alteraCadastro};
    r["TFrmAgPoliticoGestorUnidade"] = {{"cdsGESTOR"}, kFrame, "BitOk", [](QWidget* j) { clica(j, "BitAlterar"); },
                                        alteraTermo};
    r["TFrmAgPoliticoOrdenador"] = {{"cdsORDENADOR"}, kFrame, "BitOk", [](QWidget* j) { clica(j, "BitAlterar"); },
                                    alteraTermo};
    // Each posted row is saved at once: what may be pending is a value typed
    // and not posted yet.
    r["TFSagreEntidade"] = {{"cdsEntidade"}, {"btncancelar"}, "btnOK", {}, [](QWidget* j) {
                                platform::ClientDataSet& l = qobject_cast<TFSagreEntidade*>(j)->cdsEntidade;
                                l.First();
                                l.Edit();
                                l.FieldByName("CODAUDESP").setValue(l.FieldByName("CODAUDESP").AsInteger() + 1);
                            }};
    r["TfrmContaCorrentePI"] = {{"cdsConta"}, {"btncancelar"}, "btnOK", {}, [](QWidget* j) {
                                    qobject_cast<TfrmContaCorrentePI*>(j)->lista.alteraTodas(QDate(2024, 5, 1));
                                }};
    r["TfrmContaContabilPI"] = {{"cdsConta"}, {"btncancelar"}, "btnOK", {}, [](QWidget* j) {
                                    qobject_cast<TfrmContaContabilPI*>(j)->lista.alteraTodas(QDate(2024, 5, 1));
                                }};
    r["TfrmAcertaFornecedorPI"] = {{"cdsFornecedor"}, {"btncancelar"}, "btnOK", {}, [](QWidget* j) {
                                       qobject_cast<TfrmAcertaFornecedorPI*>(j)->lista.alteraTodas("05.2024");
                                   }};
    r["TfrmCaminhoNotas"] = {{"edCaminho"}, {}, "btnSalvar", {}, [](QWidget* j) {
                                 filho<QLineEdit>(j, "edCaminho")->setText("/usr/bin/xedit");
                             }};
    r["TFrmEnte"] = {{"edEnte", "edReceita", "edDespesa", "chLicita"}, {"btnVoltar"}, "btnSalvar", {},
                     [](QWidget* j) { filho<QLineEdit>(j, "edEnte")->setText("123"); }};
    r["TFrmParamCaixa"] = {{"cdsCadcli"}, {"btnVoltar"}, "btnSalvar", {}, [](QWidget* j) {
                               QLineEdit* caixa = filho<QLineEdit>(j, "edCaixa");
                               caixa->setText(caixa->text() + "9");
                           }};
    r["TFFonte"] = {{"cdsFonte"}, {"btncancelar"}, "btnOK", {}, [](QWidget* j) {
                        mudaPrimeira(qobject_cast<TFFonte*>(j)->cdsFonte, "FONCODIGODESC", comSufixo);
                    }};
    r["TTabela_III"] = {{"cdsProcessos"}, {"btnFechar"}, "btnOK", {}, [](QWidget* j) {
                            // ↓ on the last row, a process typed into the new row.
                            auto* grade = filho<QTableView>(j, "DBGrid1");
                            if (grade->model()->rowCount() > 0)
                                grade->setCurrentIndex(grade->model()->index(grade->model()->rowCount() - 1, 0));
                            QTest::keyClick(grade, Qt::Key_Down);
                            const int nova = grade->model()->rowCount() - 1;
                            ASSERT_EQ(grade->currentIndex().row(), nova);
                            ASSERT_TRUE(grade->model()->setData(grade->model()->index(nova, 0), "999/2024"));
                        }};
    // Each relationship mode: its own list.
    for (const ModoRelacao modo : TodosModos()) {
        const QString lista = ListaDoModo(modo) == ListaRelacao::Despesas   ? "QRDESDIS"
                              : ListaDoModo(modo) == ListaRelacao::Deducoes ? "QRDEDUS"
                                                                            : "QRRECDIS";
        r[QLatin1String(Definicao(modo).entradaMenu)] = {{lista}, {"btncancelar"}, "btnOK", {}, [](QWidget* j) {
                                                             mudaPrimeira(qobject_cast<TFM9*>(j)->lista(), "COD_TCE",
                                                                          comSufixo);
                                                         }};
    }
    return r;
}

// A screen whose every change is written as it is made: the table the
// click writes, the click, and the clicked row as the screen shows it and as
// the database holds it, in the same words: "S|N / S|N".
struct NaHora {
    QString tabela;
    std::function<void(QWidget*)> clica;
    std::function<QString(QWidget*)> mostradoEGravado;
};

// The columns of the row `sql` reads, an empty value as "N", joined by "|".
QString umaLinha(const QString& sql)
{
    platform::Query q(dm->Conexao);
    q.setSql(sql);
    q.open();
    QStringList v;
    for (int i = 0; !q.eof() && i < q.fieldCount(); ++i)
        v << (q.value(i).toString().trimmed().isEmpty() ? QStringLiteral("N") : q.value(i).toString().trimmed());
    return v.join('|');
}

// The first withholding account of a yearly sheet's flag grid.
template <class Tela>
NaHora FichasDaTela(const QStringList& flags)
{
    const auto modelo = [](QWidget* j) { return qobject_cast<Tela*>(j)->modeloFichas(); };
    NaHora n;
    n.tabela = QStringLiteral("RECDIS");
    n.clica = [modelo](QWidget* j) { modelo(j)->clica(modelo(j)->index(0, 0)); };
    n.mostradoEGravado = [modelo, flags](QWidget* j) {
        reports::ModeloFichas* m = modelo(j);
        EXPECT_GT(m->rowCount(), 0) << "sem fichas";
        QStringList v;
        for (int c = 0; c < flags.size(); ++c)
            v << (m->data(m->index(0, c), Qt::CheckStateRole).toInt() == Qt::Checked ? "S" : "N");
        const QString ficha = m->data(m->index(0, int(flags.size())), Qt::DisplayRole).toString();
        return v.join('|') + QStringLiteral(" / ")
               + umaLinha(QStringLiteral("SELECT %1 FROM RECDIS WHERE FICHA = %2").arg(flags.join(", "), ficha));
    };
    return n;
}

std::map<QString, NaHora> GravamNaHora()
{
    std::map<QString, NaHora> r;
    r["TFRMANEXO_ANUAIS_II"] = FichasDaTela<TFRMANEXO_ANUAIS_II>({"INSS", "PREV"});
    r["TFRMANEXO_ANUAIS_III"] = FichasDaTela<TFRMANEXO_ANUAIS_III>({"INSS", "PREV", "IRRF", "ISSQN"});
    NaHora licitacao;
    licitacao.tabela = QStringLiteral("CADLICITACAO");
    licitacao.clica = [](QWidget* j) {
        auto* tela = qobject_cast<TFrmSelecaoLicit*>(j);
        dmLicon->cdsLic.First();
        tela->DBGrid3CellClick(tela->modeloLicitacoes->index(0, 0));   // the "Status" column
    };
    licitacao.mostradoEGravado = [](QWidget*) {
        platform::ClientDataSet& l = dmLicon->cdsLic;
        EXPECT_FALSE(l.IsEmpty()) << "sem licitações enviadas";
        l.First();
        return l.FieldByName("ENVIOU_TCE").AsString() + QStringLiteral(" / ")
               + umaLinha(QStringLiteral("SELECT ENVIOU_TCE FROM CADLICITACAO WHERE NLICITACAO = %1")
                              .arg(l.FieldByName("NLICITACAO").AsInteger()));
    };
    r["TFrmSelecaoLicit"] = licitacao;
    return r;
}

// Screens that hold no edit: choices of a run, pickers, read-only lists.
const QSet<QString> kSemEdicao = {
    "TfrmGeraArquivoTXT", "TfrmGeraArquivoExcelLiCon", "TfrmAcerto", "TfrmRelUnidade", "TfrmImportaXLS",
    "TfrmPE_ANEXOS", "TfrmPE_REGIONAIS", "TfrmPE_LC101", "TFrmPlanilhaExecel", "TfrmCOP", "TFrmAnexo_I",
    "TFrmAnexo_XVII", "TFrmAnexo_Oficio", "TFrmextrato", "TFrmPesquisaEmpresa", "TFLocalizaEmpGrupo",
    "TfrmOpenDiretorio", "TFrmPesqAgentePublico", "TFrmPesqUnidadeOrc", "TFRMBancos",
    "TFrmpesqconta", "TFrmPesquisaVinculo", "TfrmCosulta", "TFLista", "TFLFonte", "TFrmHelp", "TTabela_I",
    "TTabela_II", "TFRMANEXO_EXTRA", "TFRMANEXO_ANUAIS"};

QString semAtalho(const QAbstractButton* b)
{
    return b->text().remove(QLatin1Char('&')).trimmed();
}

// What the screen's widgets show of its edits and its ways out.
struct Achado {
    QSet<QString> guardam;
    QSet<QString> saidas;
    QSet<QString> salvar;   // buttons captioned "Salvar"
};

Achado Percorre(QWidget* janela)
{
    Achado a;
    for (QAbstractItemView* grade : janela->findChildren<QAbstractItemView*>()) {
        auto* modelo = qobject_cast<platform::ui::ModeloDataSet*>(grade->model());
        if (!modelo || !grade->isVisibleTo(janela) || grade->editTriggers() == QAbstractItemView::NoEditTriggers)
            continue;
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (modelo->colunaEditavel(c))
                a.guardam.insert(modelo->dataset().Name());
    }
    for (platform::ui::VinculoCampo* v : janela->findChildren<platform::ui::VinculoCampo*>())
        if (v->digitavel())
            a.guardam.insert(v->dataset().Name());
    // Fields saved outside a dataset: the guard alone knows them.
    if (auto* guarda = janela->findChild<GuardaAlteracoes*>())
        for (const QWidget* campo : guarda->camposVigiados())
            a.guardam.insert(campo->objectName());
    static const QSet<QString> kSaidas = {"Voltar", "Fechar", "Sair"};
    for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(janela))
            continue;
        if (kSaidas.contains(semAtalho(b)))
            a.saidas.insert(b->objectName());
        if (semAtalho(b) == QLatin1String("Salvar"))
            a.salvar.insert(b->objectName());
    }
    return a;
}

QSet<QString> conjunto(const QStringList& l)
{
    return QSet<QString>(l.begin(), l.end());
}

QString pergunta(const QString& botaoSalvar)
{
    return QString::fromUtf8("Grave (%1) ou cancele a alteração antes de sair.\r\r"
                             "Descartar as alterações não gravadas e sair assim mesmo?")
        .arg(botaoSalvar);
}

} // namespace

class Salvamentos : public telas::ProgramaNoDemo {};

TEST_F(Salvamentos, EverySaveAndEveryWayOutOfEveryScreen)
{
    platform::ui::RecordingSink& sink = *caixas;
    const std::map<QString, Regra> regras = Regras(sink);
    // A supplier as a SAGRES run sends it (the demo has run none), for the
    // supplier reference screen to list.
    dm->Conexao.execute(QStringLiteral("INSERT INTO SAGRES_FORNECEDOR (CPFCNPJ, REF, NOME) "
                                       "VALUES ('11222333000181', '01.2024', 'FORNECEDOR ENVIADO')"));
    QSet<QString> usadas;
    for (const telas::Tela& tela : telas::TodasAsTelas()) {
        SCOPED_TRACE(tela.caminho.toStdString());
        const auto porEntrada = regras.find(tela.entrada);
        const auto regra = !tela.entrada.isEmpty() && porEntrada != regras.end() ? porEntrada
                                                                                  : regras.find(tela.classe);
        if (regra == regras.end()) {
            EXPECT_TRUE(kSemEdicao.contains(tela.classe) || GravamNaHora().count(tela.classe))
                << "tela sem linha na tabela: " << tela.classe.toStdString();
            telas::Visita(tela, [&](QWidget* janela) {
                const Achado a = Percorre(janela);
                EXPECT_TRUE(a.guardam.isEmpty()) << "guarda edições: " << a.guardam.values().join(", ").toStdString();
                EXPECT_TRUE(a.salvar.isEmpty()) << "tem \"Salvar\"";
            });
            continue;
        }
        usadas.insert(regra->first);
        const Regra& r = regra->second;
        telas::Visita(tela, [&](QWidget* janela) {
            const Achado a = Percorre(janela);
            EXPECT_EQ(a.guardam, conjunto(r.guardam));
            EXPECT_EQ(a.saidas, conjunto(r.saidas));
            auto* guarda = janela->findChild<GuardaAlteracoes*>();
            ASSERT_TRUE(guarda) << "sem guarda";
            QSet<QString> vigiados;
            for (const platform::ClientDataSet* l : guarda->listas())
                vigiados.insert(l->Name());
            for (const QWidget* campo : guarda->camposVigiados())
                vigiados.insert(campo->objectName());
            EXPECT_EQ(vigiados, conjunto(r.guardam)) << "the guard watches what holds the edits";
            QSet<QString> botoes;
            for (const QAbstractButton* b : guarda->botoesDeSaida())
                botoes.insert(b->objectName());
            EXPECT_EQ(botoes, conjunto(r.saidas)) << "every leave button goes through the guard";
            auto* salvar = janela->findChild<QAbstractButton*>(r.salvar);
            ASSERT_TRUE(salvar);
            for (const QString& outro : a.salvar)
                EXPECT_EQ(outro, r.salvar);

            // The save with nothing pending.
            if (r.prepara)
                r.prepara(janela);
            sink.boxes.clear();
            ASSERT_TRUE(salvar->isEnabled());
            salvar->click();
            EXPECT_EQ(sink.texts(), QStringList{QString::fromUtf8("Não há alterações para salvar.")});
            EXPECT_FALSE(guarda->pendente());

            // Every way out with an edit: asks; "Não" keeps the edit.
            r.edita(janela);
            ASSERT_TRUE(guarda->pendente()) << "the edit is pending";
            std::vector<std::pair<QString, std::function<void()>>> saidas = {
                {"Esc", [janela] { QTest::keyClick(janela, Qt::Key_Escape); }},
                {"X", [janela] { janela->close(); }}};
            for (const QString& nome : r.saidas) {
                auto* b = janela->findChild<QAbstractButton*>(nome);
                // The registration frame's "&Voltar" is disabled while a
                // record is open.
                if (b && b->isEnabled())
                    saidas.push_back({nome, [b] { b->click(); }});
            }
            for (const auto& [nome, sai] : saidas) {
                SCOPED_TRACE(nome.toStdString());
                sink.boxes.clear();
                sink.answers = {mrNo};
                sai();
                EXPECT_TRUE(janela->isVisible());
                ASSERT_EQ(sink.texts(), QStringList{pergunta(semAtalho(salvar))});
                EXPECT_EQ(sink.boxes[0].buttons, platform::ui::btYes | platform::ui::btNo);
                EXPECT_EQ(sink.boxes[0].defaultButton, platform::ui::btNo);
                EXPECT_TRUE(guarda->pendente()) << "\"Não\" keeps the edit";
            }
            // "Sim" discards and leaves.
            sink.boxes.clear();
            sink.answers = {mrYes};
            saidas.back().second();
            EXPECT_FALSE(janela->isVisible());
            EXPECT_EQ(sink.boxes.size(), 1);
            sink.answers.clear();
        });
    }
    for (const auto& [chave, r] : regras)
        EXPECT_TRUE(usadas.contains(chave)) << "linha sem tela: " << chave.toStdString();
}

namespace {

// The database's owner grants or takes the program's right to update
// `tabela`; the program's connection is opened again to see it.
void DireitoDeAlterar(const QString& tabela, bool concede)
{
    {
        platform::Connection dono(QStringLiteral("dono"));
        dono.setDatabase(dm->Conexao.database());
        dono.setCredentials({QStringLiteral("SYSDBA"), QStringLiteral("masterkey")});
        dono.open();
        dono.execute((concede ? QStringLiteral("GRANT UPDATE ON %1 TO PUBLIC")
                              : QStringLiteral("REVOKE UPDATE ON %1 FROM PUBLIC"))
                         .arg(tabela));
        dono.close();
    }
    dm->Conexao.close();
    dm->Conexao.open();
}

} // namespace

// Each click that writes at once, refused by the database, is told as not
// written and the screen shows what is stored; once the database takes it,
// it is written and shown, silently.
TEST_F(Salvamentos, EveryChangeWrittenAsItIsMade)
{
    platform::ui::RecordingSink& sink = *caixas;
    // Tenders sent to the court, for the release list to hold.
    dm->Conexao.execute(QStringLiteral("UPDATE CADLICITACAO SET ENVIOU_TCE = 'S', DTENVIO_TCE = '2024-03-31'"));
    const std::map<QString, NaHora> linhas = GravamNaHora();
    QSet<QString> usadas;
    for (const telas::Tela& tela : telas::TodasAsTelas()) {
        const auto linha = linhas.find(tela.classe);
        if (linha == linhas.end())
            continue;
        SCOPED_TRACE(tela.caminho.toStdString());
        usadas.insert(linha->first);
        const NaHora& n = linha->second;
        DireitoDeAlterar(n.tabela, false);
        telas::Visita(tela, [&](QWidget* janela) {
            const QString antes = n.mostradoEGravado(janela);
            const QStringList partes = antes.split(" / ");
            ASSERT_EQ(partes.size(), 2);
            EXPECT_EQ(partes[0], partes[1]) << "shown as stored";

            sink.boxes.clear();
            n.clica(janela);
            ASSERT_EQ(sink.boxes.size(), 1);
            EXPECT_EQ(sink.boxes[0].icon, platform::ui::Icon::Error);
            EXPECT_TRUE(sink.boxes[0].text.startsWith(kNaoGravadoDesfeito)) << sink.boxes[0].text.toStdString();
            EXPECT_EQ(n.mostradoEGravado(janela), antes) << "the refused click is undone";

            DireitoDeAlterar(n.tabela, true);
            sink.boxes.clear();
            n.clica(janela);
            EXPECT_EQ(sink.boxes.size(), 0);
            const QStringList depois = n.mostradoEGravado(janela).split(" / ");
            ASSERT_EQ(depois.size(), 2);
            EXPECT_NE(depois[1], partes[1]) << "written";
            EXPECT_EQ(depois[0], depois[1]) << "shown as stored";
        });
        DireitoDeAlterar(n.tabela, true);
    }
    for (const auto& [chave, n] : linhas)
        EXPECT_TRUE(usadas.contains(chave)) << "linha sem tela: " << chave.toStdString();
}
