#pragma once
// Personnel expense ("DEMONSTRATIVO DAS DESPESAS COM PESSOAL E
// PREVIDENCIÁRIAS", annex I, model 10): for each line of the line-definition
// file the amounts of the twelve months that end with the reference month and
// their total. The run computes on a work copy of the file ("LC101_ANX10C.XML"):
// the typed amounts plus the sums of the expense (or revenue) entries of each
// month, of the previous exercise for its months. When the preview closes the
// line file gets the default lines written into it (a run that fails leaves
// it as it was), the work copy of April, August or December is kept as
// "LC101_DP" + month + ".XML", and the work copy itself is deleted. Without a
// window the PDF, the line file and the kept table are replaced together: a
// run that cannot write one of them writes none. A run ended by a signal
// leaves no work copy (it is registered as the run's work).

#include <QString>
#include <QVariantMap>
#include <array>
#include <functional>
#include <vector>

#include "platform/workfiles.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uLinhasLC101.h"

namespace platform {
class Connection;
}

namespace reports {

// One printed line: the twelve columns (k months before the reference month)
// and its place.
struct LinhaDTP {
    QString ID, NOME, TITULO;
    int SEQ = 0;
    std::array<double, 12> coluna{};   // index k
    // A heading ("DESPESAS COM PESSOAL", "(-) DEDUÇÕES" …): a "TI" line that
    // no step totals. No statement sums into it (its condition is never
    // read); it holds only what was typed on it in the line file.
    bool cabecalho = false;
    double Totais() const;
    // A heading with nothing typed on it in the twelve months: it prints
    // its caption alone, never a 0,00 above lines that add up to more.
    bool SemQuantias() const;
};

class Tdm_Anexo10 : public TdmRelatorio {
public:
    Tdm_Anexo10();

    // Inputs.
    QString COMBOMES;   // "01 - Janeiro" ... "12 - Dezembro"
    platform::Connection* ConexaoAnt = nullptr;   // previous exercise; null = none
    QString PastaDados;                           // empty = the data folder ("D")
    // Copies the line file onto the work file; false when it fails (tests
    // replace it to reach the failure path).
    std::function<bool(const QString& de, const QString& para)> CopiaArquivo;

    // Filled by Prepara_impressao.
    QString nome, Ano, exercicio, AnoAnt;
    int Mes = 0;
    QString muni, peri, cli1;
    DadosCliente cliente;
    std::array<QString, 12> titulo;   // caption of column k
    std::vector<LinhaDTP> cdsDP1, cdsDP2;
    ArquivoLinhas cdsAnx10;           // the work file as computed

    void Prepara_impressao();
    void imprime() override;
    // relatorio1PreviewFormClose, after the output: deletes the work file
    // (the tables kept by the run were given their names with the output).
    void FechaPrevia();

    static const QString kArquivo;         // "LC101_ANX10.XML"
    static const QString kArquivoTrabalho; // "LC101_ANX10C.XML"
    // "LC101_DP" + month + ".XML" for months 4, 8 and 12; empty otherwise.
    static QString ArquivoGuardado(int mes);
    // The entity counts as a council when its name, upper-cased with the
    // accents kept, starts with "CAM" or "CÂM".
    static bool Camara(const QString& nome);
    static QString NomeMes(int posicao);   // 0-based, wraps over 24 places
    // The "TI" lines the run totals (the sub-totals, "TOTAL" and the net
    // total); every other "TI" line is a heading.
    static bool LinhaDeTotal(const QString& id);

private:
    QString pasta() const;
    void Calcula_Dados();
    void somaMeses(platform::Connection& conexao, int primeiroValor, int ano);
    void Totaliza();
    void TITMeses();
    void gravaTrabalho();
    // The files the run keeps, written under temporary names: the line file
    // with the default lines and, in April, August and December, the kept
    // table (the work file as computed).
    ArquivosGuardados arquivosGuardados() const;

    platform::WorkPath m_trabalho;   // the work file, while this run owns it
};

} // namespace reports
