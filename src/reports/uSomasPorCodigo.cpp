/*
 * Reads a statement's rows once into pairs of a code and its sums, and then lets each line of a
 * report total the codes that match its LIKE patterns. LeSomasPorCodigo must run first, because
 * ComoAlgum and SomaPorPadroes only work over the list it returns.
 */
#include "reports/uSomasPorCodigo.h"

#include <algorithm>

#include "platform/db.h"
#include "platform/text.h"

namespace reports {

QList<SomasCodigo> LeSomasPorCodigo(platform::Connection& conexao, const QString& sql, const QVariantMap& parametros,
                                    const QStringList& campos)
{
    platform::Query q(conexao);
    q.setSql(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.setParam(it.key(), it.value());
    QList<SomasCodigo> somas;
    // The parameters are bound before open(). Column 0 is taken as the code, so the statement must
    // select the code first.
    for (q.open(); !q.eof(); q.next()) {
        if (q.value(0).isNull())
            continue;
        SomasCodigo s{q.value(0).toString(), {}};
        for (const QString& campo : campos)
            s.valores << q.value(campo).toDouble();
        somas << s;
    }
    return somas;
}

QStringList Padroes(std::initializer_list<const char*> padroes)
{
    QStringList l;
    for (const char* p : padroes)
        l << QString::fromLatin1(p);
    return l;
}

bool ComoAlgum(const QString& codigo, const QStringList& padroes)
{
    // any_of stops at the first pattern that matches, so a code that matches two patterns of one
    // line is still added only once.
    return std::any_of(padroes.begin(), padroes.end(), [&](const QString& p) { return platform::sqlLike(codigo, p); });
}

QList<double> SomaPorPadroes(const QList<SomasCodigo>& somas, const QStringList& padroes)
{
    QList<double> total;
    for (const SomasCodigo& s : somas) {
        if (!ComoAlgum(s.codigo, padroes))
            continue;
        // The totals are sized from the first code that matches, so when no code matches the list
        // stays empty. Each row is expected to carry one sum per name in campos, for example two
        // for {"A","B"}.
        if (total.isEmpty())
            total.fill(0.0, s.valores.size());
        for (qsizetype i = 0; i < s.valores.size(); ++i)
            total[i] += s.valores[i];
    }
    return total;
}

} // namespace reports
