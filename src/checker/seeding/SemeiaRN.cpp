#include "checker/seeding/Blocos.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

void semeiaRN(Semeador&) {}

} // namespace checker::semeadura
