#include "app/uRegistraTelas.h"

#include "core/uMenu.h"
#include "registrations/UImportaXLS.h"
#include "reports/uPE_ANEXOS.h"
#include "sagres/UGeraArquivoTXT.h"

// Each screen's issue adds its opener here, for example:
//   registerMenuAction("spGerar", [] { abreTelaMdi(new TfrmGeraArquivoTXT); });
//   registerMenuAction("spAgentes", [] { abreDialogoModal(new TFrmAgPolitico); });
void RegistraTelas()
{
    registerMenuAction("spGerar", [] { abreTelaMdi(frmGeraArquivoTXT = new TfrmGeraArquivoTXT); });
    registerMenuAction("ImportarXLS", [] { abreDialogoSemFundo(new TfrmImportaXLS); });
    registerMenuAction("ANEXOS1", [] { abreTelaMdi(frmPE_ANEXOS = new reports::TfrmPE_ANEXOS); });
}
