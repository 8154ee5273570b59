#pragma once
// The dialog of the covering letter TC-18: letter number, date, addressee
// and whether it prints on letterhead paper. "Imprimir" prints and the
// dialog stays open; a date that does not convert shows the error and
// nothing prints.

#include <QDialog>
#include <memory>

namespace Ui {
class TFrmAnexo_Oficio;
}

namespace reports {

class Tdm_Anexo_Oficio;

class TFrmAnexo_Oficio : public QDialog {
    Q_OBJECT
public:
    TFrmAnexo_Oficio(Tdm_Anexo_Oficio& modulo, QWidget* parent = nullptr);
    ~TFrmAnexo_Oficio() override;

    // Copies the dialog's values into the module and prints; false (and a
    // message) when the print failed.
    bool BitBtn1Click();

private:
    std::unique_ptr<Ui::TFrmAnexo_Oficio> ui;
    Tdm_Anexo_Oficio& _dm;
};

} // namespace reports
