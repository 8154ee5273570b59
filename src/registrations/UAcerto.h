#pragma once
// Moves single registrations (action, budget unit, program, expense sheet,
// application code, revenue sheet) to another export reference month.

#include <QDialog>
#include <QList>
#include <memory>

#include "registrations/AcertoReferencia.h"

class QComboBox;
class QLineEdit;
namespace platform::ui {
class CampoCodigo;
class ListaDigitavel;
}
namespace Ui {
class TfrmAcerto;
}

class TfrmAcerto : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcerto(QWidget* parent = nullptr);
    ~TfrmAcerto() override;

    struct Grupo {
        GrupoAcerto grupo;
        QLineEdit* codigo;
        platform::ui::CampoCodigo* campo;   // the code field's binding
        QComboBox* referencia;
        platform::ui::ListaDigitavel* lista;   // the reference combo's binding
    };
    const Grupo& grupo(GrupoAcerto g) const;

    // Fills every reference combo with "01." + year to "12." + year.
    void FormShow();
    // "Executar" of a group. Returns true when the row was moved.
    bool executa(GrupoAcerto g);
    // The group's picker: the lookup dialog, the chosen code into the field.
    void consulta(GrupoAcerto g);
    // The lookup dialog of a group: the code of the row chosen, empty when
    // it was left without a choice.
    QString escolheNaConsulta(GrupoAcerto g);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void montaGrupo(const DefinicaoAcerto& d);

    std::unique_ptr<Ui::TfrmAcerto> ui;
    QList<Grupo> m_grupos;
};
