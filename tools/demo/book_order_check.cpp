// The books that an annex lists in record order are kept in date order, as
// an office types them: the cash book (ORDCAI by REG, which TC-07 lists)
// and the diary (CONDIA by NLANC). A row dated before the one entered
// ahead of it would make a ledger print balances the account never had.

#include <QDate>
#include <QSqlQuery>

#include "demo.h"
#include "law_books.h"
#include "law_checks.h"

namespace demo {

namespace {

struct RecordOrderedBook {
    const char* tabela;
    const char* chave;
    const char* data;
    const char* nome;   // how the message names the book
};
const RecordOrderedBook kRecordOrderedBooks[] = {
    {"ORDCAI", "REG", "DTLAN", "livro caixa"},
    {"CONDIA", "NLANC", "DATAE", "diário"},
};

QString outOfDateOrder(Demo& d, const RecordOrderedBook& livro)
{
    QDate ultimo;             // the latest date entered so far
    QString chaveUltimo, primeira;
    int foraDeOrdem = 0, linhas = 0;
    for (QSqlQuery q = d.select(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1")
                                    .arg(QLatin1String(livro.chave), QLatin1String(livro.data),
                                         QLatin1String(livro.tabela)));
         q.next();) {
        ++linhas;
        const QDate dia = q.value(1).toDate();
        if (ultimo.isValid() && dia < ultimo) {
            if (++foraDeOrdem == 1)
                primeira = QStringLiteral("o lançamento %1 %2, de %3, vem depois do %4, de %5")
                               .arg(QLatin1String(livro.chave), q.value(0).toString(), dayText(dia), chaveUltimo,
                                    dayText(ultimo));
            continue;
        }
        ultimo = dia;
        chaveUltimo = q.value(0).toString();
    }
    if (!foraDeOrdem)
        return {};
    return QStringLiteral("%1: %2 (%3 de %4 lançamentos vêm depois de um de data posterior)")
        .arg(QString::fromUtf8(livro.nome), primeira)
        .arg(foraDeOrdem)
        .arg(linhas);
}

}  // namespace

QString checkBookOrder(Demo& d)
{
    for (const RecordOrderedBook& livro : kRecordOrderedBooks)
        if (const QString falha = outOfDateOrder(d, livro); !falha.isEmpty())
            return falha;
    return {};
}

}  // namespace demo
