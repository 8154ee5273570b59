#pragma once
// The official fund-source detail code lists, by state and exercise.

#include <QList>

#include "checker/ListaCodigos.h"

namespace checker {

// Every list, in the order they are declared.
const QList<DefinicaoLista>& definicoesListasFonro();
// The list of that name ("PE 2022", "RO 2020 to 2021" ...), read once.
const ListaCodigos& listaFonro(const char* nome);

} // namespace checker
