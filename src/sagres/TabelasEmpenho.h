#pragma once
// What the commitment and carried-over commitment files read once, before
// their first record: the exercise year (CADCLI.MEXER, kept in `ANO`) and
// the court's sub-element table (`cdsSUB`).

class TdmGeraArquivoTxt;

namespace sagres {

struct TabelasEmpenho {
    bool lidas = false;
    bool temSubElementos = false;   // the sub-element table could be loaded
    int exercicio = 0;
};

// Reads the tables on the first call; later calls do nothing.
void LeTabelasEmpenho(TabelasEmpenho& tabelas, TdmGeraArquivoTxt& dm);

} // namespace sagres
