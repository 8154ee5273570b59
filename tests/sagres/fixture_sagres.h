#pragma once
// A SAGRES data module over a fresh accounting database, with the error log
// and an output folder.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>

#include "fixture_banco.h"
#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uLogErros.h"

class FixtureSagres : public FixtureBancoContabil {
protected:
    void SetUp() override
    {
        FixtureBancoContabil::SetUp();
        if (HasFatalFailure())
            return;
        exec("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC, CID) VALUES (1, 'PE', '2024', '11.111.111/0001-11', 'RECIFE')");
        dm = std::make_unique<TdmGeraArquivoTxt>(&conexao);
        dm->Mexer = QStringLiteral("2024");
        sagres::CriaLogErros(erros);
        QDir().mkpath(saida());
    }

    void TearDown() override
    {
        dm.reset();
        FixtureBancoContabil::TearDown();
    }

    // The town hall (1, SAGRES code 201) and the council (2, 202); the run
    // exports the town hall.
    void prefeituraECamara()
    {
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201, 1)");
        exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 202, 2)");
        dm->FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA IN (1)) ");
    }

    // The period and the output path of a run for unit `unidade`.
    void referencia(const QString& ref, const QString& unidade = QStringLiteral("201"))
    {
        dm->camposValidacao.MesSagres = ref;
        dm->camposValidacao.Unidade = unidade;
        dm->DefinePeriodo(ref);
        dm->PREFIXO = dm->MontaPrefixo();
        dm->CaminhoTXT = saida() + dm->PREFIXO;
    }

    QString saida() const { return pasta.path() + QStringLiteral("/saida/"); }

    QByteArray arquivo(const QString& nome) const
    {
        QFile f(saida() + dm->PREFIXO + nome);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "missing " << f.fileName().toStdString();
            return {};
        }
        return f.readAll();
    }

    // The error log's rows as "SEQ|TIPO|ID|ERRO".
    QStringList linhasErro()
    {
        QStringList linhas;
        for (erros.First(); !erros.Eof(); erros.Next())
            linhas << QStringLiteral("%1|%2|%3|%4")
                          .arg(erros.FieldByName("SEQ").AsInteger())
                          .arg(erros.FieldByName("TIPO").AsString().trimmed(),
                               erros.FieldByName("ID").AsString().trimmed(),
                               erros.FieldByName("ERRO").AsString().trimmed());
        return linhas;
    }

    std::unique_ptr<TdmGeraArquivoTxt> dm;
    platform::ClientDataSet erros{QStringLiteral("cdsXML_Erros")};
};

// Pieces of expected records, written out field by field from the court
// layouts.
namespace registro_esperado {

inline QByteArray pad(const QByteArray& texto, int largura)
{
    return texto.leftJustified(largura, ' ', true);
}

inline const QByteArray Z = "000000";
inline const QByteArray CRLF = "\r\n";
inline const QByteArray ZERO = "0000000000000,00";

// The records of a file without their CR LF, sorted (files whose queries
// have no order of their own compare the same way).
inline QList<QByteArray> registros(const QByteArray& conteudo)
{
    QList<QByteArray> linhas = conteudo.split('\n');
    EXPECT_TRUE(linhas.takeLast().isEmpty()) << "every record ends with CR LF";
    for (QByteArray& l : linhas) {
        EXPECT_TRUE(l.endsWith('\r')) << l.toStdString();
        l.chop(1);
    }
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

} // namespace registro_esperado
