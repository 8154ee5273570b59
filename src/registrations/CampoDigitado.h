#pragma once
// Codes the user types with or without their punctuation and the table keeps
// as the court's files need them: the CPF, the CNPJ, the telephones, the
// postal code, the CRC. What is typed is reduced to its digits (or to its
// letters and digits) before it is stored; a text that does not reduce to a
// value of the stored length is refused with a message that says what is
// expected, never cut to fit.

#include <QString>

#include <functional>

enum class TipoDigitado {
    Digitos,          // digits; blanks and . - / ( ) _ are punctuation
    LetrasEDigitos    // ASCII letters (kept in capitals) and digits; blanks and . - / _ are punctuation
};

struct FormatoDigitado {
    QString nome;         // as the message names it: "CNPJ", "Celular"
    TipoDigitado tipo = TipoDigitado::Digitos;
    int tamanho = 0;      // characters stored
    bool exato = false;   // exactly `tamanho`; otherwise at most
    QString exemplo;      // how users usually type it: "12.345.678/0001-95"
};

// What the table keeps of a typed text: its digits, or its letters (in
// capitals) and digits. Other characters are dropped; RecusaDigitado tells
// whether the text is acceptable at all.
QString GuardadoDigitado(const FormatoDigitado& formato, const QString& digitado);

// Empty when the typed text is accepted (an empty text is: whether the field
// is required is asked elsewhere); otherwise the message for the user.
// `limite`, when above 0, is the size of the column the value goes to, when
// smaller than the format's length.
QString RecusaDigitado(const FormatoDigitado& formato, const QString& digitado, int limite = 0);
