/*
 * Defines the catalogue of annex items shown to the user and the table of report rows. Each row
 * builds its report's module and, where it has one, its dialog. Items and rows share codes:
 * ItemDoRelatorio and RelatorioPorCodigo find them by a trimmed code, ignoring case. The row table
 * is built once, on first use, from the rows defined here plus those that
 * AcrescentaCaixaPagamentos and AcrescentaAnexosTC217 add, and lookups return pointers into that
 * one static vector.
 */
#include "reports/uTabelaRelatorios.h"

#include "reports/Extrato.h"
#include "reports/UAnexo_I.h"
#include "reports/uAnexosDespesa.h"
#include "reports/uAnexosReceita.h"
#include "reports/uDmAnexo_I.h"
#include "reports/uDm_Relatorio.h"
#include "reports/uDm_Extrato.h"
#include "reports/uTabelaCaixaPagamentos.h"
#include "reports/uTabelaTC217.h"

namespace reports {

// The default wait text for the rows. Rows that open their own dialog clear it.
const QString kAguarde = QStringLiteral("Aguarde !!!");
const QString kAguardePodeDemorar = QStringLiteral("Aguarde !!! (Pode Demorar)");

// Items whose annex is empty or "..." show only the description: {"...", "OFÍCIO DE
// ENCAMINHAMENTO"} gives "OFÍCIO DE ENCAMINHAMENTO", while {"ANEXO II", "Balancete da Receita"}
// gives "ANEXO II - Balancete da Receita".
QString LegendaItem(const QString& anexo, const QString& demonstrativo)
{
    const QString a = anexo.trimmed();
    if (a.isEmpty() || a == QLatin1String("..."))
        return demonstrativo.trimmed();
    return a + QStringLiteral(" - ") + demonstrativo.trimmed();
}

const std::vector<ItemCatalogo>& ItensCatalogo()
{
    // A position in this list is the item number that ItemDoRelatorio returns. Items with a null
    // code have no report row, and ItemDoRelatorio never returns them.
    static const std::vector<ItemCatalogo> itens = {
        {"ANEXO I", "Balancete Financeiro", "TC-01"},
        {"ANEXO II", "Balancete da Receita", "TC-02"},
        {"ANEXO III", "Balancete de Metas de Arrecadação", "TC-03"},
        {"ANEXO IV", "Balancete Extra-Orçamentário", "TC-04"},
        {"ANEXO V", "Demonstrativo da Despesa Realizada Por Categoria Econômica", "TC-05"},
        {"ANEXO VI", "Balancete da Despesa", "TC-06"},
        {"ANEXO VII", "Razão de Banco/Caixa", "TC-07"},
        {"ANEXO VIII", "Comparativo da Receita Orçada com a Arrecadada", "TC-08"},
        {"ANEXO IX", "Comparativo da Despesa Autorizada com a Realizada", "TC-09"},
        {"ANEXO X", "Suplementações e Reduções Orçamentárias", "TC-10"},
        {"ANEXO XI", "Demonstrativo da Evolução e Execução Orçamentária", "TC-11"},
        {"ANEXO XII", "Relação dos Pagamentos Efetuados no Mês", "TC-12"},
        {"ANEXO XIII", "Relação dos Pagamentos Efetuados no Mês", "TC-13"},
        {"ANEXO XIV", "Quadro Demonstrativo da Despesa com Pessoal", "TC-14"},
        {"ANEXO XV", "Quadro de Detalhamento por Conta Bancária", "TC-15"},
        {"ANEXO XVI", "Quadro de Detalhamento de Créditos Adicionais", "TC-16"},
        {"ANEXO XVII", "Relação Analítica de Receita Extra-Orçamentária", "TC-17"},
        {"...", "OFÍCIO DE ENCAMINHAMENTO", "TC-18"},
        {"Fundo Previdência", "Execução Orçamentária", "FP-I"},
        {"Fundo Previdência", "Acompanhamento Contábil", "FP-II"},
        {"Extrato Bancário", "Extrato de Conta Corrente", "EXTRATO"},
        {"...", "...", nullptr},
        {"TC nº 217 - ANEXO IV-A", "Restos a Pagar Processados e não Processados, Inscritos no Exercício", "TC217-IVA"},
        {"TC nº 217 - ANEXO IV-B", "Restos a Pagar Processado e não Processados do RPPS, Inscritos no Exercício", "TC217-IVB"},
        {"TC nº 217 - ANEXO IV-C", "Restos a Pagar Processados e não Processados, Inscritos em Exercícios Anteriores", "TC217-IVC"},
        {"TC nº 217 - ANEXO IV-D", "Restos a Pagar Processado e não Processados do RPPS, Inscritos em Exercícios Anteriores", "TC217-IVD"},
        {"TC nº 217 - ANEXO V-A", "Restos a Pagar Procressados e não Processado Anteriores Pagos no Exercício", "TC217-VA"},
        {"TC nº 217 - ANEXO V-B", "Restos a Pagar Procressados e não Processado Anteriores Cancelados no Exercício", "TC217-VB"},
        {"...", "Tipos de Créditos", nullptr},
        {"TC nº 217 - ANEXO XVI", "Demonstrativo dos recursos vinculados às Funções Educação e Saúde por fonte de recursos", "TC217-XVI"},
    };
    return itens;
}

int ItemDoRelatorio(const QString& codigo)
{
    const auto& itens = ItensCatalogo();
    for (int i = 0; i < int(itens.size()); ++i)
        if (itens[i].relatorio && codigo.trimmed().compare(QLatin1String(itens[i].relatorio), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// One row per report, in no particular order: the items find theirs by code.
const std::vector<LinhaRelatorio>& TabelaRelatorios()
{
    // The order of the rows does not matter for lookups. However, RelatorioPorCodigo returns the
    // first match, so if a code were added twice, the later row would never be found.
    static const std::vector<LinhaRelatorio> tabela = [] {
        std::vector<LinhaRelatorio> t;
        LinhaRelatorio tc01;
        tc01.codigo = QStringLiteral("TC-01");
        tc01.modulo = [] { return std::make_unique<TdmAnexo_I>(); };
        tc01.dialogo = [](QWidget* dono, TdmRelatorio& modulo) {
            TFrmAnexo_I dialogo(static_cast<TdmAnexo_I&>(modulo), dono);
            dialogo.exec();
        };
        t.push_back(std::move(tc01));

        // Each such row builds a TdmAnexoConsulta and calls its configuration function again for
        // every module, so no two modules share one configuration.
        auto anexo = [&t](const char* codigo, Necessidade necessidade, std::function<ConfiguracaoAnexo()> configuracao) {
            LinhaRelatorio l;
            l.codigo = QString::fromLatin1(codigo);
            l.necessidade = necessidade;
            l.aguarde = kAguarde;
            l.modulo = [configuracao] { return std::make_unique<TdmAnexoConsulta>(configuracao()); };
            t.push_back(std::move(l));
        };
        anexo("TC-02", Necessidade::Nada, ConfiguracaoAnexo_II);
        anexo("TC-03", Necessidade::Mes, ConfiguracaoAnexo_III);
        // t.back() is the row that the previous call to anexo just appended. For that reason these
        // lines must follow the call they modify: TC-03 gets Bimestre and TC-09 gets DoMesFinal.
        t.back().tag = ValorTag::Bimestre;
        anexo("TC-08", Necessidade::Nada, ConfiguracaoAnexo_VIII);
        anexo("TC-05", Necessidade::Mes, ConfiguracaoAnexo_V);
        anexo("TC-06", Necessidade::Mes, ConfiguracaoAnexo_VI);
        anexo("TC-09", Necessidade::Nada, ConfiguracaoAnexo_IX);
        t.back().nomeMes = ValorMes::DoMesFinal;
        anexo("TC-10", Necessidade::Mes, ConfiguracaoAnexo_X);
        anexo("TC-11", Necessidade::Mes, ConfiguracaoAnexo_XI);
        anexo("TC-16", Necessidade::Mes, ConfiguracaoAnexo_XVI);
        AcrescentaCaixaPagamentos(t);
        AcrescentaAnexosTC217(t);

        // The bank statement: its screen gets the period of the annexes and
        // prints as often as the user asks. A period from 1 January starts
        // on the 2nd, as the ledger's does: the balances carried in on the
        // 1st are the opening balance, not a movement of the period.
        LinhaRelatorio extrato;
        extrato.codigo = QStringLiteral("EXTRATO");
        extrato.modulo = [] { return std::make_unique<Tdm_Extrato>(); };
        // The screen gets the module's start and end dates before exec. The module comes from this
        // row's factory, which is why the cast to Tdm_Extrato holds.
        extrato.dialogo = [](QWidget* dono, TdmRelatorio& modulo) {
            TFrmextrato tela(static_cast<Tdm_Extrato&>(modulo), dono, modulo.Conexao());
            tela.defineDatas(modulo.DataInicio(), modulo.DataFim());
            tela.exec();
        };
        t.push_back(std::move(extrato));
        return t;
    }();
    return tabela;
}

const LinhaRelatorio* RelatorioPorCodigo(const QString& codigo)
{
    // The returned pointer refers into the static table, so it stays valid for the rest of the
    // run.
    for (const LinhaRelatorio& l : TabelaRelatorios())
        if (l.codigo.compare(codigo.trimmed(), Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

QStringList RelatoriosComEntidade()
{
    // The codes come out in table order, one for each row that has escolheEntidade set, such as
    // TC-15.
    QStringList codigos;
    for (const LinhaRelatorio& l : TabelaRelatorios())
        if (l.escolheEntidade)
            codigos << l.codigo;
    return codigos;
}

QStringList ArquivosDoRelatorio(const LinhaRelatorio& linha, const QString& pdf)
{
    QStringList arquivos;
    // One name per file of the row, with indices starting at 1. TC-15, with arquivos 2, gives
    // ArquivoDoIndice(pdf, 1) and ArquivoDoIndice(pdf, 2); arquivos of 0 or less gives an empty
    // list.
    for (int i = 1; i <= linha.arquivos; ++i)
        arquivos << ArquivoDoIndice(pdf, i);
    return arquivos;
}

} // namespace reports
