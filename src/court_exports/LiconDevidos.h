#pragma once
// The records a LICON run owes the court up to a period end: the closed
// tenders whose edital is not after it and the contracts signed up to it of
// tenders released for purchase, of the chosen entities, not marked as sent
// (one whose status was turned by a click included, whatever sending date it
// keeps). Each comes with why no workbook kind takes it, where none does: a
// record the court never received is never stored as sent.
//
// At the end of a run they split in two: a record whose workbooks were all
// produced is marked as sent (and only such a record); every other record
// due stays due and is named with its reason.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include "court_exports/LiconGerador.h"

namespace platform {
class Connection;
}

namespace licon {

struct RegistroDevido {
    RegistroLicon registro;
    QString semPlanilha;   // why no workbook kind takes it; empty when one may
};

// Tenders first (by year and number), then contracts (by code).
QList<RegistroDevido> RegistrosDevidos(platform::Connection& conexao, const QDate& fim, const QString& filtroEmpresa);

// Fills resultado.marcados (each record with a workbook produced and none
// that failed, in the order of the run) and resultado.pendentes (every other
// record due, in the order of `devidos`, with its reasons).
void Apura(const QList<RegistroDevido>& devidos, ResultadoLicon& resultado);

// "Contrato '0009/24': o contrato não tem itens".
QString TextoPendencia(const PendenciaLicon& pendencia);

// The sending date of a record marked as sent now; none when it is not.
std::optional<QDate> EnviadoEm(platform::Connection& conexao, const RegistroLicon& registro);

// Why a record this run did not mark is no longer due: "entregue por outra
// execução, que o marcou como enviado ao TCE em 31/12/2024".
QString EntreguePorOutra(const QDate& enviadoEm);

// Each record left due that another run of this installation marked as
// sent meanwhile (two workstations at once) goes from resultado.pendentes
// to resultado.porOutraExecucao, saying so.
void SeparaEntreguesPorOutra(platform::Connection& conexao, ResultadoLicon& resultado);

} // namespace licon
