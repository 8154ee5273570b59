#pragma once
// The expense sub-element (subelemento) of a commitment and its check
// against the court's sub-element table ("MORVA_SUBELEMDESP_2020.XML":
// ELEMENTO, SUB, DESCRICAO). The table's files store the codes with or
// without leading zeros, so element and sub-element are compared as numbers.

#include <QString>

namespace platform {
class ClientDataSet;
}

namespace sagres {

// The sub-element from `DESDOBRO`: "999" when empty; for the nature
// "3.1.90.11" "001" when it is "03" and "999" otherwise; for every other
// nature "0" followed by it.
QString SubElementoDoDesdobro(const QString& natureza, const QString& desdobro);

inline const QString kSubElementoPadrao = QStringLiteral("999");

struct SubElementoVerificado {
    QString subElemento;    // what the file carries
    bool invalido = false;  // neither the pair nor (element, 999) is in the table
};

// Seeks (element, sub-element) in `tabela`; when missing seeks (element,
// 999): found, the sub-element becomes "999"; missing too, "999" and
// invalid. An element or sub-element that is not a number cannot be sought:
// "999" and invalid.
SubElementoVerificado VerificaSubElemento(platform::ClientDataSet& tabela, const QString& elemento,
                                          const QString& subElemento);

} // namespace sagres
