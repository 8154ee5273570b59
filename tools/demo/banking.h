#pragma once
// What the banks are to the other steps (banking.cpp).

#include <QString>

#include "demo.h"

namespace demo {

// The supplier under which bank `banco` ("001") is registered; code 0 for
// the treasury's cash, which is no bank.
Supplier bankSupplier(const QString& banco);

// The balance account `conta` opens the exercise with: the first
// exercise's fixed balance (at the demo's scale), or the balance the
// previous exercise closed it with.
double openingBalance(const Demo& d, const QString& conta);

}  // namespace demo
