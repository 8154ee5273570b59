#pragma once
// Bank-account picker: searches the accounts (DESCON) by account number,
// resource, bank, accounting account, account types and link; the account
// confirmed with OK stays in ContaEscolhida for the whole run. The link's
// group and code are code fields (platform/ui/campocodigo.h) sharing the
// link picker: each holds a registered link's code with its name, or
// nothing.

#include <QDialog>
#include <QVariantMap>
#include <memory>

#include "core/ModeloPesquisa.h"

namespace Ui {
class TFrmpesqconta;
}

namespace platform::ui {
class CampoCodigo;
struct CodigoRegistrado;
}

namespace reports {

// The account last confirmed with OK.
extern QString ContaEscolhida;

// What the search fields hold.
struct FiltroContas {
    QString conta, recur, banco, balco, vingrupo, vincodigo;
    QString condicaoTipos;   // FiltroCheckList of the ticked types, or empty
};
struct ConsultaContas {
    QString sql;
    QVariantMap parametros;
};
// "SELECT * FROM DESCON " and a condition for each field filled; typed
// codes and patterns are bound.
ConsultaContas MontaConsultaContas(const FiltroContas& filtro);

class TFrmpesqconta : public QDialog {
    Q_OBJECT
public:
    explicit TFrmpesqconta(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
    ~TFrmpesqconta() override;

    platform::ClientDataSet cdsLocDescon;

    void FormShow();
    void btnProcurarClick();
    void edVingrupoExit();
    void edVinCodigoExit();
    void btnconsultaPreClick();
    platform::ui::CampoCodigo* grupoVinculo() const { return m_grupo; }
    platform::ui::CampoCodigo* codigoVinculo() const { return m_codigo; }
    void ordenaPorColuna(int coluna);
    void done(int resultado) override;

    std::unique_ptr<Ui::TFrmpesqconta> ui;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The link picker: the chosen link goes into both fields; false when it
    // was left without a choice.
    bool escolheVinculo();
    bool avisaVinculo(const QString& texto);

    platform::Connection& m_conexao;
    platform::Provider m_provider;
    ModeloPesquisa* m_modelo = nullptr;
    platform::ui::CampoCodigo* m_grupo;
    platform::ui::CampoCodigo* m_codigo;
    bool m_mostrado = false;
};

} // namespace reports

extern reports::TFrmpesqconta* Frmpesqconta;
