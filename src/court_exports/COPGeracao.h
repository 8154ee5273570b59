#pragma once
// One run of the COP file: the fourteen sections in order, each from its
// statement on the accounting database, one line per row, written to a
// temporary file beside the target and renamed over it only when every
// section was written. A failure leaves the old file as it was.

#include <QString>

#include "court_exports/COPSecoes.h"

namespace platform {
class Connection;
}

namespace cop {

// Status states of a section's line (the screen's state images).
enum EstadoSecao { kSecaoComLinhas = 1, kSecaoSendoPreenchida = 2, kSecaoSemInformacao = 3 };

// What the run shows while it goes.
class AcompanhamentoCOP {
public:
    virtual ~AcompanhamentoCOP() = default;
    // A section starts (state 2) with its caption and status label.
    virtual void inicioSecao(const SecaoCOP& secao) = 0;
    // The section's rows: maximum of the section gauge.
    virtual void linhasSecao(int total) { (void)total; }
    virtual void linhaEscrita(int feitas) { (void)feitas; }
    // The section ended: state 1 with the lines it wrote into the file, or 3
    // with 0 (no row, or every row left out by the section's rule).
    virtual void fimSecao(const SecaoCOP& secao, int estado, int linhas) = 0;
    // Overall gauge: sections done of 14.
    virtual void secoesFeitas(int feitas, int total) { (void)feitas; (void)total; }
};

// The file's name, written into the folder when the screen is given a
// folder for it.
extern const QString kArquivoCOP;   // "Lei4320.txt"

struct ParametrosCOP {
    PeriodoCOP periodo;
    QString mexer;     // exercise year
    QString caminho;   // the file ("Lei4320.txt")
};

// Writes the file. Throws platform::Error (a period that starts after it
// ends, refused by platform::RequirePeriod before anything is read; a refused
// statement, a file that cannot be written: the message names the path) and
// leaves the old file.
void GeraArquivoCOP(platform::Connection& conexao, const ParametrosCOP& parametros, AcompanhamentoCOP& acompanha);

// The entity code typed by the user as a whole number; false when it is not
// one (the text never reaches a statement).
bool CodigoEntidade(const QString& texto, int& empresa);

} // namespace cop
