/*
 * Picks a grid row's colours: the selection colour first, otherwise a colour chosen by whether the
 * record number is odd or even.
 */
#include "registrations/PinturaGrade.h"

using platform::ui::CorRef;

platform::ui::CorLinha CorGradeFonte(int recNo, bool selecionada)
{
    if (selecionada)
        return {CorRef(0x9CDEF7), Qt::black};
    return {CorRef(recNo % 2 ? 0xE6EFEF : 0xEFF7F7), Qt::black};
}
