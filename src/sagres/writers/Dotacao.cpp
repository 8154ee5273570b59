// File 5 of the monthly set: the budget allocations ("Dotacao.txt") by unit,
// functional classification, action, resource source and nature of expense,
// followed by the check of the allocations' function codes.

#include "platform/db.h"
#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/CampoValor.h"
#include "sagres/ClassificacaoPrograma.h"
#include "sagres/ElementoDotacao.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

// The function errors of file 5 are logged under number 6.
constexpr int kArquivoFuncao = 6;

// January sends every allocation; other months those registered in the month.
QString condicaoDotacao(const TdmGeraArquivoTxt& dm)
{
    if (dm.sDtIni.mid(4, 2) == QLatin1String("01"))
        return QStringLiteral(" AND (D.EXTRA = 'N') ");
    return QStringLiteral(" AND (D.DT_INSERIR>= :DTINI AND D.DT_INSERIR<= :DTFIM) AND (D.EXTRA = 'N') ");
}

QString consultaDotacao(TdmGeraArquivoTxt& dm)
{
    dm.FILTRA_DATA = condicaoDotacao(dm);
    return QStringLiteral(
               "SELECT T.CODLO AS UNIDADE, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, "
               "D.CATEGORIA, D.GRUPO, D.MODALIDADE, D.ELEMENTO, D.FONRO AS VINCODIGO_TCE, "
               "CASE WHEN A.TIPO = '1' THEN '1' WHEN A.TIPO = '2' THEN '2' ELSE '9' END AS TIPO_ACAO, "
               "SUM(COALESCE(D.DOTAC, 0)) AS VALOR "
               "FROM DESDIS D "
               "INNER JOIN TABUNIDADE T ON T.CODLO = D.CODLO "
               "INNER JOIN TABPROJATIV A ON A.PROJATIV = D.PROJATIV "
               "WHERE (NOT D.FUNCAO IS NULL)")
        + dm.FiltroEmpresa(QStringLiteral("D")) + dm.FILTRA_DATA
        + QStringLiteral(" GROUP BY T.CODLO, D.FUNCAO, D.SUBFUNCAO, D.PROGRAMA, D.PROJATIV, D.CATEGORIA, "
                         "D.GRUPO, D.MODALIDADE, D.ELEMENTO, D.FONRO, A.TIPO");
}

void verificaFuncoes(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros);

// The record of an allocation row: unit, programme classification, nature
// and resource source.
QString chaveDotacao(ContextoRegistro& r)
{
    QStringList partes;
    for (const char* coluna : {"UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"})
        partes << platform::trimWin(r.texto(coluna));
    QString natureza;
    for (const char* coluna : {"CATEGORIA", "GRUPO", "MODALIDADE", "ELEMENTO"})
        natureza += platform::trimWin(r.texto(coluna));
    return QString::fromUtf8("DOTAÇÃO: ") + partes.join(QLatin1Char('.')) + QLatin1Char(' ') + natureza
        + QStringLiteral(" FONTE ") + platform::trimWin(r.texto("VINCODIGO_TCE"));
}

EscritorSagres escritorDotacao(platform::ClientDataSet& erros)
{
    return {
        .arquivo = {5, QStringLiteral("Dotacao.txt"), true, 38},
        .consulta = consultaDotacao,
        .verifica = [&erros](ContextoRegistro& r) { VerificaElementoDotacao(r, erros); },
        .chave = chaveDotacao,
        .layout = CamposDotacao() + Layout{
            {1, [](ContextoRegistro& r) { return r.texto("CATEGORIA"); }},
            {1, [](ContextoRegistro& r) { return r.texto("GRUPO"); }},
            {2, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("MODALIDADE"), 2); }},
            {2, [](ContextoRegistro& r) { return NumeroSemPontos(ElementoDotacao(r.texto("ELEMENTO")), 2); }},
            {16, [](ContextoRegistro& r) { return CampoValor(ValorColuna(r, "VALOR")); }},
            // the closing field: 38 zeros (NumeroSemPontos of "0" to 38)
        },
        // After the last record (nothing to check when no allocation was
        // found); a check that cannot read its rows fails the file.
        .aposRegistros = [&erros](ArquivoSagres& arquivo) { verificaFuncoes(arquivo.dm(), erros); },
    };
}

// Function codes above 28 are invalid, but for 99. A code that is not a
// whole number is invalid as well (it cannot be one of the table's codes).
bool funcaoInvalida(const QString& funcao)
{
    const QString codigo = platform::trimWin(funcao);
    if (codigo.isEmpty())
        return false;
    bool numero = false;
    const int valor = codigo.toInt(&numero);
    return !numero || (valor > 28 && valor != 99);
}

void verificaFuncoes(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros)
{
    platform::Query q(dm.conexao());
    q.setSql(QStringLiteral("SELECT DISTINCT D.EMPRESA, D.FICHA, D.FUNCAO, D.DOTAC FROM DESDIS D "
                            "WHERE (NOT D.FUNCAO IS NULL)")
             + dm.FiltroEmpresa(QStringLiteral("D")) + dm.FILTRA_DATA);
    dm.ParametrosPeriodo(q);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString funcao = q.asString(QStringLiteral("FUNCAO"));
        if (!funcaoInvalida(funcao))
            continue;
        const QString id = QStringLiteral("\"ENTIDADE \"")
            + TdmGeraArquivoTxt::ValorOuVazio(q.asString(QStringLiteral("EMPRESA")))
            + QStringLiteral(", \"FICHA. \"") + q.asString(QStringLiteral("FICHA"))
            + QStringLiteral(", \"FUNCAO. \"") + funcao;
        dm.RegistrarErro(erros, kArquivoFuncao, QString::fromUtf8("DOTAÇÃO"), id,
                         QString::fromUtf8("CODIGO DA FUNÇÃO INVÁLIDO-CONFORME TABELA INTERNA 05 DO ROV-AD"),
                         QString::fromUtf8("INFORME NO MODULO CONTAS, DESPESA, MANUTENÇÃO DAS FICHAS"));
        dm.STATUS_TXT = QStringLiteral("0");
    }
}

} // namespace

void TdmGeraArquivoTxt::Dotacao(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, escritorDotacao(cdsXML_Erros));
}
