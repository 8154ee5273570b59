#include "checker/seeding/SondaQrx.h"

#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

int linhasQrx(Semeador& s, const char* sql)
{
    auto& q = s.ambiente().qrx;
    q.close();
    q.setSql(QString::fromUtf8(sql));
    q.open();
    return q.recordCount();
}

} // namespace checker::semeadura
