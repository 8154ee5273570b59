#pragma once
// Small files a test makes and reads back.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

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

// The first page of a Firebird 3 database (page type 1, 8 KiB pages, ODS 12):
// what tells a database file apart whatever its name.
inline QByteArray cabecalhoDeBanco()
{
    QByteArray pagina(64, '\0');
    pagina[0] = 1;
    pagina[17] = 0x20;
    pagina[18] = 0x0C;
    pagina[19] = char(0x80);
    return pagina;
}

// The bytes of the file at `caminho`, or `ausente` when it cannot be read.
inline QByteArray conteudo(const QString& caminho, const QByteArray& ausente = "(ausente)")
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : ausente;
}

// A digest of the bytes of the file at `caminho`, "ilegível" when it cannot
// be read: two files compare equal by it.
inline QByteArray resumoDe(const QString& caminho)
{
    QFile f(caminho);
    QCryptographicHash h(QCryptographicHash::Sha256);
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result() : QByteArray("ilegível");
}

// The inode the path at `caminho` leads to (0 when there is none): the same
// file, not a copy, when it has not changed.
inline ino_t inodeDe(const QString& caminho)
{
    struct stat info {};
    return ::stat(QFile::encodeName(caminho).constData(), &info) == 0 ? info.st_ino : 0;
}

// Every name in the folder at `pasta`, hidden ones and sockets included, in
// name order: what a run left there.
inline QStringList listagem(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace testsupport
