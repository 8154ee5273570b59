#include "demo.h"
#include "steps.h"

namespace demo {

// The commitments of each payment order, from the orders' apportionment rows
// (own, carried-over, extra-budgetary and reversal orders alike).
void buildPaymentOrders(Demo& d)
{
    d.exec(QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, VALOR, DB) "
                          "SELECT ORDPG, PKEMP, SUM(VALOR), MAX(DB) FROM RATEIO_PAGAMENTO "
                          "WHERE ORDPG IS NOT NULL AND PKEMP IS NOT NULL GROUP BY ORDPG, PKEMP"));
}

}  // namespace demo
