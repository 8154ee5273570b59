// The page store: many pages kept in a temporary file, read back in any
// order while more come in, with "Página N de M" filled once the count is
// known.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/errors.h"
#include "platform/report/page_store.h"

using namespace platform::report;

namespace {

// A page of forty lines in two fonts and colours, a rule, a suppressed
// repeat and its "Página N de M".
Page pageOf(int n)
{
    Page p;
    Primitive number;
    number.pageVariable = PageVariable::PageNofM;
    number.rect = QRectF(150, 6.35, 50, 4);
    number.alignment = Qt::AlignRight | Qt::AlignTop;
    p.items.append(number);
    for (int i = 0; i < 40; ++i) {
        Primitive t;
        t.text = QStringLiteral("Página %1, linha %2: emissão nº %3").arg(n).arg(i).arg(n * 100 + i);
        t.rect = QRectF(6.35, 12 + i * 4.5, 120.25, 4.5);
        t.font.bold = i % 3 == 0;
        t.font.size = i % 3 == 0 ? 9 : 7.5;
        t.color = i % 2 ? QColor(Qt::darkRed) : QColor(Qt::black);
        t.component = i % 2 ? QStringLiteral("txtHistorico") : QStringLiteral("txtValor");
        if (i == 5)
            t.suppressedText = QStringLiteral("CAT1");
        p.items.append(t);
    }
    Primitive rule;
    rule.kind = Primitive::Rect;
    rule.rect = QRectF(6.35, 200, 197.3, 9);
    rule.fill = QColor(0xE6, 0xEF, 0xEF);
    rule.penWidth = 0.2;
    p.items.append(rule);
    return p;
}

Page numbered(Page page, int number, int count)
{
    fillPageNumbers(page, number, count);
    return page;
}

} // namespace

TEST(ReportPageStore, GivesBackEveryPageInAnyOrderWhileMoreComeIn)
{
    Document format;
    format.title = QStringLiteral("Razão");
    format.paper = QPageSize(QPageSize::Letter);
    PageStore store(format);
    constexpr int kPages = 700;   // several pieces of the file
    for (int n = 1; n <= kPages; ++n) {
        store.addPage(pageOf(n));
        if (n % 97 != 0)
            continue;
        // Pages already in the file and pages not yet written to it.
        for (int k : {1, n / 2, n - 1, n}) {
            const Page p = store.page(k - 1);
            EXPECT_TRUE(p == numbered(pageOf(k), k, -1)) << "page " << k << " read after " << n;
            EXPECT_EQ(p.items[0].text, QStringLiteral("Página %1 de ?").arg(k));
        }
    }
    EXPECT_EQ(store.pageCount(), kPages);
    store.setComplete();
    for (int k : {kPages, 1, 350, 351, kPages - 1}) {
        const Page p = store.page(k - 1);
        EXPECT_TRUE(p == numbered(pageOf(k), k, kPages)) << "page " << k;
        EXPECT_EQ(p.items[0].text, QStringLiteral("Página %1 de %2").arg(k).arg(kPages));
    }
    EXPECT_TRUE(store.page(kPages).items.isEmpty());
    EXPECT_EQ(store.title(), QStringLiteral("Razão"));
    EXPECT_NEAR(store.sizeMm().width(), 215.9, 0.1);
}

// A temporary folder that does not exist (TMPDIR naming a folder that was
// removed) is named in the failure; the pages never go to another folder
// (Qt gives an empty temporary path for it, which put the file in "/").
TEST(ReportPageStore, ATemporaryFolderThatDoesNotExistIsNamed)
{
    QTemporaryDir pasta;
    const QString inexistente = pasta.filePath(QStringLiteral("nao-existe"));
    const QByteArray antes = qgetenv("TMPDIR");
    const bool tinha = qEnvironmentVariableIsSet("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(inexistente));
    Document format;
    PageStore store(format);
    QString mensagem;
    try {
        for (int n = 1; n <= 50; ++n)
            store.addPage(pageOf(n));
    } catch (const platform::Error& e) {
        mensagem = e.message();
    }
    tinha ? qputenv("TMPDIR", antes) : qunsetenv("TMPDIR");
    EXPECT_EQ(mensagem.toStdString(),
              QString::fromUtf8("Não foi possível guardar as páginas do relatório no arquivo temporário em %1: Arquivo "
                                "ou pasta não encontrado.")
                  .arg(inexistente)
                  .toStdString());
    EXPECT_FALSE(QFileInfo::exists(inexistente));
}
