/*
 * Installs one event filter on the application that sees every Show event. A modal top-level
 * widget ends the process before it is drawn, unless the callback set by PermiteJanela accepts it.
 * The filter is found again through its fixed object name.
 */
#include "SemJanelas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

#include <cstdlib>
#include <functional>

#include "platform/workfiles.h"
#include "saida.h"

namespace cli {

namespace {

const char kNomeDaGuarda[] = "cli::SemJanelas";

class SemJanelas : public QObject {
public:
    explicit SemJanelas(QObject* pai) : QObject(pai) { setObjectName(QString::fromLatin1(kNomeDaGuarda)); }

    std::function<bool(const QWidget&)> permitida;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && objeto->isWidgetType()) {
            const auto* janela = static_cast<QWidget*>(objeto);
            // A non-modal window passes. With no callback set, every modal window ends the run.
            if (janela->isWindow() && janela->isModal() && !(permitida && permitida(*janela)))
                encerra(*janela);
        }
        // Returning false lets each event reach its target; the filter only watches.
        return false;
    }

private:
    [[noreturn]] static void encerra(const QWidget& janela)
    {
        QString texto = QString::fromUtf8("a execução pediu a janela \"%1\", que não pode ser mostrada sem tela.")
                            .arg(janela.windowTitle());
        if (const auto* caixa = qobject_cast<const QMessageBox*>(&janela))
            texto += QLatin1Char('\n') + caixa->text();
        saida().flush();
        falha(texto, kRecusado);
        platform::removeWorkPaths();
        // _Exit runs no static destructors or atexit handlers, so the output is flushed and the
        // work files are removed by hand first.
        std::_Exit(kRecusado);
    }
};

} // namespace

void ProibeJanelas(QCoreApplication& app)
{
    app.installEventFilter(new SemJanelas(&app));
}

void PermiteJanela(QCoreApplication& app, std::function<bool(const QWidget&)> permitida)
{
    if (auto* guarda = app.findChild<SemJanelas*>(QString::fromLatin1(kNomeDaGuarda), Qt::FindDirectChildrenOnly))
        guarda->permitida = std::move(permitida);
}

}  // namespace cli
