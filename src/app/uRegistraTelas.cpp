#include "app/uRegistraTelas.h"

#include "core/uMenu.h"
#include "court_exports/uCOP.h"
#include "registrations/UImportaXLS.h"
#include "sagres/UGeraArquivoTXT.h"

// Each screen's issue adds its opener here, for example:
//   registerMenuAction("spGerar", [] { abreTelaMdi(new TfrmGeraArquivoTXT); });
//   registerMenuAction("spAgentes", [] { abreDialogoModal(new TFrmAgPolitico); });
void RegistraTelas()
{
    registerMenuAction("spGerar", [] { abreTelaMdi(frmGeraArquivoTXT = new TfrmGeraArquivoTXT); });
    registerMenuAction("ImportarXLS", [] { abreDialogoSemFundo(new TfrmImportaXLS); });
    registerMenuAction("LAYOUTCOP43201", [] { abreTelaMdi(frmCOP = new TfrmCOP); });
}
