// Every period entry of every screen goes through the one rule of periods:
// a period that starts after it ends (31/03/2024 to 01/03/2024) is refused
// by the screen's action with the one refusal, before anything is read or
// written, previewed or saved. Before, the annex catalogue previewed ANEXO I
// of such a period, the yearly sheets saved a workbook of its header alone,
// the bank statement said only that there was no movement and the list of
// tenders and contracts sent showed an empty list.
//
// The periods of a screen are the PeriodFields it declares (pairs of date
// fields); the table gives, for each screen with a date field, its periods
// and its dates that are no period. A screen with date fields the table does
// not give, or with a period it does not declare, fails; so does a new
// screen with two date fields that were never declared a period.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QMap>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <map>

#include "core/uDm.h"
#include "platform/db.h"
#include "platform/report/preview.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/periodfields.h"
#include "reports/SaidaFeita.h"
#include "reports/uPE_ANEXOS.h"
#include "telas.h"

namespace {

using platform::ui::DateEditVazio;
using platform::ui::PeriodFields;

// What the user does on a screen with a period: fills what the action needs
// besides the period, and runs the action (a button, an item).
struct Acao {
    std::function<void(QWidget* janela)> prepara;
    std::function<void(QWidget* janela)> executa;
    // What the action would change besides files (rows, the lists shown);
    // compared before and after.
    std::function<QString(QWidget* janela)> estado;
};

struct PeriodoDaTela {
    QString inicio, fim;   // the date fields' object names
    Acao acao;
};

struct DatasDaTela {
    QList<PeriodoDaTela> periodos;
    QStringList datasSoltas;   // date fields that are no period
};

QLineEdit* Campo(QWidget* janela, const char* nome)
{
    auto* campo = janela->findChild<QLineEdit*>(QString::fromLatin1(nome));
    EXPECT_TRUE(campo) << nome;
    return campo;
}

std::function<void(QWidget*)> Clica(const char* botao)
{
    return [botao](QWidget* janela) {
        auto* b = janela->findChild<QAbstractButton*>(QString::fromLatin1(botao));
        ASSERT_TRUE(b) << botao;
        b->click();
    };
}

// Types `texto` into the line edit `nome` and leaves it.
std::function<void(QWidget*)> Digita(std::vector<std::pair<const char*, QString>> campos)
{
    return [campos](QWidget* janela) {
        for (const auto& [nome, texto] : campos)
            if (QLineEdit* campo = Campo(janela, nome)) {
                campo->setText(texto);
                emit campo->editingFinished();
            }
    };
}

QString Valor(const QString& sql)
{
    return platform::firstRow(dm->Conexao, sql).values().value(0).toString().trimmed();
}

// The rows of a grid of the screen.
std::function<QString(QWidget*)> LinhasDaGrade(const char* grade)
{
    return [grade](QWidget* janela) {
        auto* g = janela->findChild<QAbstractItemView*>(QString::fromLatin1(grade));
        return g && g->model() ? QString::number(g->model()->rowCount()) : QStringLiteral("sem grade");
    };
}

// A record of the managers' or orderers' screen being inserted with an
// agent and a unit of the demo; "&Ok" saves it.
Acao Termo(const char* tabela)
{
    Acao a;
    a.prepara = [](QWidget* janela) {
        Clica("BitInsirir")(janela);
        Digita({{"DBEdit1", Valor("SELECT FIRST 1 CODIGO FROM QUIVA_AGENTEPOLITICO ORDER BY CODIGO")},
                {"DBEdit2", Valor("SELECT FIRST 1 CODLO FROM TABUNIDADE WHERE PODER <> 99 ORDER BY CODLO")}})(janela);
    };
    a.executa = Clica("BitOk");
    a.estado = [tabela](QWidget*) { return Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)); };
    return a;
}

// A yearly sheet saved into the installation's folder.
Acao PlanilhaAnual(const char* gerar, const QString& demo)
{
    return {Digita({{"edCaminho", demo + "/anuais.xls"}}), Clica(gerar), {}};
}

std::map<QString, DatasDaTela> Tabela(const QString& demo)
{
    return {
        {"TfrmPE_ANEXOS",
         {{{"evDTINI", "evDTFIM",
            {{}, [](QWidget* j) { qobject_cast<reports::TfrmPE_ANEXOS*>(j)->ListView1Click(0); }, {}}}},
          {}}},
        {"TFrmextrato", {{{"DataInicial", "DataFinal", {{}, Clica("BitImprimir"), {}}}}, {}}},
        {"TFRMANEXO_ANUAIS", {{{"EvIni", "EvFim", PlanilhaAnual("btnimprimi", demo)}}, {}}},
        {"TFRMANEXO_ANUAIS_II", {{{"EvIni", "EvFim", PlanilhaAnual("RzBitBtn1", demo)}}, {}}},
        {"TFRMANEXO_ANUAIS_III", {{{"EvIni", "EvFim", PlanilhaAnual("RzBitBtn1", demo)}}, {}}},
        {"TFrmPlanilhaExecel", {{{"evDataIni", "evDataFim", {{}, Clica("BitPlanilha"), {}}}}, {}}},
        {"TfrmCOP",
         {{{"evDataIni", "evDataFim",
            {Digita({{"edEmpresa", "1"}, {"edCaminho", demo + "/Lei4320.txt"}}), Clica("btnGeraArq"), {}}}},
          {}}},
        {"TFrmSelecaoLicit",
         {{{"DtEnvioDe", "DtEnvioAte", {{}, Clica("btnPesquisa"), LinhasDaGrade("DBGrid3")}},
           {"DtEnvioDe1", "DtEnvioAte1", {{}, Clica("btnPesquisaC"), LinhasDaGrade("DBGrid1")}}},
          {}}},
        {"TFrmAgPoliticoGestorUnidade", {{{"EvDBDateEdit1", "EvDBDateEdit2", Termo("QUIVA_GESTOR")}}, {}}},
        {"TFrmAgPoliticoOrdenador", {{{"EvDBDateEdit1", "EvDBDateEdit2", Termo("QUIVA_ORDENADOR")}}, {}}},
        // A date alone: the LICON run's end (its start is hidden and never
        // read), the agent's registration date, the accounts' dates, the
        // covering letter's date.
        {"TfrmGeraArquivoExcelLiCon", {{}, {"editinicio", "editfim"}}},
        {"TFrmAgPolitico", {{}, {"EvDBDateEdit1"}}},
        {"TfrmContaContabilPI", {{}, {"edDataMaior", "edData"}}},
        {"TfrmContaCorrentePI", {{}, {"edData"}}},
        {"TFrmAnexo_Oficio", {{}, {"MaskEdit1"}}},
    };
}

// The files of the installation's folder (the databases aside: the engine
// touches them when it reads), with their sizes and times.
QStringList Arquivos(const QString& pasta)
{
    QStringList arquivos;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        if (f.suffix().compare(QLatin1String("FDB"), Qt::CaseInsensitive) == 0)
            continue;
        arquivos << QStringLiteral("%1 %2 %3").arg(f.filePath()).arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
    }
    arquivos.sort();
    return arquivos;
}

QStringList Nomes(const QList<PeriodFields*>& periodos)
{
    QStringList nomes;
    for (const PeriodFields* p : periodos)
        nomes << p->start()->objectName() + QLatin1Char('-') + p->end()->objectName();
    nomes.sort();
    return nomes;
}

} // namespace

class PeriodosDasTelas : public telas::ProgramaNoDemo {};

TEST_F(PeriodosDasTelas, EveryPeriodOfEveryScreenRefusesAStartAfterItsEnd)
{
    const QString recusa = QString::fromUtf8("O início do período (31/03/2024) é posterior ao fim (01/03/2024).");
    const std::map<QString, DatasDaTela> tabela = Tabela(demo);
    int previas = 0;
    platform::report::PreviewDialog::setShowHook([&previas](platform::report::PreviewDialog& p) {
        ++previas;
        p.reject();
    });
    telas::VisitaComTabela<DatasDaTela>(
        tabela, [&](const telas::Tela&, QWidget* janela, const DatasDaTela* linha) {
            const DatasDaTela datas = linha ? *linha : DatasDaTela{};

            // The periods the screen declares are the table's; every date
            // field is in one of them or is a date alone.
            QStringList esperados;
            for (const PeriodoDaTela& p : datas.periodos)
                esperados << p.inicio + QLatin1Char('-') + p.fim;
            esperados.sort();
            const QList<PeriodFields*> declarados = janela->findChildren<PeriodFields*>();
            EXPECT_EQ(Nomes(declarados), esperados);
            QSet<QString> emPeriodo;
            for (const PeriodFields* p : declarados)
                emPeriodo << p->start()->objectName() << p->end()->objectName();
            for (const DateEditVazio* campo : janela->findChildren<DateEditVazio*>())
                EXPECT_TRUE(emPeriodo.contains(campo->objectName()) || datas.datasSoltas.contains(campo->objectName()))
                    << "campo de data fora da tabela: '" << campo->objectName().toStdString() << "'";

            for (const PeriodoDaTela& p : datas.periodos) {
                SCOPED_TRACE((p.inicio + " - " + p.fim).toStdString());
                auto* inicio = janela->findChild<DateEditVazio*>(p.inicio);
                auto* fim = janela->findChild<DateEditVazio*>(p.fim);
                ASSERT_TRUE(inicio && fim);
                if (p.acao.prepara)
                    p.acao.prepara(janela);
                inicio->setData(QDate(2024, 3, 31));
                fim->setData(QDate(2024, 3, 1));
                const QStringList arquivos = Arquivos(demo);
                const QString estado = p.acao.estado ? p.acao.estado(janela) : QString();
                const int previasAntes = previas;
                const reports::ObservaSaidas saidas;
                caixas->boxes.clear();
                p.acao.executa(janela);
                EXPECT_EQ(caixas->texts(), QStringList{recusa});
                EXPECT_EQ(previas, previasAntes) << "previewed";
                EXPECT_FALSE(saidas.houve()) << "printed or saved";
                EXPECT_EQ(Arquivos(demo), arquivos) << "written";
                if (p.acao.estado) {
                    EXPECT_EQ(p.acao.estado(janela), estado);
                }
            }
        });
    platform::report::PreviewDialog::setShowHook({});
}

namespace {

// A field where a screen is told where to save its file.
struct ArquivoDaTela {
    QString campo;         // its line edit
    QString nomePadrao;    // the file written into a folder typed there
    Acao acao;             // fills the rest and saves
};

std::map<QString, ArquivoDaTela> TabelaDeArquivos()
{
    return {
        {"TFRMANEXO_ANUAIS", {"edCaminho", "ANUAIS.xls", {{}, Clica("btnimprimi"), {}}}},
        {"TFRMANEXO_ANUAIS_II", {"edCaminho", "ANUAIS_II.xls", {{}, Clica("RzBitBtn1"), {}}}},
        {"TFRMANEXO_ANUAIS_III", {"edCaminho", "ANUAIS_III.xls", {{}, Clica("RzBitBtn1"), {}}}},
        {"TfrmCOP",
         {"edCaminho", "Lei4320.txt",
          {[](QWidget* janela) {
               Digita({{"edEmpresa", "1"}})(janela);
               janela->findChild<DateEditVazio*>("evDataIni")->setData(QDate(2024, 3, 1));
               janela->findChild<DateEditVazio*>("evDataFim")->setData(QDate(2024, 3, 31));
           },
           Clica("btnGeraArq"), {}}}},
    };
}

// The path fields that name no file to save: a folder (SAGRES, LICON, the
// import's destination) or a file to read.
const QSet<QString> kCaminhosQueNaoSaoArquivo = {"TfrmGeraArquivoTXT/edCaminho", "TfrmGeraArquivoExcelLiCon/edCaminho",
                                                 "TfrmImportaXLS/edCaminho", "TfrmImportaXLS/edSalvar",
                                                 "TfrmCaminhoNotas/edCaminho"};

} // namespace

// A folder that exists typed as the file to save gets the file inside it,
// under the screen's name for it, and the field then shows that file; never
// a file beside the folder named after it. Before, the yearly sheets wrote
// "<folder>.xls" beside the folder and COP refused the folder as a file.
TEST_F(PeriodosDasTelas, AFolderTypedAsTheFileGetsTheFileInside)
{
    const std::map<QString, ArquivoDaTela> tabela = TabelaDeArquivos();
    const QString pasta = demo + "/saida";
    ASSERT_TRUE(QDir().mkpath(pasta));
    telas::VisitaComTabela<ArquivoDaTela>(
        tabela, [&](const telas::Tela& tela, QWidget* janela, const ArquivoDaTela* linha) {
            telas::ConfereCamposDeCaminho(tela, janela, linha ? linha->campo : QString(), kCaminhosQueNaoSaoArquivo);
            if (!linha)
                return;
            const ArquivoDaTela& a = *linha;
            if (a.acao.prepara)
                a.acao.prepara(janela);
            QLineEdit* campo = Campo(janela, a.campo.toLatin1().constData());
            ASSERT_TRUE(campo);
            campo->setText(pasta);
            caixas->boxes.clear();
            a.acao.executa(janela);
            const QString arquivo = pasta + QLatin1Char('/') + a.nomePadrao;
            EXPECT_TRUE(QFileInfo(arquivo).isFile()) << caixas->texts().join(" | ").toStdString();
            EXPECT_EQ(campo->text(), arquivo);
            EXPECT_EQ(QDir(demo).entryList({"saida*"}, QDir::AllEntries), QStringList{"saida"});
            QFile::remove(arquivo);
        });
}


namespace {

// The date fields no user types into: the LICON run's start, hidden and
// never read.
const QSet<QString> kDatasOcultas = {"TfrmGeraArquivoExcelLiCon/editinicio"};

// The registration screens, whose dates take typing in a record being
// inserted.
const QSet<QString> kDatasDeRegistro = {"TFrmAgPolitico", "TFrmAgPoliticoGestorUnidade", "TFrmAgPoliticoOrdenador"};

// The field's page of a tab widget made the current one, so it shows.
void MostraAba(QWidget* campo)
{
    for (QWidget* w = campo; w && !w->isWindow(); w = w->parentWidget())
        if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (abas->indexOf(w) >= 0)
                abas->setCurrentWidget(w);
}

// The window takes the keyboard and the field the focus (activations
// still queued are let through first).
bool Ativa(QWidget* campo)
{
    QWidget* janela = campo->window();
    for (int vez = 0; vez < 50 && !(QApplication::activeWindow() == janela && campo->hasFocus()); ++vez) {
        janela->activateWindow();
        QTest::qWait(20);
        campo->setFocus(Qt::TabFocusReason);
    }
    return campo->hasFocus();
}

} // namespace

// A date that is none, typed into any date field of any screen and left
// with Tab, is refused naming it and stays in the field, with the focus,
// for the user to correct; the field's date is the one it had. Before, the
// field was emptied (or showed its last date again) and the user typed the
// whole date anew. The action of a period then stops on that field, naming
// it, before anything is read or written: it never runs on the date the
// field showed before (a whole period here).
TEST_F(PeriodosDasTelas, AnImpossibleDateStaysInEveryDateFieldForTheUserToCorrect)
{
    const QString recusa = platform::ui::MensagemDataInvalida(QStringLiteral("31/02/2024"));
    int previas = 0;
    platform::report::PreviewDialog::setShowHook([&previas](platform::report::PreviewDialog& p) {
        ++previas;
        p.reject();
    });
    int campos = 0;
    telas::VisitaComTabela<DatasDaTela>(
        Tabela(demo), [&](const telas::Tela& tela, QWidget* janela, const DatasDaTela* linha) {
            const DatasDaTela datas = linha ? *linha : DatasDaTela{};
            QMap<QString, const PeriodoDaTela*> periodoDoCampo;
            for (const PeriodoDaTela& p : datas.periodos)
                periodoDoCampo[p.inicio] = periodoDoCampo[p.fim] = &p;
            if (kDatasDeRegistro.contains(tela.classe))
                Clica("BitInsirir")(janela);
            for (DateEditVazio* campo : janela->findChildren<DateEditVazio*>()) {
                const QString nome = tela.classe + QLatin1Char('/') + campo->objectName();
                if (kDatasOcultas.contains(nome))
                    continue;
                SCOPED_TRACE(nome.toStdString());
                const PeriodoDaTela* periodo = periodoDoCampo.value(campo->objectName());
                if (periodo && periodo->acao.prepara)
                    periodo->acao.prepara(janela);
                MostraAba(campo);
                ASSERT_TRUE(campo->isVisible() && campo->isEnabled() && !campo->isReadOnly())
                    << "a date field no user can type into: visible " << campo->isVisible() << ", enabled "
                    << campo->isEnabled() << ", read-only " << campo->isReadOnly();
                ++campos;
                // A period the action would run on, were the date typed
                // over not read as shown.
                if (periodo) {
                    janela->findChild<DateEditVazio*>(periodo->inicio)->setData(QDate(2024, 3, 1));
                    janela->findChild<DateEditVazio*>(periodo->fim)->setData(QDate(2024, 3, 31));
                } else {
                    campo->setData(QDate(2024, 3, 1));
                }
                const QDate antes = campo->data();
                ASSERT_TRUE(Ativa(campo));
                caixas->boxes.clear();
                campo->selectAll();
                QTest::keyClicks(campo, QStringLiteral("31022024"));
                QTest::keyClick(campo, Qt::Key_Tab);
                QCoreApplication::processEvents();
                EXPECT_EQ(caixas->texts().join(" | ").toStdString(), recusa.toStdString());
                EXPECT_EQ(campo->text(), QStringLiteral("31/02/2024")) << "the text typed is gone";
                EXPECT_TRUE(campo->hasFocus()) << "the field was left";
                EXPECT_EQ(campo->data(), antes);

                if (periodo) {
                    const QStringList arquivos = Arquivos(demo);
                    const QString estado = periodo->acao.estado ? periodo->acao.estado(janela) : QString();
                    const int previasAntes = previas;
                    const reports::ObservaSaidas saidas;
                    caixas->boxes.clear();
                    periodo->acao.executa(janela);
                    EXPECT_EQ(caixas->texts().join(" | ").toStdString(), recusa.toStdString());
                    EXPECT_TRUE(campo->hasFocus());
                    EXPECT_EQ(previas, previasAntes) << "previewed";
                    EXPECT_FALSE(saidas.houve()) << "printed or saved";
                    EXPECT_EQ(Arquivos(demo), arquivos) << "written";
                    if (periodo->acao.estado) {
                        EXPECT_EQ(periodo->acao.estado(janela), estado);
                    }
                }
                campo->setData(antes);
            }
        });
    platform::report::PreviewDialog::setShowHook({});
    EXPECT_GE(campos, 25) << "date fields typed into";
}
