#include "reports/uDm_Anexo_Anuais.h"

#include <QRegularExpression>

#include <algorithm>

#include "core/uFuncoes.h"
#include "platform/format.h"

namespace {

// Conditions of the kinds of commitment, by the radio group's index.
const char* const kCondicaoTipo[] = {
    "DESDIS.EXTRA='N'",
    "DESDIS.EXTRA='S' AND DESDIS.BALCO NOT LIKE '3211%'",
    "DESDIS.EXTRA='S' AND DESDIS.BALCO LIKE '3211%'",
    nullptr,
};

const char kLookup[] =
    "SELECT    DESPES.PKEMP,DESPES.TPEM,DESFOR.INSMF,DESFOR.NOME,DESDIS.PODER,DESDIS.ORGAO,    DESDIS.UNIDADE,"
    "DESDIS.FUNCAO,DESDIS.SUBFUNCAO,DESDIS.PROGRAMA,DESDIS.PROJATIV,    DESPES.ELEMENTO,DESPES.DESDOBRO,"
    "DESPES.VINGRUPO,DESPES.VINCODIGO,    CAST(SUBSTRING(DESPES.PRODU FROM 1 FOR 255)AS VARCHAR(255)) AS \"PRODU\",    "
    "DESPES.PROCLIC AS NUMLIC, DESPES.CONTRATO,    RATEIO_PAGAMENTO.CHEQN, DESCON.BANCO, DESCON.AGENCIA, "
    "DESCON.CONTA, DESCON.CONTAC FROM DESPES  INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA  "
    "INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF  LEFT  JOIN RATEIO_PAGAMENTO ON RATEIO_PAGAMENTO.PKEMP = DESPES.PKEMP  "
    "LEFT  JOIN DESCON ON DESCON.CONTA = RATEIO_PAGAMENTO.CONTA WHERE DESPES.DATAE<=:DTFIM ";

// The order of the statement, then the commitment's key, sub-commitment and
// date, so that two runs list the rows of one number alike.
const char kSituacaoAnuais[] =
    "SELECT A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE,SUM(A.VADEM)V,SUM(A.VALIQ)L,SUM(A.VAPAG)P "
    "FROM CALCULA_SITUACAO(:DTFIM)A INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP "
    "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE A.DATAE>=:DTINI ";
const char kSituacaoFim[] =
    " GROUP BY A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE ORDER BY DESPES.NEMPG, A.PKEMP, A.NUMSUB, A.DATAE";

// Caption and LOOKUP field of columns 7 to 18 and 24 to 29 (texts as read).
const char* const kTitulosAnuais[] = {
    "EMPENHO", "SUB", "TIPO", "EMISSAO", "LIQUIDACAO", "PAGTO", "CNPJ/CPF", "NOME", "ORGAO", "UNIDADE",
    "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJETO", "ELEMENTO", "SUBELEMENTO", "FONTE", "", "EMPENHADO",
    "LIQUIDADO", "PAGO", "LICITACAO", "CONTRATO", "CHEQUE", "BANCO", "AGENCIA", "CONTA", "CONTA_COMPLETO",
    "HISTORICO"};
const char* const kCamposClassificacao[] = {"PODER", "ORGAO", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV",
                                            "ELEMENTO", "DESDOBRO", "VINGRUPO", "VINCODIGO"};
const char* const kCamposConta[] = {"CHEQN", "BANCO", "AGENCIA", "CONTA", "CONTAC", "PRODU"};

// " " + text + " " when the text has something besides blanks.
QString Numero(const QString& texto)
{
    return texto.trimmed().isEmpty() ? QString() : QStringLiteral(" ") + texto + QStringLiteral(" ");
}

} // namespace

QString TdmAnexo_ANUAIS::filtro(const QString& categoria, int radioIndex, QVariantMap& parametros)
{
    QStringList condicoes;
    if (radioIndex >= 0 && radioIndex < 3)
        condicoes << QString::fromLatin1(kCondicaoTipo[radioIndex]);
    static const QRegularExpression digito(QStringLiteral("[0-9]"));
    if (!categoria.trimmed().isEmpty() && categoria.contains(digito)) {
        condicoes << QStringLiteral(" COALESCE(DESPES.CATEC, DESPES.CATEC_ANT) LIKE :CATEGORIA ");
        parametros.insert(QStringLiteral("CATEGORIA"), TrocaEspacos(categoria) + QStringLiteral("%"));
    }
    QString texto;
    for (const QString& c : condicoes)
        texto += QStringLiteral(" AND ") + c;
    return texto;
}

void TdmAnexo_ANUAIS::preparaDadosPlanilha(const QDate& dataInicio, const QDate& dataFim, const QString& categoria,
                                           int radioIndex)
{
    QVariantMap parametros{{QStringLiteral("DTFIM"), dataFim}};
    const QString condicao = filtro(categoria, radioIndex, parametros);
    LOOKUP.le(*Conexao(), QString::fromLatin1(kLookup) + condicao, parametros);
    parametros.insert(QStringLiteral("DTINI"), dataInicio);
    QSITUACAO.le(*Conexao(), QString::fromLatin1(kSituacaoAnuais) + condicao + QString::fromLatin1(kSituacaoFim), parametros);
    m_lookupPorEmpenho.clear();
    for (int i = LOOKUP.quantos() - 1; i >= 0; --i)   // the first row of each commitment wins
        m_lookupPorEmpenho.insert(LOOKUP.valor(i, QStringLiteral("PKEMP")).toInt(), i);
    m_atual = 0;
}

QStringList TdmAnexo_ANUAIS::titulos() const
{
    QStringList t;
    for (const char* titulo : kTitulosAnuais)
        t << QString::fromLatin1(titulo);
    return t;
}

int TdmAnexo_ANUAIS::abre(const QDate& inicio, const QDate& fim)
{
    preparaDadosPlanilha(inicio, fim, categoria, radioIndex);
    return QSITUACAO.quantos();
}

QString TdmAnexo_ANUAIS::FormataDocumento(const QString& insmf)
{
    const QString d = SomenteDigitos(insmf);
    if (d.size() == 11)
        return d.mid(0, 3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
    if (d.size() == 14)
        return d.mid(0, 2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
    return {};
}

bool TdmAnexo_ANUAIS::proxima(platform::CellRow& linha)
{
    using platform::CellValue;
    if (m_atual >= QSITUACAO.quantos())
        return false;
    const int r = m_atual++;
    const int l = m_lookupPorEmpenho.value(QSITUACAO.valor(r, QStringLiteral("PKEMP")).toInt(), -1);
    auto busca = [&](const char* campo) {
        return l < 0 ? QString() : LOOKUP.texto(l, QString::fromLatin1(campo));
    };
    const double v = QSITUACAO.valor(r, QStringLiteral("V")).toDouble();
    const double liq = QSITUACAO.valor(r, QStringLiteral("L")).toDouble();
    const double p = QSITUACAO.valor(r, QStringLiteral("P")).toDouble();
    const QDate data = QSITUACAO.valor(r, QStringLiteral("DATAE")).toDate();
    auto dataSe = [&](double valor) { return valor != 0 ? CellValue::date(data) : CellValue(); };

    linha.clear();
    linha << CellValue::text(QSITUACAO.texto(r, QStringLiteral("NEMPG")))
          << CellValue::text(QSITUACAO.texto(r, QStringLiteral("NUMSUB")))
          << CellValue::text(busca("TPEM")) << dataSe(v) << dataSe(liq) << dataSe(p)
          << CellValue::text(FormataDocumento(busca("INSMF"))) << CellValue::text(busca("NOME"));
    for (const char* campo : kCamposClassificacao)
        linha << CellValue::text(busca(campo));
    linha << CellValue::number(v) << CellValue::number(liq) << CellValue::number(p)
          << CellValue::text(Numero(busca("NUMLIC"))) << CellValue::text(Numero(busca("CONTRATO")));
    for (const char* campo : kCamposConta)
        linha << CellValue::text(busca(campo));
    return true;
}

void TdmAnexo_ANUAIS::fecha()
{
    LOOKUP.limpa();
    QSITUACAO.limpa();
    m_lookupPorEmpenho.clear();
    m_atual = 0;
}
