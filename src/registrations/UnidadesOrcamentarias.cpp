#include "registrations/UnidadesOrcamentarias.h"

#include <QDate>

QString SelecaoUnidades(const QString& condicao, bool semCadastroTambem)
{
    const QString e = condicao.isEmpty() ? QString() : QStringLiteral(" AND (") + condicao + QStringLiteral(")");
    return QStringLiteral(
               "SELECT DISTINCT T.PODER, T.CODLO, T.NOME FROM TABUNIDADE T\n"
               "INNER JOIN DESDIS D ON D.CODLO = T.CODLO\n"
               "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA\n"
               "WHERE D.EXTRA = 'N' AND T.CODLO IS NOT NULL AND T.CODLO <> ''%1\n"
               "UNION\n"
               "SELECT SUBSTRING(P.CODLO_ANT FROM 1 FOR 2), P.CODLO_ANT, T.NOME FROM DESPES P\n"
               "INNER JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT\n"
               "LEFT JOIN DESDIS D ON D.FICHA = P.FICHA\n"
               "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA\n"
               "WHERE P.CODLO_ANT IS NOT NULL AND P.CODLO_ANT <> ''%1\n"
               "UNION\n"
               "SELECT SUBSTRING(P.CODLO_ANT FROM 1 FOR 2), P.CODLO_ANT, T.NOME FROM CALCULA_APAGAR(:DATA_APAGAR) C\n"
               "INNER JOIN DESDIS D ON D.FICHA = C.FICHA\n"
               "INNER JOIN DESPES P ON P.PKEMP = C.PKEMP\n"
               "%2 JOIN TABUNIDADE T ON T.CODLO = P.CODLO_ANT\n"
               "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA\n"
               "WHERE D.BALCO LIKE '3211%' AND C.VADEM > 0 AND P.CODLO_ANT IS NOT NULL AND P.CODLO_ANT <> ''%1\n"
               "ORDER BY 1, 2")
        .arg(e, semCadastroTambem ? QStringLiteral("LEFT") : QStringLiteral("INNER"));
}

QVariantMap ParametrosUnidades(const QString& mexer)
{
    return {{QStringLiteral("DATA_APAGAR"), QDate(mexer.trimmed().toInt(), 1, 1)}};
}
