#pragma once
// A failure caught while a file is written, as a row of the SAGRES error
// log: what went wrong and what to do, both in Portuguese. A database error
// gives the translator's sentence and the solution of its kind; the engine's
// own (English) text stays out of the row, in the file's failure reason
// (`FalhaArquivo`) for support. The program's own errors give their message.

#include <QString>

#include <exception>

namespace sagres {

struct ErroExcecao {
    QString erro;
    QString solucao;
};

ErroExcecao ErroDaExcecao(const std::exception& falha);

} // namespace sagres
