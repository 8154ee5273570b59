// The STN fund-source validators: the exercise's codes and complements
// (lists built into the program) and the stored code of a 2019 source.

#include <QStringList>

#include "checker/FonteStn.h"
#include "checker/ListasStn.h"
#include "checker/Verificacoes_Cadastro.h"
#include "core/uFuncoes.h"
#include "platform/format.h"
#include "platform/text.h"

namespace checker {

namespace {

// The digits of the text as a number; no digits is 0.
int numeroStn(const QString& texto)
{
    const QString digitos = SomenteDigitos(texto);
    return platform::StrToInt(digitos.isEmpty() ? QStringLiteral("0") : digitos);
}

constexpr int kPrimeiroAnoCodigos = 2019;
constexpr int kPrimeiroAnoComplementos = 2020;

} // namespace

bool validaFonteStn(const QString& mexer, const QString& F)
{
    const int ano = platform::StrToInt(mexer);
    if (ano < kPrimeiroAnoCodigos)
        return true;
    // From 2019 on, the number is looked up by binary search in the exercise's built-in code list.
    return codigosStn(ano)->contem(numeroStn(F));
}

bool validaComplFonteStn(const QString& mexer, const QString& F)
{
    const int ano = platform::StrToInt(mexer);
    if (ano < kPrimeiroAnoComplementos)
        return true;
    return complementosStn(ano)->contem(numeroStn(F));
}

QString retornaListaFonteStn(const QString& mexer)
{
    // An exercise without a code list gives empty text, so callers get no IN list.
    const ListaCodigos* lista = codigosStn(platform::StrToInt(mexer));
    if (!lista)
        return {};
    QStringList codigos;
    for (qint64 codigo : lista->valores())
        codigos << QLatin1Char('\'') + escreveCodigoStn(codigo) + QLatin1Char('\'');
    return codigos.join(QStringLiteral(", "));
}

} // namespace checker

namespace {
const char* const kSqlFonteStn = "SELECT * FROM FONTE_STN ";
} // namespace

bool TVerificacoesCadastro::VALIDA_FONTESTN(const QString& F) const
{
    return checker::validaFonteStn(Mexer, F);
}

bool TVerificacoesCadastro::VALIDA_COMPL_FONTESTN(const QString& F) const
{
    return checker::validaComplFonteStn(Mexer, F);
}

QString TVerificacoesCadastro::RETORNA_LISTA_FONTE_STN() const
{
    return checker::retornaListaFonteStn(Mexer);
}

QString TVerificacoesCadastro::RETORNA_FONTE_STN(const QString& FONTE_STN)
{
    QString resultado = FONTE_STN;
    // Opened once and kept; opened again when another operation left the
    // dataset on another query.
    const QString sql = QLatin1String(kSqlFonteStn) + FiltroDB(QString(), QStringLiteral("where"))
        + QStringLiteral(" ORDER BY FONTE_STN");
    // The dataset is reopened only when it is inactive or DSPAUX holds another command text, so
    // lookups under the same filter reuse the loaded rows.
    if (!CDSAUX->Active() || DSPAUX->commandText() != sql) {
        CDSAUX->Close();
        // The index is cleared before the new command is opened and set to FONTE_STN after it, so
        // FindKey searches that field.
        CDSAUX->setIndexFieldNames(QString());
        CDSAUX->setCommandText(sql);
        CDSAUX->Open();
        CDSAUX->setIndexFieldNames(QStringLiteral("FONTE_STN"));
    }
    // Only a non-blank code in the 2019 exercise is looked up: "1500" is sought as the key
    // "1500.0000", and a missing key gives empty text. Every other case returns the argument
    // unchanged, even though the dataset was still opened.
    if (!platform::trimWin(FONTE_STN).isEmpty() && platform::StrToInt(Mexer) == 2019) {
        resultado = CDSAUX->FindKey({FONTE_STN + QStringLiteral(".0000")})
            ? CDSAUX->FieldByName(QStringLiteral("FONTE_STN")).AsString()
            : QString();
    }
    return resultado;
}
