#pragma once
// "FUNDO DE PREVIDÊNCIA SOCIAL - EXECUÇÃO ORÇAMENTÁRIA": the pension fund's
// revenue and expense by budget classification, for the period and from the
// exercise's first day up to its end, read from the budget records of type
// 'PR' (src/forms/relatorios/FrmFunPrev_I.sql).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/report/pipeline.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uSomasPorCodigo.h"

namespace reports {

class TdmFunPrev_I : public TdmRelatorio {
public:
    TdmFunPrev_I();
    platform::report::MemoryTable qrRec;   // revenue lines
    platform::report::MemoryTable qrDes;   // expense lines

    // Appends one budget line (caption and the two amounts) to `destino`:
    // the sums of the codes that match `padroes`.
    void IncluirConta(const QString& conta, const QStringList& padroes, platform::report::MemoryTable& destino,
                      const QList<SomasCodigo>& somas);
    void abre();
    void imprime() override;
};

// Indented captions: a revenue code "1210.29.00" and an expense code
// "3.1.90.01" get their level's blanks before the name.
QString RecuoReceita(const QString& conta);
QString RecuoDespesa(const QString& conta);

} // namespace reports
