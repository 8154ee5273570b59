#pragma once
// Monthly social-security contributions of an entity: the employer's
// (MORVA_CPP) and the insured persons' (MORVA_CPS), four rows a month in
// each table (two regimes, two payrolls).

#include <QDialog>
#include <QString>
#include <memory>
#include <optional>

#include "platform/ui/runguard.h"

namespace Ui {
class TFrmContrPrev;
}

namespace platform {
struct RefusedRow;
}
namespace platform::ui {
class ModeloDataSet;
}

class TFrmContrPrev : public QDialog {
    Q_OBJECT
public:
    explicit TFrmContrPrev(QWidget* parent = nullptr);
    ~TFrmContrPrev() override;

    Ui::TFrmContrPrev* form() const { return ui.get(); }

    void FormShow();
    void btnFiltrarClick();
    // Saves both tables in one transaction; true when every change was
    // written.
    bool btnOKClick();
    void BitCancelarClick();
    void btnSairClick();
    void btnDeleteClick();
    void edEmpresaExit();
    void btnEntidadeClick();
    // Repairs a half-seeded entity and offers the seeding.
    void Verifica_Dados();
    // The 96 rows of the entity, all amounts 0, in one transaction.
    void Insere_Dados();

    // While a month is edited the screen does not close ("&Voltar", Esc,
    // its close box): "&Salvar" or "&Cancelar" first.
    bool editando() const { return m_editando; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    QString mes() const;
    bool empresa(int& codigo) const;
    void carrega();
    void estado(bool editando);
    int executa(const QString& sql, const QVariantMap& parametros);
    static QString descreveLinha(const platform::RefusedRow& r);

    std::unique_ptr<Ui::TFrmContrPrev> ui;
    platform::ui::ModeloDataSet* m_modeloCPP;
    platform::ui::ModeloDataSet* m_modeloCPS;
    platform::ui::RunGuard* m_guarda;
    std::optional<platform::ui::RunGuard::Running> m_alterando;
    bool m_editando = false;
};
