/*
 * Saves the screens' datasets through platform::SaveChanges and turns the outcome into message
 * boxes. Salva first cancels untouched edits. It then wraps the caller's steps so they run only
 * when a change is pending, and records that in havia. SalvaFora follows the same rule for writes
 * outside the database. MostraSalvamento chooses the success text from havia and who asked.
 * TextoFalhaGravacao builds the failure text from either the stopping exception or the refused
 * rows.
 */
#include "core/uGravacao.h"

#include "core/uTraduzErroBanco.h"
#include "platform/errors.h"
#include "platform/ui/messagebox.h"

const QString kNaoGravado = QString::fromUtf8(
    "As alterações não foram gravadas: nada foi gravado e elas continuam na tela, para corrigir ou cancelar.");
const QString kInformacoesSalvas = QString::fromUtf8("Informações Salvas Com Sucesso!");
const QString kNadaParaSalvar = QString::fromUtf8("Não há alterações para salvar.");
const QString kNaoGravadoDesfeito = QString::fromUtf8(
    "A alteração não foi gravada: ela foi desfeita e a tela mostra o que está gravado.");
const QString kParametroSalvo = QString::fromUtf8("Parâmetro Salvo Com Sucesso!");
const QString kParametroNaoSalvo = QString::fromUtf8("O parâmetro não foi salvo:");

namespace {

// Rows named one by one; the others are counted.
constexpr int kRegistrosNomeados = 10;

// A row is refused by the database or by the provider's own check (a row
// changed by another session since it was read): both through the
// translator. A row the screen refused already says why in Portuguese.
QString motivo(const platform::ApplyError& erro, FormaTexto forma)
{
    // Text written by the screen itself is shown as is; only database and provider messages go
    // through the translator.
    return erro.refusedByProgram ? erro.message : TextoErroBanco(erro.message, forma);
}

QString textoDaFalha(const std::exception_ptr& falha)
{
    try {
        // The exception is rethrown to recover its type. A std::exception is described by
        // TextoErro, and anything else gets a generic text.
        std::rethrow_exception(falha);
    } catch (const std::exception& e) {
        return TextoErro(e);
    } catch (...) {
        return QString::fromUtf8("Erro desconhecido.");
    }
}

QString textoDasRecusas(const QList<platform::RefusedRow>& recusas, const AvisoGravacao& aviso)
{
    const auto nome = [&aviso](const platform::RefusedRow& r) {
        // Without a namer every name is empty, and only the reason is shown.
        return aviso.registro ? aviso.registro(r) : QString();
    };
    // A single refusal puts the name on its own line and the reason in box form. Several refusals
    // get one line each, with the reason in line form.
    if (recusas.size() == 1) {
        const QString n = nome(recusas.first());
        return (n.isEmpty() ? QString() : n + QStringLiteral(":\r")) + motivo(recusas.first().error, FormaTexto::Caixa);
    }
    QStringList linhas;
    for (int i = 0; i < recusas.size() && i < kRegistrosNomeados; ++i) {
        const QString n = nome(recusas.at(i));
        linhas << (n.isEmpty() ? QString() : n + QStringLiteral(": ")) + motivo(recusas.at(i).error, FormaTexto::Linha);
    }
    // With 13 refused rows, 10 rows are named and one more line says "... e mais 3 registro(s)
    // recusado(s).".
    if (recusas.size() > kRegistrosNomeados)
        linhas << QString::fromUtf8("... e mais %1 registro(s) recusado(s).").arg(recusas.size() - kRegistrosNomeados);
    return linhas.join(QLatin1Char('\r'));
}

} // namespace

QString TextoFalhaGravacao(const platform::SaveResult& resultado, const AvisoGravacao& aviso)
{
    if (resultado.saved())
        return {};
    const QString cabecalho = aviso.cabecalho.isEmpty() ? kNaoGravado : aviso.cabecalho;
    // An exception that stopped the save takes precedence over the refused rows.
    const QString detalhe = resultado.failure ? textoDaFalha(resultado.failure) : textoDasRecusas(resultado.refused, aviso);
    // The two '\r' leave a blank line between the heading and the detail.
    return cabecalho + QStringLiteral("\r\r") + detalhe;
}

bool MostraGravacao(const platform::SaveResult& resultado, const AvisoGravacao& aviso, QWidget* pai)
{
    if (!resultado.saved()) {
        platform::ui::showMessage({aviso.titulo, TextoFalhaGravacao(resultado, aviso), platform::ui::Icon::Error,
                                   platform::ui::btOk, 0, {}},
                                  pai);
        return false;
    }
    // An empty success text means a successful save shows no box at all.
    if (!aviso.sucesso.isEmpty())
        platform::ui::showMessage(
            {aviso.titulo, aviso.sucesso, platform::ui::Icon::Information, platform::ui::btOk, 0, {}}, pai);
    return true;
}

void CancelaEdicaoIntocada(platform::ClientDataSet& ds)
{
    // Only an active dataset in Edit state with no modified field is cancelled; a real edit is
    // left for the save to post.
    if (ds.Active() && ds.State() == platform::DataSetState::Edit && !ds.Modified())
        ds.Cancel();
}

Salvamento Salva(platform::Connection& conexao, const QList<platform::ClientDataSet*>& datasets,
                 const platform::SaveSteps& passos)
{
    // This must run before the save, so an untouched edit is not posted and counted as a change.
    for (platform::ClientDataSet* ds : datasets)
        CancelaEdicaoIntocada(*ds);
    Salvamento s;
    // The lambdas below capture s, datasets and passos by reference, so they may run only during
    // the SaveChanges call in this function.
    platform::SaveSteps etapas = passos;
    // Runs once the save posted the pending edits.
    etapas.before = [&] {
        for (const platform::ClientDataSet* ds : datasets)
            s.havia = s.havia || (ds->Active() && ds->ChangeCount() > 0);
        if (s.havia && passos.before)
            passos.before();
    };
    etapas.after = [&] {
        // This depends on havia having been set by the before step; if that step never ran, the
        // caller's after step is skipped as well.
        if (s.havia && passos.after)
            passos.after();
    };
    s.resultado = platform::SaveChanges(conexao, datasets, etapas);
    return s;
}

Salvamento SalvaFora(bool havia, const std::function<void()>& grava)
{
    Salvamento s;
    s.havia = havia;
    // With nothing pending, grava is never called and resultado keeps its default value.
    if (!havia)
        return s;
    try {
        grava();
    } catch (...) {
        s.resultado.outcome = platform::SaveResult::Outcome::Failed;
        s.resultado.failure = std::current_exception();
    }
    return s;
}

bool MostraSalvamento(const Salvamento& salvamento, AvisoGravacao aviso, PedidoSalvar pedido, QWidget* pai)
{
    // aviso is a copy, so changing it here does not touch the caller's. The user is told there was
    // nothing to save, while the screen says nothing.
    if (!salvamento.havia)
        aviso.sucesso = pedido == PedidoSalvar::Usuario ? kNadaParaSalvar : QString();
    return MostraGravacao(salvamento.resultado, aviso, pai);
}

bool Grava(platform::Connection& conexao, const QList<platform::ClientDataSet*>& datasets, const AvisoGravacao& aviso,
           QWidget* pai, const platform::SaveSteps& passos, PedidoSalvar pedido)
{
    return MostraSalvamento(Salva(conexao, datasets, passos), aviso, pedido, pai);
}

bool GravaNaHora(platform::Connection& conexao, platform::ClientDataSet& dados, AvisoGravacao aviso, QWidget* pai,
                 const platform::SaveSteps& passos)
{
    const Salvamento salvamento = Salva(conexao, {&dados}, passos);
    // On failure the pending changes are undone, so the dataset matches what is stored.
    if (!salvamento.resultado.saved() && dados.Active())
        dados.CancelUpdates();
    if (aviso.cabecalho.isEmpty())
        aviso.cabecalho = kNaoGravadoDesfeito;
    // Passing Tela means that, when nothing was pending, nothing is said.
    return MostraSalvamento(salvamento, aviso, PedidoSalvar::Tela, pai);
}
