// A file to replace whose path goes through a loop of links (a -> b -> a)
// is refused with the reason, and none of the links is replaced. Before, the
// writer took the first link's target for the file and put a regular file
// in place of the second link.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include "platform/replacingfile.h"

TEST(LacoDeLinks, IsRefusedAndNoLinkIsReplaced)
{
    QTemporaryDir pasta;
    const QString a = pasta.filePath(QStringLiteral("a.pdf")), b = pasta.filePath(QStringLiteral("b.pdf"));
    ASSERT_TRUE(QFile::link(b, a));
    ASSERT_TRUE(QFile::link(a, b));

    int erro = 0;
    EXPECT_TRUE(platform::isSpecialPath(a, erro));
    EXPECT_EQ(erro, ELOOP);

    platform::ReplacingFile arquivo(a);
    EXPECT_FALSE(arquivo.open() && arquivo.write("x") && arquivo.commit());
    EXPECT_EQ(arquivo.failureText().toStdString(),
              QString::fromUtf8("Não foi possível gravar o arquivo %1: Muitos níveis de links simbólicos no caminho "
                                "(um laço de links).")
                  .arg(a)
                  .toStdString());
    EXPECT_EQ(QFile::symLinkTarget(a), b);
    EXPECT_EQ(QFile::symLinkTarget(b), a);
}
