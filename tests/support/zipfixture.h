#pragma once
// Writes a zip package part by part (the .xlsx fixtures of the workbook tests).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace testsupport {

using ZipParts = QList<QPair<QString, QByteArray>>;

inline void writeZip(const QString& path, const ZipParts& parts)
{
    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const auto& [name, data] : parts) {
        QuaZipFile file(&zip);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
        file.write(data);
        file.close();
    }
    zip.close();
}

} // namespace testsupport
