#pragma once
// A checker on a fresh database for the seeding tests, with readers of the
// seeded tables and a sink that records the message boxes.

#include <QMap>
#include <QStringList>

#include "banco_checker.h"
#include "platform/ui/messagebox.h"

// Texts print as text in failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }
#include "platform/ui/messagebox.h"

class BancoSemeadura : public BancoChecker {
protected:
    // A fresh database for the next case of a table-driven test.
    void novoBanco()
    {
        banco = testsupport::freshAccountingDb(pasta.path(), QStringLiteral("CASO%1.FDB").arg(++casos));
        ASSERT_FALSE(banco.isEmpty());
    }
    int casos = 0;

    // Rows of a query as "col1|col2|..." texts (null as "<null>").
    QStringList linhas(TVerificacoesCadastro& c, const QString& sql)
    {
        platform::Query q(c.conexao());
        q.setSql(sql);
        q.open();
        QStringList result;
        for (; !q.eof(); q.next()) {
            QStringList colunas;
            for (int i = 0; i < q.fieldCount(); ++i)
                colunas << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
            result << colunas.join(QLatin1Char('|'));
        }
        return result;
    }

    int conta(TVerificacoesCadastro& c, const QString& tabela)
    {
        return linhas(c, QStringLiteral("SELECT COUNT(*) FROM ") + tabela).value(0).toInt();
    }

    // Code -> description (or the columns asked) of a table.
    QMap<QString, QString> mapa(TVerificacoesCadastro& c, const QString& sql)
    {
        QMap<QString, QString> m;
        for (const QString& l : linhas(c, sql)) {
            const int corte = l.indexOf(QLatin1Char('|'));
            m.insert(l.left(corte), l.mid(corte + 1));
        }
        return m;
    }

    platform::ui::RecordingSink caixas;
};
