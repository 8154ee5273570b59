/*
 * Appends the report rows for TC-04, TC-07, TC-12 to TC-15, TC-17 and TC-18 to the table that
 * TabelaRelatorios builds. Each row is made by linha with a factory for its module and the default
 * wait text. TC-15 also asks for an entity and produces two files. TC-17 and TC-18 add their own
 * dialog.
 */
#include "reports/uTabelaCaixaPagamentos.h"

#include "reports/UAnexo_Oficio.h"
#include "reports/UAnexo_XVII.h"
#include "reports/uDmAnexosExtraCaixa.h"
#include "reports/uDmAnexosPagamentos.h"
#include "reports/uDm_Anexo_Oficio.h"

namespace reports {

namespace {

template <class Modulo>
LinhaRelatorio linha(const char* codigo, Necessidade necessidade = Necessidade::Nada)
{
    LinhaRelatorio l;
    l.codigo = QString::fromLatin1(codigo);
    l.necessidade = necessidade;
    l.aguarde = kAguarde;
    // The row keeps a factory, not a module, so each use of the row builds a new module of type
    // Modulo.
    l.modulo = [] { return std::make_unique<Modulo>(); };
    return l;
}

} // namespace

void AcrescentaCaixaPagamentos(std::vector<LinhaRelatorio>& t)
{
    t.push_back(linha<TdmAnexo_IV>("TC-04"));
    t.push_back(linha<TdmAnexo_VII>("TC-07"));
    t.push_back(linha<TdmAnexo_XII>("TC-12"));
    t.push_back(linha<TdmAnexo_XIII>("TC-13"));
    t.push_back(linha<TdmAnexo_XIV>("TC-14", Necessidade::Mes));
    LinhaRelatorio tc15 = linha<TdmAnexo_XV>("TC-15", Necessidade::Mes);
    tc15.escolheEntidade = true;
    tc15.arquivos = 2;   // the table and its term (TdmAnexo_XV::imprime)
    t.push_back(std::move(tc15));

    LinhaRelatorio tc17 = linha<TdmAnexo_XVII>("TC-17");
    // TC-17 and TC-18 show their own dialog, so their wait text is cleared. The dialog receives
    // the module built by this row's factory, which is why the static_cast to TdmAnexo_XVII holds.
    tc17.aguarde.clear();
    tc17.dialogo = [](QWidget* dono, TdmRelatorio& modulo) {
        TFrmAnexo_XVII dialogo(static_cast<TdmAnexo_XVII&>(modulo), dono);
        dialogo.exec();
    };
    t.push_back(std::move(tc17));

    LinhaRelatorio tc18 = linha<Tdm_Anexo_Oficio>("TC-18");
    tc18.aguarde.clear();
    tc18.exigeMes12 = true;
    tc18.dialogo = [](QWidget* dono, TdmRelatorio& modulo) {
        TFrmAnexo_Oficio dialogo(static_cast<Tdm_Anexo_Oficio&>(modulo), dono);
        dialogo.exec();
    };
    t.push_back(std::move(tc18));
}

} // namespace reports
