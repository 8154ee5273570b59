#pragma once
// The renumbering of the fund-source groups of the older MA and MT lists:
// each group rewritten as a whole number of at least `largura` digits, and
// every group without FONTIPO given the type "1". The dataset is left open
// on the groups, at the first row, for the list that follows.

namespace checker::semeadura {

class Semeador;

void renumeraGruposComTipo(Semeador& s, int largura);

} // namespace checker::semeadura
