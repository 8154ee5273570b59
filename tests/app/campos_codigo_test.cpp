// Code fields with a picker, on every screen of the program: each goes
// through the shared binding (platform/ui/campocodigo.h), and on each a code
// no record has is never acted on. The screens are those of telas.h; the
// table below names, for each screen that has such fields, the fields and
// the buttons whose actions read them. A screen whose fields differ from its
// row fails: a field bound and not listed, a listed field without the
// binding, and a line edit that opens a picker without the binding (on
// leaving it with a code no record has, or from the "..." button beside it).
//
// On each listed field, as a user would: 997 typed and the field left, the
// picker (or the question before it) left without a choice, then the field
// and its name are empty; 997 typed again and each action pressed at once
// (as its shortcut does, the focus still in the field): the field ends
// empty, and nothing is written to the database or to a file, and nothing
// is printed.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <functional>

#include "dialogos.h"
#include "escritas.h"
#include "platform/ui/campocodigo.h"
#include "telas.h"

// The names of this file stand in a namespace of their own: the test
// sources of the folder are compiled together.
namespace campos_codigo {

using platform::ui::CampoCodigo;

// A code no record of the demo has, for every kind of code, and short
// enough for the narrowest (a bank's three characters): a longer one is cut
// by the refusal of its last keys and may be a registered code.
const QString kCodigoSemRegistro = QStringLiteral("997");

// A field of the table: the buttons whose actions read it, and the choices
// that let those actions run as far as the field (a month, a mode) made
// before the field is typed into.
struct Campo {
    QString nome;
    QStringList acoes;
    std::function<void(QWidget* janela)> prepara;
};

struct TelaComCodigos {
    QString classe;
    QList<Campo> campos;
};

template <class W>
W* Filho(QWidget* janela, const char* nome)
{
    W* w = janela->findChild<W*>(QString::fromLatin1(nome));
    EXPECT_TRUE(w) << "sem " << nome;
    return w;
}

std::function<void(QWidget*)> Combo(const char* nome, int indice)
{
    return [nome, indice](QWidget* janela) {
        if (auto* c = Filho<QComboBox>(janela, nome))
            c->setCurrentIndex(indice);
    };
}

std::function<void(QWidget*)> Clica(const char* nome)
{
    return [nome](QWidget* janela) {
        if (auto* b = Filho<QAbstractButton>(janela, nome))
            b->click();
    };
}

std::function<void(QWidget*)> Pagina(const char* abas, int pagina)
{
    return [abas, pagina](QWidget* janela) {
        if (auto* t = Filho<QTabWidget>(janela, abas))
            t->setCurrentIndex(pagina);
    };
}

// The group of the reference corrections: its field (named after its
// table), its "Executar", its month and its page.
Campo GrupoAcerto(const char* nome, const char* tabela, int pagina)
{
    const QString n = QString::fromLatin1(nome);
    const QByteArray combo = "cb" + QByteArray(nome);
    return {"ed" + QString::fromLatin1(tabela), {"btn" + n}, [combo, pagina](QWidget* janela) {
                Pagina("pgPaginas", pagina)(janela);
                if (auto* c = janela->findChild<QComboBox*>(QString::fromLatin1(combo)))
                    c->setCurrentIndex(2);
            }};
}

// Every screen with code fields. The registration screens of agents by unit
// take a new record first (their fields are typed only while editing).
const QList<TelaComCodigos>& Tabela()
{
    static const QList<TelaComCodigos> tabela = {
        {"TFrmContrPrev", {{"edEmpresa", {"btnFiltrar"}, Combo("cboMesSAGRES", 2)}}},
        {"TfrmGeraArquivoTXT", {{"edEmpresa", {"btnGeraArq"}, {}}}},
        {"TfrmGeraArquivoExcelLiCon",
         {{"edEmpresa", {"btnGeraArq", "btnLiberar"}, Combo("cbGeraLiConPor", 0)},
          {"edgrupo", {"btnGeraArq", "btnLiberar"}, Combo("cbGeraLiConPor", 1)}}},
        {"TFrmPlanilhaExecel", {{"edEmpresa", {"BitPlanilha"}, Combo("cbMesRef", 2)}}},
        {"TfrmCOP", {{"edEmpresa", {"btnGeraArq"}, Combo("cbMesRef", 2)}}},
        {"TFrmextrato",
         {{"editconta", {"BitImprimir"}, Clica("checkconta")}, {"editbanco", {"BitImprimir"}, Clica("checkbanco")}}},
        {"TFrmpesqconta", {{"edVingrupo", {"btnProcurar"}, {}}, {"edVinCodigo", {"btnProcurar"}, {}}}},
        {"TfrmAcerto",
         {GrupoAcerto("Acao", "TABPROJATIV", 0), GrupoAcerto("Unidade", "TABUNIDADE", 0),
          GrupoAcerto("Programa", "TABPROGRAMA", 0), GrupoAcerto("Ficha", "DESDIS", 0),
          GrupoAcerto("Vinculo", "VINCODIGO", 1), GrupoAcerto("Receita", "RECDIS", 2)}},
        {"TFrmAgPoliticoGestorUnidade",
         {{"DBEdit1", {"BitOk"}, Clica("BitInsirir")}, {"DBEdit2", {"BitOk"}, Clica("BitInsirir")}}},
        {"TFrmAgPoliticoOrdenador",
         {{"DBEdit1", {"BitOk"}, Clica("BitInsirir")}, {"DBEdit2", {"BitOk"}, Clica("BitInsirir")}}},
    };
    return tabela;
}

const TelaComCodigos* LinhaDe(const QString& classe)
{
    for (const TelaComCodigos& t : Tabela())
        if (t.classe == classe)
            return &t;
    return nullptr;
}

// Windows that choose a file or a folder, not a code.
bool EscolheCaminho(const QString& classe)
{
    return classe == QLatin1String("QFileDialog") || classe == QLatin1String("SaveFileDialog")
        || classe == QLatin1String("TfrmOpenDiretorio");
}

// The line edits a user types into: shown, enabled, editable, not the inner
// edit of a combo or a spin box.
QList<QLineEdit*> CamposDigitaveis(QWidget* janela)
{
    QList<QLineEdit*> campos;
    for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
        if (qobject_cast<QComboBox*>(e->parentWidget()) || qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
            continue;
        if (e->isVisibleTo(janela) && e->isEnabled() && !e->isReadOnly() && e->focusPolicy() != Qt::NoFocus)
            campos << e;
    }
    return campos;
}

QString NomeDe(const QLineEdit* e)
{
    return e->objectName().isEmpty() ? QStringLiteral("<sem nome>") : e->objectName();
}

// The window takes the keyboard, as the window a user works in, and the
// field the focus (activations still queued are let through first).
void Ativa(QLineEdit* campo)
{
    QWidget* janela = campo->window();
    for (int vez = 0; vez < 50 && !(QApplication::activeWindow() == janela && campo->hasFocus()); ++vez) {
        janela->activateWindow();
        QTest::qWait(20);
        campo->setFocus(Qt::TabFocusReason);
    }
}

// `texto` typed over what the field holds; with `deixa`, the field left
// with Tab.
void Digita(QLineEdit* campo, const QString& texto, bool deixa)
{
    Ativa(campo);
    ASSERT_TRUE(campo->hasFocus()) << NomeDe(campo).toStdString() << " não recebeu o foco; janela ativa: "
                                   << telas::ClasseDe(QApplication::activeWindow()).toStdString() << ", modal: "
                                   << telas::ClasseDe(QApplication::activeModalWidget()).toStdString()
                                   << ", foco: " << telas::ClasseDe(QApplication::focusWidget()).toStdString();
    campo->selectAll();
    QTest::keyClicks(campo, texto);
    if (deixa)
        QTest::keyClick(campo, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// The code fields of a screen as they behave: those bound, and, named with
// " (sem CampoCodigo)", the line edits that open a picker otherwise.
QStringList CamposEncontrados(QWidget* janela)
{
    QSet<QString> achados;
    for (QLineEdit* e : janela->findChildren<QLineEdit*>())
        if (CampoCodigo::de(e))
            achados.insert(NomeDe(e));
    for (QLineEdit* e : CamposDigitaveis(janela)) {
        if (CampoCodigo::de(e))
            continue;
        const QString antes = e->text();
        QStringList abertos;
        for (QAbstractButton* b : telas::BotoesAoLado(e)) {
            testsupport::RespondeDialogos dialogos;
            b->click();
            QCoreApplication::processEvents();
            abertos << dialogos.abertos;
        }
        {
            testsupport::RespondeDialogos dialogos;
            Digita(e, kCodigoSemRegistro, true);
            abertos << dialogos.abertos;
        }
        e->setText(antes);
        for (const QString& classe : abertos)
            if (!EscolheCaminho(classe))
                achados.insert(NomeDe(e) + QStringLiteral(" (sem CampoCodigo)"));
    }
    QStringList lista(achados.begin(), achados.end());
    lista.sort();
    return lista;
}

// The rule on one field of the table.
void VerificaCampo(QWidget* janela, const Campo& c, telas::Escritas& escritas)
{
    SCOPED_TRACE(c.nome.toStdString());
    if (c.prepara)
        c.prepara(janela);
    auto* campo = janela->findChild<QLineEdit*>(c.nome);
    ASSERT_TRUE(campo);
    CampoCodigo* codigo = CampoCodigo::de(campo);
    ASSERT_TRUE(codigo);
    const auto vazio = [&](const char* quando) {
        EXPECT_EQ(campo->text(), QString()) << quando;
        if (codigo->rotulo())
            EXPECT_EQ(codigo->rotulo()->text(), QString()) << quando << ": o nome ficou sem código";
        EXPECT_FALSE(codigo->atual().has_value()) << quando;
    };

    {
        testsupport::RespondeDialogos picker;
        Digita(campo, kCodigoSemRegistro, true);
    }
    vazio("depois do seletor deixado sem escolha");

    for (const QString& acao : c.acoes) {
        SCOPED_TRACE(acao.toStdString());
        auto* botao = janela->findChild<QAbstractButton*>(acao);
        ASSERT_TRUE(botao);
        if (c.prepara)
            c.prepara(janela);
        ASSERT_TRUE(botao->isEnabled());
        Digita(campo, kCodigoSemRegistro, false);
        const telas::Escritas::Marca antes = escritas.marca();
        {
            testsupport::RespondeDialogos picker;
            botao->click();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(escritas.desde(antes), QStringList()) << "a ação correu sobre um código sem registro";
        vazio("depois da ação");
    }
}

} // namespace campos_codigo

class CamposDeCodigo : public telas::ProgramaNoDemo {};

TEST_F(CamposDeCodigo, EveryCodeFieldWithAPickerHoldsARegisteredCodeOrNothing)
{
    telas::Escritas escritas(demo);
    QSet<QString> visitadas;
    for (const telas::Tela& tela : telas::TodasAsTelas()) {
        SCOPED_TRACE(tela.caminho.toStdString());
        telas::Visita(tela, [&](QWidget* janela) {
            visitadas.insert(tela.classe);
            const campos_codigo::TelaComCodigos* linha = campos_codigo::LinhaDe(tela.classe);
            QStringList esperados;
            if (linha)
                for (const campos_codigo::Campo& c : linha->campos)
                    esperados << c.nome;
            esperados.sort();
            ASSERT_EQ(campos_codigo::CamposEncontrados(janela).join(QStringLiteral(", ")).toStdString(),
                      esperados.join(QStringLiteral(", ")).toStdString());
            if (linha)
                for (const campos_codigo::Campo& c : linha->campos)
                    campos_codigo::VerificaCampo(janela, c, escritas);
        });
    }
    for (const campos_codigo::TelaComCodigos& t : campos_codigo::Tabela())
        EXPECT_TRUE(visitadas.contains(t.classe)) << "tela da tabela que o programa não tem: " << t.classe.toStdString();
}
