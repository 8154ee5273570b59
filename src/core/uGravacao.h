#pragma once
// How every registration and relationship screen saves and tells the user:
// the screen's pending changes go through the one save of the platform
// (platform/dataset/savechanges.h); the success text appears only after the
// commit; a refusal or an error rolls everything back, leaves the changes on
// screen and says, in Portuguese, which row the database refused and why
// (through the database-error translator). A screen refuses a row itself by
// raising platform::RowRefused from its provider's BeforeUpdateRecord: the
// save then writes nothing and names the row with that reason.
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

// The text of a failed save: the heading, then each refused row with the
// translated reason (or the error that stopped the save), then the
// database's own text for support. Empty when the save succeeded.
QString TextoFalhaGravacao(const platform::SaveResult& resultado, const AvisoGravacao& aviso);

// Shows the outcome (the success text, or the failure in an error box) and
// returns whether everything was saved.
bool MostraGravacao(const platform::SaveResult& resultado, const AvisoGravacao& aviso, QWidget* pai = nullptr);

// SaveChanges, then MostraGravacao.
bool Grava(platform::Connection& conexao, const QList<platform::ClientDataSet*>& datasets,
           const AvisoGravacao& aviso, QWidget* pai = nullptr, const platform::SaveSteps& passos = {});
