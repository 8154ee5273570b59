/*
 * Loads the data module for the file steps from the screen's four choices. The exercise and the
 * entity type come from the database, and the reference sets the period and validation fields. The
 * entity filter is built, the run's flags and error log are reset, and the output path is made
 * from folder and prefix.
 */
#include "sagres/PreparacaoArquivos.h"

#include <QDir>
#include <QVariantMap>

#include "platform/db.h"
#include "platform/files.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uLogErros.h"

namespace sagres {

namespace {

// Gives the first column of the first row, trimmed, or an empty string when the query returns no
// row.
QString primeiroValor(platform::Connection& conexao, const QString& sql, const QVariantMap& params = {})
{
    platform::Query q(conexao);
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    return q.eof() ? QString() : q.value(0).toString().trimmed();
}

} // namespace

bool PreparaArquivos(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros, const EscolhasArquivos& e)
{
    platform::Connection& conexao = dm.conexao();
    const int mes = e.referencia.toInt();
    // The month is written as two digits: a referencia of "3" gives mes 3, "03" and MesSagresIndex
    // 2.
    const QString referencia = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    dm.Mexer = primeiroValor(conexao, QStringLiteral("SELECT MEXER FROM CADCLI"));
    dm.ANO = dm.Mexer;
    dm.DefinePeriodo(referencia);
    dm.camposValidacao.MesSagres = referencia;
    dm.camposValidacao.MesSagresIndex = mes - 1;
    dm.camposValidacao.Empresa = e.empresa;
    dm.camposValidacao.Unidade = e.unidade;
    // The entity type is read for the first code of a comma-separated list: "12, 15" looks up 12.
    dm.TIPOENTIDADE = primeiroValor(
        conexao, QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :E"),
        {{QStringLiteral("E"), e.empresa.split(QLatin1Char(',')).first().trimmed().toLongLong()}});
    if (!dm.MontaFiltroEmpresa())
        return false;
    dm.atualizaTabelasDataInserir();
    CriaLogErros(erros);
    dm.ARQUIVOEXPORTAR = false;
    dm.ComErro = false;
    dm.Parar = false;
    dm.EsqueceTiposDocFinanceiro();
    dm.atualizaDesconCLASSPI();
    dm.zeros = QStringLiteral("000000");
    dm.PREFIXO = dm.MontaPrefixo();
    const QString pasta = platform::includeTrailingSeparator(e.pasta);
    QDir().mkpath(pasta);
    dm.CaminhoTXT = pasta + dm.PREFIXO;
    return true;
}

} // namespace sagres
