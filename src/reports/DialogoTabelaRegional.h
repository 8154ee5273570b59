#pragma once
// The dialog shared by Tabela I and Tabela II: a title, a note on what the
// table holds and "&Imprimir" / "Fechar". Printing disables both buttons,
// shows the wait window while the rows are read, then previews the table;
// the buttons come back (and the wait window goes) also when it fails.

#include <QDialog>
#include <memory>

namespace Ui {
class DialogoTabelaRegional;
}

namespace platform {
class Connection;
}

namespace reports {

class TdmTabelaRegional;

class DialogoTabelaRegional : public QDialog {
    Q_OBJECT
public:
    ~DialogoTabelaRegional() override;

    int Tag = 0;   // reference month (1..12)

    void btnImprimirClick();
    bool botoesHabilitados() const;
    TdmTabelaRegional& modulo() { return *m_modulo; }

protected:
    DialogoTabelaRegional(std::unique_ptr<TdmTabelaRegional> modulo, const QString& legenda, const QString& titulo,
                          const QString& nota, QWidget* parent, platform::Connection* conexao);

private:
    void habilitaBotoes(bool habilitados);

    std::unique_ptr<Ui::DialogoTabelaRegional> ui;
    std::unique_ptr<TdmTabelaRegional> m_modulo;
};

} // namespace reports
