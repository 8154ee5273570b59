#include "app/uRegistraTelas.h"

#include "core/PrincipalPE.h"
#include "core/uMenu.h"
#include "court_exports/AbrePlanilhaTCE.h"
#include "registrations/UImportaXLS.h"
#include "sagres/UGeraArquivoTXT.h"

// Each screen's issue adds its opener here, for example:
//   registerMenuAction("spGerar", [] { abreTelaMdi(new TfrmGeraArquivoTXT); });
//   registerMenuAction("spAgentes", [] { abreDialogoModal(new TFrmAgPolitico); });
void RegistraTelas()
{
    registerMenuAction("spGerar", [] { abreTelaMdi(frmGeraArquivoTXT = new TfrmGeraArquivoTXT); });
    registerMenuAction("ImportarXLS", [] { abreDialogoSemFundo(new TfrmImportaXLS); });
    registerMenuAction("PLANILHA1", [] { AbrePlanilhaTCE(FrmPrincipalMORVA2023); });
}
