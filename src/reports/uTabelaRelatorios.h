#pragma once
// The catalogue's items and the table of the reports: each item names the
// report it runs by its code, and the table holds one row per report
// (command code, what it needs, wait caption, the module it runs). The
// catalogue screen and cli/morva-relatorio read the same table; an
// item whose code has no row is shown greyed and runs nothing.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace reports {

class TdmRelatorio;

struct ItemCatalogo {
    const char* anexo;
    const char* demonstrativo;
    const char* relatorio;   // code of the report it runs; nullptr: the item only ticks itself
};
// "ANEXO VII - Razão de Banco/Caixa": an item of a catalogue (annexes,
// regional tables, LC 101) as the user reads it, the title of what the item
// opens; an item whose annex is "..." by its statement alone.
QString LegendaItem(const QString& anexo, const QString& demonstrativo);

// The 30 items of the list, in the order shown.
const std::vector<ItemCatalogo>& ItensCatalogo();
// The place in the list of the item that runs `codigo` (without case), or -1.
int ItemDoRelatorio(const QString& codigo);

enum class Necessidade {
    Nada,          // runs with or without a month
    Mes,           // "É Necessário Escolher o Mês de Referência ..."
    MesEPeriodo    // month and both dates (TC 217 annex XVI)
};

// How the month row reaches the module.
enum class ValorTag { Mes, Bimestre };
// Which name goes into `mes`.
enum class ValorMes { DoMes, DoMesFinal };

struct LinhaRelatorio {
    QString codigo;                       // "TC-01"
    Necessidade necessidade = Necessidade::Nada;
    QString aguarde;                      // wait caption; empty: the report has a dialog
    ValorTag tag = ValorTag::Mes;
    ValorMes nomeMes = ValorMes::DoMes;
    bool periodoDigitado = false;         // gets the typed start (no January rule)
    bool exigeMes12 = false;              // a month 1..12 (not "13 - Anual")
    bool escolheEntidade = false;         // the first click shows the entity filter (TC-15)
    int arquivos = 1;                     // PDFs written in place of the preview (TC-15: the table and its term)
    std::function<std::unique_ptr<TdmRelatorio>()> modulo;
    // Optional option dialog: shown instead of the wait window; it runs the
    // module itself (modal) and answers whether it printed.
    std::function<void(QWidget* dono, TdmRelatorio& modulo)> dialogo;
};

const std::vector<LinhaRelatorio>& TabelaRelatorios();
// The files a run of the report writes when `pdf` is its output: `pdf`,
// then its second file beside it ("-2" before ".pdf") when it has one. Each
// follows the rules of an output file.
QStringList ArquivosDoRelatorio(const LinhaRelatorio& linha, const QString& pdf);
const LinhaRelatorio* RelatorioPorCodigo(const QString& codigo);   // without case
// The codes of the reports that take an entity (the screen shows its entity
// box for them), in the table's order.
QStringList RelatoriosComEntidade();

// Wait captions.
extern const QString kAguarde;             // "Aguarde !!!"
extern const QString kAguardePodeDemorar;  // "Aguarde !!! (Pode Demorar)"

} // namespace reports
