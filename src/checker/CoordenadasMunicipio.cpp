// Latitude and longitude ranges of a municipality (TABMUNICIPIO, by IBGE
// code) and whether a coordinate lies inside them. MG stores the ranges
// with the opposite sign. A failure (a code too long for the table, a
// coordinate that is not a number, a database error) shows an error box
// and gives an empty range or "not inside".

#include <QString>

#include "checker/Verificacoes_Cadastro.h"
#include "core/uFuncoes.h"
#include "core/uTraduzErroBanco.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

// The two axes: column prefix, display prefix and error messages.
struct Eixo {
    const char* coluna;
    const char* rotulo;
    const char* erroIntervalo;
    const char* erroPermitida;
};

const Eixo kLatitude{"LATITUDE", "Latitude entre: ", "Erro ao buscar intervalo de latitude! ",
                     "Erro ao verificar se a latitude esta dentro do intervalo permitido! "};
const Eixo kLongitude{"LONGITUDE", "Longitude entre: ", "Erro ao buscar intervalo de longitude! ",
                      "Erro ao verificar se a longitude esta dentro do intervalo permitido! "};

// TABMUNICIPIO.CODIGO holds the seven digits of an IBGE code.
constexpr int kTamanhoCodigoIbge = 7;

// The code, trimmed, as the query takes it; a code longer than the column
// raises the refusal in the user's words before any query.
QString codigoMunicipio(const QString& CodCidade_IBGE)
{
    const QString codigo = platform::trimWin(CodCidade_IBGE);
    const QString recusa = TVerificacoesCadastro::RecusaCodigoIbge(codigo);
    if (!recusa.isEmpty())
        throw platform::Error(recusa);
    return codigo;
}

bool sinalTrocado(const QString& uf)
{
    return uf == QLatin1String("MG");
}

// The coordinate as a number: blanks trimmed, a decimal comma read as a
// point; anything else raises the conversion error.
double coordenada(const QString& texto)
{
    const QString numero = platform::trimWin(texto).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    if (!ok)
        throw platform::conversionError(texto, platform::ConversionKind::Float);
    return valor;
}

void mostraErro(const char* mensagem, const platform::Error& e)
{
    Mensagem(QString::fromUtf8(mensagem) + RetornaEnter() + TextoErro(e), mtError);
}

} // namespace

QString TVerificacoesCadastro::RecusaCodigoIbge(const QString& CodCidade_IBGE)
{
    const QString codigo = platform::trimWin(CodCidade_IBGE);
    if (codigo.size() <= kTamanhoCodigoIbge)
        return {};
    return QString::fromUtf8("Código IBGE do município inválido: '%1' tem mais de %2 caracteres")
        .arg(codigo)
        .arg(kTamanhoCodigoIbge);
}

QString TVerificacoesCadastro::intervaloCoordenada(const QString& CodCidade_IBGE, bool longitude)
{
    const Eixo& eixo = longitude ? kLongitude : kLatitude;
    if (platform::trimWin(CodCidade_IBGE).isEmpty())
        return {};
    const QString c = QLatin1String(eixo.coluna);
    const QString colunas = sinalTrocado(UF)
        ? QStringLiteral(" (A.%1_MAXIMA * -1) AS %1_MINIMA, (A.%1_MINIMA * -1) AS %1_MAXIMA ").arg(c)
        : QStringLiteral(" A.%1_MINIMA, A.%1_MAXIMA ").arg(c);
    QString resultado;
    try {
        const QString codigo = codigoMunicipio(CodCidade_IBGE);
        Qrx->close();
        Qrx->setSql(QStringLiteral("SELECT ") + colunas
                    + QStringLiteral(" FROM TABMUNICIPIO A WHERE A.CODIGO = :CODIGO"));
        Qrx->setParam(QStringLiteral("CODIGO"), codigo);
        Qrx->open();
        if (!Qrx->eof())
            resultado = QLatin1String(eixo.rotulo) + platform::FloatToStr(Qrx->asFloat(c + QStringLiteral("_MINIMA")))
                + QStringLiteral(" e ") + platform::FloatToStr(Qrx->asFloat(c + QStringLiteral("_MAXIMA")));
        Qrx->close();
    } catch (const platform::Error& e) {
        Qrx->close();
        mostraErro(eixo.erroIntervalo, e);
        return {};
    }
    return resultado;
}

bool TVerificacoesCadastro::coordenadaPermitida(const QString& CodCidade_IBGE, const QString& valor,
                                                bool longitude)
{
    const Eixo& eixo = longitude ? kLongitude : kLatitude;
    if (platform::trimWin(CodCidade_IBGE).isEmpty() || platform::trimWin(valor).isEmpty())
        return true;
    const QString c = QLatin1String(eixo.coluna);
    try {
        const QString codigo = codigoMunicipio(CodCidade_IBGE);
        const double numero = coordenada(valor);
        Qrx->close();
        Qrx->setSql(QStringLiteral("SELECT FIRST 1 A.CODIGO FROM TABMUNICIPIO A WHERE A.CODIGO = :CODIGO "
                                   "  AND CAST(:COORDENADA AS DOUBLE PRECISION) ")
                    + (sinalTrocado(UF) ? QStringLiteral(" * -1 ") : QString())
                    + QStringLiteral(" BETWEEN A.%1_MINIMA AND A.%1_MAXIMA").arg(c));
        Qrx->setParam(QStringLiteral("CODIGO"), codigo);
        Qrx->setParam(QStringLiteral("COORDENADA"), numero);
        Qrx->open();
        const bool dentro = !Qrx->eof();
        Qrx->close();
        return dentro;
    } catch (const platform::Error& e) {
        Qrx->close();
        mostraErro(eixo.erroPermitida, e);
        // A coordinate that could not be tested is never inside.
        return false;
    }
}

QString TVerificacoesCadastro::GetIntervaloLatitude(const QString& CodCidade_IBGE)
{
    return intervaloCoordenada(CodCidade_IBGE, false);
}

QString TVerificacoesCadastro::GetIntervaloLongitude(const QString& CodCidade_IBGE)
{
    return intervaloCoordenada(CodCidade_IBGE, true);
}

bool TVerificacoesCadastro::LatitudePermitida(const QString& CodCidade_IBGE, const QString& Latitude)
{
    return coordenadaPermitida(CodCidade_IBGE, Latitude, false);
}

bool TVerificacoesCadastro::LongitudePermitida(const QString& CodCidade_IBGE, const QString& Longitude)
{
    return coordenadaPermitida(CodCidade_IBGE, Longitude, true);
}
