#include "checker/seeding/Blocos.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

void semeiaBA(Semeador&) {}

} // namespace checker::semeadura
