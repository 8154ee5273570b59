// Every list the user can type into, on every screen of the program, takes
// an item of its list and nothing else. The lists are found on each screen
// of telas.h (every editable combo box), so a screen that gains one is held
// here at once: each goes through the shared binding
// (platform/ui/listadigitavel.h), which names the buttons whose actions
// read it. On each list, for each of those actions, as a user would:
//
// - a text that names no item typed ("3", "0" which begins several items,
//   the first item with a letter more) and the action pressed: the one
//   refusal naming the text, and nothing else happens — no row written, no
//   file, no report, not even a code field read (every code field of the
//   screen holds a code no record has, whose picker would show);
// - the start of one item typed ("06" for "06 - Junho"): no refusal, and
//   the list shows and holds that item when the action goes on (to the code
//   fields, whose picker is then left without a choice).
//
// Before, the SAGRES screen wrote December's files and locked the year's
// diary with "3" in its reference, COP and the court sheet read "03xx" as
// March, and the supplier correction took "03.1999", outside the exercise.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <string>

#include "dialogos.h"
#include "escritas.h"
#include "platform/ui/campocodigo.h"
#include "platform/ui/listadigitavel.h"
#include "telas.h"

namespace listas_digitaveis {

using platform::ui::ListaDigitavel;

const QString kCodigoSemRegistro = QStringLiteral("997");

QString NomeDe(const QWidget* w)
{
    return w->objectName().isEmpty() ? QStringLiteral("<sem nome>") : w->objectName();
}

// Texts as one line, for the failures' messages.
std::string Texto(const QStringList& textos)
{
    return textos.join(QStringLiteral(" | ")).toStdString();
}

// The editable combo boxes of a screen.
QList<QComboBox*> ListasDigitaveis(QWidget* janela)
{
    QList<QComboBox*> listas;
    for (QComboBox* c : janela->findChildren<QComboBox*>())
        if (c->isEditable())
            listas << c;
    return listas;
}

// Every code field of the screen holds a code no record has, typed and not
// yet left: an action that reads one shows its picker.
void CodigosSemRegistro(QWidget* janela)
{
    for (QLineEdit* e : janela->findChildren<QLineEdit*>())
        if (platform::ui::CampoCodigo::de(e) && e->isEnabled() && !e->isReadOnly())
            e->setText(kCodigoSemRegistro);
}

// The shortest start of item `k` that names it alone.
QString InicioDoItem(const QStringList& itens, int k)
{
    for (int n = 1; n <= itens.at(k).size(); ++n)
        if (platform::ui::ItemNomeado(itens, itens.at(k).left(n)) == k)
            return itens.at(k).left(n);
    return itens.at(k);
}

// Texts that name no item of `itens`.
QStringList TextosSemItem(const QStringList& itens)
{
    QStringList textos = {QStringLiteral("3"), QStringLiteral("0")};
    if (!itens.isEmpty())
        textos << itens.first() + QStringLiteral("x");
    return textos;
}

class Verificacao {
public:
    Verificacao(const QString& demo, platform::ui::RecordingSink& caixas) : m_escritas(demo), m_caixas(caixas) {}

    void lista(QWidget* janela, QComboBox* combo, ListaDigitavel& lista)
    {
        const QStringList itens = lista.itens();
        ASSERT_GE(itens.size(), 2) << "a lista mostra menos de dois itens";
        ASSERT_FALSE(lista.acoes().isEmpty()) << "nenhuma ação lê a lista";
        for (QAbstractButton* acao : lista.acoes()) {
            SCOPED_TRACE(NomeDe(acao).toStdString());
            for (const QString& texto : TextosSemItem(itens))
                recusa(janela, combo, lista, acao, texto);
            aceita(janela, combo, itens, acao);
        }
    }

private:
    void recusa(QWidget* janela, QComboBox* combo, ListaDigitavel& lista, QAbstractButton* acao,
                const QString& texto)
    {
        SCOPED_TRACE(texto.toStdString());
        CodigosSemRegistro(janela);
        combo->setEditText(texto);
        const int indice = combo->currentIndex();
        const telas::Escritas::Marca antes = m_escritas.marca();
        m_caixas.boxes.clear();
        QStringList abertos;
        {
            testsupport::RespondeDialogos dialogos;
            ASSERT_TRUE(acao->isEnabled());
            acao->click();
            QCoreApplication::processEvents();
            abertos = dialogos.abertos;
        }
        EXPECT_EQ(Texto(m_caixas.texts()), Texto({platform::ui::RecusaDeItem(texto, lista.itens(), lista.outros())}));
        EXPECT_EQ(Texto(abertos), "") << "a ação leu outro campo antes da lista";
        EXPECT_EQ(Texto(m_escritas.desde(antes)), "") << "a ação correu com um texto que não é item da lista";
        EXPECT_EQ(combo->currentText().toStdString(), texto.toStdString());
        EXPECT_EQ(combo->currentIndex(), indice);
        EXPECT_EQ(combo->count(), lista.itens().size());
    }

    void aceita(QWidget* janela, QComboBox* combo, const QStringList& itens, QAbstractButton* acao)
    {
        const int k = int(itens.size()) / 2;
        const QString inicio = InicioDoItem(itens, k);
        SCOPED_TRACE(inicio.toStdString());
        CodigosSemRegistro(janela);
        combo->setEditText(inicio);
        m_caixas.boxes.clear();
        {
            testsupport::RespondeDialogos dialogos;
            if (acao->isEnabled())
                acao->click();
            QCoreApplication::processEvents();
        }
        const QString recusa = QLatin1Char('"') + inicio + QStringLiteral("\" não é um item");
        for (const QString& caixa : m_caixas.texts())
            EXPECT_FALSE(caixa.startsWith(recusa)) << caixa.toStdString();
        EXPECT_EQ(combo->currentText().toStdString(), itens.at(k).toStdString());
        EXPECT_EQ(combo->currentIndex(), k);
    }

    telas::Escritas m_escritas;
    platform::ui::RecordingSink& m_caixas;
};

} // namespace listas_digitaveis

class ListasDigitaveis : public telas::ProgramaNoDemo {};

TEST_F(ListasDigitaveis, EveryListTheUserTypesIntoTakesOnlyAnItemOfItsList)
{
    listas_digitaveis::Verificacao verificacao(demo, *caixas);
    int listas = 0;
    for (const telas::Tela& tela : telas::TodasAsTelas()) {
        SCOPED_TRACE(tela.caminho.toStdString());
        telas::Visita(tela, [&](QWidget* janela) {
            for (QComboBox* combo : listas_digitaveis::ListasDigitaveis(janela)) {
                SCOPED_TRACE(listas_digitaveis::NomeDe(combo).toStdString());
                ++listas;
                platform::ui::ListaDigitavel* lista = platform::ui::ListaDigitavel::de(combo);
                ASSERT_TRUE(lista) << "lista editável sem ListaDigitavel";
                verificacao.lista(janela, combo, *lista);
            }
        });
    }
    // The SAGRES reference, the months of COP and of the court sheet, the
    // supplier correction's reference and the six of the registrations'
    // corrections.
    EXPECT_GE(listas, 10);
}
