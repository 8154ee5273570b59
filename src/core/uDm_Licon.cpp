/*
 * Defines the global dmLicon pointer, which starts out null.
 */
#include "core/uDm_Licon.h"

TdmLicon* dmLicon = nullptr;
