#pragma once
// The yearly expense spreadsheet screen: period, the file to write and, on
// the left, the withholding accounts whose flags decide the tax columns.

#include <memory>

#include "reports/GradeFichas.h"
#include "reports/TelaPlanilhaAnual.h"
#include "reports/uDm_Anexo_anuais_III.h"

namespace Ui {
class TFRMANEXO_ANUAIS_III;
}

class TFRMANEXO_ANUAIS_III : public reports::TelaPlanilhaAnual {
    Q_OBJECT
public:
    explicit TFRMANEXO_ANUAIS_III(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
    ~TFRMANEXO_ANUAIS_III() override;

    void FormShow();
    Tdm_Anexo_anuais_III& modulo() { return *m_modulo; }
    reports::ModeloFichas* modeloFichas() const { return m_modelo; }

    std::unique_ptr<Ui::TFRMANEXO_ANUAIS_III> ui;

protected:
    void showEvent(QShowEvent* event) override;
    reports::FontePlanilha& fonte() override;
    QString legendaCarga() const override;
    QString nomeArquivo() const override;

private:
    // The module lives with the screen (the global names it meanwhile).
    std::unique_ptr<Tdm_Anexo_anuais_III> m_modulo;
    reports::ModeloFichas* m_modelo = nullptr;
    bool m_mostrada = false;
};

extern TFRMANEXO_ANUAIS_III* FRMANEXO_ANUAIS_III;
