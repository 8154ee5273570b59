#pragma once
// The LC 101 selector: the user picks the reference month and clicks one of
// the two tables of the fiscal-responsibility law; the table runs behind its
// wait window and its item gets a mark.

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmPE_LC101;
}

namespace platform {
class Connection;
}

namespace reports {

class TfrmPE_LC101 : public QWidget {
    Q_OBJECT
public:
    // `conexao` and `anterior`: the exercise's and the previous exercise's
    // databases (dm->Conexao and dm->ConexaoAnt when null).
    explicit TfrmPE_LC101(QWidget* parent = nullptr, platform::Connection* conexao = nullptr,
                          platform::Connection* anterior = nullptr);
    ~TfrmPE_LC101() override;

    // Handlers (public for the tests).
    void ListView2Click(int item);
    void defineMes(int linha);       // 0 = empty, 1..12
    bool marcado(int item) const;
    // Folder of the line-definition files for the runs (empty: "D").
    void usaPastaDados(const QString& pasta) { m_pastaDados = pasta; }

private:
    std::unique_ptr<Ui::TfrmPE_LC101> ui;
    platform::Connection* m_conexao;
    platform::Connection* m_anterior;
    QString m_pastaDados;
};

} // namespace reports

extern reports::TfrmPE_LC101* frmPE_LC101;
