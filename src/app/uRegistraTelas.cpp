#include "app/uRegistraTelas.h"

#include "core/PrincipalPE.h"
#include "core/uMenu.h"
#include "court_exports/UGeraArquivoExcelLiCon.h"
#include "court_exports/uCOP.h"
#include "registrations/UAcertaFornecedorPI.h"
#include "registrations/UAcerto.h"
#include "registrations/UAgPolitico.h"
#include "registrations/UAgPoliticoGestorUnidade.h"
#include "registrations/UAgPoliticoOrdenador.h"
#include "registrations/UContaCorrentePI.h"
#include "registrations/UContrPrev.h"
#include "court_exports/AbrePlanilhaTCE.h"
#include "registrations/UCaminhoNotas.h"
#include "registrations/UImportaXLS.h"
#include "registrations/UM9.h"
#include "registrations/URelUnidade.h"
#include "registrations/USagreEntidade.h"
#include "registrations/UTecnicoResponsavel.h"
#include "reports/uPE_ANEXOS.h"
#include "reports/uPE_LC101.h"
#include "reports/uPE_REGIONAIS.h"
#include "sagres/UGeraArquivoTXT.h"

// Each screen's issue adds its opener here, for example:
//   registerMenuAction("spGerar", [] { abreTelaMdi(new TfrmGeraArquivoTXT); });
//   registerMenuAction("spAgentes", [] { abreDialogoModal(new TFrmAgPolitico); });
void RegistraTelas()
{
    // Each run of this lambda creates a new screen object and overwrites the global pointer with
    // it, so the pointer always names the most recently opened one.
    registerMenuAction("spGerar", [] { abreTelaMdi(frmGeraArquivoTXT = new TfrmGeraArquivoTXT); });
    registerMenuAction("ImportarXLS", [] { abreDialogoSemFundo(new TfrmImportaXLS); });
    registerMenuAction("spGerarLicon",
                       [] { abreTelaMdi(frmGeraArquivoExcelLiCon = new TfrmGeraArquivoExcelLiCon); });
    registerMenuAction("LAYOUTCOP43201", [] { abreTelaMdi(frmCOP = new TfrmCOP); });
    registerMenuAction("spAgentes", [] { abreDialogoModal(new TFrmAgPolitico); });
    registerMenuAction("spUnidadeOrc", [] { abreDialogoModal(new TFrmAgPoliticoGestorUnidade); });
    registerMenuAction("spOrdenadores", [] { abreDialogoModal(new TFrmAgPoliticoOrdenador); });
    registerMenuAction("SpeedButton1", [] { abreDialogoModal(new TFrmTecnicoResponsavel); });
    registerMenuAction("spContrPrev", [] { abreDialogoModal(new TFrmContrPrev); });
    registerMenuAction("ANEXOS1", [] { abreTelaMdi(frmPE_ANEXOS = new reports::TfrmPE_ANEXOS); });
    registerMenuAction("LC1011", [] { abreTelaMdi(frmPE_LC101 = new reports::TfrmPE_LC101); });
    registerMenuAction("REGIONAIS1", [] { abreTelaMdi(frmPE_REGIONAIS = new reports::TfrmPE_REGIONAIS); });
    // This entry builds no screen object of its own. The main window is read from its global
    // pointer when the lambda runs, not when it is registered.
    registerMenuAction("PLANILHA1", [] { AbrePlanilhaTCE(FrmPrincipalMORVA2023); });
    registerMenuAction("EntidadesZUNKparaUnidadeJurisdicionadadoSagres1", [] { abreDialogoModal(new TFSagreEntidade); });
    registerMenuAction("ColetordoSAGRES1", [] { abreDialogoModal(new TfrmCaminhoNotas); });
    registerMenuAction("RelatrioparaLocalizarUnidadesOramentriascomEntidadesDiferentes2",
                       [] { abreDialogoModal(new TfrmRelUnidade); });
    registerMenuAction("MenuItem3", [] { abreDialogoModal(new TfrmAcerto); });
    registerMenuAction("AcertarRefernciadeEnviodoFornecedor1", [] { abreDialogoModal(new TfrmAcertaFornecedorPI); });
    registerMenuAction("AcertarEnviodasContasCorrentes1", [] { abreDialogoModal(new TfrmContaCorrentePI); });
    // modo is captured by value, so each lambda keeps its own mode. Capturing the loop variable by
    // reference would leave every lambda pointing at a variable that no longer exists.
    for (const ModoRelacao modo : TodosModos())
        registerMenuAction(QLatin1String(Definicao(modo).entradaMenu),
                           [modo] { abreDialogoSemFundo(new TFM9(modo)); });
}
