#pragma once
// The save of a list screen ("&Salvar", or a save the screen starts by
// itself, as Filtrar does): "Informações Salvas Com Sucesso!" only when the
// save wrote a change. With nothing to write, "&Salvar" says so and a save
// the screen started says nothing.
//
//   const SalvamentoLista s = SalvaLista(conexao, cds);
//   atualizaGrade();
//   return MostraSalvamento(s, aviso, PedidoSalvar::Usuario, this);

#include <QString>

#include <functional>

#include "core/uGravacao.h"

class QWidget;

// "Informações Salvas Com Sucesso!"
extern const QString kInformacoesSalvas;
// "Não há alterações para salvar."
extern const QString kNadaParaSalvar;

enum class PedidoSalvar { Usuario, Tela };

struct SalvamentoLista {
    platform::SaveResult resultado;
    // The list held changes (its pending edit posted) when the save began.
    bool havia = false;
};

// SaveChanges over `lista`. `antes` runs in the transaction before the rows
// are written, and only when the list holds changes.
SalvamentoLista SalvaLista(platform::Connection& conexao, platform::ClientDataSet& lista,
                           const std::function<void()>& antes = {});

// Shows the outcome: the failure; or, saved, `aviso.sucesso` when a change
// was written, kNadaParaSalvar when the user asked and nothing was pending,
// nothing when the screen asked. Returns whether the save committed.
bool MostraSalvamento(const SalvamentoLista& salvamento, AvisoGravacao aviso, PedidoSalvar pedido,
                      QWidget* pai = nullptr);
