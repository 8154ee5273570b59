#pragma once
// The paying side of a payment item as the payment-item files send it: the
// paying account, cheque or debit number, bank data, resource source and
// investment class, then the kind of financial document and the PIX key.
// The fields that depend on the document kind (`TIPODOCFINAN`, see
// TipoDocFinanceiro.h) are blank for the kinds that do not carry them.

#include <initializer_list>

#include "sagres/ArquivoSagres.h"

namespace sagres {

using PreparoCampo = std::function<QString(ContextoRegistro&)>;

// The row's document kind, trimmed.
QString TipoDocumento(ContextoRegistro& r);

// A field that only documents of the kinds `tipos` carry; blanks otherwise.
PreparoCampo SoParaDocumentos(std::initializer_list<const char*> tipos, PreparoCampo valor);

// Bank, agency or account as a number of `largura`: blank for cheques ("2"),
// cash ("4") and PIX ("5").
PreparoCampo DadoBancario(const char* coluna, int largura);

// From the paying account to the investment class (columns CONTA, BALCO,
// CHEQN, BANCO, AGENCIA, VINCODIGO_TCE, CLASSPI, TIPODOCFINAN). A cash
// account (BALCO "311101") goes as twelve zeros.
Layout CamposContaPagadora();

// The document kind and the PIX key (DESFOR_PIX, as stored: e-mail and
// random keys are not numbers).
Layout CamposTipoDocumento();

} // namespace sagres
