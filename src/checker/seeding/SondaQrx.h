#pragma once
// Presence tests on the checker's working query (MT, MS): the query is
// opened on the statement and left open.

namespace checker::semeadura {

class Semeador;

// The number of rows the statement returns.
int linhasQrx(Semeador& s, const char* sql);

} // namespace checker::semeadura
