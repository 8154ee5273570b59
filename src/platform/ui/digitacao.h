#pragma once
// What a line edit takes, declared once on the edit and checked as the user
// types, by the rules of the grids' cells (platform::TypedRefusal):
// - a code or text: a keystroke or a paste that would make it longer than its
//   width, give it a sign the court does not write or, for a number, put in
//   something other than digits is refused as it is typed (the edit keeps
//   its text; a message names the limit), never cut;
// - an amount: read when the edit is left; refused, the message says why and
//   the edit shows its last amount again.
// The data-aware line edits (dbcontrols.h) declare their field this way; a
// screen declares the code fields it reads itself:
//
//   declaraDigitacao(ui->edUnidade, codigoNumerico(6));
//   declaraDigitacao(ui->editbanco, codigoTexto(3));

#include <optional>

#include "platform/typedinput.h"

class QLineEdit;
class QWidget;

namespace platform::ui {

void declaraDigitacao(QLineEdit* edit, const TypedField& campo);

// The code fields a screen reads itself: a code the court writes as digits,
// without a sign, of at most `algarismos` digits (0: any whole number of an
// integer field); a code written as text, without a sign, of at most
// `largura` characters.
TypedField codigoNumerico(int algarismos = 0);
TypedField codigoTexto(int largura);

// What the edit was declared to take; none for an edit that takes any text
// (a search, a path).
std::optional<TypedField> digitacaoDeclarada(const QWidget* edit);

// Reads the edit's text as its declaration takes it (an amount, a whole
// number, a text; an edit without one: its text); false when it is not
// taken as a whole (a refused text, an amount still being typed).
bool leDigitado(const QLineEdit* edit, QVariant& valor);

// Whether the edit's value is read when it is left (an amount), not as each
// key is typed.
bool leNaSaida(const QLineEdit* edit);

} // namespace platform::ui
