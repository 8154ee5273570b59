#pragma once
// Data of the yearly expense spreadsheet: one row per commitment,
// liquidation, payment and annulment event of the commitments dated in the
// period, with the supplier and its address, the classification, the
// amounts and what was withheld, split by the flags of the withholding
// accounts (IRRF, ISSQN, INSS, RPPS, others); and those accounts with their
// four flags.

#include <QDate>

#include "core/uDm_Base.h"
#include "reports/FichasRetencao.h"
#include "reports/PlanilhaAnual.h"
#include "reports/RegistrosLidos.h"

class Tdm_Anexo_anuais_III : public TdmBase, public reports::FontePlanilha {
public:
    Tdm_Anexo_anuais_III();

    void GERAR_PLANILHA(const QDate& dataInicio, const QDate& dataFim);

    QStringList titulos() const override;
    int abre(const QDate& inicio, const QDate& fim) override;
    bool proxima(platform::CellRow& linha) override;
    void fecha() override;

    reports::RegistrosLidos QSITUACAO;
    reports::FichasRetencao Q_FICHA_INSS;

private:
    int m_atual = 0;
};

extern Tdm_Anexo_anuais_III* dm_Anexo_anuais_III;
