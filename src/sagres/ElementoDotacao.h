#pragma once
// The expense element of an allocation as the allocation and amendment files
// carry it, and its check against the court's expense-element table
// (`cdsElemXML`, "MORVA_ELEMENTODESP_2020.XML").

#include <QString>

class TdmGeraArquivoTxt;

namespace platform {
class ClientDataSet;
}

namespace sagres {

class ContextoRegistro;

// True when `elemento` is a CODIGO of the court's table (exact, case
// counts). Without the table loaded nothing can be checked: true.
bool ElementoNaTabela(TdmGeraArquivoTxt& dm, const QString& elemento);

// The element an allocation row carries: "99" when ELEMENTO is empty or
// "00" once trimmed, otherwise ELEMENTO as stored.
QString ElementoDotacao(const QString& elemento);

// Registers "ELEMENTO DE DESPESA INVÁLIDO" when the row's trimmed ELEMENTO
// is neither empty nor "00" and the court's table lacks it. The row needs
// CATEGORIA, GRUPO, MODALIDADE, ELEMENTO and UNIDADE.
void VerificaElementoDotacao(ContextoRegistro& r, platform::ClientDataSet& erros);

// An allocation error: logged under file 5 with the label "DOTAÇÃO", the
// row's identifier and the allocation solution, whichever file is being
// written; the status becomes "0".
void ErroDotacao(ContextoRegistro& r, platform::ClientDataSet& erros, const QString& erro);

// The error identifier of an allocation row:
// "CATEC: 3.3.90.30  - UNIDADE: 0200101".
QString IdentificadorDotacao(ContextoRegistro& r);

} // namespace sagres
