// The code field with a picker, driven by keystrokes and clicks as a user
// gives them, over a registry of three codes and a picker whose answer the
// test chooses: the field holds a registered code with its name, or nothing;
// an action reads it through le() and never runs on a code no record has.

#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

#include "platform/ui/campocodigo.h"
#include "teclado.h"

using platform::ui::CampoCodigo;
using platform::ui::CodigoLido;
using platform::ui::CodigoRegistrado;
using testsupport::digita;
using testsupport::tecla;

namespace {

// A window with a field between two others, its name label, its picker
// button and a close button; the registry holds 1, 2 and 30 (a code typed
// with zeros before it is found as the registry writes it).
struct JanelaCodigo {
    QWidget janela;
    QLineEdit* antes = new QLineEdit(&janela);
    QLineEdit* campo = new QLineEdit(&janela);
    QPushButton* botao = new QPushButton(QStringLiteral("..."), &janela);
    QLabel* nome = new QLabel(&janela);
    QLineEdit* depois = new QLineEdit(&janela);
    QPushButton* fechar = new QPushButton(QStringLiteral("Fechar"), &janela);
    CampoCodigo* codigo;

    // What the picker answers (nothing: left without a choice) and how many
    // times it was shown.
    std::optional<QString> escolha;
    int escolhas = 0;
    QStringList buscas;
    QStringList aceitos;
    int esvaziados = 0;

    JanelaCodigo()
    {
        auto* linha = new QHBoxLayout(&janela);
        for (QWidget* w : {static_cast<QWidget*>(antes), static_cast<QWidget*>(campo), static_cast<QWidget*>(botao),
                           static_cast<QWidget*>(nome), static_cast<QWidget*>(depois), static_cast<QWidget*>(fechar)})
            linha->addWidget(w);
        codigo = new CampoCodigo(
            campo, nome, botao,
            [this](const QString& texto) {
                buscas << texto;
                return registro(texto);
            },
            [this]() -> std::optional<CodigoRegistrado> {
                ++escolhas;
                return escolha ? registro(*escolha) : std::nullopt;
            });
        QObject::connect(codigo, &CampoCodigo::aceito, [this](const CodigoRegistrado& r, CampoCodigo::Origem o) {
            aceitos << r.codigo + QString::fromLatin1(o == CampoCodigo::Origem::Digitado    ? " digitado"
                                                      : o == CampoCodigo::Origem::Escolhido ? " escolhido"
                                                                                            : " mostrado");
        });
        QObject::connect(codigo, &CampoCodigo::esvaziado, [this] { ++esvaziados; });
        janela.show();
        janela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
    }

    static std::optional<CodigoRegistrado> registro(const QString& texto)
    {
        bool numero = false;
        const int n = texto.toInt(&numero);
        if (!numero || (n != 1 && n != 2 && n != 30))
            return std::nullopt;
        return CodigoRegistrado{QString::number(n), QStringLiteral("ENTIDADE %1").arg(n), {}};
    }

    // Types `texto` over what the field holds, the focus in the field.
    void digitaNoCampo(const QString& texto)
    {
        campo->setFocus(Qt::TabFocusReason);
        campo->selectAll();
        digita(texto);
    }
};

} // namespace

// Leaving the field (Tab or Enter): a registered code is taken as its
// record writes it, with its name; a code no record has brings the picker,
// whose choice is taken, and left without a choice the field and the name
// are empty, never the name of the code the field held before.
TEST(CampoCodigo, LeavingTheFieldLeavesARegisteredCodeOrNothing)
{
    struct Caso {
        const char* digitado;
        Qt::Key saida;
        std::optional<QString> escolha;
        const char* campo;
        const char* nome;
        int escolhas;
    };
    const Caso casos[] = {
        {"030", Qt::Key_Tab, std::nullopt, "30", "ENTIDADE 30", 0},
        {"2", Qt::Key_Return, std::nullopt, "2", "ENTIDADE 2", 0},
        {"99999", Qt::Key_Tab, std::nullopt, "", "", 1},
        {"99999", Qt::Key_Return, QStringLiteral("1"), "1", "ENTIDADE 1", 1},
        {"1 OR 1=1", Qt::Key_Tab, std::nullopt, "", "", 1},
        {"", Qt::Key_Tab, std::nullopt, "", "", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        JanelaCodigo j;
        j.codigo->mostra(QStringLiteral("2"));   // the field held another entity
        j.escolha = c.escolha;
        j.digitaNoCampo(QString::fromLatin1(c.digitado));
        if (QString::fromLatin1(c.digitado).isEmpty())
            tecla(Qt::Key_Delete);
        tecla(c.saida);
        EXPECT_EQ(j.campo->text(), QString::fromLatin1(c.campo));
        EXPECT_EQ(j.nome->text(), QString::fromLatin1(c.nome));
        EXPECT_EQ(j.escolhas, c.escolhas);
        EXPECT_EQ(j.codigo->atual().has_value(), !QString::fromLatin1(c.campo).isEmpty());
    }
}

// The button: a choice is taken; left without a choice, a registered code
// stays, and a code typed that no record has goes.
TEST(CampoCodigo, APickerLeftWithoutAChoiceKeepsOnlyARegisteredCode)
{
    JanelaCodigo j;
    j.codigo->mostra(QStringLiteral("2"));
    j.botao->click();
    EXPECT_EQ(j.campo->text(), "2");
    EXPECT_EQ(j.nome->text(), "ENTIDADE 2");

    // Typed and the button clicked with the mouse: the click is no leaving
    // (one picker only, the button's).
    j.digitaNoCampo(QStringLiteral("77"));
    QTest::mouseClick(j.botao, Qt::LeftButton);
    EXPECT_EQ(j.escolhas, 2);
    EXPECT_EQ(j.campo->text(), "");
    EXPECT_EQ(j.nome->text(), "");

    j.escolha = QStringLiteral("30");
    j.botao->click();
    EXPECT_EQ(j.campo->text(), "30");
    EXPECT_EQ(j.nome->text(), "ENTIDADE 30");
    EXPECT_EQ(j.aceitos, (QStringList{"2 mostrado", "30 escolhido"}));
    EXPECT_TRUE(j.campo->hasFocus()) << "the field takes the focus back";
}

// What an action reads: an empty field is ready with no code; a code typed
// and not yet left is settled first; one no record has brings the picker
// and the action is not ready, whatever the picker answered, so it never
// runs on what the user has not seen.
TEST(CampoCodigo, AnActionReadsTheFieldSettled)
{
    JanelaCodigo j;
    CodigoLido lido = j.codigo->le();
    EXPECT_TRUE(lido.pronto);
    EXPECT_FALSE(lido.registro.has_value());

    j.digitaNoCampo(QStringLiteral("01"));
    lido = j.codigo->le();
    ASSERT_TRUE(lido.pronto);
    ASSERT_TRUE(lido.registro.has_value());
    EXPECT_EQ(lido.registro->codigo, "1");
    EXPECT_EQ(j.nome->text(), "ENTIDADE 1");
    EXPECT_EQ(j.escolhas, 0);

    for (const std::optional<QString>& escolha : {std::optional<QString>(), std::optional<QString>("2")}) {
        j.escolha = escolha;
        j.digitaNoCampo(QStringLiteral("99999"));
        lido = j.codigo->le();
        EXPECT_FALSE(lido.pronto);
        EXPECT_EQ(j.campo->text(), escolha.value_or(QString()));
    }
    EXPECT_EQ(j.escolhas, 2);

    // A settled code is read without a new lookup.
    j.buscas.clear();
    lido = j.codigo->le();
    EXPECT_TRUE(lido.pronto);
    EXPECT_EQ(lido.registro->codigo, "2");
    EXPECT_TRUE(j.buscas.isEmpty());
}

// What settles nothing: another window taking the keyboard, a move to a
// control the screen named (its close button), a text set by the screen
// and not typed. A text far longer than any code is not looked up: it is
// no code.
TEST(CampoCodigo, WhatIsNoLeaving)
{
    JanelaCodigo j;
    j.codigo->setSaidasSemConferir({j.fechar});
    j.digitaNoCampo(QStringLiteral("99999"));
    QTest::mouseClick(j.fechar, Qt::LeftButton);
    EXPECT_EQ(j.escolhas, 0);
    EXPECT_EQ(j.campo->text(), "99999");

    QWidget outra;
    outra.show();
    j.digitaNoCampo(QStringLiteral("88888"));
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    EXPECT_EQ(j.escolhas, 0);
    j.janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j.janela));

    j.buscas.clear();
    j.digitaNoCampo(QString(platform::ui::kMaiorCodigo + 1, QLatin1Char('1')));
    tecla(Qt::Key_Tab);
    EXPECT_TRUE(j.buscas.isEmpty());
    EXPECT_EQ(j.escolhas, 1);
    EXPECT_EQ(j.campo->text(), "");
}

// The question before the picker: "Não" keeps the picker closed and the
// field empty; the screen showing a code no record has shows nothing.
TEST(CampoCodigo, TheQuestionBeforeThePickerAndACodeTheScreenShows)
{
    JanelaCodigo j;
    QStringList perguntas;
    bool abre = false;
    j.codigo->setAntesDaEscolha([&](const QString& texto) {
        perguntas << texto;
        return abre;
    });
    j.digitaNoCampo(QStringLiteral("999"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(perguntas, QStringList{"999"});
    EXPECT_EQ(j.escolhas, 0);
    EXPECT_EQ(j.campo->text(), "");

    abre = true;
    j.escolha = QStringLiteral("1");
    j.digitaNoCampo(QStringLiteral("998"));
    tecla(Qt::Key_Tab);
    EXPECT_EQ(j.escolhas, 1);
    EXPECT_EQ(j.campo->text(), "1");

    j.codigo->mostra(QStringLiteral("44"));
    EXPECT_EQ(j.campo->text(), "");
    EXPECT_EQ(j.nome->text(), "");
    EXPECT_EQ(j.escolhas, 1);
    EXPECT_EQ(CampoCodigo::de(j.campo), j.codigo);
    EXPECT_EQ(CampoCodigo::de(j.depois), nullptr);
}

// In a dialog, the Enter that brought the picker presses no button besides;
// an Enter on a registered code goes on to the dialog's default button, and
// the picker's button never becomes that button.
TEST(CampoCodigo, TheEnterThatBringsThePickerPressesNothingElse)
{
    QDialog dialogo;
    auto* campo = new QLineEdit(&dialogo);
    auto* botao = new QPushButton(QStringLiteral("..."), &dialogo);
    auto* gerar = new QPushButton(QStringLiteral("Gerar"), &dialogo);
    auto* linha = new QHBoxLayout(&dialogo);
    linha->addWidget(campo);
    linha->addWidget(botao);
    linha->addWidget(gerar);
    gerar->setDefault(true);
    int escolhas = 0;
    int geracoes = 0;
    const auto busca = [](const QString& texto) -> std::optional<CodigoRegistrado> {
        if (texto != QLatin1String("2"))
            return std::nullopt;
        return CodigoRegistrado{texto, QStringLiteral("DOIS"), {}};
    };
    new CampoCodigo(campo, nullptr, botao, busca, [&]() -> std::optional<CodigoRegistrado> {
        ++escolhas;
        return std::nullopt;
    });
    QObject::connect(gerar, &QPushButton::clicked, [&] { ++geracoes; });
    dialogo.show();
    dialogo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    EXPECT_FALSE(botao->autoDefault());

    campo->setFocus(Qt::TabFocusReason);
    digita(QStringLiteral("99999"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(geracoes, 0);
    EXPECT_EQ(campo->text(), "");

    campo->setFocus(Qt::TabFocusReason);
    digita(QStringLiteral("2"));
    tecla(Qt::Key_Return);
    EXPECT_EQ(escolhas, 1);
    EXPECT_EQ(geracoes, 1);
    EXPECT_EQ(campo->text(), "2");
}
