#pragma once
// A temporary installation whose accounting database holds one entity, for
// the tests of the main data module and the installation record.

#include <QString>
#include <memory>

#include "installation.h"
#include "testdb.h"

namespace corefixture {

struct Entidade {
    int nroScript = 14059;
    QString estado = "PE";
    QString exercicio = "2024";
    QString nome = "PREFEITURA MUNICIPAL DE VILA NOVA";
    int linhasComCgc = 1;   // CADCLI rows with a CNPJ
};

// Fills VERSAO, TABEMPRESA and CADCLI of the database file (then closes it).
inline void preenche(const QString& banco, const Entidade& e = {})
{
    testsupport::OpenDb db(banco);
    db.exec("DELETE FROM VERSAO");
    db.exec(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (%1)").arg(e.nroScript));
    db.exec("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, '" + e.nome + "', 1)");
    for (int i = 1; i <= qMax(1, e.linhasComCgc); ++i)
        db.exec(QStringLiteral("INSERT INTO CADCLI (EMPRESA, EST, MEXER, CGC, CLNT1, PCASP) "
                               "VALUES (%1, '%2', '%3', %4, '%5', 'S')")
                    .arg(i)
                    .arg(e.estado, e.exercicio,
                         e.linhasComCgc == 0 ? QStringLiteral("NULL")
                                             : QStringLiteral("'10.000.000/0001-0%1'").arg(i),
                         e.nome));
}

// An installation in local mode with the program folder exported.
inline std::unique_ptr<testsupport::TempInstallation> instalacao(
    const Entidade& e = {}, testsupport::TempInstallation::Options opcoes = {})
{
    auto inst = std::make_unique<testsupport::TempInstallation>(opcoes);
    if (inst->isValid() && opcoes.currentDb)
        preenche(inst->currentDatabase(), e);
    inst->exportProgramDir();
    return inst;
}

} // namespace corefixture
