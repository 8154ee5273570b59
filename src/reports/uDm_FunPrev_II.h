#pragma once
// "FUNDO DE PREVIDÊNCIA SOCIAL - ACOMPANHAMENTO CONTÁBIL": balances of the
// fund's balance-sheet (classes 3) and patrimonial-variation (classes 4)
// accounts of the diary, for the period and to date, with the balancing
// lines and the sums.

#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/report/pipeline.h"
#include "reports/uDm_Relatorio.h"

namespace reports {

class TdmFunPrev_II : public TdmRelatorio {
public:
    TdmFunPrev_II();
    platform::report::MemoryTable qrAtivo, qrPassivo, qrVarAti, qrVarPas;

    // Accumulators of the class totals and closing lines.
    double ACreMes = 0, ADebMes = 0, ACreAcu = 0, ADebAcu = 0;
    double PCreMes = 0, PDebMes = 0, PCreAcu = 0, PDebAcu = 0;

    // Reads the accounts of `dados` and fills their balances, then appends
    // its closing lines.
    void Calcula(platform::report::MemoryTable& dados, const QDate& fim, const QDate& inicio);
    void abre();
    void imprime() override;

private:
    void zeraAcumuladores();
    // The four classes (code prefixes) of a data set.
    QStringList classes(const platform::report::MemoryTable& dados) const;
    void leContas(platform::report::MemoryTable& dados);
};

// The prefix the diary is summed by: the account without its trailing zeros.
QString PrefixoConta(const QString& balco);

} // namespace reports
