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
#include <QPointer>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <map>

#include "core/uDm.h"
#include "platform/db.h"
#include "platform/report/preview.h"
#include "platform/ui/dateedit.h"
#include "platform/ui/periodfields.h"
#include "platform/ui/saidas.h"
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
    // The buttons that leave the screen or drop the record being typed:
    // its declared ways out (platform/ui/saidas.h).
    QStringList saidas;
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
    const QStringList frame = {"BitCancelar", "BitSair"};
    return {
        {"TfrmPE_ANEXOS",
         {{{"evDTINI", "evDTFIM",
            {{}, [](QWidget* j) { qobject_cast<reports::TfrmPE_ANEXOS*>(j)->ListView1Click(0); }, {}}}},
          {},
          {}}},
        {"TFrmextrato", {{{"DataInicial", "DataFinal", {{}, Clica("BitImprimir"), {}}}}, {}, {"BitFechar"}}},
        {"TFRMANEXO_ANUAIS", {{{"EvIni", "EvFim", PlanilhaAnual("btnimprimi", demo)}}, {}, {"btnFechar"}}},
        {"TFRMANEXO_ANUAIS_II", {{{"EvIni", "EvFim", PlanilhaAnual("RzBitBtn1", demo)}}, {}, {"btnFechar"}}},
        {"TFRMANEXO_ANUAIS_III", {{{"EvIni", "EvFim", PlanilhaAnual("RzBitBtn1", demo)}}, {}, {"btnFechar"}}},
        {"TFrmPlanilhaExecel", {{{"evDataIni", "evDataFim", {{}, Clica("BitPlanilha"), {}}}}, {}, {"BitFechar"}}},
        {"TfrmCOP",
         {{{"evDataIni", "evDataFim",
            {Digita({{"edEmpresa", "1"}, {"edCaminho", demo + "/Lei4320.txt"}}), Clica("btnGeraArq"), {}}}},
          {},
          {}}},
        {"TFrmSelecaoLicit",
         {{{"DtEnvioDe", "DtEnvioAte", {{}, Clica("btnPesquisa"), LinhasDaGrade("DBGrid3")}},
           {"DtEnvioDe1", "DtEnvioAte1", {{}, Clica("btnPesquisaC"), LinhasDaGrade("DBGrid1")}}},
          {},
          {"BitBtn2"}}},
        {"TFrmAgPoliticoGestorUnidade", {{{"EvDBDateEdit1", "EvDBDateEdit2", Termo("QUIVA_GESTOR")}}, {}, frame}},
        {"TFrmAgPoliticoOrdenador", {{{"EvDBDateEdit1", "EvDBDateEdit2", Termo("QUIVA_ORDENADOR")}}, {}, frame}},
        // A date alone: the LICON run's end (its start is hidden and never
        // read), the agent's registration date, the accounts' dates, the
        // covering letter's date.
        {"TfrmGeraArquivoExcelLiCon", {{}, {"editinicio", "editfim"}, {}}},
        {"TFrmAgPolitico", {{}, {"EvDBDateEdit1"}, frame}},
        {"TfrmContaContabilPI", {{}, {"edDataMaior", "edData"}, {"btncancelar"}}},
        {"TfrmContaCorrentePI", {{}, {"edData"}, {"btncancelar"}}},
        {"TFrmAnexo_Oficio", {{}, {"MaskEdit1"}, {"btnCancelar"}}},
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

// Runs `cadaCampo` on every date field a user types into, on every screen
// of the table (a screen with a date field the table lacks fails): a
// registration screen with a record being inserted, the field's page
// shown, the field open to typing.
void PercorreDatas(const std::map<QString, DatasDaTela>& tabela,
                   const std::function<void(const telas::Tela& tela, QWidget* janela, DateEditVazio* campo,
                                            const DatasDaTela& datas)>& cadaCampo)
{
    telas::VisitaComTabela<DatasDaTela>(
        tabela, [&](const telas::Tela& tela, QWidget* janela, const DatasDaTela* linha) {
            const DatasDaTela datas = linha ? *linha : DatasDaTela{};
            if (kDatasDeRegistro.contains(tela.classe))
                Clica("BitInsirir")(janela);
            for (DateEditVazio* campo : janela->findChildren<DateEditVazio*>()) {
                const QString nome = tela.classe + QLatin1Char('/') + campo->objectName();
                if (kDatasOcultas.contains(nome))
                    continue;
                SCOPED_TRACE(nome.toStdString());
                EXPECT_TRUE(linha) << "a date field of a screen the table lacks";
                MostraAba(campo);
                ASSERT_TRUE(campo->isVisible() && campo->isEnabled() && !campo->isReadOnly())
                    << "a date field no user can type into: visible " << campo->isVisible() << ", enabled "
                    << campo->isEnabled() << ", read-only " << campo->isReadOnly();
                cadaCampo(tela, janela, campo, datas);
            }
        });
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
    PercorreDatas(Tabela(demo), [&](const telas::Tela&, QWidget* janela, DateEditVazio* campo, const DatasDaTela& datas) {
        const PeriodoDaTela* periodo = nullptr;
        for (const PeriodoDaTela& p : datas.periodos)
            if (p.inicio == campo->objectName() || p.fim == campo->objectName())
                periodo = &p;
        if (periodo && periodo->acao.prepara)
            periodo->acao.prepara(janela);
        ++campos;
        // A period the action would run on, were the date typed over not
        // read as shown.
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
    });
    platform::report::PreviewDialog::setShowHook({});
    EXPECT_GE(campos, 25) << "date fields typed into";
}

// A click into a date field that already has the focus, then a date typed,
// gives that date: every click selects the whole date, as the first one
// into the field does. Before, a later click put the cursor inside the mask
// and the date typed went over part of the old one ("31/03/2310").
TEST_F(PeriodosDasTelas, EveryClickIntoADateFieldSelectsTheDate)
{
    int campos = 0;
    PercorreDatas(Tabela(demo), [&](const telas::Tela&, QWidget*, DateEditVazio* campo, const DatasDaTela&) {
        campo->setData(QDate(2024, 3, 1));
        ASSERT_TRUE(Ativa(campo));
        // Into the month, where a cursor would land.
        const QPoint noMes(campo->contentsRect().left() + campo->fontMetrics().horizontalAdvance(QStringLiteral("01/0")) + 3,
                           campo->height() / 2);
        for (const QString& digitado : {QStringLiteral("15042024"), QStringLiteral("20052024")}) {
            QTest::mouseClick(campo, Qt::LeftButton, {}, noMes);
            ASSERT_TRUE(campo->hasFocus());
            EXPECT_EQ(campo->selectedText().toStdString(), campo->text().toStdString())
                << "the click did not select the date";
            QTest::keyClicks(campo, digitado);
            EXPECT_EQ(campo->text().toStdString(),
                      (digitado.left(2) + '/' + digitado.mid(2, 2) + '/' + digitado.mid(4)).toStdString());
        }
        EXPECT_EQ(campo->data(), QDate(2024, 5, 20));
        ++campos;
        campo->setData(QDate(2024, 3, 1));
    });
    EXPECT_GE(campos, 25) << "date fields clicked into";
}

namespace {

// How the user leaves a screen or drops the record being typed.
struct Saida {
    QString nome;   // the button's object name, or "X" for the close box
    std::function<void(QWidget* janela)> sai;
};

// The buttons whose caption says they leave or cancel, but for the one that
// stops a run under way.
const QSet<QString> kLegendasDeSaida = {"Voltar", "Fechar", "Sair", "Cancelar"};
const QSet<QString> kParamUmaExecucao = {"TfrmGeraArquivoExcelLiCon/BitParar"};

QString SemAtalho(const QAbstractButton* b)
{
    return b->text().remove(QLatin1Char('&')).trimmed();
}

} // namespace

// A text that is no date in a field never stops a way out of its screen:
// "Cancelar", "Fechar", "Voltar" clicked with the mouse and the close box
// leave the screen (asking, as every way out does, when an edit is not
// saved), or drop the record being typed, without a word about the date.
// Before, the click on "Cancelar" or "Fechar" took the focus from the
// field, which refused its text and kept the focus, and the click was lost
// (only Esc left). The table gives each screen's ways out: a button
// captioned as one that is not declared, or a declared one the table lacks,
// fails.
TEST_F(PeriodosDasTelas, ATextThatIsNoDateNeverStopsAWayOut)
{
    const std::map<QString, DatasDaTela> tabela = Tabela(demo);
    const QString recusa = platform::ui::MensagemDataInvalida(QStringLiteral("31/02/2024"));
    // Which field of which screen, found first: each way out is then taken
    // on the screen opened anew.
    std::vector<std::pair<QString, QString>> campos;
    PercorreDatas(tabela, [&](const telas::Tela& tela, QWidget* janela, DateEditVazio* campo, const DatasDaTela& datas) {
        const bool primeiro = campos.empty() || campos.back().first != tela.classe;
        campos.emplace_back(tela.classe, campo->objectName());
        if (!primeiro)
            return;
        QStringList declaradas, legendadas;
        for (const QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            if (platform::ui::ehSaida(b))
                declaradas << b->objectName();
            if (b->isVisibleTo(janela) && b->isEnabled() && kLegendasDeSaida.contains(SemAtalho(b))
                && !kParamUmaExecucao.contains(tela.classe + QLatin1Char('/') + b->objectName()))
                legendadas << b->objectName();
        }
        declaradas.sort();
        QStringList esperadas = datas.saidas;
        esperadas.sort();
        EXPECT_EQ(declaradas, esperadas) << "the screen's declared ways out";
        for (const QString& b : legendadas)
            EXPECT_TRUE(declaradas.contains(b)) << "a button captioned as a way out is none: " << b.toStdString();
    });
    int saidas = 0;
    for (const auto& [classe, nome] : campos) {
        const telas::Tela* tela = telas::TelaDaClasse(classe);
        ASSERT_TRUE(tela);
        std::vector<Saida> modos = {{QStringLiteral("X"), [](QWidget* j) { j->close(); }}};
        for (const QString& botao : tabela.at(classe).saidas)
            modos.push_back({botao, [botao](QWidget* j) {
                                 auto* b = j->findChild<QAbstractButton*>(botao);
                                 ASSERT_TRUE(b) << botao.toStdString();
                                 QTest::mouseClick(b, Qt::LeftButton);
                             }});
        for (const Saida& modo : modos) {
            SCOPED_TRACE((classe + QLatin1Char('/') + nome + QStringLiteral(" → ") + modo.nome).toStdString());
            telas::Visita(*tela, [&](QWidget* janela) {
                if (kDatasDeRegistro.contains(classe))
                    Clica("BitInsirir")(janela);
                auto* campo = janela->findChild<DateEditVazio*>(nome);
                ASSERT_TRUE(campo);
                // The frame's "Voltar" is disabled while a record is typed.
                if (auto* b = janela->findChild<QAbstractButton*>(modo.nome); b && !b->isEnabled())
                    return;
                MostraAba(campo);
                ASSERT_TRUE(Ativa(campo));
                campo->selectAll();
                QTest::keyClicks(campo, QStringLiteral("31022024"));
                ASSERT_EQ(campo->text(), QStringLiteral("31/02/2024"));
                caixas->boxes.clear();
                caixas->defaultAnswer = platform::ui::mrYes;
                QPointer<DateEditVazio> vivo(campo);
                modo.sai(janela);
                QCoreApplication::processEvents();
                caixas->defaultAnswer = platform::ui::mrOk;
                for (const QString& texto : caixas->texts()) {
                    EXPECT_NE(texto.toStdString(), recusa.toStdString()) << "the date stopped the way out";
                    EXPECT_TRUE(texto.startsWith(QStringLiteral("Grave ("))) << texto.toStdString();
                }
                const bool saiu = !janela->isVisible();
                const bool cancelou = vivo && (vivo->isReadOnly() || !vivo->isEnabled()) && vivo->text() != QStringLiteral("31/02/2024");
                EXPECT_TRUE(saiu || cancelou) << "still on the screen with the date typed";
                ++saidas;
            });
        }
    }
    EXPECT_GE(saidas, 40) << "ways out taken";
}
