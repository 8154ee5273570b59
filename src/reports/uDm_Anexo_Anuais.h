#pragma once
// Data of the yearly commitments spreadsheet: one row per commitment or
// sub-commitment and date, with the amounts committed, liquidated and paid
// that day (CALCULA_SITUACAO), completed by the commitment's supplier,
// classification, tender, contract and paying account.

#include <QDate>
#include <QHash>
#include <QString>

#include "core/uDm_Base.h"
#include "reports/PlanilhaAnual.h"
#include "reports/RegistrosLidos.h"

class TdmAnexo_ANUAIS : public TdmBase, public reports::FontePlanilha {
public:
    // radioIndex: 0 budget, 1 extra-budgetary, 2 carried over, 3 all.
    // categoria: the category edit's text ("3.1.9 .  .  " keeps its dots and
    // shows unfilled positions as blanks); one with no digit selects nothing.
    void preparaDadosPlanilha(const QDate& dataInicio, const QDate& dataFim, const QString& categoria, int radioIndex);

    // The filter of both statements and its parameters (exposed for tests).
    static QString filtro(const QString& categoria, int radioIndex, QVariantMap& parametros);

    // Choices used by abre().
    QString categoria;
    int radioIndex = 3;

    QStringList titulos() const override;
    int abre(const QDate& inicio, const QDate& fim) override;
    bool proxima(platform::CellRow& linha) override;
    void fecha() override;

    // CNPJ/CPF column: the document's digits, whatever punctuation it was
    // stored with, 11 as a CPF and 14 as a CNPJ; any other count empty.
    static QString FormataDocumento(const QString& insmf);

    reports::RegistrosLidos LOOKUP;
    reports::RegistrosLidos QSITUACAO;

private:
    QHash<int, int> m_lookupPorEmpenho;   // PKEMP -> first LOOKUP row
    int m_atual = 0;
};
