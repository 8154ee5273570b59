#include "checker/seeding/Blocos.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

void semeiaPI(Semeador&) {}

} // namespace checker::semeadura
