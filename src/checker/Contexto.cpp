/*
 * Tells whether the context is the exempt entity: the CNPJ must match exactly and the exercise be
 * 2017 or earlier.
 */
#include "checker/Contexto.h"

#include "platform/format.h"

namespace checker {

namespace {
const char* const kCnpjIsento = "21401757/0001-67";
constexpr int kUltimoAnoIsento = 2017;
} // namespace

bool verificaVuviviVuvirAV(const Contexto& contexto)
{
    return contexto.cgc == QLatin1String(kCnpjIsento)
        && platform::StrToInt(contexto.mexer) <= kUltimoAnoIsento;
}

} // namespace checker
