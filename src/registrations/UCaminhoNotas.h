#pragma once
// The text viewer with which the SAGRES generation screen opens a generated
// file: key BLOCO_NOTAS of section MORVA_2014 of the suite's "Zunk.ini".

#include <QDialog>
#include <memory>

class GuardaAlteracoes;
class QLineEdit;
namespace Ui {
class TfrmCaminhoNotas;
}

class TfrmCaminhoNotas : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCaminhoNotas(QWidget* parent = nullptr);
    ~TfrmCaminhoNotas() override;

    QLineEdit* edCaminho;

    // Reads the setting into the field (empty when absent).
    void FormShow();
    // Chooses the viewer among all files.
    void btnProcurarClick();
    // Writes the field to the setting when it changed ("Não há alterações
    // para salvar." otherwise). Returns true unless the write failed.
    bool btnSalvarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TfrmCaminhoNotas> ui;
    GuardaAlteracoes* m_guarda;   // a path typed and not saved
};

// Full path of the suite's settings file that holds BLOCO_NOTAS, its name
// found without regard to case.
QString ArquivoConfiguracaoNotas();
