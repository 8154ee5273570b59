#pragma once
// A fresh accounting database of one state and exercise, the fund-source
// seeding run on it, and what the tables hold afterwards.

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>
#include <map>

#include "semeadura_banco.h"
#include "platform/errors.h"
#include "platform/ui/messagebox.h"

class SemeiaEstado : public BancoSemeadura {
protected:
    struct Rodada {
        QStringList caixas;   // the texts of the boxes shown
        QString erros;        // Erros() after the run
    };

    // A fresh database for the next case of a table.
    void novoCaso()
    {
        novoBanco();
        m_entidade = false;
    }

    // CADCLI of the state and exercise (once), then one run.
    Rodada roda(const QString& uf, const QString& ano)
    {
        if (!m_entidade) {
            entidade(uf, ano);
            m_entidade = true;
        }
        const int antes = caixas.boxes.size();
        auto checker = cria();
        checker->ATUALIZA_FONTES();
        return {caixas.texts().mid(antes), checker->Erros()};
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
    int contaLinhas(const QString& tabela, const QString& condicao = {})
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
            c[QString::fromLatin1(t)] = contaLinhas(QString::fromLatin1(t));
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

    // One year case of a state on a fresh database: rows stored before the
    // run, the rows per table after it (FONINDUSO, FONGRUPO, FONCODIGO,
    // FONRO, VINGRUPO, VINCODIGO), telling values (query, text), the boxes
    // shown (each text's beginning), and per table the seeded codes that the
    // validators of the state and year refuse (null: not checked).
    struct Caso {
        const char* ano;
        std::vector<const char*> antes;
        std::array<int, 6> linhas;
        std::vector<std::pair<const char*, const char*>> esperado;
        std::vector<const char*> caixas = {};
        std::map<QString, QStringList> recusados = {};
    };

    void confere(const QString& uf, const Caso& c)
    {
        SCOPED_TRACE(uf.toStdString() + " " + c.ano);
        novoCaso();
        for (const char* sql : c.antes)
            exec(QString::fromUtf8(sql));
        const Rodada r = roda(uf, QString::fromLatin1(c.ano));
        ASSERT_EQ(r.caixas.size(), int(c.caixas.size())) << r.caixas.join(QLatin1Char('|')).toStdString();
        for (int i = 0; i < r.caixas.size(); ++i)
            EXPECT_TRUE(r.caixas[i].startsWith(QString::fromUtf8(c.caixas[i]))) << r.caixas[i].toStdString();
        if (c.caixas.empty()) {
            EXPECT_EQ(r.erros.toStdString(), "");
        }
        const char* tabelas[] = {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(contaLinhas(QString::fromLatin1(tabelas[i])), c.linhas[i]) << tabelas[i];
        for (const auto& [sql, esperado] : c.esperado)
            EXPECT_EQ(texto(QString::fromUtf8(sql)).toStdString(), esperado) << sql;
        for (const auto& [tabela, codigos] : c.recusados)
            EXPECT_EQ(recusados(tabela, validador(tabela)).join(QLatin1Char(' ')).toStdString(),
                      codigos.join(QLatin1Char(' ')).toStdString())
                << tabela.toStdString();
        // A second run adds no row.
        const auto antes = contagens();
        roda(uf, QString::fromLatin1(c.ano));
        EXPECT_EQ(contagens(), antes);
    }

    static std::function<bool(TVerificacoesCadastro&, const QString&)> validador(const QString& tabela)
    {
        if (tabela == QLatin1String("FONINDUSO"))
            return [](TVerificacoesCadastro& v, const QString& c) { return v.VALIDA_IDUSO_FR(c); };
        if (tabela == QLatin1String("FONGRUPO"))
            return [](TVerificacoesCadastro& v, const QString& c) { return v.VALIDA_GRUPO_FR(c); };
        if (tabela == QLatin1String("FONCODIGO"))
            return [](TVerificacoesCadastro& v, const QString& c) { return v.VALIDA_CODIGO_FR(c); };
        if (tabela == QLatin1String("FONRO"))
            return [](TVerificacoesCadastro& v, const QString& c) { return v.VALIDA_FONRO_FR(c); };
        return [](TVerificacoesCadastro& v, const QString& c) { return v.VALIDA_VINGRUPO(c); };
    }

    // Every table checked, none refused but those given.
    static std::map<QString, QStringList> todosAceitos(std::map<QString, QStringList> excecoes = {})
    {
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO"})
            excecoes.try_emplace(QString::fromLatin1(t));
        return excecoes;
    }

private:
    bool m_entidade = false;
};

// Readable output of the row counts in failures.
inline std::ostream& operator<<(std::ostream& os, const std::map<QString, int>& m)
{
    for (const auto& [k, v] : m)
        os << k.toStdString() << "=" << v << " ";
    return os;
}
