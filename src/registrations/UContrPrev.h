#pragma once
// Monthly social-security contributions of an entity: the employer's
// (MORVA_CPP) and the insured persons' (MORVA_CPS), four rows a month in
// each table (two regimes, two payrolls).

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TFrmContrPrev;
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
    // True when every change was written.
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

    bool editando() const { return m_editando; }

protected:
    void done(int resultado) override;

private:
    QString mes() const;
    bool empresa(int& codigo) const;
    void carrega();
    void estado(bool editando);
    int executa(const QString& sql, const QVariantMap& parametros);

    std::unique_ptr<Ui::TFrmContrPrev> ui;
    platform::ui::ModeloDataSet* m_modeloCPP;
    platform::ui::ModeloDataSet* m_modeloCPS;
    QString m_recusa;
    bool m_editando = false;
};
