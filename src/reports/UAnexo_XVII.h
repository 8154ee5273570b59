#pragma once
// The option dialog of annex TC-17: "Só Inscrição" or "Inscrição e Baixa",
// then "Imprimir" prints and closes the dialog.

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmAnexo_XVII;
}

namespace reports {

class TdmAnexo_XVII;

class TFrmAnexo_XVII : public QDialog {
    Q_OBJECT
public:
    TFrmAnexo_XVII(TdmAnexo_XVII& modulo, QWidget* parent = nullptr);
    ~TFrmAnexo_XVII() override;

    int processar() const;   // 0 or 1
    void escolheProcessar(int indice);
    void BitImprimirClick();

private:
    std::unique_ptr<Ui::TFrmAnexo_XVII> ui;
    TdmAnexo_XVII& _dmAnexoXVII;
};

} // namespace reports
