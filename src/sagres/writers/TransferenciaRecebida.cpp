// Files 40 and 41 of the monthly set: the month's transfers between the
// municipality's entities, summed by the pair of SAGRES units, the transfer
// type and the resource source, seen from the receiving unit
// ("TransferenciaRecebida.txt") and from the granting unit
// ("TransferenciaConcedida.txt").

#include <QRegularExpression>

#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CampoValor.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// The unit code typed on the screen as an SQL text literal, compared with
// the entities' codes as text: an empty or non-numeric code selects nothing
// instead of breaking the query. A whole number is written without leading
// zeros, as the code is stored.
QString unidadeComoTexto(const TdmGeraArquivoTxt& dm)
{
    QString unidade = platform::trimWin(dm.camposValidacao.Unidade);
    bool numero = !unidade.isEmpty();
    for (const QChar c : unidade)
        numero = numero && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (numero) {
        unidade.remove(QRegularExpression(QStringLiteral("^0+(?=.)")));
    }
    return QLatin1Char('\'') + unidade.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// One side of the transfers: `lado` is the alias of the chosen unit's
// entity, `outro` the other entity; the detail of `lado`'s bank account
// gives the resource source.
struct Lado {
    const char* colunas;       // the two unit columns in the file's order
    const char* tipoOutro;     // the entity whose type 2 makes a transfer of type "1"
    const char* conta;         // the transfer's account and detail on this side
    const char* detalhe;
    const char* unidade;       // the chosen unit's alias
};

const Lado kRecebida = {"D.CODAUDESP AS ENT_BENEF, O.CODAUDESP AS ENT_TRANSF", "O", "T.CONTADESTINO",
                        "T.CONTADDESTINO", "D"};
const Lado kConcedida = {"O.CODAUDESP AS ENT_TRANSF, D.CODAUDESP AS ENT_BENEF", "D", "T.CONTAORIGEM",
                         "T.CONTADORIGEM", "O"};

QString consultaTransferencias(TdmGeraArquivoTxt& dm, const Lado& lado)
{
    return QStringLiteral("SELECT ") + QString::fromLatin1(lado.colunas) + QStringLiteral(", CASE WHEN ")
        + QString::fromLatin1(lado.tipoOutro)
        + QStringLiteral(".TIPO = 2 THEN '1' WHEN T.VALOR < 0 THEN '4' ELSE '5' END AS TIPO, "
                         "C.FONRO AS VINCODIGO_TCE, SUM(T.VALOR) AS VALOR "
                         "FROM TRANSFENTIDADE T "
                         "INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM "
                         "INNER JOIN TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO "
                         "INNER JOIN DESCON_DETALHE C ON C.CONTA = ")
        + QString::fromLatin1(lado.conta) + QStringLiteral(" AND C.CONTAD = ") + QString::fromLatin1(lado.detalhe)
        + QStringLiteral(" WHERE (CAST(") + QString::fromLatin1(lado.unidade)
        + QStringLiteral(".CODAUDESP AS VARCHAR(20)) = ") + unidadeComoTexto(dm) + QStringLiteral(") ")
        + QStringLiteral("AND (T.DTLAN >= :DTINI AND T.DTLAN <= :DTFIM) AND (D.CODAUDESP <> O.CODAUDESP) "
                         "GROUP BY 1, 2, 3, 4");
}

QString numeroUnidade(ContextoRegistro& r, const char* coluna)
{
    return NumeroSemPontos(r.texto(coluna), 6);
}

const CampoLayout kCampoTipo = {1, [](ContextoRegistro& r) { return r.texto("TIPO"); }};
const CampoLayout kValor = {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VALOR")); }};
const CampoLayout kFonte = {8, [](ContextoRegistro& r) {
    return NumeroSemPontos(TdmGeraArquivoTxt::FonteRecurso6(r.texto("VINCODIGO_TCE")), 8);
}};

// The record of a transfer row: the two units and the resource source.
QString chaveTransferencia(ContextoRegistro& r)
{
    return QStringLiteral("TRANSFERENCIA: ") + platform::trimWin(r.texto("ENT_TRANSF")) + QStringLiteral(" > ")
        + platform::trimWin(r.texto("ENT_BENEF")) + QStringLiteral(" FONTE ")
        + platform::trimWin(r.texto("VINCODIGO_TCE"));
}

const EscritorSagres kTransferenciaRecebida = {
    .arquivo = {40, QStringLiteral("TransferenciaRecebida.txt")},
    .consulta = [](TdmGeraArquivoTxt& dm) { return consultaTransferencias(dm, kRecebida); },
    .chave = chaveTransferencia,
    .layout = {
        {6, [](ContextoRegistro& r) { return numeroUnidade(r, "ENT_BENEF"); }},
        {6, [](ContextoRegistro& r) { return numeroUnidade(r, "ENT_TRANSF"); }},
        kCampoTipo, kValor, kFonte,
    },
};

const EscritorSagres kTransferenciaConcedida = {
    .arquivo = {41, QStringLiteral("TransferenciaConcedida.txt")},
    .consulta = [](TdmGeraArquivoTxt& dm) { return consultaTransferencias(dm, kConcedida); },
    .chave = chaveTransferencia,
    .layout = {
        {6, [](ContextoRegistro& r) { return numeroUnidade(r, "ENT_TRANSF"); }},
        {6, [](ContextoRegistro& r) { return numeroUnidade(r, "ENT_BENEF"); }},
        kCampoTipo, kValor, kFonte,
    },
};

} // namespace

void TdmGeraArquivoTxt::TransferenciaRecebida(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kTransferenciaRecebida);
}

void TdmGeraArquivoTxt::TransferenciaConcedida(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kTransferenciaConcedida);
}
