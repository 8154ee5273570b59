#pragma once
// What a click on an item of the annex catalogue does, without the window:
// the checks and their messages, the period strings of the main window, and
// the values handed to the report module. The screen and
// cli/morva-relatorio both decide through here.

#include <QString>
#include <vector>

#include "reports/uTabelaRelatorios.h"

namespace platform {
class Connection;
}

namespace reports {

class TdmRelatorio;

enum class Foco { Nenhum, DataInicial, DataFinal, Entidade, Mes };

// A row of the entity list keeps its kind and code (whatever its text).
enum class TipoEntidade { Consolidado, Entidade, UnidadeAuditoria, Separador };
struct EscolhaEntidade {
    TipoEntidade tipo = TipoEntidade::Consolidado;
    QString codigo;   // entity number or five-digit audit-unit code
    QString texto;    // the row as listed
};

struct PedidoAnexo {
    QString relatorio;         // code the clicked item runs; empty: an item with no report
    int linhaMes = 0;          // 0 no month, 1..12, 13 whole year
    QString inicio, fim;       // texts of the date edits, empty when empty
    EscolhaEntidade entidade;
    bool caixaEntidadeVisivel = false;
};

struct Despacho {
    enum Acao {
        Recusa,          // a message; nothing runs
        SemRelatorio,    // an item with no report: nothing runs
        MostraEntidade,  // first click of the bank-account item: the entity box shows
        Roda,            // run `relatorio`
        Inativo          // report not built: nothing happens
    };
    // The catalogue ticks an item only when its run printed (SaidaFeita.h).
    Acao acao = Inativo;
    QString mensagem;
    Foco foco = Foco::Nenhum;
    const LinhaRelatorio* relatorio = nullptr;
    bool caixaEntidadeVisivel = false;   // state of the entity box after the click
    QString DtIniAnexos, DtFimAnexos;    // "dd.mm.yyyy" (start: January rule)
    QString DTAINICIODIG, DTAFIMDIG;     // typed period, "dd.mm.yyyy"
    int FormTag = 0;
    QString mes;
};

extern const QString kMsgPeriodo;        // "Especifique um Periodo ..."
extern const QString kMsgEntidade;       // "Escolha um filtro de Entidade válido!"
extern const QString kMsgMes;            // "É Necessário Escolher o Mês ..."
extern const QString kMsgPeriodoXVI;     // "É Necessário informar o período ..."

// `tabela`: the reports built (the program's table unless a test gives one).
Despacho DespachaAnexo(const PedidoAnexo& pedido,
                       const std::vector<LinhaRelatorio>& tabela = TabelaRelatorios());

// Fills the module's public inputs for the run decided. The entity values
// (TC-15) are read on `conexao`; `nomeCliente` is CADCLI.CLNT1.
void PreencheModulo(const Despacho& despacho, const PedidoAnexo& pedido, TdmRelatorio& modulo,
                    platform::Connection& conexao, const QString& nomeCliente);

} // namespace reports
