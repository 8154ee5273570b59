#pragma once
// Data of the court expense spreadsheet: the expense events of a period
// (commitments, liquidations, payment discounts, payments, annulments), one
// row per event, ordered by entity, commitment, sub-commitment and kind. A
// payment reversal (an apportionment row with a negative amount) is a
// payment row with its negative amount, so the month's gross payments are
// what was paid, as the expense annexes count them.

#include <QDate>
#include <QString>

#include "core/uDm_Base.h"

class TdmPlanilhaExcel : public TdmBase {
public:
    // empresa: the entity code typed or picked (empty: every entity; else a
    // whole number, checked by the screen). The period's bounds are dates;
    // a period that starts after it ends throws platform::Error
    // (platform::RequirePeriod) before anything is read.
    void preparaDadosPlanilha(const QString& empresa, const QDate& dtIni, const QDate& dtFim, bool chRestos,
                              bool chPagamentos);
    // The statement preparaDadosPlanilha runs (exposed for tests).
    static QString comando(const QString& empresa, const QDate& dtIni, const QDate& dtFim, bool chRestos,
                           bool chPagamentos);
    // The exercise year of CADCLI (MEXER).
    QString exercicio();

    // The events, after preparaDadosPlanilha; positioned on the first.
    platform::ClientDataSet cdsDESPESA{QStringLiteral("cdsDESPESA")};

private:
    std::unique_ptr<platform::Provider> dspDESPESA;
};
