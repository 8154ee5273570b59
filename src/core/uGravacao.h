#pragma once
// How every screen saves and tells the user: the screen's pending changes
// go through the one save of the platform (platform/dataset/savechanges.h);
// the success text appears only after the commit, and only when a change
// was written; a save the user asked for with nothing to write says
// kNadaParaSalvar, a save the screen started by itself then says nothing. A
// refusal or an error rolls everything back, leaves the changes on screen
// and says, in Portuguese, which row the database refused and why (through
// the database-error translator). A screen refuses a row itself by raising
// platform::RowRefused from its provider's BeforeUpdateRecord: the save then
// writes nothing and names the row with that reason. What is saved outside
// the database (a file, a setting) goes through SalvaFora, under the same
// rule. A change the screen writes as it is made (a click on a flag or a
// status) goes through GravaNaHora: a failure is told and the change undone,
// so the screen shows what is stored.
//
//   AvisoGravacao aviso;
//   aviso.sucesso = "Alteração Salva Com Sucesso!";
//   aviso.registro = [](const platform::RefusedRow& r) { return "Fonte " + r.error.values["FONCODIGO"]... };
//   if (Grava(conexao, {&cdsFonte}, aviso, this)) ...

#include <QList>
#include <QString>

#include <functional>

#include "platform/dataset/savechanges.h"

class QWidget;

struct AvisoGravacao {
    QString titulo = QString::fromUtf8("Atenção");
    // Shown after the commit; empty: the screen says nothing on success.
    QString sucesso;
    // First line of a failure; empty: the general one (kNaoGravado).
    QString cabecalho;
    // Names a refused row for the user ("Fonte 0002 - FUNDEB"); empty: the
    // rows are not named.
    std::function<QString(const platform::RefusedRow&)> registro;
};

// "As alterações não foram gravadas: ..."
extern const QString kNaoGravado;
// "Informações Salvas Com Sucesso!"
extern const QString kInformacoesSalvas;
// "Não há alterações para salvar."
extern const QString kNadaParaSalvar;
// "A alteração não foi gravada: ..." of a change written as it is made.
extern const QString kNaoGravadoDesfeito;
// The settings screens: "Parâmetro Salvo Com Sucesso!", and the heading of
// a setting that could not be written.
extern const QString kParametroSalvo;
extern const QString kParametroNaoSalvo;

// Who asked for a save: the user (a save button) or the screen itself (a
// filter that saves, a row saved as it is posted).
enum class PedidoSalvar { Usuario, Tela };

// What a save did.
struct Salvamento {
    platform::SaveResult resultado;
    // Something was pending when the save began (a changed record of the
    // datasets, their edits posted; a changed file or setting).
    bool havia = false;
};

// The text of a failed save: the heading, then each refused row with the
// translated reason (or the error that stopped the save), then the
// database's own text for support. Empty when the save succeeded.
QString TextoFalhaGravacao(const platform::SaveResult& resultado, const AvisoGravacao& aviso);

// An edit opened and left as it was is no change to write: it is
// cancelled, not posted.
void CancelaEdicaoIntocada(platform::ClientDataSet& ds);

// Saves the pending changes of `datasets` in one transaction (SaveChanges),
// each untouched edit cancelled first. `passos` run only when a change is
// pending.
Salvamento Salva(platform::Connection& conexao, const QList<platform::ClientDataSet*>& datasets,
                 const platform::SaveSteps& passos = {});

// A save outside the database: `grava` runs only when `havia`; an error it
// raises is the save's failure.
Salvamento SalvaFora(bool havia, const std::function<void()>& grava);

// Shows the outcome: the failure in an error box; or, saved, `aviso.sucesso`
// when a change was written, kNadaParaSalvar when the user asked and nothing
// was pending, nothing when the screen asked. Returns whether the save
// committed (nothing to save counts as saved).
bool MostraSalvamento(const Salvamento& salvamento, AvisoGravacao aviso, PedidoSalvar pedido,
                      QWidget* pai = nullptr);

// Salva, then MostraSalvamento.
bool Grava(platform::Connection& conexao, const QList<platform::ClientDataSet*>& datasets,
           const AvisoGravacao& aviso, QWidget* pai = nullptr, const platform::SaveSteps& passos = {},
           PedidoSalvar pedido = PedidoSalvar::Usuario);

// A change written as it is made: the pending changes of `dados` saved at
// once (Salva, with `passos`); a failure is told, headed by kNaoGravadoDesfeito
// unless `aviso` has a heading, and the changes are undone, so what the
// screen shows is what is stored. A success says `aviso.sucesso` (usually
// nothing). Returns whether the change was written.
bool GravaNaHora(platform::Connection& conexao, platform::ClientDataSet& dados, AvisoGravacao aviso,
                 QWidget* pai = nullptr, const platform::SaveSteps& passos = {});

// The box of an outcome alone, whatever was pending (MostraSalvamento's
// last step).
bool MostraGravacao(const platform::SaveResult& resultado, const AvisoGravacao& aviso, QWidget* pai = nullptr);
