#pragma once
// The state blocks of the seeding run. Each lives in its own file,
// Semeia<UF>.cpp, and is named in the run's order table (AtualizaFontes.cpp).
// A block is called only for an entity of its state.

namespace checker::semeadura {

class Semeador;

void semeiaCE(Semeador& s);
void semeiaRN(Semeador& s);
void semeiaRR(Semeador& s);
void semeiaPB(Semeador& s);
void semeiaPI(Semeador& s);
void semeiaTO(Semeador& s);
void semeiaSE(Semeador& s);
void semeiaBA(Semeador& s);
void semeiaAL(Semeador& s);

} // namespace checker::semeadura
