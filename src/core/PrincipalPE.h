#pragma once
// The main window: an MDI frame with the side bar of five groups, three
// popup menus and the status bar. Screens open as maximised MDI children
// (one at a time) or as dialogs over the dimmed backdrop, through the
// openers registered in uMenu.h.

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <memory>

#include "core/InterceptTForm.h"

class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace Ui {
class TFrmPrincipalMORVA2023;
}

namespace platform::ui {
class MdiFrame;
}

class TFrmPrincipalMORVA2023 : public Intercept::TForm<QMainWindow> {
    Q_OBJECT
public:
    explicit TFrmPrincipalMORVA2023(QWidget* parent = nullptr);
    ~TFrmPrincipalMORVA2023() override;

    // Enables every entry that has an opener, disables the others.
    void atualizaEntradas();
    void abreFilhoMdi(QWidget* tela);
    platform::ui::MdiFrame* mdi() const;

    // Entries by name (buttons and menu items), for the form-state routines
    // and tests.
    QToolButton* botao(const QString& nome) const;
    QAction* itemMenu(const QString& nome) const;
    // The caption of an entry as the user reads it: its menu item's, else
    // its side-bar button's.
    QString legendaEntrada(const QString& entrada) const;
    QMenu* popup(const QString& nome) const;
    QLabel* painelStatus(int indice) const;
    // Disables (editing) or enables every menu item and side-bar button.
    void travaMenus(bool editando);

    // Handlers.
    void spSairClick();
    void spUnidadeOrcClick();
    void FormShowDados();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void criaPopups();
    void ligaBotoes();
    void executa(const QString& entrada);
    void abrePopupAbaixo(QToolButton* botao, QMenu* menu);

    std::unique_ptr<Ui::TFrmPrincipalMORVA2023> ui;
    QHash<QString, QAction*> m_itens;
    QHash<QString, QMenu*> m_popups;
    QList<QLabel*> m_status;
    bool m_mostrado = false;
};

extern TFrmPrincipalMORVA2023* FrmPrincipalMORVA2023;
// "Janeiro" ... "Dezembro", index 1 to 12 (index 0 empty); filled when the
// main window is created.
extern QStringList Meses;
// Period of the annexes, day.month.year texts (kept by the annex catalogue).
extern QString DtIniAnexos;
extern QString DtFimAnexos;

// The program's version as four numbers joined by ".".
QString VersaoPrograma();
