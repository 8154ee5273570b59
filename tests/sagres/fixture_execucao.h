#pragma once
// A monthly run of every file step, as the headless harness runs it once the
// checks are behind it: period, entity filter, January marks, empty error
// log, prefix and output path, then the steps in the court's order.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>

#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "platform/files.h"
#include "sagres/PassosArquivos.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uLogErros.h"

namespace testsagres {

struct EscolhasExecucao {
    QString referencia;                         // "01" to "12"
    QString empresa = QStringLiteral("1");
    QString unidade;
    QString pasta;                              // output folder
};

inline QString LeValor(platform::Connection& conexao, const QString& sql, const QVariantMap& params = {})
{
    platform::Query q(conexao);
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.eof() ? QString() : q.value(0).toString().trimmed();
}

// Runs every step of the run's table on `dm` (whose connection is open);
// `erros` is created anew. Steps without a writer fail the current test.
// Returns false when the entity or unit code was refused.
inline bool ExecutaPassos(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros, const EscolhasExecucao& e)
{
    platform::Connection& conexao = dm.conexao();
    dm.Mexer = LeValor(conexao, QStringLiteral("SELECT MEXER FROM CADCLI"));
    dm.ANO = dm.Mexer;
    dm.DefinePeriodo(e.referencia);
    dm.camposValidacao.MesSagres = e.referencia;
    dm.camposValidacao.MesSagresIndex = e.referencia.toInt() - 1;
    dm.camposValidacao.Empresa = e.empresa;
    dm.camposValidacao.Unidade = e.unidade;
    dm.TIPOENTIDADE = LeValor(conexao, QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :E"),
                              {{QStringLiteral("E"), e.empresa.split(QLatin1Char(',')).first().trimmed().toLongLong()}});
    if (!dm.MontaFiltroEmpresa()) {
        ADD_FAILURE() << "entity filter refused: " << dm.MsgErro.toStdString();
        return false;
    }
    dm.atualizaTabelasDataInserir();
    sagres::CriaLogErros(erros);
    dm.ARQUIVOEXPORTAR = false;
    dm.ComErro = false;
    dm.Parar = false;
    dm.atualizaDesconCLASSPI();
    dm.zeros = QStringLiteral("000000");
    dm.PREFIXO = dm.MontaPrefixo();
    const QString pasta = platform::includeTrailingSeparator(e.pasta);
    QDir().mkpath(pasta);
    dm.CaminhoTXT = pasta + dm.PREFIXO;
    dm.camposValidacao.CheckInicialAtivado = false;
    dm.camposValidacao.CheckElencoAtivado = false;
    for (const sagres::PassoArquivo& passo : sagres::PassosArquivos()) {
        if (!passo.escritor) {
            ADD_FAILURE() << passo.arquivo.toStdString() << ": the step has no writer";
            continue;
        }
        passo.escritor(dm, erros);
    }
    return true;
}

// The error log's rows as "SEQ|TIPO|ID|ERRO".
inline QStringList LinhasDoLog(platform::ClientDataSet& erros)
{
    QStringList linhas;
    for (erros.First(); !erros.Eof(); erros.Next())
        linhas << QStringLiteral("%1|%2|%3|%4")
                      .arg(erros.FieldByName(QStringLiteral("SEQ")).AsInteger())
                      .arg(erros.FieldByName(QStringLiteral("TIPO")).AsString().trimmed(),
                           erros.FieldByName(QStringLiteral("ID")).AsString().trimmed(),
                           erros.FieldByName(QStringLiteral("ERRO")).AsString().trimmed());
    return linhas;
}

} // namespace testsagres
