#pragma once
// What the banks are to the other steps (banking.cpp).

#include <QString>

#include "demo.h"

namespace demo {

// The supplier under which bank `banco` ("001") is registered; code 0 for
// the treasury's cash, which is no bank.
Supplier bankSupplier(const QString& banco);

}  // namespace demo
