#pragma once
// Modal presentation over a dimmed backdrop: MostraModal places a dark,
// half-transparent form over the work area of the screen and shows the
// dialog modally on top of it. Up to five presentations nest, each with a
// backdrop of its own.

#include <QDialog>
#include <QTimer>

namespace platform::ui {

constexpr int MAX_FUNDOS = 5;

// A backdrop. Number 1 to 5 (TFrmFundo ... TFrmFundo5).
class TFrmFundo : public QDialog {
    Q_OBJECT
public:
    TFrmFundo(int numero, QDialog* dialogo);
    int numero() const { return m_numero; }
    QDialog* X = nullptr;   // the dialog to present (not owned)

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Timer1Timer();
    int m_numero;
    QTimer Timer1;
    bool m_apresentando = false;
};

// Shows `form` modally over the first free backdrop and returns its modal
// result: the dialog's own result when not 0, cancel (2) when it ended
// without one (closed by its close box), 0 when all five backdrops are busy.
// The caller keeps ownership of `form`.
int MostraModal(QDialog* form);

// The backdrop in use at level `numero` (1 to 5), or nullptr.
TFrmFundo* FrmFundo(int numero);

} // namespace platform::ui
