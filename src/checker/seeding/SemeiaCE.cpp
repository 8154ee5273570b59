#include "checker/seeding/Blocos.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

void semeiaCE(Semeador&) {}

} // namespace checker::semeadura
