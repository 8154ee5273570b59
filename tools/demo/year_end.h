#pragma once
// The closing of an exercise followed by another (year_end.cpp).

#include <QList>

#include "demo.h"

namespace demo {

// The budget commitments the exercise being filled carries over from the
// previous one (on its carried-over sheets, BALCO 3211..., dated in the
// previous exercise; cancellations left out), with the liquidations made
// in the previous exercise, for that exercise to make them.
QList<CarriedOver> carriedOverCommitments(Demo& d);

}  // namespace demo
