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

#include "platform/report/preview.h"
#include "reports/uPE_ANEXOS.h"
#include "telas.h"

namespace testsupport {

// Waits until the preview's buttons take a click (its pages counted); a
// test failure, and false, when five minutes pass first (a wait, not a time
// limit: the sanitized build on a loaded machine takes over a minute to
// count a long annex).
inline bool esperaPaginasContadas(platform::report::PreviewDialog& previa)
{
    auto* salvar = previa.findChild<QToolButton*>(QStringLiteral("btnSavePdf"));
    QDeadlineTimer prazo(300000);
    while (salvar && !salvar->isEnabled() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (salvar && salvar->isEnabled())
        return true;
    ADD_FAILURE() << "the pages were never counted";
    return false;
}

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
// (shown modal), which is closed after it.
template <typename F>
void abreAnexoIIDeMarco(F naPrevia)
{
    platform::report::PreviewDialog::setShowHook([&](platform::report::PreviewDialog& previa) {
        naPrevia(previa);
        previa.reject();
    });
    telas::Visita(*telas::TelaDaClasse(QStringLiteral("TfrmPE_ANEXOS")), [](QWidget* janela) {
        auto* catalogo = qobject_cast<reports::TfrmPE_ANEXOS*>(janela);
        ASSERT_TRUE(catalogo);
        catalogo->defineMes(3);
        catalogo->ListView1Click(1);   // ANEXO II, previewed
    });
    platform::report::PreviewDialog::setShowHook({});
}

} // namespace testsupport
