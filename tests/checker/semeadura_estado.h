#pragma once
// A fresh accounting database of one state and exercise, the fund-source
// seeding run on it, and what the tables hold afterwards.

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>
#include <map>
#include <memory>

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

    // Every row of the tables a run writes (the seeded tables and DESCON,
    // whose codes MA's clean-up rewrites) as sorted "TABLE|COLUMN=value|..."
    // texts, with or without the key columns (PK_...).
    enum class Chaves { Com, Sem };
    QStringList linhasSemeadas(Chaves chaves)
    {
        testsupport::OpenDb db(banco);
        QStringList linhas;
        for (const char* t :
             {"FONTE_STN", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO", "DESCON"}) {
            QSqlQuery q(db.db());
            EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM ") + QLatin1String(t))) << t;
            while (q.next()) {
                QStringList campos{QLatin1String(t)};
                const QSqlRecord r = q.record();
                for (int i = 0; i < r.count(); ++i)
                    if (chaves == Chaves::Com || !r.fieldName(i).startsWith(QLatin1String("PK_")))
                        campos << r.fieldName(i) + QLatin1Char('=')
                                      + (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
                linhas << campos.join(QLatin1Char('|'));
            }
        }
        linhas.sort();
        return linhas;
    }

    // The rows one snapshot holds and the other lacks, one a line ("-":
    // only in `esperado`, "+": only in `obtido`); empty when they agree.
    static QString diferenca(const QStringList& esperado, const QStringList& obtido)
    {
        QStringList d;
        for (const QString& l : esperado)
            if (!obtido.contains(l))
                d << QStringLiteral("- ") + l;
        for (const QString& l : obtido)
            if (!esperado.contains(l))
                d << QStringLiteral("+ ") + l;
        if (d.isEmpty() && esperado != obtido)
            d << QStringLiteral("the same rows, repeated a different number of times");
        return d.join(QLatin1Char('\n'));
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
        std::function<void(SemeiaEstado&)> preparo = {};
    };

    void confere(const QString& uf, const Caso& c)
    {
        SCOPED_TRACE(uf.toStdString() + " " + c.ano);
        novoCaso();
        for (const char* sql : c.antes)
            exec(QString::fromUtf8(sql));
        if (c.preparo)
            c.preparo(*this);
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
        auto checker = cria();
        for (const auto& [tabela, codigos] : c.recusados)
            EXPECT_EQ(recusados(*checker, tabela.toLatin1().constData(), validador(tabela)), codigos)
                << tabela.toStdString();
        // A second run adds no row (semeadura_segunda_rodada_test.cpp
        // compares every row and key).
        const QList<int> depois = contagens(*checker);
        roda(uf, QString::fromLatin1(c.ano));
        EXPECT_EQ(contagens(*checker), depois);
    }

    // The validator of each table's codes.
    using Validador = bool (TVerificacoesCadastro::*)(const QString&) const;
    static Validador validador(const QString& tabela)
    {
        if (tabela == QLatin1String("FONINDUSO"))
            return &TVerificacoesCadastro::VALIDA_IDUSO_FR;
        if (tabela == QLatin1String("FONGRUPO"))
            return &TVerificacoesCadastro::VALIDA_GRUPO_FR;
        if (tabela == QLatin1String("FONCODIGO"))
            return &TVerificacoesCadastro::VALIDA_CODIGO_FR;
        if (tabela == QLatin1String("FONRO"))
            return &TVerificacoesCadastro::VALIDA_FONRO_FR;
        return &TVerificacoesCadastro::VALIDA_VINGRUPO;
    }

    // Every table checked, none refused but those given.
    static std::map<QString, QStringList> todosAceitos(std::map<QString, QStringList> excecoes = {})
    {
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO"})
            excecoes.try_emplace(QString::fromLatin1(t));
        return excecoes;
    }

    // The registrations that clean-ups consult, one row each, every row
    // using its own code in every fund-source column: 60 for PPA_ACOES, 61
    // DESCON, 62 DESCON_DETALHE, 63 CADCONV_DETALHE, 64 DESDIS, 65 DESORC,
    // 66 EXTRA, 67 RECDIS, 68 RECORC (application code 5nn/001, nn the same).
    // The fund-source tables hold these codes and the unused code 99.
    void registrosQueUsamCodigos()
    {
        const struct {
            const char* tabela;
            const char* chave;
            bool aplicacao;
        } tabelas[] = {
            {"PPA_ACOES", "PK_PPA_ACOES", true},
            {"DESCON", "CONTA, PK_DESCON, BANCO, BALCO", true},
            {"DESCON_DETALHE", "CONTA, CONTAD", false},
            {"CADCONV_DETALHE", "PK_CADCONV_DETALHE", true},
            {"DESDIS", "FICHA", true},
            {"DESORC", "FICHA", true},
            {"EXTRA", "EXTRA", true},
            {"RECDIS", "FICHA", true},
            {"RECORC", "FICHA", true},
        };
        testsupport::OpenDb db(banco);
        for (int i = 0; i < 9; ++i) {
            const QString c = QString::number(60 + i);
            const QString chave = i == 1   ? QStringLiteral("'C1', 1, '001', '1111'")
                                  : i == 2 ? QStringLiteral("'C2', 1")
                                           : QStringLiteral("1");
            const bool ap = tabelas[i].aplicacao;
            db.exec(QStringLiteral("INSERT INTO %1 (%2, FONINDUSO, FONGRUPO, FONCODIGO, FONRO%3) VALUES (%4, '%5', '%5', '%5', '%5'%6)")
                     .arg(QString::fromLatin1(tabelas[i].tabela), QString::fromLatin1(tabelas[i].chave),
                          ap ? QStringLiteral(", VINGRUPO, VINCODIGO") : QString(), chave, c,
                          ap ? QStringLiteral(", '5%1', '001'").arg(c) : QString()));
        }
        int pk = 9100;
        for (int i = 0; i <= 9; ++i) {
            const QString c = QString::number(i == 9 ? 99 : 60 + i);
            db.exec(QStringLiteral("INSERT INTO FONINDUSO (PK_FONINDUSO, FONINDUSO, DESCRICAO) VALUES (%1, '%2', 'U')").arg(++pk).arg(c));
            db.exec(QStringLiteral("INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC, FONTIPO) VALUES (%1, '%2', 'U', '2')").arg(++pk).arg(c));
            db.exec(QStringLiteral("INSERT INTO FONCODIGO (PK_FONCODIGO, FONCODIGO, FONCODIGODESC, TIPO) VALUES (%1, '%2', 'U', 'P')").arg(++pk).arg(c));
            db.exec(QStringLiteral("INSERT INTO FONRO (PK_FONRO, FONRO, DESCRICAO) VALUES (%1, '%2', 'U')").arg(++pk).arg(c));
        }
    }
    // Which of the codes 60-68 and 99 a table still holds.
    QString sobreviventes(const QString& tabela)
    {
        return coluna(QStringLiteral("SELECT %1 FROM %1 WHERE %1 IN ('60', '61', '62', '63', '64', '65', '66', '67', "
                                     "'68', '99') ORDER BY %1")
                          .arg(tabela))
            .join(QLatin1Char(' '));
    }

private:
    bool m_entidade = false;
};
