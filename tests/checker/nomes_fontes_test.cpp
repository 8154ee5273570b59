// The national fund-source texts that the seeding writes: every one fits
// the columns it goes to (with the longest prefix or suffix a list adds)
// and the database's code page, and every named source has its purpose.

#include <gtest/gtest.h>

#include "checker/seeding/NomesFontes.h"
#include "platform/text.h"

namespace {

using namespace checker::semeadura;

// FONTE_STN.NOME, FONGRUPODESC, FONCODIGODESC and FONRO.DESCRICAO hold 250
// characters; " (Recursos Condicionados)" is the longest addition (25).
constexpr int kLargura = 250 - 25;

TEST(NomesFontes, TextsFitTheColumnsAndTheCodePage)
{
    int nomeadas = 0;
    for (int codigo = 0; codigo <= 9999; ++codigo) {
        const QString fonte = QStringLiteral("%1").arg(codigo, 3, 10, QLatin1Char('0'));
        const QString complemento = QStringLiteral("%1").arg(codigo, 4, 10, QLatin1Char('0'));
        for (const QString& texto : {nomeFonte(fonte), nomeFonteAntiga(fonte), nomeComplemento(complemento)}) {
            if (texto.isNull())
                continue;
            SCOPED_TRACE(texto.toStdString());
            EXPECT_TRUE(platform::fitsWin1252(texto));
            EXPECT_LE(texto.size(), kLargura);
            EXPECT_EQ(texto, texto.trimmed());
        }
        if (codigo < 1000 && !nomeFonte(fonte).isNull()) {
            ++nomeadas;
            EXPECT_TRUE(platform::fitsWin1252(finalidadeFonte(fonte))) << fonte.toStdString();
            EXPECT_FALSE(finalidadeFonte(fonte).isEmpty()) << fonte.toStdString();
        }
    }
    // Every source of the classification's list from 2024.
    EXPECT_EQ(nomeadas, 88);
}

} // namespace
