#pragma once
// The program's entry sequence: data modules, script-level check, main
// window, message loop.

class QApplication;

// Sets the application's title, version, regional settings, Qt's own
// Portuguese texts and the window icon.
void PreparaAplicacao(QApplication& app);

// Runs the entry sequence. Returns the exit status: 0 after a normal run,
// 1 when start-up stopped (missing database, script level too low, failure
// while the main data module was created); then no main window was shown.
// With runLoop false the main window is created and shown but the message
// loop is not entered (tests); the modules stay alive until FinalizaEntrada.
int ExecutaEntrada(QApplication& app, bool runLoop = true);

// Frees the main window and the data modules in the reverse order of their
// creation.
void FinalizaEntrada();
