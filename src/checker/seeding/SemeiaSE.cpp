#include "checker/seeding/Blocos.h"
#include "checker/seeding/Semeador.h"

namespace checker::semeadura {

void semeiaSE(Semeador&) {}

} // namespace checker::semeadura
