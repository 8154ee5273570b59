#pragma once
// The yearly revenue spreadsheet screen: period and the file to write. Its
// panel of withholding flags (INSS, IPSEP) stays hidden, as nothing shows it.

#include <memory>

#include "reports/GradeFichas.h"
#include "reports/TelaPlanilhaAnual.h"
#include "reports/uDm_Anexo_anuais_II.h"

namespace Ui {
class TFRMANEXO_ANUAIS_II;
}

class TFRMANEXO_ANUAIS_II : public reports::TelaPlanilhaAnual {
    Q_OBJECT
public:
    explicit TFRMANEXO_ANUAIS_II(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
    ~TFRMANEXO_ANUAIS_II() override;

    void FormShow();
    Tdm_Anexo_anuais_II& modulo() { return *m_modulo; }
    reports::ModeloFichas* modeloFichas() const { return m_modelo; }

    std::unique_ptr<Ui::TFRMANEXO_ANUAIS_II> ui;

protected:
    void showEvent(QShowEvent* event) override;
    reports::FontePlanilha& fonte() override;
    QString legendaCarga() const override;
    QString nomeArquivo() const override;

private:
    // The module lives with the screen (the global names it meanwhile).
    std::unique_ptr<Tdm_Anexo_anuais_II> m_modulo;
    reports::ModeloFichas* m_modelo = nullptr;
    bool m_mostrada = false;
};

extern TFRMANEXO_ANUAIS_II* FRMANEXO_ANUAIS_II;
