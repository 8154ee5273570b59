#pragma once
// The seven items of the regional selector, each with what a click on it
// opens, and the reports of the four regional tables as cli/morva-relatorio
// runs them (command code, module filled for a reference month and the
// command's options).

#include <QMap>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace platform {
class Connection;
}

namespace reports {

class TdmRelatorio;
class TdmTabelaRegional;

// Opens an item's dialog, modally, for the month chosen (1..12, or 0 for
// none, which only a yearly spreadsheet takes) and its text ("03 - Março");
// the dialog goes however the run ends.
using AbreItemRegional = void (*)(QWidget* dono, platform::Connection* conexao, int mes, const QString& textoMes);

struct ItemRegional {
    const char* anexo;
    const char* demonstrativo;
    const char* relatorio;   // code of its report in the command; nullptr: on screen only
    bool semMes;             // a yearly spreadsheet, which takes no month
    AbreItemRegional abre;
};
// The items of the list, in the order shown.
const std::vector<ItemRegional>& ItensRegionais();
// The place in the list of the item of report `codigo` (without case), or -1.
int ItemRegionalDoRelatorio(const QString& codigo);

// The item's name for the user, as the annexes are named in their preview
// window: "TABELA III - Processo Licitatório".
QString NomeItemRegional(int item);

struct RelatorioRegional {
    QString codigo;   // "TABELA-I"
    // A module for month `mes` (1..12) with the command's options; the
    // data folder holds the tender-process grid of Tabela III.
    std::function<std::unique_ptr<TdmRelatorio>(int mes, const QMap<QString, QString>& opcoes,
                                                const QString& pastaDados)>
        modulo;
};
const std::vector<RelatorioRegional>& RelatoriosRegionais();
const RelatorioRegional* RelatorioRegionalPorCodigo(const QString& codigo);   // without case

// The month texts of the selector's list ("01 - Janeiro" ...).
QString TextoMesRegional(int mes);

// Binds a module of a regional dialog to the database (dm's when null), its
// window, and the installation's template folder when there is one.
void PreparaModuloRegional(TdmRelatorio& modulo, platform::Connection* conexao, QWidget* janela);

// Reads the rows of a regional table with the wait window on screen; the
// window goes before the preview, also when the reading fails.
void LeComAguarde(TdmTabelaRegional& modulo, QWidget* dono);

} // namespace reports
