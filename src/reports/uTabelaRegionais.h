#pragma once
// The seven items of the regional selector and the reports of items 0 to 3
// as bench/morva-relatorio runs them (command code, module filled for a
// reference month and the command's options).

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

struct ItemRegional {
    const char* anexo;
    const char* demonstrativo;
};
// The items of the list, in order (index = item number).
const std::vector<ItemRegional>& ItensRegionais();
// The item's name for the user, as the annexes are named in their preview
// window: "TABELA III - Processo Licitatório".
QString NomeItemRegional(int item);

// Items 4 to 6 open the yearly spreadsheets, which take no month.
bool ItemSemMes(int item);

struct RelatorioRegional {
    QString codigo;   // "TABELA-I"
    int item = -1;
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
