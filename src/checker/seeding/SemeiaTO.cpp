#include "checker/seeding/Blocos.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

void semeiaTO(Semeador&) {}

} // namespace checker::semeadura
