// Codes typed with their usual punctuation are kept as the court's files
// need them; what cannot become such a value is refused with a message
// saying what is expected, never cut.

#include <gtest/gtest.h>

#include "registrations/CampoDigitado.h"

namespace {

const FormatoDigitado kCnpj = {"CNPJ", TipoDigitado::Digitos, 14, true, "12.345.678/0001-95"};
const FormatoDigitado kCelular = {"Celular", TipoDigitado::Digitos, 9, false, "99876-5432"};
const FormatoDigitado kCrc = {"CRC", TipoDigitado::LetrasEDigitos, 10, false, "PE-012345/O"};

} // namespace

TEST(CampoDigitado, PunctuationIsDroppedAndWhatDoesNotFitIsRefused)
{
    struct Caso {
        const FormatoDigitado* formato;
        const char* digitado;
        const char* guardado;   // what the table keeps
        bool aceito;
    };
    const Caso casos[] = {
        {&kCnpj, "12.345.678/0001-95", "12345678000195", true},
        {&kCnpj, "12345678000195", "12345678000195", true},
        {&kCnpj, " 12 345 678 0001 95 ", "12345678000195", true},
        {&kCnpj, "", "", true},                                   // empty: required is asked elsewhere
        {&kCnpj, "12.345.678/0001-9", "1234567800019", false},     // a digit short
        {&kCnpj, "12.345.678/0001-955", "123456780001955", false}, // a digit too many
        {&kCnpj, "12.345.678/0001-9X", "1234567800019", false},    // a letter is no punctuation
        {&kCnpj, "./-", "", false},                                // punctuation alone
        {&kCelular, "99876-5432", "998765432", true},
        {&kCelular, "9876-5432", "98765432", true},                // up to nine
        {&kCelular, "(87) 99876-5432", "87998765432", false},      // the area code has a field of its own
        {&kCrc, "PE-012345/O", "PE012345O", true},
        {&kCrc, "pe 012345/o", "PE012345O", true},
        {&kCrc, "CRC-PE-012345/O-8", "CRCPE012345O8", false},
        {&kCrc, "PE-012345/Ó", "PE012345", false},                 // only plain letters are kept
    };
    for (const Caso& c : casos) {
        const QString digitado = QString::fromUtf8(c.digitado);
        SCOPED_TRACE(c.digitado);
        EXPECT_EQ(GuardadoDigitado(*c.formato, digitado), QString::fromUtf8(c.guardado));
        EXPECT_EQ(RecusaDigitado(*c.formato, digitado).isEmpty(), c.aceito);
    }
    EXPECT_EQ(RecusaDigitado(kCnpj, "12.345.678/0001-9"),
              QString::fromUtf8("CNPJ inválido: \"12.345.678/0001-9\". Informe os 14 algarismos, com ou sem a "
                                "pontuação (ex.: 12.345.678/0001-95)."));
    EXPECT_EQ(RecusaDigitado(kCrc, "CRC-PE-012345/O-8"),
              QString::fromUtf8("CRC inválido: \"CRC-PE-012345/O-8\". Informe até 10 letras e algarismos, com ou "
                                "sem a pontuação (ex.: PE-012345/O)."));
    // A column narrower than the court's field (an older database) bounds
    // what is accepted, and the message says so.
    EXPECT_TRUE(RecusaDigitado(kCelular, "99876-5432", 8).contains(QString::fromUtf8("até 8 algarismos")));
    EXPECT_TRUE(RecusaDigitado(kCelular, "9876-5432", 8).isEmpty());
}
