/*
 * Loads the sub-element table and the exercise year once, keeping the year as text in the module's
 * ANO and as a number.
 */
#include "sagres/TabelasEmpenho.h"

#include "core/uTabelasTCE.h"
#include "platform/db.h"
#include "platform/text.h"
#include "sagres/uDm_GeraArquivoTxt.h"

namespace sagres {

void LeTabelasEmpenho(TabelasEmpenho& tabelas, TdmGeraArquivoTxt& dm)
{
    if (tabelas.lidas)
        return;
    tabelas.lidas = true;
    tabelas.temSubElementos = CarregaTabelaTCE(dm.cdsSUB, TabelaTCE::SubElementoDespesa);
    platform::Query q(dm.conexao());
    q.setSql(QStringLiteral("SELECT MEXER FROM CADCLI"));
    q.open();
    // With no CADCLI row ANO is empty and exercicio becomes 0; a non-numeric MEXER also gives 0.
    dm.ANO = q.eof() ? QString() : platform::trimWin(q.asString(QStringLiteral("MEXER")));
    tabelas.exercicio = dm.ANO.toInt();
}

} // namespace sagres
