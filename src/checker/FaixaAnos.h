#pragma once
// Open ends of a band of exercise years in the rule tables
// (kAntes..kDepois: every year).

#include <limits>

namespace checker {

constexpr int kAntes = std::numeric_limits<int>::min();
constexpr int kDepois = std::numeric_limits<int>::max();

} // namespace checker
