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
#include "sagres/PreparacaoArquivos.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uLogErros.h"
#include "harness.h"

namespace testsagres {

struct EscolhasExecucao {
    QString referencia;                         // "01" to "12"
    QString empresa = QStringLiteral("1");
    QString unidade;
    QString pasta;                              // output folder
};

// ZUNK_PROGRAM_DIR pointing at a folder while the object lives.
using PastaPrograma = testsupport::PastaDoPrograma;

// Runs every step of the run's table on `dm` (whose connection is open);
// `erros` is created anew. Steps without a writer fail the current test.
// Returns false when the entity or unit code was refused.
inline bool ExecutaPassos(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros, const EscolhasExecucao& e)
{
    if (!sagres::PreparaArquivos(dm, erros, {e.referencia, e.empresa, e.unidade, e.pasta})) {
        ADD_FAILURE() << "entity filter refused: " << dm.MsgErro.toStdString();
        return false;
    }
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
