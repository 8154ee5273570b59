#pragma once
// Monthly social-security contributions of an entity: the employer's
// (MORVA_CPP) and the insured persons' (MORVA_CPS), four rows a month in
// each table (two regimes, two payrolls).

#include <QDialog>
#include <QString>
#include <memory>

#include "platform/ui/campocodigo.h"

namespace Ui {
class TFrmContrPrev;
}

namespace platform {
struct RefusedRow;
}
namespace platform::ui {
class ModeloDataSet;
}
class GuardaAlteracoes;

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
    // The entity code field (its binding: looked up when left, the picker
    // for a code no entity has).
    void edEmpresaExit();
    void btnEntidadeClick();
    platform::ui::CampoCodigo* entidade() const { return m_entidade; }
    // Repairs a half-seeded entity and offers the seeding; both work on the
    // registered entity "&Filtrar / Editar" took, and on nothing else.
    void Verifica_Dados();
    // The 96 rows of the entity, all amounts 0, in one transaction.
    void Insere_Dados();

    // A month is open for editing (the grids are enabled).
    bool editando() const { return m_editando; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    QString mes() const;
    // The number of the entity being filtered or edited.
    int empresa() const;
    void carrega();
    void estado(bool editando);
    int executa(const QString& sql, const QVariantMap& parametros);
    static QString descreveLinha(const platform::RefusedRow& r);

    std::unique_ptr<Ui::TFrmContrPrev> ui;
    platform::ui::ModeloDataSet* m_modeloCPP;
    platform::ui::ModeloDataSet* m_modeloCPS;
    platform::ui::CampoCodigo* m_entidade;
    // The registered entity "&Filtrar / Editar" took, as the database holds it.
    platform::ui::CodigoRegistrado m_empresa;
    // Amounts typed and not saved: "&Voltar", Esc and the close box ask
    // before they are dropped.
    GuardaAlteracoes* m_guarda;
    bool m_editando = false;
};
