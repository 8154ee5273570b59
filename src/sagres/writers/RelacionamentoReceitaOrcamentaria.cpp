// File 8: the relationship of the revenue codes to the court's codes
// ("RelacionamentoReceitaOrcamentaria.txt"). Not part of the monthly run.

#include "platform/db.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/EscritorSemLog.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// The selected entities include a council (type 2). The same statement as
// the main data module's ExisteEmpresaTipo2, on this module's connection.
bool existeEmpresaTipo2(TdmGeraArquivoTxt& dm)
{
    platform::Query q(dm.conexao());
    q.setSql(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE TIPO = 2 ") + dm.FILTRO_EMPRESA);
    q.open();
    return !q.eof();
}

QString nomeReceita(ContextoRegistro& r)
{
    const QString nome = NormalizaTexto(r.texto("NOMRE"));
    return nome.size() <= 4 ? nome + QStringLiteral(".......") : nome;
}

const EscritorSagres kRelacionamento = {
    .arquivo = {8, QStringLiteral("RelacionamentoReceitaOrcamentaria.txt")},
    .encerraAntes = [](TdmGeraArquivoTxt& dm) {
        if (!existeEmpresaTipo2(dm))
            return false;
        dm.STATUS_TXT = QStringLiteral("3");
        return true;
    },
    .consulta = [](TdmGeraArquivoTxt&) {
        return QStringLiteral(
            "SELECT R.CODRE, R.NOMRE, SUBSTRING(R.CODRE_ORIGEM FROM 1 FOR 8) AS CODRE_ORIGEM "
            "FROM RECTAB R INNER JOIN RECDIS T ON T.CODRE = R.CODRE "
            "WHERE R.VALIDO = 'S' AND R.CODRE NOT LIKE '9%' "
            "UNION SELECT DISTINCT CAST('9' || SUBSTRING(D.CODRE FROM 2 FOR 11) AS VARCHAR(15)) AS CODRE, "
            "T.NOMRE, '9' || SUBSTRING(T.CODRE_ORIGEM FROM 2 FOR 8) AS CODRE_ORIGEM "
            "FROM RECORC_DEDUCOES D "
            "INNER JOIN RECDIS R ON R.FICHA = D.FICHA "
            "INNER JOIN RECTAB T ON T.CODRE = R.CODRE "
            "WHERE R.EXTRA = 'N' AND SUBSTRING(D.CODRE_REF FROM 1 FOR 4) = '9510' AND T.VALIDO = 'S' "
            "ORDER BY 1");
    },
    .layout = {
        {11, [](ContextoRegistro& r) { return ZerosADireita(SomenteDigitos(r.texto("CODRE")), 11); }},
        {80, nomeReceita},
        {11, [](ContextoRegistro& r) { return SomenteDigitos(r.texto("CODRE_ORIGEM")); }},
    },
};

} // namespace

void TdmGeraArquivoTxt::RelacionamentoReceitaOrcamentaria()
{
    // This file does not count as exported.
    const bool exportou = ARQUIVOEXPORTAR;
    ExecutaEscritorSemLog(*this, kRelacionamento);
    ARQUIVOEXPORTAR = exportou;
}
