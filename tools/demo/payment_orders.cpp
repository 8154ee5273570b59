#include <QString>

#include "demo.h"
#include "steps.h"

namespace demo {

// The commitments each payment order pays (SUBORD), from the apportioned
// payments made by the earlier steps.
void buildPaymentOrderItems(Demo& d)
{
    d.exec(QStringLiteral("INSERT INTO SUBORD (ORDPG, PKEMP, VALOR, DB) "
                          "SELECT ORDPG, PKEMP, SUM(VALOR), -1 FROM RATEIO_PAGAMENTO "
                          "WHERE ORDPG IS NOT NULL GROUP BY ORDPG, PKEMP"));
}

}  // namespace demo
