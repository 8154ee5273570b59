#pragma once
// Cell colours of the resource-source grids.

#include "platform/ui/grid.h"

// 0xE6EFEF on odd records, 0xEFF7F7 on even ones, 0x9CDEF7 on a selected or
// focused cell, black text.
platform::ui::CorLinha CorGradeFonte(int recNo, bool selecionada);
