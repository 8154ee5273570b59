/*
 * Joins the expense nature from its four parts and chooses a commitment's creditor document from
 * that nature, the supplier's document and code, and the exercise.
 */
#include "sagres/DocumentoCredor.h"

#include "sagres/uFormatacaoSagres.h"

namespace sagres {

namespace {

// The match is on the whole text, so the parts joined by NaturezaDespesa must already carry their
// leading zeros ("01", not "1").
const char* const kNaturezasPessoal[] = {
    "3.1.90.01", "3.1.90.03", "3.1.90.04", "3.1.90.05", "3.1.90.08",
    "3.1.90.09", "3.1.90.11", "3.1.90.16", "3.1.90.91", "3.1.90.92",
};

} // namespace

QString NaturezaDespesa(const QString& categoria, const QString& grupo, const QString& modalidade,
                        const QString& elemento)
{
    return categoria + QLatin1Char('.') + grupo + QLatin1Char('.') + modalidade + QLatin1Char('.') + elemento;
}

bool NaturezaDePessoal(const QString& natureza)
{
    for (const char* pessoal : kNaturezasPessoal)
        if (natureza == QLatin1String(pessoal))
            return true;
    return false;
}

DocumentoCredor DocumentoDoCredor(const QString& natureza, const QString& insmf, const QString& codif,
                                  int exercicio)
{
    // Personnel is decided first, so for payroll natures semDocumento stays false whatever INSMF
    // holds.
    if (NaturezaDePessoal(natureza))
        return {QString(14, QLatin1Char('0')), false};
    const bool semDocumento = NormalizaTexto(insmf).isEmpty();
    // Example: a supplier with a blank INSMF gets fourteen nines in 2010, and in 2011 the digits
    // of CODIF padded to 14. Both cases return semDocumento true.
    if (semDocumento && exercicio <= 2010)
        return {QString(14, QLatin1Char('9')), true};
    return {NumeroSemPontos(SomenteDigitos(semDocumento ? codif : insmf), 14), semDocumento};
}

} // namespace sagres
