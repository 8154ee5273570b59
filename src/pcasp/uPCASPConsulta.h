#pragma once
// Small helpers of the rules' queries: reading the first row of a result
// and writing texts into SQL.

#include <QString>
#include <QVariant>

#include "platform/packet.h"

namespace pcasp {

// First row's field by position or by name; an invalid value for an empty
// result or an unknown field.
QVariant campo(const platform::DataPacket& p, int coluna);
QVariant campo(const platform::DataPacket& p, const QString& nome);
// A value as text; null gives an empty text.
QString texto(const QVariant& v);
// A text as an SQL literal: in apostrophes, inner apostrophes doubled.
QString literalSql(const QString& texto);
// The filter texts of the PCASP tables name the account column "/*CONTA*/".
QString trocaMarcadorConta(const QString& filtro);

} // namespace pcasp
