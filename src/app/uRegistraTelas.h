#pragma once
// Registers, for every entry of the main window whose screen exists, the
// function that opens it (see core/uMenu.h).

void RegistraTelas();
