#include "checker/seeding/Blocos.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

void semeiaRR(Semeador&) {}

} // namespace checker::semeadura
