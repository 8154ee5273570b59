#include "sagres/CodigoUnidade.h"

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

} // namespace sagres
