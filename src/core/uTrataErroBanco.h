#pragma once
// Database-error translator: turns the text of a database error raised while a
// dataset posts or applies its changes into Portuguese message boxes.

#include <QString>

// Shows one box for every rule the error text matches (several boxes may
// follow one another) and always returns true (the error was handled).
// Callers pass Firebird texts with their lines rebuilt
// (platform::rebuildFirebirdLines) or the dataset's English texts.
bool TrataErroBanco(const QString& msg);
