#pragma once
// Global exception handler: every exception that no screen catches ends in
// TfrmAppException::AppException, which shows a Portuguese message chosen by
// the exception's kind and text, or nothing. It never raises.

#include <QObject>
#include <QWidget>
#include <exception>

#include "core/InterceptTForm.h"

class TfrmAppException : public Intercept::TForm<QWidget> {
    Q_OBJECT
public:
    explicit TfrmAppException(QWidget* parent = nullptr);

    // The application's exception hook; Sender is not used.
    void AppException(QObject* Sender, const std::exception& E);
};

// The instance that carries the hook (created hidden, owned by the
// application, by the installer of the exception handler).
extern TfrmAppException* frmAppException;

// Handles an exception caught while an event was delivered: shows it
// through the global handler (a temporary one when none is installed).
// Call it from a catch block: TrataExcecaoCapturada(std::current_exception()).
void TrataExcecaoCapturada(std::exception_ptr excecao, QObject* sender = nullptr);

// Creates the hidden handler form into frmAppException when it is empty and
// the program has widgets (a QApplication).
// Registered as the installer that InstalaTratadorExcecoes runs.
void CriaTratadorExcecoes();

// Start-up creates the handler form once more into frmAppException, after
// the main window; the instance made by the first settings lookup is freed
// (the handler keeps no state, so either instance handles alike).
void RecriaTratadorExcecoes();
