// Statements read from a sectioned file: each section is its statement,
// comments and surrounding blank lines left out; what is missing is named.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/sqlsections.h"

TEST(SqlSections, EachSectionIsItsStatementAndWhatIsMissingIsNamed)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("Tela.sql"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file covers each rule: text before the first header is ignored, a "--" inside a line is
    // kept, a whole-line comment between lines is dropped, a header needs no blank after "--", and
    // blanks inside and after its brackets are not part of the name.
    f.write("-- What the file is for.\n"
            "\n"
            "-- [lista]\n"
            "SELECT A, B\n"
            "  FROM T   -- not a comment: inside a line\n"
            "-- a comment between the lines\n"
            "WHERE A = :A\n"
            "\n"
            "--[vazia]\n"
            "\n"
            "-- [ nome com espaços ]  \n"
            "UPDATE T SET B = 'JOSÉ' WHERE A = :A\n");
    f.close();

    EXPECT_EQ(platform::SqlSection(caminho, QStringLiteral("lista")),
              QStringLiteral("SELECT A, B\n  FROM T   -- not a comment: inside a line\nWHERE A = :A"));
    // A section with no statement gives an empty string, not an error.
    EXPECT_EQ(platform::SqlSection(caminho, QStringLiteral("vazia")), QString());
    EXPECT_EQ(platform::SqlSection(caminho, QStringLiteral("nome com espaços")),
              QString::fromUtf8("UPDATE T SET B = 'JOSÉ' WHERE A = :A"));

    try {
        // The third argument is the name the error message gives the file.
        platform::SqlSection(caminho, QStringLiteral("outra"), QStringLiteral("Tela.sql"));
        FAIL() << "a missing section is an error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Consulta \"outra\" ausente em Tela.sql"));
    }
    // A missing file throws too.
    EXPECT_THROW(platform::SqlSection(pasta.filePath(QStringLiteral("Nenhuma.sql")), QStringLiteral("lista")),
                 platform::Error);
}
