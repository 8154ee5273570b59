#pragma once
// Data of the yearly revenue spreadsheet: every revenue entry of the period
// (codes beginning "9510" left out) with its dates, amounts, the FUNDEB
// deduction, the health share, the net amount, the bank account, the
// resource source and the entity; and the withholding accounts with their
// INSS and own-pension flags.

#include <QDate>

#include "core/uDm_Base.h"
#include "reports/FichasRetencao.h"
#include "reports/PlanilhaAnual.h"
#include "reports/RegistrosLidos.h"

class Tdm_Anexo_anuais_II : public TdmBase, public reports::FontePlanilha {
public:
    Tdm_Anexo_anuais_II();

    void GERAR_PLANILHA(const QDate& dataInicio, const QDate& dataFim);

    QStringList titulos() const override;
    int abre(const QDate& inicio, const QDate& fim) override;
    bool proxima(platform::CellRow& linha) override;
    void fecha() override;

    reports::RegistrosLidos QRECEITA;
    reports::FichasRetencao Q_FICHA_INSS;

private:
    int m_atual = 0;
};

extern Tdm_Anexo_anuais_II* dm_Anexo_anuais_II;
