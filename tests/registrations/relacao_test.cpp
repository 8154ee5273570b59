// The relationship of tables: the automatic classification against the
// court's budget-revenue table, the four modes' lists, F2, the export mark,
// the write-back into the revenue sheets and the save that keeps its change
// log when the database refuses a row.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/uGravacao.h"
#include "core/uTabelasTCE.h"
#include "fixture_cadastros.h"
#include "packets.h"
#include "teclado.h"
#include "platform/packet.h"
#include "platform/ui/grid.h"
#include "registrations/RelacionamentoTabelas.h"
#include "registrations/ULista.h"
#include "registrations/UM9.h"

using platform::ui::RecordingSink;

// ---------------------------------------------------------------- classification

TEST(ClassificacaoReceita, TakesTheFirstTableCodeThatBeginsWithTheCutCode)
{
    const CodigosTCE tabela({"172101020", "111250011", "111250010", "11125001", "951017210"});
    struct Caso {
        const char* codre;
        const char* chave;
        const char* esperado;
    };
    const Caso casos[] = {
        {"1112.50.01.00", "111250010", "111250010"},
        // 13 characters: the 12-character cut drops the final 1 before the
        // dots go, so the multas code is not reached.
        {"1112.50.01.01", "111250010", "111250010"},
        // A shorter key takes the first code in code order.
        {"1112.50", "111250", "11125001"},
        {"1721.01.02", "17210102", "172101020"},
        // Nothing begins with it: left empty.
        {"1999.99.00.00", "199999000", ""},
        {"2188.01.01.00", "218801010", ""},
        // Codes without dots are cut all the same.
        {"1112500110999", "111250011099", ""},
        {"11125001100", "11125001100", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codre);
        EXPECT_EQ(ChaveClassificacao(c.codre), c.chave);
        EXPECT_EQ(ClassificaReceita(tabela, c.codre), c.esperado);
    }
}

TEST(ClassificacaoReceita, ACourtCodeIsRelatedWhenItsDigitsAreATableCode)
{
    const CodigosTCE tabela({"111250010", "10000069"});
    struct Caso {
        const char* codigo;
        bool relacionado;
    };
    const Caso casos[] = {
        {"111250010", true}, {"111.250.010", true}, {"1000.0069", true},
        {"", false},         {"   ", false},         {"11125001", false}, {"1112500100", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(CodigoTceValido(tabela, c.codigo), c.relacionado);
    }
    // Without the table's file nothing is related.
    EXPECT_FALSE(CodigoTceValido(CodigosTCE(), "111250010"));
}

TEST(ClassificacaoReceita, EntityChoiceAndCondition)
{
    EXPECT_EQ(ItemEntidade(7, "FUNDO"), "07 - FUNDO");
    EXPECT_EQ(EntidadeDaEscolha("07 - FUNDO"), 7);
    EXPECT_EQ(EntidadeDaEscolha("00 - CONSOLIDADO"), 0);
    EXPECT_EQ(EntidadeDaEscolha(""), -1);
    EXPECT_EQ(CondicaoEntidade(7, ListaRelacao::Receitas), " AND RECDIS.EMPRESA =07 ");
    EXPECT_EQ(CondicaoEntidade(12, ListaRelacao::Despesas), " AND DESDIS.EMPRESA =12 ");
    EXPECT_EQ(CondicaoEntidade(0, ListaRelacao::Deducoes), "");
}

// ---------------------------------------------------------------- the screen

namespace {

// Answers the court-code picker as soon as it is shown: picks `codigo` and
// presses "&OK". Records the picker's status text and code field.
struct RespostaLista {
    QString status;
    QString codigo;
    bool codigoHabilitado = true;
};

void respondeLista(const QString& codigo, RespostaLista* resposta)
{
    auto tentativa = std::make_shared<std::function<void()>>();
    *tentativa = [codigo, resposta, tentativa] {
        auto* lista = qobject_cast<TFLista*>(QApplication::activeModalWidget());
        if (!lista || !lista->isVisible()) {
            QTimer::singleShot(20, *tentativa);
            return;
        }
        resposta->status = lista->lblStatus->text();
        resposta->codigo = lista->edCodigo->text();
        resposta->codigoHabilitado = lista->edCodigo->isEnabled();
        lista->cdsDados.Locate("CODIGO", {codigo});
        lista->btnOK->click();
    };
    QTimer::singleShot(20, *tentativa);
}

class Relacao : public FixtureCadastros {
protected:
    void prepara(testsupport::OpenDb& db) override
    {
        db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'CAMARA MUNICIPAL', 2)");
        const char* codigos[][3] = {
            {"1112.50.01.00", "IPTU", nullptr},
            {"1112.50.01.01", "IPTU - MULTAS", nullptr},
            {"1721.01.02.00", "FPM", "172101020"},
            {"1999.99.00.00", "OUTRAS RECEITAS", nullptr},
            {"2188.01.01.00", "INSS RETIDO", nullptr},
            {"5000.00.00.00", "FORA DA LISTA", nullptr},
        };
        for (const auto& c : codigos)
            db.exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE, VALIDO, CODRE_ORIGEM) "
                                   "VALUES ('%1', '%2', %3, 'S', 'ORIGEM %1')")
                        .arg(QLatin1String(c[0]), QLatin1String(c[1]),
                             c[2] ? QStringLiteral("'%1'").arg(QLatin1String(c[2])) : QStringLiteral("NULL")));
        const char* receitas[][2] = {{"10", "1112.50.01.00"}, {"11", "1112.50.01.01"}, {"12", "1721.01.02.00"},
                                     {"13", "1999.99.00.00"}, {"14", "5000.00.00.00"}};
        for (const auto& r : receitas)
            db.exec(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (%1, 1, '%2', 'N')")
                        .arg(QLatin1String(r[0]), QLatin1String(r[1])));
        db.exec("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (1, 1, '218810101')");
        db.exec("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE) VALUES (2, 2, '218810102')");
        db.exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA, EXP_TCE) "
                "VALUES (20, 1, '2188.01.01.00', 'S', '321801', '218810101', 1, 'S')");
        db.exec("INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO, FICHA_EXTRA, COD_TCE, EXP_TCE) "
                "VALUES (21, 2, '2188.01.01.00', 'S', '321801', 2, '10000069', 'S')");
        db.exec("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE) "
                "VALUES (12, '9510.17.21.01.00', '1721.01.02.00', NULL)");
        db.exec("INSERT INTO RECORC_DEDUCOES (FICHA, CODRE_REF, CODRE, COD_TCE) "
                "VALUES (12, '9520.17.21.01.00', '1721.01.02.00', NULL)");
        db.exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, BALCO_TCE, FICHA_EXTRA) "
                "VALUES (30, 1, '0200101', 'S', '321801', '218810101', 1)");
        db.exec("INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO, RPROC, COD_TCE, EXP_TCE) "
                "VALUES (31, 2, '0200201', 'S', '321102', 'S', '20000069', 'S')");
    }

    void SetUp() override
    {
        FixtureCadastros::SetUp();
        platform::DataPacket p;
        p.fields = {testsupport::textField("CODIGO", 30), testsupport::textField("DESCRICAO", 255),
                    testsupport::textField("TIPO", 1)};
        p.rows = {{0, {"11125001", "IPTU", "S"}},
                  {0, {"111250010", "IPTU - Principal", "A"}},
                  {0, {"111250011", "IPTU - Multas", "A"}},
                  {0, {"172101020", "FPM", "A"}},
                  {0, {"951017210", "Dedução FPM", "A"}}};
        platform::writeXmlPacketFile(tabelas.path() + "/MORVA_RECEITAORC_2022.XML", p);
    }

    std::unique_ptr<TFM9> abre(ModoRelacao modo)
    {
        auto tela = std::make_unique<TFM9>(modo, dm->Conexao, nullptr, tabelas.path());
        tela->show();
        return tela;
    }

    static QStringList coluna(platform::ClientDataSet& l, const char* campo)
    {
        QStringList valores;
        for (l.First(); !l.Eof(); l.Next())
            valores << l.FieldByName(campo).AsString();
        l.First();
        return valores;
    }

    QString texto(const QString& sql) { return valor(sql).toString().trimmed(); }

    QTemporaryDir tabelas;
    RecordingSink caixas;
};

} // namespace

TEST_F(Relacao, CreationClosesTheConnectionAndTheFirstQueryOpensIt)
{
    ASSERT_TRUE(dm->Conexao.isOpen());
    TFM9 tela(ModoRelacao::ReceitaOrcamentaria, dm->Conexao, nullptr, tabelas.path());
    EXPECT_FALSE(dm->Conexao.isOpen());
    tela.show();
    EXPECT_TRUE(dm->Conexao.isOpen());
    EXPECT_EQ(tela.windowTitle(), QString::fromUtf8("Relacionamento da Receita Orçamentária"));
    EXPECT_EQ(tela.pNome->text(), QString::fromUtf8("   Relacionamento das Receitas Orçamentárias"));
    EXPECT_FALSE(tela.Panel1->isVisible());
    EXPECT_EQ(tela.cboEnt->count(), 3);
    EXPECT_EQ(tela.cboEnt->itemText(0), "00 - CONSOLIDADO");
    EXPECT_EQ(tela.cboEnt->itemText(2), "02 - CAMARA MUNICIPAL");
}

TEST_F(Relacao, BudgetModeClassifiesAndSavesIntoCodesAndSheets)
{
    auto tela = abre(ModoRelacao::ReceitaOrcamentaria);
    platform::ClientDataSet& l = tela->QRRECDIS;
    // Codes beginning 1, 2, 3, 4, 7 or 8, once per sheet.
    EXPECT_EQ(coluna(l, "CODRE"), QStringList({"1112.50.01.00", "1112.50.01.01", "1721.01.02.00", "1999.99.00.00",
                                               "2188.01.01.00", "2188.01.01.00"}));
    EXPECT_FALSE(tela->CodigoRelacionado(1));
    EXPECT_TRUE(tela->CodigoRelacionado(3));

    tela->BitClassificarClick();
    EXPECT_EQ(coluna(l, "COD_TCE"),
              QStringList({"111250010", "111250010", "172101020", "", "", ""}));
    EXPECT_EQ(l.ChangeCount(), 2);
    // Unclassified rows stay red.
    EXPECT_TRUE(tela->CodigoRelacionado(1));
    EXPECT_FALSE(tela->CodigoRelacionado(4));
    const QModelIndex celula = tela->wwDBGrid4->model()->index(3, 0);
    QStyleOptionViewItem opcao;
    auto* delegado = static_cast<platform::ui::DelegadoCores*>(tela->wwDBGrid4->itemDelegateForColumn(0));
    delegado->initStyleOption(&opcao, celula);
    EXPECT_EQ(opcao.backgroundBrush.color(), platform::ui::CorRef(0x8080FF));

    ASSERT_TRUE(tela->btnOKClick());
    EXPECT_EQ(caixas.texts(), QStringList({QString::fromUtf8("Informações Salvas Com Sucesso!")}));
    EXPECT_EQ(l.ChangeCount(), 0);
    EXPECT_FALSE(dm->Conexao.inTransaction());
    EXPECT_EQ(texto("SELECT COD_TCE FROM RECTAB WHERE CODRE = '1112.50.01.01'"), "111250010");
    // The budget sheets take the list's codes and an "N" mark; the
    // extra-budgetary sheets of a listed code keep their own.
    EXPECT_EQ(texto("SELECT COD_TCE || EXP_TCE FROM RECDIS WHERE FICHA = 11"), "111250010N");
    EXPECT_EQ(texto("SELECT COD_TCE || EXP_TCE FROM RECDIS WHERE FICHA = 12"), "172101020N");
    EXPECT_EQ(texto("SELECT COALESCE(COD_TCE, 'nulo') || EXP_TCE FROM RECDIS WHERE FICHA = 20"), "nuloS");
    EXPECT_EQ(texto("SELECT COD_TCE || EXP_TCE FROM RECDIS WHERE FICHA = 21"), "10000069S");
}

TEST_F(Relacao, ARefusedRowCommitsNothingAndKeepsAllThreeChangesPending)
{
    auto tela = abre(ModoRelacao::ReceitaOrcamentaria);
    platform::ClientDataSet& l = tela->QRRECDIS;
    tela->BitClassificarClick();   // rows 1 and 2
    QAbstractItemModel* modelo = tela->wwDBGrid4->model();
    ASSERT_TRUE(modelo->setData(modelo->index(3, 0), "111250011"));
    ASSERT_EQ(l.ChangeCount(), 3);

    // Another user removes the code of the third row meanwhile.
    dm->Conexao.execute("DELETE FROM RECTAB WHERE CODRE = '1999.99.00.00'");
    EXPECT_FALSE(tela->btnOKClick());
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(caixas.boxes[0].icon, platform::ui::Icon::Error);
    EXPECT_FALSE(caixas.boxes[0].text.isEmpty());
    EXPECT_FALSE(dm->Conexao.inTransaction());
    EXPECT_EQ(l.ChangeCount(), 3);
    EXPECT_EQ(coluna(l, "COD_TCE").mid(0, 4), QStringList({"111250010", "111250010", "172101020", "111250011"}));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RECTAB WHERE CODRE STARTING '1112' AND COD_TCE IS NOT NULL").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RECDIS WHERE COD_TCE IS NOT NULL OR EXP_TCE = 'N'").toInt(), 1);

    // Once the code is back the same save goes through whole.
    dm->Conexao.execute("INSERT INTO RECTAB (CODRE, NOMRE, VALIDO) VALUES ('1999.99.00.00', 'OUTRAS', 'S')");
    EXPECT_TRUE(tela->btnOKClick());
    EXPECT_EQ(l.ChangeCount(), 0);
    EXPECT_EQ(texto("SELECT COD_TCE FROM RECTAB WHERE CODRE = '1999.99.00.00'"), "111250011");
    EXPECT_EQ(texto("SELECT COD_TCE FROM RECDIS WHERE FICHA = 13"), "111250011");
    EXPECT_EQ(texto("SELECT COD_TCE FROM RECTAB WHERE CODRE = '1112.50.01.00'"), "111250010");
}

TEST_F(Relacao, BudgetFiltrarGivesEachUncodedRevenueItsOwnCodeAndSaves)
{
    auto tela = abre(ModoRelacao::ReceitaOrcamentaria);
    tela->BitAplicarClick();
    EXPECT_EQ(caixas.texts(), QStringList({QString::fromUtf8("Informações Salvas Com Sucesso!")}));
    EXPECT_EQ(texto("SELECT COD_TCE FROM RECTAB WHERE CODRE = '1999.99.00.00'"), "1999.99.00.00");
    EXPECT_EQ(texto("SELECT COD_TCE FROM RECTAB WHERE CODRE = '1721.01.02.00'"), "172101020");
    EXPECT_EQ(texto("SELECT COD_TCE FROM RECTAB WHERE CODRE = '5000.00.00.00'"), "");
    // Not a table code: still shown red.
    EXPECT_FALSE(tela->CodigoRelacionado(4));

    // Every listed revenue has a code now: the next Filtrar writes nothing
    // and tells nothing.
    caixas.boxes.clear();
    tela->BitAplicarClick();
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
}

TEST_F(Relacao, DeductionModeRelatesThroughTheNineList)
{
    auto tela = abre(ModoRelacao::Deducao);
    platform::ClientDataSet& l = tela->QRDEDUS;
    ASSERT_EQ(l.RecordCount(), 1);
    EXPECT_EQ(l.FieldByName("CODRE").AsString(), "9721.01.02.");
    EXPECT_EQ(l.FieldByName("CODRE_ORIGEM").AsString(), "ORIGEM 1721.01.02.00");

    RespostaLista resposta;
    respondeLista("951017210", &resposta);
    tela->wwDBGrid5->setFocus();
    FixtureCadastros::tecla(tela->wwDBGrid5, Qt::Key_F2);
    EXPECT_EQ(resposta.status, "9510.17.21.01.00 - FPM");
    EXPECT_EQ(resposta.codigo, "9");
    EXPECT_FALSE(resposta.codigoHabilitado);
    EXPECT_EQ(l.FieldByName("COD_TCE").AsString(), "951017210");
    EXPECT_TRUE(tela->CodigoRelacionado(1));

    ASSERT_TRUE(tela->btnOKClick());
    EXPECT_EQ(texto("SELECT COD_TCE FROM RECORC_DEDUCOES WHERE CODRE_REF = '9510.17.21.01.00'"), "951017210");
    EXPECT_EQ(texto("SELECT COALESCE(COD_TCE, 'nulo') FROM RECORC_DEDUCOES WHERE CODRE_REF = '9520.17.21.01.00'"),
              "nulo");
}

TEST_F(Relacao, ExtraRevenueShowFormFiltrarMarkAndWriteBackBySheet)
{
    auto tela = abre(ModoRelacao::ReceitaExtra);
    platform::ClientDataSet& l = tela->QRRECDIS;
    // Shown: only the sheets with a court account of their own.
    EXPECT_EQ(coluna(l, "FICHA"), QStringList({"20"}));

    tela->cboEnt->setCurrentIndex(2);   // "02 - CAMARA MUNICIPAL"
    tela->BitAplicarClick();
    // A sheet without a court code exists (of entity 1): read again and
    // saved at once, with nothing to write and nothing told.
    EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
    EXPECT_EQ(coluna(l, "FICHA"), QStringList({"21"}));
    EXPECT_FALSE(tela->CodigoRelacionado(1));   // the table's file is not there yet
    tela->cboEnt->setCurrentIndex(0);
    tela->BitAplicarClick();
    EXPECT_EQ(coluna(l, "FICHA"), QStringList({"20", "21"}));

    // The mark turns over twice; a relation through F2 builds the table.
    tela->MarcaExportacao(1);
    EXPECT_EQ(l.FieldByName("EXP_TCE").AsString(), "N");
    tela->MarcaExportacao(1);
    EXPECT_EQ(l.FieldByName("EXP_TCE").AsString(), "S");
    tela->MarcaExportacao(1);
    RespostaLista resposta;
    respondeLista("10000065", &resposta);
    l.setRecNo(1);
    FixtureCadastros::tecla(tela->wwDBGrid1, Qt::Key_F2);
    EXPECT_EQ(resposta.status, "2188.01.01.00 - INSS RETIDO");
    EXPECT_EQ(l.FieldByName("COD_TCE").AsString(), "10000065");
    EXPECT_TRUE(tela->CodigoRelacionado(1));
    EXPECT_TRUE(tela->CodigoRelacionado(2));

    caixas.boxes.clear();
    ASSERT_TRUE(tela->btnOKClick());
    EXPECT_EQ(texto("SELECT COD_TCE || EXP_TCE FROM RECDIS WHERE FICHA = 20"), "10000065N");
    EXPECT_EQ(texto("SELECT COD_TCE || EXP_TCE FROM RECDIS WHERE FICHA = 21"), "10000069S");
    EXPECT_EQ(texto("SELECT COD_TCE FROM RECTAB WHERE CODRE = '2188.01.01.00'"), "10000065");
}

TEST_F(Relacao, ExtraExpenseRelatesMarksAndWritesMarkAndCode)
{
    auto tela = abre(ModoRelacao::DespesaExtra);
    platform::ClientDataSet& l = tela->QRDESDIS;
    EXPECT_EQ(coluna(l, "FICHA"), QStringList({"30", "31"}));
    EXPECT_EQ(coluna(l, "BALCO_TCE"), QStringList({"218810101", "532200000"}));
    EXPECT_FALSE(tela->CodigoRelacionado(1));

    RespostaLista resposta;
    respondeLista("20000053", &resposta);
    l.setRecNo(1);
    FixtureCadastros::tecla(tela->wwDBGrid2, Qt::Key_F2);
    EXPECT_EQ(resposta.status, "0200101 - UNIDADE 0200101");
    EXPECT_TRUE(tela->CodigoRelacionado(1));
    tela->MarcaTodos(false);
    ASSERT_TRUE(tela->btnOKClick());
    EXPECT_EQ(texto("SELECT COD_TCE || EXP_TCE FROM DESDIS WHERE FICHA = 30"), "20000053N");
    EXPECT_EQ(texto("SELECT COD_TCE || EXP_TCE FROM DESDIS WHERE FICHA = 31"), "20000069N");

    // No new rows, no deletions.
    EXPECT_THROW(l.Append(), platform::Abort);
    EXPECT_THROW(l.Delete(), platform::Abort);
}

// Opening a mode only reads, also with extra-budgetary sheets still without
// a court code (sheet 30): no message box, and the screen's connection wrote
// no record (the database's own count of its inserts, updates and deletes,
// which a save does move).
TEST_F(Relacao, OpeningAnyModeWritesNothingAndShowsNoMessage)
{
    const auto gravacoes = [this] {
        return valor("SELECT COALESCE(SUM(R.MON$RECORD_INSERTS + R.MON$RECORD_UPDATES + R.MON$RECORD_DELETES), 0) "
                     "FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                     "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION")
            .toInt();
    };
    ASSERT_GT(valor("SELECT COUNT(*) FROM DESDIS WHERE EXTRA = 'S' AND COD_TCE IS NULL").toInt(), 0);
    for (const ModoRelacao modo : TodosModos()) {
        SCOPED_TRACE(Definicao(modo).entradaMenu);
        caixas.boxes.clear();
        auto tela = abre(modo);   // a new attachment: creation closed the connection
        EXPECT_TRUE(caixas.boxes.isEmpty()) << caixas.texts().join(" | ").toStdString();
        EXPECT_EQ(gravacoes(), 0);
        if (modo == ModoRelacao::DespesaExtra) {
            tela->MarcaTodos(false);
            ASSERT_TRUE(tela->btnOKClick());
            EXPECT_GT(gravacoes(), 0) << "the count sees a save";
        }
    }
}

TEST_F(Relacao, ExpenseRefusalIsShownAndRolledBack)
{
    auto tela = abre(ModoRelacao::DespesaExtra);
    platform::ClientDataSet& l = tela->QRDESDIS;
    tela->MarcaTodos(false);
    ASSERT_EQ(l.ChangeCount(), 2);
    dm->Conexao.execute("DELETE FROM DESDIS WHERE FICHA = 31");
    caixas.boxes.clear();
    EXPECT_FALSE(tela->btnOKClick());
    EXPECT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(l.ChangeCount(), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DESDIS WHERE EXP_TCE = 'N'").toInt(), 0);
}

TEST_F(Relacao, ACourtTableThatIsMissingLeavesEveryCodeRedAndClassifiesNothing)
{
    QFile::remove(tabelas.path() + "/MORVA_RECEITAORC_2022.XML");
    auto tela = abre(ModoRelacao::ReceitaOrcamentaria);
    EXPECT_FALSE(tela->CodigoRelacionado(3));
    tela->BitClassificarClick();
    EXPECT_EQ(tela->QRRECDIS.ChangeCount(), 0);
}

namespace {

// Keeps a test that opens a named pipe from waiting on it for good: after a
// minute it opens the pipe for writing now and then, which ends a reader's
// wait (the reader then sees an empty file and the test fails on it).
class VigiaFila {
public:
    explicit VigiaFila(const QString& fila) : m_fila(QFile::encodeName(fila))
    {
        m_vigia = std::thread([this] {
            std::unique_lock<std::mutex> trava(m_mutex);
            if (m_fim.wait_for(trava, std::chrono::minutes(1), [this] { return m_acabou; }))
                return;
            while (!m_acabou) {
                const int fd = ::open(m_fila.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ::close(fd);
                m_fim.wait_for(trava, std::chrono::milliseconds(50), [this] { return m_acabou; });
            }
        });
    }
    ~VigiaFila()
    {
        {
            std::lock_guard<std::mutex> trava(m_mutex);
            m_acabou = true;
        }
        m_fim.notify_all();
        m_vigia.join();
    }

private:
    QByteArray m_fila;
    std::mutex m_mutex;
    std::condition_variable m_fim;
    bool m_acabou = false;
    std::thread m_vigia;
};

} // namespace

// A court table that is there and is not a regular file (a named pipe, a
// link to a device, a folder) is refused as the screen loads it, naming it,
// without being opened: it is not "missing" (only a table that is not there
// leaves every code red). Before, the screen took it for a missing table.
TEST_F(Relacao, ACourtTableThatIsNoRegularFileIsRefusedNamingIt)
{
    const QString tabela = tabelas.path() + "/MORVA_RECEITAORC_2022.XML";
    const struct {
        const char* caso;
        std::function<bool()> poe;
        const char* motivo;
    } casos[] = {
        {"a named pipe", [&] { return ::mkfifo(QFile::encodeName(tabela).constData(), 0644) == 0; },
         "é um pipe nomeado"},
        {"a link to /dev/zero", [&] { return QFile::link(QStringLiteral("/dev/zero"), tabela); }, "é um dispositivo"},
        {"a folder", [&] { return QDir().mkdir(tabela); }, "é uma pasta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(tabela);
        QDir().rmdir(tabela);
        ASSERT_TRUE(c.poe());
        const VigiaFila vigia(tabela);
        TFM9 tela(ModoRelacao::ReceitaOrcamentaria, dm->Conexao, nullptr, tabelas.path());
        try {
            tela.FormShow();
            ADD_FAILURE() << "the table was taken as it is";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Não foi possível ler a tabela \"%1\": não é um arquivo comum (%2).")
                                       .arg(tabela, QString::fromUtf8(c.motivo)));
        }
        EXPECT_TRUE(ExisteTabelaTCE(TabelaTCE::ReceitaOrcamentaria, tabelas.path()));
    }
    QDir().rmdir(tabela);
    EXPECT_FALSE(ExisteTabelaTCE(TabelaTCE::ReceitaOrcamentaria, tabelas.path()));
}

TEST_F(Relacao, VoltarRollsBackAndLosesWhatWasNotSaved)
{
    auto tela = abre(ModoRelacao::DespesaExtra);
    tela->MarcaTodos(false);
    dm->Conexao.startTransaction();
    caixas.answers = {platform::ui::mrYes};   // discard and leave
    tela->btncancelar->click();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_FALSE(dm->Conexao.inTransaction());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DESDIS WHERE EXP_TCE = 'N'").toInt(), 0);

    // Without an entity choice "Filtrar" only asks for one.
    auto outra = abre(ModoRelacao::ReceitaExtra);
    outra->cboEnt->clear();
    caixas.boxes.clear();
    outra->BitAplicarClick();
    EXPECT_EQ(caixas.texts(), QStringList({"Selecione uma Entidade ..."}));
}

// A court code the grid paints red is not saved, in every mode: typed in the
// "PLANO TCE" cell and saved, it is refused with its row and the reason, the
// database keeps what it had and the change stays on screen. Without the
// court table the code cannot be checked and is refused as well.
TEST_F(Relacao, AnInvalidCourtCodeIsRefusedAtSave)
{
    const auto tabela = [this](const char* arquivo, QList<const char*> codigos) {
        platform::DataPacket p;
        p.fields = {testsupport::textField("CODIGO", 30), testsupport::textField("DESCRICAO", 255),
                    testsupport::textField("TIPO", 1)};
        for (const char* c : codigos)
            p.rows.append({0, {QString::fromLatin1(c), "x", "A"}});
        platform::writeXmlPacketFile(tabelas.path() + "/" + arquivo, p);
    };
    struct Caso {
        ModoRelacao modo;
        int coluna;                 // of "PLANO TCE [F2]"
        const char* tabelaExtra;    // court table written first, none when null
        const char* linha;          // the refused row as the message names it
        const char* motivo;
        const char* noBanco;        // the court code the database keeps
    };
    const Caso casos[] = {
        {ModoRelacao::ReceitaExtra, 1, "MORVA_RECEITAEXT_2015.XML", "Ficha 20 - Receita 2188.01.01.00 (INSS RETIDO)",
         "O código \"99999999\" não existe na tabela do TCE MORVA_RECEITAEXT_2015.XML. Escolha o código com F2.",
         "SELECT COALESCE(COD_TCE, 'nulo') FROM RECDIS WHERE FICHA = 20"},
        {ModoRelacao::ReceitaExtra, 1, nullptr, "Ficha 20 - Receita 2188.01.01.00 (INSS RETIDO)",
         "O código \"99999999\" não pode ser conferido: a tabela do TCE MORVA_RECEITAEXT_2015.XML não foi "
         "encontrada. Relacione o código com F2.",
         "SELECT COALESCE(COD_TCE, 'nulo') FROM RECTAB WHERE CODRE = '2188.01.01.00'"},
        {ModoRelacao::DespesaExtra, 1, "MORVA_DESPESAEXT_2015.XML", "Ficha 30 (UNIDADE 0200101)",
         "O código \"99999999\" não existe na tabela do TCE MORVA_DESPESAEXT_2015.XML. Escolha o código com F2.",
         "SELECT COALESCE(COD_TCE, 'nulo') FROM DESDIS WHERE FICHA = 30"},
        {ModoRelacao::ReceitaOrcamentaria, 0, nullptr, "Receita 1112.50.01.00 (IPTU)",
         "O código \"99999999\" não existe na tabela do TCE MORVA_RECEITAORC_2022.XML. Escolha o código com F2.",
         "SELECT COALESCE(COD_TCE, 'nulo') FROM RECTAB WHERE CODRE = '1112.50.01.00'"},
        {ModoRelacao::Deducao, 0, nullptr, "Dedução 9510.17.21.01.00 (FPM)",
         "O código \"99999999\" não existe na tabela do TCE MORVA_RECEITAORC_2022.XML. Escolha o código com F2.",
         "SELECT COALESCE(COD_TCE, 'nulo') FROM RECORC_DEDUCOES WHERE CODRE_REF = '9510.17.21.01.00'"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(Definicao(c.modo).entradaMenu);
        QFile::remove(tabelas.path() + "/MORVA_RECEITAEXT_2015.XML");
        if (c.tabelaExtra)
            tabela(c.tabelaExtra, {"10000065", "20000053"});
        auto tela = abre(c.modo);
        ASSERT_TRUE(testsupport::mostraAtiva(tela.get()));
        platform::ui::GradeDados* grade = tela->grade();
        testsupport::digitaNaCelula(grade, grade->model()->index(0, c.coluna), "99999999");
        ASSERT_EQ(tela->lista().FieldByName("COD_TCE").AsString(), "99999999");
        EXPECT_FALSE(tela->CodigoRelacionado(1)) << "painted red";

        caixas.boxes.clear();
        EXPECT_FALSE(tela->btnOKClick());
        ASSERT_EQ(caixas.boxes.size(), 1);
        EXPECT_EQ(caixas.boxes[0].text, kNaoGravado + QStringLiteral("\r\r") + QString::fromUtf8(c.linha)
                                            + QStringLiteral(":\r") + QString::fromUtf8(c.motivo));
        EXPECT_EQ(texto(QString::fromUtf8(c.noBanco)), "nulo");
        EXPECT_EQ(valor("SELECT COUNT(*) FROM RECDIS WHERE COD_TCE = '99999999'").toInt(), 0);
        EXPECT_EQ(tela->lista().ChangeCount(), 1) << "the change stays on screen";
        EXPECT_FALSE(dm->Conexao.inTransaction());
        tela->btncancelar->click();
    }

    // A code of the table is saved as before.
    auto tela = abre(ModoRelacao::ReceitaOrcamentaria);
    ASSERT_TRUE(testsupport::mostraAtiva(tela.get()));
    testsupport::digitaNaCelula(tela->grade(), tela->grade()->model()->index(0, 0), "111250011");
    caixas.boxes.clear();
    EXPECT_TRUE(tela->btnOKClick());
    EXPECT_EQ(texto("SELECT COD_TCE FROM RECTAB WHERE CODRE = '1112.50.01.00'"), "111250011");
}

// Filtrar, "Atualizar ", Esc, the close box and "&Voltar" never drop a
// change not saved unasked: each asks first ("Não" keeps the change and the
// list); "Sim" discards it, and the database keeps what it had.
TEST_F(Relacao, APendingChangeIsKeptOnFiltrarReloadAndEveryWayOut)
{
    auto tela = abre(ModoRelacao::ReceitaExtra);
    ASSERT_TRUE(testsupport::mostraAtiva(tela.get()));
    platform::ClientDataSet& l = tela->QRRECDIS;
    tela->MarcaExportacao(1);   // sheet 20 unticked
    ASSERT_EQ(l.ChangeCount(), 1);
    tela->cboEnt->setCurrentIndex(1);

    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrNo};
    tela->BitAplicar->click();
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(
                                  "Grave (Salvar) ou cancele a alteração antes de filtrar.\r\r"
                                  "Descartar as alterações não gravadas e filtrar assim mesmo?")});
    EXPECT_EQ(l.ChangeCount(), 1);
    EXPECT_EQ(l.FieldByName("EXP_TCE").AsString(), "N");

    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrNo};
    tela->btnImportarClick();
    EXPECT_EQ(caixas.boxes.size(), 1);
    EXPECT_EQ(l.ChangeCount(), 1);

    const QString sair = QString::fromUtf8("Grave (Salvar) ou cancele a alteração antes de sair.\r\r"
                                           "Descartar as alterações não gravadas e sair assim mesmo?");
    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrNo, platform::ui::mrNo, platform::ui::mrNo};
    tela->grade()->setFocus();
    testsupport::tecla(Qt::Key_Escape);
    tela->close();
    tela->btncancelar->click();
    EXPECT_TRUE(tela->isVisible());
    ASSERT_EQ(caixas.texts(), QStringList(3, sair));
    EXPECT_EQ(caixas.boxes[2].defaultButton, platform::ui::btNo);
    EXPECT_EQ(l.ChangeCount(), 1);

    // "Sim" discards and filters.
    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrYes};
    tela->BitAplicar->click();
    EXPECT_EQ(l.ChangeCount(), 0);
    EXPECT_EQ(texto("SELECT EXP_TCE FROM RECDIS WHERE FICHA = 20"), "S");

    tela->MarcaExportacao(1);
    caixas.boxes.clear();
    caixas.answers = {platform::ui::mrYes};
    tela->btncancelar->click();
    EXPECT_FALSE(tela->isVisible());
    EXPECT_EQ(caixas.texts(), QStringList{sair});
    EXPECT_EQ(texto("SELECT EXP_TCE FROM RECDIS WHERE FICHA = 20"), "S");
}

// "Informações Salvas Com Sucesso!" only when a change was written. Filtrar
// after "Sim" to discarding a pending mark reads the list again and, with a
// sheet still without a court code, saves at once: nothing is written and
// nothing is told. "&Salvar" with nothing to write says so; a mark changed
// and saved is told and reaches the database.
TEST_F(Relacao, SuccessIsToldOnlyWhenAChangeWasSaved)
{
    struct Caso {
        ModoRelacao modo;
        const char* marca;   // the mark of the list's first row in the database
        const char* antes;
        const char* depois;
    };
    const Caso casos[] = {
        {ModoRelacao::ReceitaExtra, "SELECT COALESCE(EXP_TCE, 'nulo') FROM RECDIS WHERE FICHA = 20", "S", "N"},
        {ModoRelacao::DespesaExtra, "SELECT COALESCE(EXP_TCE, 'nulo') FROM DESDIS WHERE FICHA = 30", "S", "N"},
    };
    // Sheet 30 has no court code: it can be unmarked, never marked.
    dm->Conexao.execute("UPDATE DESDIS SET EXP_TCE = 'S' WHERE FICHA = 30");
    for (const Caso& c : casos) {
        SCOPED_TRACE(Definicao(c.modo).entradaMenu);
        auto tela = abre(c.modo);
        ASSERT_TRUE(testsupport::mostraAtiva(tela.get()));
        tela->MarcaExportacao(1);
        ASSERT_EQ(tela->lista().ChangeCount(), 1);

        caixas.boxes.clear();
        caixas.answers = {platform::ui::mrYes};
        tela->BitAplicar->click();
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(
                                      "Grave (Salvar) ou cancele a alteração antes de filtrar.\r\r"
                                      "Descartar as alterações não gravadas e filtrar assim mesmo?")});
        EXPECT_EQ(tela->lista().ChangeCount(), 0);
        EXPECT_EQ(texto(QString::fromUtf8(c.marca)), c.antes);

        caixas.boxes.clear();
        EXPECT_TRUE(tela->btnOKClick());
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Não há alterações para salvar.")});
        EXPECT_EQ(texto(QString::fromUtf8(c.marca)), c.antes);

        tela->MarcaExportacao(1);
        caixas.boxes.clear();
        EXPECT_TRUE(tela->btnOKClick());
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Informações Salvas Com Sucesso!")});
        EXPECT_EQ(texto(QString::fromUtf8(c.marca)), c.depois);
        tela->btncancelar->click();
    }
}

// What typing refuses the save refuses too, however the row got it: "Marcar
// Todos" cannot send to the court a sheet whose code the court's table lacks
// (sheet 31, painted red) or a sheet without a code (sheet 30); the save
// names both, writes nothing and keeps the marks on screen. A code too wide
// for its column or with a sign is refused as it is typed, never cut.
TEST_F(Relacao, MarkingAllCannotSaveACodeTheCourtTableLacks)
{
    platform::DataPacket p;
    p.fields = {testsupport::textField("CODIGO", 30), testsupport::textField("DESCRICAO", 255)};
    p.rows = {{0, {"20000053", "Consignações - ISS"}}};
    platform::writeXmlPacketFile(tabelas.path() + "/MORVA_DESPESAEXT_2015.XML", p);
    // Stored unmarked, so that "Marcar Todos" marks it (a mark as stored is
    // no change to save).
    dm->Conexao.execute("UPDATE DESDIS SET EXP_TCE = 'N' WHERE FICHA = 31");
    auto tela = abre(ModoRelacao::DespesaExtra);
    ASSERT_TRUE(testsupport::mostraAtiva(tela.get()));
    platform::ClientDataSet& l = tela->QRDESDIS;
    ASSERT_EQ(coluna(l, "FICHA"), QStringList({"30", "31"}));
    EXPECT_FALSE(tela->CodigoRelacionado(1));
    EXPECT_FALSE(tela->CodigoRelacionado(2));

    tela->MarcaTodos(true);
    caixas.boxes.clear();
    EXPECT_FALSE(tela->btnOKClick());
    ASSERT_EQ(caixas.boxes.size(), 1);
    const QString falha = caixas.boxes[0].text;
    EXPECT_TRUE(falha.startsWith(kNaoGravado)) << falha.toStdString();
    const auto nomeiaLinha = [&falha](const char* linha, const char* motivo) {
        const qsizetype onde = falha.indexOf(QString::fromUtf8(linha));
        return onde >= 0 && falha.indexOf(QString::fromUtf8(motivo)) > onde;
    };
    EXPECT_TRUE(nomeiaLinha("Ficha 30 (UNIDADE 0200101)", "A linha está marcada para envio ao TCE sem código do TCE."))
        << falha.toStdString();
    EXPECT_TRUE(nomeiaLinha("Ficha 31 (UNIDADE 0200201)",
                            "O código \"20000069\" não existe na tabela do TCE MORVA_DESPESAEXT_2015.XML."))
        << falha.toStdString();
    EXPECT_EQ(texto("SELECT COALESCE(EXP_TCE, 'nulo') FROM DESDIS WHERE FICHA = 30"), "nulo");
    EXPECT_EQ(coluna(l, "EXP_TCE"), QStringList({"S", "S"})) << "the marks stay on screen";
    EXPECT_FALSE(dm->Conexao.inTransaction());

    // Typed codes the column cannot hold are refused as typed: the sheet
    // keeps no code, never the cut one.
    platform::ui::GradeDados* grade = tela->grade();
    for (const char* digitado : {"2000005300000000000000000", "-20000053"}) {
        caixas.boxes.clear();
        testsupport::digitaNaCelula(grade, grade->model()->index(0, 1), QString::fromLatin1(digitado));
        ASSERT_EQ(caixas.boxes.size(), 1) << digitado;
        EXPECT_TRUE(caixas.boxes[0].text.startsWith(QStringLiteral("'%1' tem ").arg(QLatin1String(digitado))))
            << caixas.boxes[0].text.toStdString();
        EXPECT_EQ(l.FieldByName("COD_TCE").AsString(), "") << digitado;
    }
    EXPECT_EQ(caixas.boxes[0].text, QString::fromUtf8("'-20000053' tem sinal: o código é escrito sem sinal."));

    // Related and unmarked, the same save goes through.
    testsupport::digitaNaCelula(grade, grade->model()->index(0, 1), "20000053");
    tela->MarcaExportacao(2);
    caixas.boxes.clear();
    EXPECT_TRUE(tela->btnOKClick());
    EXPECT_EQ(texto("SELECT COD_TCE || EXP_TCE FROM DESDIS WHERE FICHA = 30"), "20000053S");
    EXPECT_EQ(texto("SELECT COD_TCE || EXP_TCE FROM DESDIS WHERE FICHA = 31"), "20000069N");
}

// Despesas Extra compares with what is stored, not with the clicks: "Marcar
// Todos" (refused at save: sheet 30 has no court code), "Desmarcar Todos",
// then the one sheet that was marked marked again is what the database
// holds: "&Salvar" has nothing to write and says so. A mark that does
// differ is still saved and told.
TEST_F(Relacao, MarksSetAndSetBackAreNothingToSave)
{
    dm->Conexao.execute("UPDATE DESDIS SET EXP_TCE = 'N' WHERE FICHA = 30");
    auto tela = abre(ModoRelacao::DespesaExtra);
    ASSERT_TRUE(testsupport::mostraAtiva(tela.get()));
    platform::ClientDataSet& l = tela->QRDESDIS;
    ASSERT_EQ(coluna(l, "FICHA"), QStringList({"30", "31"}));
    ASSERT_EQ(coluna(l, "EXP_TCE"), QStringList({"N", "S"}));
    const auto gravado = [this] {
        return texto("SELECT COALESCE(COD_TCE, '') || ':' || EXP_TCE FROM DESDIS WHERE FICHA = 30") + " "
               + texto("SELECT COALESCE(COD_TCE, '') || ':' || EXP_TCE FROM DESDIS WHERE FICHA = 31");
    };
    const QString antes = gravado();
    ASSERT_EQ(antes, ":N 20000069:S");

    tela->MarcaTodos(true);
    caixas.boxes.clear();
    EXPECT_FALSE(tela->btnOKClick());
    ASSERT_EQ(caixas.boxes.size(), 1);
    EXPECT_TRUE(caixas.boxes[0].text.startsWith(kNaoGravado)) << caixas.boxes[0].text.toStdString();

    tela->MarcaTodos(false);
    tela->MarcaExportacao(2);
    EXPECT_EQ(coluna(l, "EXP_TCE"), QStringList({"N", "S"}));
    EXPECT_EQ(l.ChangeCount(), 0);
    caixas.boxes.clear();
    EXPECT_TRUE(tela->btnOKClick());
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Não há alterações para salvar.")});
    EXPECT_EQ(gravado(), antes);

    tela->MarcaExportacao(2);
    caixas.boxes.clear();
    EXPECT_TRUE(tela->btnOKClick());
    EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8("Informações Salvas Com Sucesso!")});
    EXPECT_EQ(texto("SELECT EXP_TCE FROM DESDIS WHERE FICHA = 31"), "N");
}
