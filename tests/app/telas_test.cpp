// The list of every screen that the rules' table tests walk is complete and
// true: each menu entry with an opener and each Designer form of the sources
// is in it, and each of its screens opens on the demo as its class.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include "core/uMenu.h"
#include "telas.h"

namespace {

// Forms that are no screen a rule can hold on: the main window that opens
// the others, and the wait windows shown while a run works (no field, no
// button but the run's own).
const QSet<QString> kFormasSemTela = {"TFrmPrincipalMORVA2023", "TfrmAguardeVista", "TFrmAguardeAnexo",
                                      "TFrmAguarde"};

// The class of each Designer form under src/.
QStringList FormasDasFontes()
{
    QStringList formas;
    static const QRegularExpression classe(QStringLiteral("<class>([A-Za-z_0-9]+)</class>"));
    QDirIterator it(qEnvironmentVariable("MORVA_SOURCE_DIR") + QStringLiteral("/src"), {"*.ui"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QRegularExpressionMatch m = classe.match(QString::fromUtf8(f.readAll()));
        if (m.hasMatch())
            formas << m.captured(1);
    }
    return formas;
}

// The classes of `janela`, its own and its bases', without namespaces.
QSet<QString> Linhagem(const QWidget* janela)
{
    QSet<QString> classes;
    for (const QMetaObject* m = janela->metaObject(); m; m = m->superClass()) {
        const QString n = QString::fromLatin1(m->className());
        const int fim = n.lastIndexOf(QLatin1String("::"));
        classes.insert(fim < 0 ? n : n.mid(fim + 2));
    }
    return classes;
}

} // namespace

class TodasAsTelas : public telas::ProgramaNoDemo {};

TEST_F(TodasAsTelas, EveryScreenOfTheProgramIsListedAndOpens)
{
    QSet<QString> entradas;
    for (const telas::Tela& t : telas::TodasAsTelas())
        if (!t.entrada.isEmpty())
            entradas.insert(t.entrada);
    for (const QString& entrada : entradasDeMenu())
        if (hasMenuAction(entrada)) {
            EXPECT_TRUE(entradas.contains(entrada)) << "entrada sem tela na lista: " << entrada.toStdString();
        }

    QSet<QString> abertas;
    for (const telas::Tela& t : telas::TodasAsTelas()) {
        SCOPED_TRACE(t.caminho.toStdString());
        telas::Visita(t, [&](QWidget* janela) { abertas.unite(Linhagem(janela)); });
    }
    for (const QString& forma : FormasDasFontes())
        if (!kFormasSemTela.contains(forma)) {
            EXPECT_TRUE(abertas.contains(forma)) << "formulário sem tela na lista: " << forma.toStdString();
        }
}
