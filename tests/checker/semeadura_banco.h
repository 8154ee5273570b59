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

    // Rows of FONINDUSO, FONGRUPO, FONCODIGO, FONRO, VINGRUPO, VINCODIGO.
    QList<int> contagens(TVerificacoesCadastro& c)
    {
        QList<int> n;
        for (const char* t : {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO"})
            n << conta(c, QLatin1String(t));
        return n;
    }

    // The seeded codes of a table that the state's validator refuses.
    QStringList recusados(TVerificacoesCadastro& c, const char* tabela,
                          bool (TVerificacoesCadastro::*valida)(const QString&) const)
    {
        QStringList r;
        for (const QString& codigo :
             linhas(c, QStringLiteral("SELECT %1 FROM %1 ORDER BY 1").arg(QLatin1String(tabela))))
            if (!(c.*valida)(codigo))
                r << codigo;
        return r;
    }

    // One year case of a state: a fresh database, the run (twice: the second
    // adds nothing), the rows per table and the codes the state's
    // validators refuse, table by table ("FONRO:2122").
    struct CasoEstado {
        const char* ano;
        QList<int> linhas;   // FONINDUSO FONGRUPO FONCODIGO FONRO VINGRUPO VINCODIGO
        QStringList recusados;
    };
    // `mensagens`: the boxes the first run shows.
    std::unique_ptr<TVerificacoesCadastro> rodaCaso(const char* uf, const CasoEstado& caso, int mensagens = 0)
    {
        caixas.boxes.clear();
        novoBanco();
        entidade(uf, caso.ano);
        auto c = cria();
        c->ATUALIZA_FONTES();
        EXPECT_EQ(contagens(*c), caso.linhas);
        EXPECT_EQ(c->Erros(), "");
        EXPECT_EQ(caixas.boxes.size(), mensagens) << (caixas.boxes.isEmpty() ? "" : caixas.boxes[0].text.toStdString());
        QStringList r;
        for (const QString& x : recusados(*c, "FONINDUSO", &TVerificacoesCadastro::VALIDA_IDUSO_FR))
            r << "FONINDUSO:" + x;
        for (const QString& x : recusados(*c, "FONGRUPO", &TVerificacoesCadastro::VALIDA_GRUPO_FR))
            r << "FONGRUPO:" + x;
        for (const QString& x : recusados(*c, "FONCODIGO", &TVerificacoesCadastro::VALIDA_CODIGO_FR))
            r << "FONCODIGO:" + x;
        for (const QString& x : recusados(*c, "FONRO", &TVerificacoesCadastro::VALIDA_FONRO_FR))
            r << "FONRO:" + x;
        for (const QString& x : recusados(*c, "VINGRUPO", &TVerificacoesCadastro::VALIDA_VINGRUPO))
            r << "VINGRUPO:" + x;
        EXPECT_EQ(r, caso.recusados);
        c->ATUALIZA_FONTES();
        EXPECT_EQ(contagens(*c), caso.linhas);
        EXPECT_EQ(c->Erros(), "");
        return c;
    }

    platform::ui::RecordingSink caixas;
};
