#pragma once
// The preview of ANEXO II of March, as a user opens it from the annexes'
// catalogue, for the tests that click its buttons.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "platform/report/preview.h"
#include "reports/uPE_ANEXOS.h"
#include "telas.h"

namespace testsupport {

// Answers the file chooser as a user who types `arquivo`, clicks "Salvar"
// and confirms that the file there is to be replaced; closes any other
// dialog.
inline auto salvaSubstituindo(const QString& arquivo)
{
    return [arquivo](QDialog* d) {
        if (auto* escolha = qobject_cast<QFileDialog*>(d)) {
            escolha->selectFile(arquivo);
            // Its "Salvar" button, once this answer returned: the question it
            // asks then is answered as the next dialog.
            QTimer::singleShot(0, escolha, [escolha] { QMetaObject::invokeMethod(escolha, "accept"); });
        } else if (auto* pergunta = qobject_cast<QMessageBox*>(d)) {
            pergunta->button(QMessageBox::Yes)->click();
        } else {
            d->reject();
        }
    };
}

// Opens ANEXO II of March from the catalogue; `naPrevia` runs on its preview
// (shown modal) once its pages are counted (its buttons take a click then),
// and the preview is closed after it. On a loaded machine the preview shows
// while the annex is still laid out, from within the layout: the count is
// then awaited from the event loop, never in a loop of its own that would
// keep the layout from going on. Five minutes without a count fail the test
// (a wait, not a time limit: the sanitized build on a loaded machine takes
// over a minute to count a long annex).
template <typename F>
void abreAnexoIIDeMarco(F naPrevia)
{
    const QDeadlineTimer prazo(300000);
    std::function<void(platform::report::PreviewDialog&)> quandoContadas;
    quandoContadas = [&](platform::report::PreviewDialog& previa) {
        auto* salvar = previa.findChild<QToolButton*>(QStringLiteral("btnSavePdf"));
        const bool contadas = salvar && salvar->isEnabled();
        if (!contadas && !prazo.hasExpired()) {
            QTimer::singleShot(50, &previa, [&quandoContadas, &previa] { quandoContadas(previa); });
            return;
        }
        if (contadas)
            naPrevia(previa);
        else
            ADD_FAILURE() << "the pages were never counted";
        previa.reject();
    };
    platform::report::PreviewDialog::setShowHook(quandoContadas);
    telas::Visita(*telas::TelaDaClasse(QStringLiteral("TfrmPE_ANEXOS")), [](QWidget* janela) {
        auto* catalogo = qobject_cast<reports::TfrmPE_ANEXOS*>(janela);
        ASSERT_TRUE(catalogo);
        catalogo->defineMes(3);
        catalogo->ListView1Click(1);   // ANEXO II, previewed
    });
    platform::report::PreviewDialog::setShowHook({});
}

} // namespace testsupport
