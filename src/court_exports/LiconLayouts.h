#pragma once
// The five LICON workbook kinds as data: template, output name, main
// statement, the cells of the main row and the detail sections with their
// statements. The frame that runs them is LiconGerador.
//
// Statements carry two marks that the frame fills: ":FIM" (the period end,
// bound as a date) and "[condicao x.]" (the entity condition with the alias
// x.). A detail statement has one parameter, ":NLICITACAO" or ":CONTRATO".

#include <QList>
#include <QString>

namespace licon {

// A cell of the main row: the address ("B4") and the query column, or a
// fixed text when `coluna` is null.
struct CelulaPrincipal {
    const char* endereco;
    const char* coluna;
    const char* texto;
};

// The cells written on one sheet of the main row.
struct PlanilhaPrincipal {
    const char* planilha;
    QList<CelulaPrincipal> celulas;
};

// A column of a detail section: the column letter and the query column.
struct ColunaDetalhe {
    const char* letra;
    const char* campo;
};

// A detail section: its sheet, the first row written, its statement and its
// columns. One spreadsheet row per query row.
struct SecaoDetalhe {
    const char* planilha;
    int primeiraLinha;
    QString comando;
    QList<ColunaDetalhe> colunas;
};

// A part of the output name: a fixed text followed by the text of a main
// query column (none when `coluna` is null).
struct ParteNome {
    const char* texto;
    const char* coluna;
};

struct ConfiguracaoLicon {
    const char* gerador;   // the generator's name
    const char* descricao; // the workbook kind in the user's words (status line)
    const char* modelo;    // template file in the "TD" folder
    bool contrato;         // key CODIGO / :CONTRATO, else NLICITACAO / :NLICITACAO
    QList<ParteNome> nome; // output name, without ".xls"
    QString principal;     // main statement
    QList<PlanilhaPrincipal> planilhas;
    QList<SecaoDetalhe> detalhes;
};

// The five kinds, in the order of a run: tenders by lotes, by items, of
// works and engineering; contracts by lotes, by items.
const QList<ConfiguracaoLicon>& ConfiguracoesLicon();

// The sheets each template holds (for the templates of our own).
QStringList PlanilhasDoModelo(const ConfiguracaoLicon& configuracao);

} // namespace licon
