#pragma once
// A fresh accounting database of one state and exercise, the fund-source
// seeding run on it, and what the tables hold afterwards.

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <functional>
#include <map>

#include "banco_checker.h"
#include "platform/errors.h"
#include "platform/ui/messagebox.h"

class SemeiaEstado : public BancoChecker {
protected:
    struct Rodada {
        QStringList caixas;   // the texts of the boxes shown
        QString erros;        // Erros() after the run
    };

    // A fresh database for the next case of a table.
    void novoBanco()
    {
        banco = testsupport::freshAccountingDb(pasta.path(), QStringLiteral("CASO%1.FDB").arg(++m_casos));
        ASSERT_FALSE(banco.isEmpty());
        m_entidade = false;
    }

    // CADCLI of the state and exercise (once), then one run.
    Rodada roda(const QString& uf, const QString& ano)
    {
        if (!m_entidade) {
            entidade(uf, ano);
            m_entidade = true;
        }
        platform::ui::RecordingSink sink;
        auto checker = cria();
        checker->ATUALIZA_FONTES();
        return {sink.texts(), checker->Erros()};
    }

    // A statement as the database's owner (schema changes that make a step
    // fail).
    void execDono(const QString& sql)
    {
        testsupport::OpenDb db(banco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        db.exec(sql);
    }

    QVariant valor(const QString& sql)
    {
        testsupport::OpenDb db(banco);
        return db.scalar(sql);
    }
    int linhas(const QString& tabela, const QString& condicao = {})
    {
        return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela
                     + (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao))
            .toInt();
    }
    // The first column of every row, in the query's order.
    QStringList coluna(const QString& sql)
    {
        testsupport::OpenDb db(banco);
        QSqlQuery q(db.db());
        QStringList r;
        if (!q.exec(sql))
            ADD_FAILURE() << sql.toStdString() << ": " << q.lastError().text().toStdString();
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    QString texto(const QString& sql) { return valor(sql).toString(); }

    // Rows per table of the fund-source and application-code tables.
    std::map<QString, int> contagens()
    {
        std::map<QString, int> c;
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"})
            c[QString::fromLatin1(t)] = linhas(QString::fromLatin1(t));
        return c;
    }

    // The stored codes of a table that a validator of the entity's context
    // refuses.
    QStringList recusados(const QString& tabela,
                          const std::function<bool(TVerificacoesCadastro&, const QString&)>& valida)
    {
        auto checker = cria();
        QStringList r;
        for (const QString& c : coluna(QStringLiteral("SELECT %1 FROM %1 ORDER BY %1").arg(tabela)))
            if (!valida(*checker, c))
                r << c;
        return r;
    }

private:
    bool m_entidade = false;
    int m_casos = 0;
};

// Readable output of the row counts in failures.
inline std::ostream& operator<<(std::ostream& os, const std::map<QString, int>& m)
{
    for (const auto& [k, v] : m)
        os << k.toStdString() << "=" << v << " ";
    return os;
}
