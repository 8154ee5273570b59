#include "checker/seeding/Blocos.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

void semeiaPB(Semeador&) {}

} // namespace checker::semeadura
