#pragma once
// The creditor's CPF or CNPJ sent with a commitment: fourteen zeros for the
// personnel natures (payroll has no single creditor), otherwise the digits of
// the supplier's document, or of its code when it has none.

#include <QString>

namespace sagres {

// The expense nature "CATEGORIA.GRUPO.MODALIDADE.ELEMENTO" ("3.1.90.11").
QString NaturezaDespesa(const QString& categoria, const QString& grupo, const QString& modalidade,
                        const QString& elemento);

// "3.1.90.01", "3.1.90.11" ... : the natures sent without a creditor.
bool NaturezaDePessoal(const QString& natureza);

struct DocumentoCredor {
    QString documento;          // 14 characters
    bool semDocumento = false;  // the supplier has no CPF/CNPJ (`INSMF` normalises to empty)
};

// The document for a commitment of `natureza` to the supplier with `insmf`
// and code `codif`. Up to the exercise 2010 a supplier without a document is
// sent as "99999999999999"; from 2011 on with the digits of its code (the
// caller registers the error from `semDocumento`).
DocumentoCredor DocumentoDoCredor(const QString& natureza, const QString& insmf, const QString& codif,
                                  int exercicio);

} // namespace sagres
