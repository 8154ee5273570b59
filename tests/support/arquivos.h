#pragma once
// Small files a test makes and reads back.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testsupport {

// Writes `dados` into a new or emptied file at `caminho` (a test failure
// when it cannot).
inline void escreve(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    ASSERT_EQ(f.write(dados), dados.size()) << caminho.toStdString();
}

// A workbook's first bytes (an xls, OLE2) followed by `marca`: an earlier
// workbook an output may replace, told apart by its mark.
inline QByteArray planilhaAnterior(const QByteArray& marca)
{
    return QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + marca;
}

// The bytes of the file at `caminho`, or `ausente` when it cannot be read.
inline QByteArray conteudo(const QString& caminho, const QByteArray& ausente = "(ausente)")
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : ausente;
}

} // namespace testsupport
