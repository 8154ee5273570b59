// The module's entry: starts a private LibreOffice, connects to it over its
// pipe and makes Calc documents there.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <memory>

#include "office_process.h"
#include "uno_document.h"
#include "uno_text.h"

#ifndef MORVA_LIBREOFFICE_PROGRAM_DIR
#define MORVA_LIBREOFFICE_PROGRAM_DIR "/usr/lib/libreoffice/program"
#endif

using namespace css;

namespace calcuno {

namespace {

// Generous: on a loaded machine a first start takes well over a minute.
constexpr int kConnectTimeoutMs = 180000;

QString programDir()
{
    return QString::fromLocal8Bit(MORVA_LIBREOFFICE_PROGRAM_DIR);
}

// The local UNO environment, made once per process. URE_BOOTSTRAP must name
// LibreOffice's fundamentalrc before the bootstrap, or it crashes. It goes
// into the runtime's own table of bootstrap values, which the bootstrap reads
// before the environment: the process environment stays as it is, since
// other threads may be reading it (opening a database does) and the C
// library makes no change of it safe while they do.
uno::Reference<uno::XComponentContext> localContext(QString* error)
{
    static QMutex mutex;   // offices may be started from more than one thread
    const QMutexLocker locker(&mutex);
    static uno::Reference<uno::XComponentContext> context;
    if (context.is())
        return context;
    const QString fundamental = QDir(programDir()).filePath(QStringLiteral("fundamentalrc"));
    if (!QFileInfo::exists(fundamental)) {
        *error = QStringLiteral("Arquivo do LibreOffice não encontrado: %1").arg(fundamental);
        return {};
    }
    rtl::Bootstrap::set(toUno(QStringLiteral("URE_BOOTSTRAP")),
                        toUno(QStringLiteral("vnd.sun.star.pathname:") + fundamental));
    try {
        context = cppu::defaultBootstrap_InitialComponentContext();
    } catch (const uno::Exception&) {
        *error = QStringLiteral("O ambiente UNO do LibreOffice não pôde ser preparado (%1).").arg(fundamental);
    }
    return context;
}

// Whether a document shown on this machine would reach the user: a display,
// and a LibreOffice that has a user interface (the -nogui build has none).
bool userInterfaceAvailable()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    return !QDir(programDir()).entryList({QStringLiteral("libvclplug_*")}, QDir::Files).isEmpty();
}

class UnoOffice : public platform::calcmodule::Office {
public:
    UnoOffice(std::unique_ptr<OfficeProcess> process, uno::Reference<frame::XDesktop2> desktop, bool canShow)
        : m_process(std::move(process)), m_desktop(std::move(desktop)), m_canShow(canShow)
    {
    }

    ~UnoOffice() override
    {
        if (m_handedOver) {
            m_process->release();
            return;
        }
        try {
            m_desktop->terminate();
        } catch (const uno::Exception&) {
            // the connection ends with the office; the process is ended below
        }
        m_desktop.clear();
        m_process->waitOrKill(10000);
    }

    QString lastError() const override { return m_error; }

    platform::calcmodule::Document* newDocument() override
    {
        return load(QStringLiteral("private:factory/scalc"), false, false);
    }

    platform::calcmodule::Document* loadDocument(const QString& path, bool asTemplate) override
    {
        if (!QFileInfo::exists(path)) {
            m_error = QStringLiteral("Arquivo não encontrado: %1").arg(path);
            return nullptr;
        }
        return load(path, true, asTemplate);
    }

    bool canShowDocuments() const override { return m_canShow; }

private:
    platform::calcmodule::Document* load(const QString& what, bool isFile, bool asTemplate)
    {
        try {
            uno::Sequence<beans::PropertyValue> args(asTemplate ? 2 : 1);
            args.getArray()[0].Name = "Hidden";
            args.getArray()[0].Value <<= true;
            if (asTemplate) {
                args.getArray()[1].Name = "AsTemplate";
                args.getArray()[1].Value <<= true;
            }
            uno::Reference<frame::XComponentLoader> loader(m_desktop, uno::UNO_QUERY_THROW);
            uno::Reference<lang::XComponent> component =
                loader->loadComponentFromURL(isFile ? fileUrl(what) : toUno(what), "_blank", 0, args);
            if (!component.is()) {
                m_error = isFile ? QStringLiteral("O LibreOffice Calc não conseguiu abrir o arquivo \"%1\".").arg(what)
                                 : QStringLiteral("O LibreOffice Calc não criou a pasta de trabalho.");
                return nullptr;
            }
            return new UnoDocument(component, [this] { m_handedOver = true; }, [this] { return !m_process->running(); });
        } catch (const uno::Exception&) {
            m_error = describeCaught(!m_process->running());
            return nullptr;
        }
    }

    std::unique_ptr<OfficeProcess> m_process;
    uno::Reference<frame::XDesktop2> m_desktop;
    bool m_canShow;
    bool m_handedOver = false;
    QString m_error;
};

// Asks the office for its component context until it answers (it takes a
// few seconds to open its pipe), while the process still runs.
uno::Reference<uno::XComponentContext> connect(OfficeProcess& process, const uno::Reference<uno::XComponentContext>& local,
                                               QString* error)
{
    uno::Reference<bridge::XUnoUrlResolver> resolver = bridge::UnoUrlResolver::create(local);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kConnectTimeoutMs) {
        try {
            uno::Reference<uno::XComponentContext> remote(resolver->resolve(toUno(process.connectUrl())), uno::UNO_QUERY_THROW);
            return remote;
        } catch (const connection::NoConnectException&) {
            if (!process.running()) {
                *error = QStringLiteral("O LibreOffice terminou antes de aceitar a conexão.");
                return {};
            }
            QThread::msleep(5);
        }
    }
    *error = QStringLiteral("O LibreOffice não respondeu em %1 segundos.").arg(kConnectTimeoutMs / 1000);
    return {};
}

platform::calcmodule::Office* start(const platform::calcmodule::StartOptions& options, QString* error)
{
    // The office starts first: the local UNO environment is made while it
    // loads.
    const bool canShow = options.visibleDocuments && userInterfaceAvailable();
    const QString program = options.sofficeBinary.isEmpty()
                                ? QDir(programDir()).filePath(QStringLiteral("soffice.bin"))
                                : options.sofficeBinary;
    auto process = std::make_unique<OfficeProcess>(program, canShow, options.profile, options.profileLock);
    if (!process->start()) {
        *error = process->error();
        return nullptr;
    }
    const uno::Reference<uno::XComponentContext> local = localContext(error);
    if (!local.is())
        return nullptr;
    try {
        const uno::Reference<uno::XComponentContext> remote = connect(*process, local, error);
        if (!remote.is())
            return nullptr;
        uno::Reference<frame::XDesktop2> desktop = frame::Desktop::create(remote);
        return new UnoOffice(std::move(process), desktop, canShow);
    } catch (const uno::Exception&) {
        *error = process->running() ? describeCaught() : QStringLiteral("O LibreOffice terminou antes de aceitar a conexão.");
        return nullptr;
    }
}

} // namespace

} // namespace calcuno

extern "C" __attribute__((visibility("default"))) platform::calcmodule::Office*
morva_calc_start(int version, const platform::calcmodule::StartOptions* options, QString* error)
{
    if (version != platform::calcmodule::kInterfaceVersion) {
        *error = QStringLiteral("Versão do módulo de planilhas incompatível (%1, esperada %2).")
                     .arg(platform::calcmodule::kInterfaceVersion)
                     .arg(version);
        return nullptr;
    }
    return calcuno::start(*options, error);
}
