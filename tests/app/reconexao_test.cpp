// The program in server mode across a restart of the database server, as an
// office meets it (an update, a backup, the power), with the window left
// open: once the server answers again the next action opens the program's
// connections anew and goes on, with no restart of the program; an edit
// that could not be saved while the server was down stays on the screen and
// is saved once it is back; a screen whose data cannot be read says so and
// never shows empty fields that could be confirmed as a record. On a
// Firebird server of the test's own, restarted and stopped without touching
// the suite's server.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <map>
#include <memory>

#include "app/uEntrada.h"
#include "core/PrincipalPE.h"
#include "core/uGravacao.h"
#include "harness.h"
#include "platform/db.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/mdi.h"
#include "platform/ui/messagebox.h"
#include "registrations/FrameCadastro.h"
#include "registrations/UTecnicoResponsavel.h"
#include "servidor_proprio.h"
#include "telas.h"
#include "testdb.h"

namespace {

namespace ui = platform::ui;

// What the user reads when the server does not answer (the translator's
// sentence), and the words no message of a lost server may say.
const QString kSemResposta = QString::fromUtf8("o servidor não responde");
const QString kTenteNovamente = QStringLiteral("tente novamente");

// The demo, its databases served by the test's own server, the program
// started on it.
class ProgramaNoServidorProprio : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!servidor.ativo())
            GTEST_SKIP() << servidor.motivo().toStdString();
        ASSERT_TRUE(pasta.isValid());
        demo = testsupport::copiaDemo(pasta.filePath(QStringLiteral("demo")));
        ASSERT_FALSE(demo.isEmpty());
        ASSERT_TRUE(testsupport::poeNoServidor(demo, servidor.host().toUtf8()));
        programa = std::make_unique<testsupport::PastaDoPrograma>(demo);
        caixas = std::make_unique<ui::RecordingSink>();
        ASSERT_EQ(ExecutaEntrada(*qobject_cast<QApplication*>(QCoreApplication::instance()), false), 0)
            << caixas->texts().join(QLatin1Char('\n')).toStdString();
        entrou = true;
        ASSERT_TRUE(FrmPrincipalMORVA2023);
    }

    void TearDown() override
    {
        if (entrou) {
            servidor.inicia();
            while (FrmPrincipalMORVA2023 && FrmPrincipalMORVA2023->mdi()->fechaFilhoAtivo())
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            FinalizaEntrada();
        }
        caixas.reset();
        programa.reset();
    }

    // The technician's name as another workstation reads it.
    QString nomeGravado(const QVariant& codigo)
    {
        platform::Connection outra;
        testsupport::openConnection(outra, servidor.banco(demo + QStringLiteral("/ARQ2024/ZUNK2024.FDB")));
        platform::Query q(outra);
        q.setSql(QStringLiteral("SELECT NOME FROM QUIVA_RESPOSANVEL WHERE CODIGO = :C"));
        q.setParam(QStringLiteral("C"), codigo);
        q.open();
        return q.eof() ? QString() : q.asString(QStringLiteral("NOME")).trimmed();
    }

    testsupport::ServidorProprio servidor;
    QTemporaryDir pasta;
    QString demo;
    std::unique_ptr<testsupport::PastaDoPrograma> programa;
    std::unique_ptr<ui::RecordingSink> caixas;
    bool entrou = false;
};

QAbstractButton* botao(QWidget* janela, const char* nome)
{
    auto* b = janela->findChild<QAbstractButton*>(QLatin1String(nome));
    EXPECT_TRUE(b) << nome;
    return b;
}

// The window of class `classe` the user sees now, if any.
QWidget* janelaVisivel(const QString& classe)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && telas::ClasseDe(w) == classe)
            return w;
    return nullptr;
}

} // namespace

// "Técnico Resp. Envio" open while the server restarts: the next record,
// then "Alterar", a name typed, a second restart and "Ok": every read and
// the save go on without a message, and the name is stored.
TEST_F(ProgramaNoServidorProprio, AScreenOpenAcrossARestartReadsAndSavesAgain)
{
    const telas::Tela* tela = telas::TelaDaClasse(QStringLiteral("TFrmTecnicoResponsavel"));
    ASSERT_TRUE(tela);
    QVariant codigo;
    QString nome;
    ASSERT_TRUE(telas::Visita(*tela, [&](QWidget* janela) {
        auto* tecnico = qobject_cast<TFrmTecnicoResponsavel*>(janela);
        ASSERT_TRUE(tecnico);
        platform::ClientDataSet& edicao = tecnico->frame()->edicao();
        ASSERT_TRUE(edicao.Active() && !edicao.IsEmpty());
        ASSERT_TRUE(servidor.reinicia()) << servidor.motivo().toStdString();
        botao(janela, "spLast")->click();
        botao(janela, "spFirst")->click();
        ASSERT_TRUE(edicao.Active() && !edicao.IsEmpty()) << caixas->texts().join('\n').toStdString();
        codigo = edicao.FieldByName(QStringLiteral("CODIGO")).Value();

        botao(janela, "BitAlterar")->click();
        auto* campo = qobject_cast<QLineEdit*>(tecnico->controle(QStringLiteral("NOME")));
        ASSERT_TRUE(campo);
        nome = campo->text().trimmed() + QStringLiteral(" REINICIADO");
        campo->setText(nome);
        ASSERT_TRUE(servidor.reinicia()) << servidor.motivo().toStdString();
        botao(janela, "BitOk")->click();
        EXPECT_FALSE(tecnico->frame()->editando());
        EXPECT_FALSE(botao(janela, "BitOk")->isEnabled());
    }));
    EXPECT_TRUE(caixas->texts().isEmpty()) << caixas->texts().join('\n').toStdString();
    EXPECT_EQ(nomeGravado(codigo), nome);
}

// The server stops between "Alterar" and "Ok": the save says that nothing
// was written and that the server does not answer, without "try again"; the
// typed name stays on the screen, still being edited, and "Ok" once the
// server is back stores it.
TEST_F(ProgramaNoServidorProprio, AnEditNotSavedWhileTheServerIsDownIsSavedOnceItIsBack)
{
    const telas::Tela* tela = telas::TelaDaClasse(QStringLiteral("TFrmTecnicoResponsavel"));
    ASSERT_TRUE(tela);
    QVariant codigo;
    QString nome;
    ASSERT_TRUE(telas::Visita(*tela, [&](QWidget* janela) {
        auto* tecnico = qobject_cast<TFrmTecnicoResponsavel*>(janela);
        ASSERT_TRUE(tecnico);
        codigo = tecnico->frame()->edicao().FieldByName(QStringLiteral("CODIGO")).Value();
        botao(janela, "BitAlterar")->click();
        auto* campo = qobject_cast<QLineEdit*>(tecnico->controle(QStringLiteral("NOME")));
        ASSERT_TRUE(campo);
        nome = campo->text().trimmed() + QStringLiteral(" SEM SERVIDOR");
        campo->setText(nome);

        ASSERT_TRUE(servidor.para());
        botao(janela, "BitOk")->click();
        ASSERT_EQ(caixas->boxes.size(), 1);
        const QString aviso = caixas->boxes.first().text;
        EXPECT_TRUE(aviso.startsWith(kNaoGravado)) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(kSemResposta)) << aviso.toStdString();
        EXPECT_FALSE(aviso.contains(kTenteNovamente, Qt::CaseInsensitive)) << aviso.toStdString();
        EXPECT_TRUE(tecnico->frame()->editando());
        EXPECT_TRUE(botao(janela, "BitOk")->isEnabled());
        EXPECT_EQ(campo->text(), nome);

        ASSERT_TRUE(servidor.inicia()) << servidor.motivo().toStdString();
        botao(janela, "BitOk")->click();
        EXPECT_EQ(caixas->boxes.size(), 1) << caixas->texts().join('\n').toStdString();
        EXPECT_FALSE(tecnico->frame()->editando());
    }));
    EXPECT_EQ(nomeGravado(codigo), nome);
}

// With the server down, each registration screen of the frame is opened:
// whatever reads first (the screen, or its menu entry before it) says that
// the server does not answer, and no window of the screen shows "Ok" or
// "Alterar" enabled, then or afterwards (the screen closes by itself).
// Once the server is back the same screen reads its records.
TEST_F(ProgramaNoServidorProprio, AFailedReadNeverShowsAnEmptyRecordWithOkEnabled)
{
    for (const char* classe :
         {"TFrmTecnicoResponsavel", "TFrmAgPolitico", "TFrmAgPoliticoGestorUnidade", "TFrmAgPoliticoOrdenador"}) {
        SCOPED_TRACE(classe);
        const telas::Tela* tela = telas::TelaDaClasse(QLatin1String(classe));
        ASSERT_TRUE(tela);
        ASSERT_TRUE(servidor.para());
        QStringList textos;
        QStringList ligados;   // enabled buttons of the screen while a box showed
        ui::setMessageSink([&](const ui::MessageBoxRequest& caixa) {
            textos << caixa.text;
            if (QWidget* janela = janelaVisivel(QLatin1String(classe)))
                for (const char* nome : {"BitOk", "BitAlterar", "BitExcluir"})
                    if (auto* b = janela->findChild<QAbstractButton*>(QLatin1String(nome)); b && b->isEnabled())
                        ligados << QLatin1String(nome);
            return ui::mrOk;
        });
        // A screen that stayed open would hold the test: it is ended, and
        // that is the failure.
        QPointer<QWidget> ficou;
        QTimer guarda;
        guarda.setSingleShot(true);
        QObject::connect(&guarda, &QTimer::timeout, [&] {
            if ((ficou = janelaVisivel(QLatin1String(classe))))
                ficou->hide();
        });
        guarda.start(15000);
        // The main window's button, as the user clicks it (the managers'
        // entry reads before its screen opens).
        auto* entrada = FrmPrincipalMORVA2023->findChild<QAbstractButton*>(tela->entrada);
        ASSERT_TRUE(entrada) << tela->entrada.toStdString();
        entrada->click();
        guarda.stop();
        ui::setMessageSink({});
        caixas = std::make_unique<ui::RecordingSink>();
        EXPECT_FALSE(ficou) << "the screen stayed open on data it could not read";
        EXPECT_FALSE(janelaVisivel(QLatin1String(classe)));
        ASSERT_FALSE(textos.isEmpty()) << "nothing said that the data could not be read";
        for (const QString& texto : textos) {
            EXPECT_TRUE(texto.contains(kSemResposta)) << texto.toStdString();
            EXPECT_FALSE(texto.contains(kTenteNovamente, Qt::CaseInsensitive)) << texto.toStdString();
        }
        EXPECT_TRUE(ligados.isEmpty()) << ligados.join(' ').toStdString();

        ASSERT_TRUE(servidor.inicia()) << servidor.motivo().toStdString();
        ASSERT_TRUE(telas::Visita(*tela, [&](QWidget* janela) {
            EXPECT_TRUE(botao(janela, "BitAlterar")->isEnabled());
            EXPECT_FALSE(botao(janela, "BitOk")->isEnabled());
        }));
        EXPECT_TRUE(caixas->texts().isEmpty()) << caixas->texts().join('\n').toStdString();
    }
}

namespace {

// The screens on the registration frame, with the table of their records.
const std::map<QString, QString> kTabelasDoFrame = {{"TFrmTecnicoResponsavel", "QUIVA_RESPOSANVEL"},
                                                    {"TFrmAgPolitico", "QUIVA_AGENTEPOLITICO"},
                                                    {"TFrmAgPoliticoGestorUnidade", "QUIVA_GESTOR"},
                                                    {"TFrmAgPoliticoOrdenador", "QUIVA_ORDENADOR"}};

// What the user sees of a registration screen: its fields (text, open to
// typing or not), its buttons (enabled or not), the list's rows and
// highlighted row, the record shown and whether it is being edited.
std::string EstadoDaTela(QWidget* janela, FrameCadastro& frame)
{
    QStringList estado;
    for (const QLineEdit* e : janela->findChildren<QLineEdit*>())
        estado << QStringLiteral("%1 '%2' %3 %4")
                      .arg(e->objectName(), e->text())
                      .arg(e->isEnabled() ? "ativo" : "inativo", e->isReadOnly() ? "somente leitura" : "digitável");
    for (const QComboBox* c : janela->findChildren<QComboBox*>())
        estado << QStringLiteral("%1 '%2' %3").arg(c->objectName(), c->currentText(), c->isEnabled() ? "ativo" : "inativo");
    for (const QAbstractButton* b : janela->findChildren<QAbstractButton*>())
        if (!qobject_cast<const QTabBar*>(b->parentWidget()))   // the tabs' own scroll arrows
            estado << QStringLiteral("%1 %2").arg(b->objectName(), b->isEnabled() ? "ativo" : "inativo");
    estado << QStringLiteral("lista: %1 linhas").arg(frame.cdsLista.Active() ? frame.cdsLista.RecordCount() : -1);
    for (const QAbstractItemView* grade : janela->findChildren<QAbstractItemView*>())
        if (grade->model() == frame.modelo() && !qobject_cast<const QHeaderView*>(grade))
            estado << QStringLiteral("linha destacada: %1").arg(grade->currentIndex().row());
    estado << QStringLiteral("registro: %1")
                  .arg(frame.edicao().Active() && !frame.edicao().IsEmpty()
                           ? frame.edicao().FieldByName(QStringLiteral("CODIGO")).AsString()
                           : QStringLiteral("nenhum"));
    estado << (frame.editando() ? QStringLiteral("editando") : QStringLiteral("consultando"));
    return estado.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// With the server stopped, "Inserir" and "Excluir" (answered "Sim") on
// every screen of the registration frame: each says that the server does
// not answer and leaves the screen as it was before the click, the record
// shown in the browse state with the same buttons enabled, and the record
// stays in the list and in the database; so does a click on another row of
// the list, whose record cannot be read. Before, "Inserir" left an empty
// record in the edit state that only "Cancelar" could leave, and "Excluir"
// an empty record that looked deleted. A screen on the frame that the
// table lacks fails, and so does a row of the table no screen has.
TEST_F(ProgramaNoServidorProprio, AnInsertOrDeleteThatCannotReachTheServerLeavesTheScreenAsItWas)
{
    telas::VisitaComTabela<QString>(kTabelasDoFrame, [&](const telas::Tela&, QWidget* janela, const QString* tabela) {
        auto* frame = janela->findChild<FrameCadastro*>();
        if (!tabela) {
            EXPECT_FALSE(frame) << "a screen on the registration frame that the table lacks";
            return;
        }
        ASSERT_TRUE(frame);
        ASSERT_TRUE(frame->edicao().Active() && !frame->edicao().IsEmpty()) << "no record shown";
        const QVariant codigo = frame->edicao().FieldByName(QStringLiteral("CODIGO")).Value();
        const std::string antes = EstadoDaTela(janela, *frame);
        ASSERT_TRUE(servidor.para());
        // The server lost, or not reached once the loss was found.
        const auto ditoSemServidor = [](const QString& texto) {
            return texto.contains(kSemResposta)
                   || texto.contains(QString::fromUtf8("Não foi possível conectar ao servidor do banco de dados"));
        };

        caixas->boxes.clear();
        botao(janela, "BitInsirir")->click();
        ASSERT_EQ(caixas->boxes.size(), 1) << caixas->texts().join('\n').toStdString();
        EXPECT_TRUE(caixas->boxes[0].text.startsWith(QString::fromUtf8("A inclusão não pôde ser iniciada")))
            << caixas->boxes[0].text.toStdString();
        EXPECT_TRUE(ditoSemServidor(caixas->boxes[0].text)) << caixas->boxes[0].text.toStdString();
        EXPECT_EQ(EstadoDaTela(janela, *frame), antes);

        caixas->boxes.clear();
        caixas->answers = {ui::mrYes};
        botao(janela, "BitExcluir")->click();
        ASSERT_EQ(caixas->boxes.size(), 2) << caixas->texts().join('\n').toStdString();
        EXPECT_TRUE(caixas->boxes[1].text.startsWith(QString::fromUtf8("O registro não foi excluído")))
            << caixas->boxes[1].text.toStdString();
        EXPECT_TRUE(ditoSemServidor(caixas->boxes[1].text)) << caixas->boxes[1].text.toStdString();
        EXPECT_FALSE(caixas->boxes[1].text.contains(kTenteNovamente, Qt::CaseInsensitive));
        EXPECT_EQ(EstadoDaTela(janela, *frame), antes);

        // Another row of the list highlighted: its record cannot be read,
        // and the highlight goes back to the record the fields still show.
        for (QAbstractItemView* grade : janela->findChildren<QAbstractItemView*>()) {
            if (grade->model() != frame->modelo() || qobject_cast<QHeaderView*>(grade) || grade->model()->rowCount() < 2)
                continue;
            caixas->boxes.clear();
            const int linha = grade->currentIndex().row();
            grade->setCurrentIndex(grade->model()->index(linha == 0 ? 1 : 0, 0));
            ASSERT_EQ(caixas->boxes.size(), 1) << caixas->texts().join('\n').toStdString();
            EXPECT_TRUE(ditoSemServidor(caixas->boxes[0].text)) << caixas->boxes[0].text.toStdString();
            EXPECT_EQ(EstadoDaTela(janela, *frame), antes);
        }

        // Once the server is back the record is still stored, and
        // "Inserir" opens an empty record to type into.
        ASSERT_TRUE(servidor.inicia()) << servidor.motivo().toStdString();
        platform::Connection outra;
        testsupport::openConnection(outra, servidor.banco(demo + QStringLiteral("/ARQ2024/ZUNK2024.FDB")));
        platform::Query q(outra);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODIGO = :C").arg(*tabela));
        q.setParam(QStringLiteral("C"), codigo);
        q.open();
        EXPECT_EQ(q.value(0).toInt(), 1) << "the record is gone from the database";
        caixas->boxes.clear();
        botao(janela, "BitInsirir")->click();
        EXPECT_TRUE(frame->editando());
        EXPECT_TRUE(caixas->boxes.isEmpty()) << caixas->texts().join('\n').toStdString();
        botao(janela, "BitCancelar")->click();
        EXPECT_EQ(EstadoDaTela(janela, *frame), antes);
    });
}

// Every screen of the program opened right after a restart of the server
// (each its own restart, so each meets connections the server dropped:
// the exercise's, the previous exercise's, the rules database's): none
// tells of a lost connection.
TEST_F(ProgramaNoServidorProprio, EveryScreenReadsRightAfterARestart)
{
    for (const telas::Tela& tela : telas::TodasAsTelas()) {
        SCOPED_TRACE(tela.caminho.toStdString());
        ASSERT_TRUE(servidor.reinicia()) << servidor.motivo().toStdString();
        caixas->boxes.clear();
        telas::Visita(tela, [](QWidget*) {});
        for (const QString& texto : caixas->texts())
            EXPECT_FALSE(texto.contains(QString::fromUtf8("conexão"), Qt::CaseInsensitive)
                         || texto.contains(QStringLiteral("connection"), Qt::CaseInsensitive))
                << texto.toStdString();
    }
}
