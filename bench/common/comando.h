// How every headless command of bench/ and tools/ starts: Qt's runtime folder
// is set up before the application object (so Qt prints nothing of its own
// before the command's lines), the commands that draw get the offscreen
// platform, and Qt's own texts (usage, unknown option, missing value) are in
// Portuguese like the commands' own.
//
//     bench::Comando<QApplication> app(argc, argv);
#pragma once

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/runtimedir.h"

namespace bench {

namespace detalhe {

// Runs before the application object (a base class constructed first).
struct AmbienteComando {
    AmbienteComando()
    {
        platform::ensureRuntimeDir();
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
};

}  // namespace detalhe

template <class Aplicacao>
class Comando : private detalhe::AmbienteComando, public Aplicacao {
public:
    Comando(int& argc, char** argv) : detalhe::AmbienteComando(), Aplicacao(argc, argv)
    {
        if (m_qt.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            Aplicacao::installTranslator(&m_qt);
    }

private:
    QTranslator m_qt;
};

}  // namespace bench
