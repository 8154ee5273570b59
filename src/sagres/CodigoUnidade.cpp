/*
 * Derives the unit code's input rule, its refusal text and its file form from the one TypedField
 * of CampoCodigoUnidade, so the three stay in step.
 */
#include "sagres/CodigoUnidade.h"

#include <QVariant>

#include "sagres/uFormatacaoSagres.h"

namespace sagres {

platform::TypedField CampoCodigoUnidade()
{
    return {{platform::FieldType::Integer, 0, 0}, platform::CodeRule(kAlgarismosUnidade)};
}

QString RecusaCodigoUnidade(const QString& texto)
{
    const platform::TypedField campo = CampoCodigoUnidade();
    return platform::TypedRefusal(texto, campo.storage, campo.rule);
}

QString CodigoUnidadeNoArquivo(const QString& texto)
{
    const platform::TypedField campo = CampoCodigoUnidade();
    QVariant valor;
    // The value is reprinted only when the rule accepts the text and gives a value, so "0001101"
    // becomes 1101 and then six digits; a refused text is zero-filled as typed.
    if (platform::TypedRefusal(texto, campo.storage, campo.rule, &valor).isEmpty() && !valor.isNull())
        return ZerosAEsquerda(QString::number(valor.toLongLong()), kAlgarismosUnidade);
    return ZerosAEsquerda(texto, kAlgarismosUnidade);
}

} // namespace sagres
