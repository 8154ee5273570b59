// The council keeps of its twelfths no more than it owes (CF art. 168,
// § 2º): at the year's end the cash it holds beyond what it owes
// (law_books.h: its commitments not paid, the carried-over ones too, and
// the withholdings it holds) goes back to the town hall, or is taken off the
// next year's twelfths. The demo gives it back in the year (banking.cpp),
// the only way its last exercise, which has no next one, has: so the check
// asks that the council close every year holding no more than it owes.

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"

namespace demo {

QString checkCouncilReturn(Demo& d)
{
    const Entity* camara = entityOfKind(d, 2);
    if (!camara)
        return {};
    const double caixa = cashAtYearEnd(d, camara->empresa);
    const double devido = owedAtYearEnd(d, camara->empresa);
    if (caixa - devido <= 0.005)
        return {};
    return QStringLiteral("a Câmara fecha %1 com %2 em caixa e deve %3: os %4 que sobram dos duodécimos não foram "
                          "devolvidos à Prefeitura (CF, art. 168, § 2º)")
        .arg(d.year)
        .arg(inReais(caixa), inReais(devido), inReais(caixa - devido));
}

}  // namespace demo
