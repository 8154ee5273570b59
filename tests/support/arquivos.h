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

// The bytes of the file at `caminho`, or `ausente` when it cannot be read.
inline QByteArray conteudo(const QString& caminho, const QByteArray& ausente = "(ausente)")
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : ausente;
}

} // namespace testsupport
