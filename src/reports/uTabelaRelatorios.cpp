#include "reports/uTabelaRelatorios.h"

#include "reports/Extrato.h"
#include "reports/UAnexo_I.h"
#include "reports/uAnexosDespesa.h"
#include "reports/uAnexosReceita.h"
#include "reports/uDmAnexo_I.h"
#include "reports/uDm_Extrato.h"
#include "reports/uTabelaCaixaPagamentos.h"
#include "reports/uTabelaTC217.h"

namespace reports {

const QString kAguarde = QStringLiteral("Aguarde !!!");
const QString kAguardePodeDemorar = QStringLiteral("Aguarde !!! (Pode Demorar)");

const std::vector<ItemCatalogo>& ItensCatalogo()
{
    static const std::vector<ItemCatalogo> itens = {
        {"ANEXO I", "Balancete Financeiro"},
        {"ANEXO II", "Balancete da Receita"},
        {"ANEXO III", "Balancete de Metas de Arrecadação"},
        {"ANEXO IV", "Balancete Extra-Orçamentário"},
        {"ANEXO V", "Demonstrativo da Despesa Realizada Por Categoria Econômica"},
        {"ANEXO VI", "Balancete da Despesa"},
        {"ANEXO VII", "Razão de Banco/Caixa"},
        {"ANEXO VIII", "Comparativo da Receita Orçada com a Arrecadada"},
        {"ANEXO IX", "Comparativo da Despesa Autorizada com a Realizada"},
        {"ANEXO X", "Suplementações e Reduções Orçamentárias"},
        {"ANEXO XI", "Demonstrativo da Evolução e Execução Orçamentária"},
        {"ANEXO XII", "Relação dos Pagamentos Efetuados no Mês"},
        {"ANEXO XIII", "Relação dos Pagamentos Efetuados no Mês"},
        {"ANEXO XIV", "Quadro Demonstrativo da Despesa com Pessoal"},
        {"ANEXO XV", "Quadro de Detalhamento por Conta Bancária"},
        {"ANEXO XVI", "Quadro de Detalhamento de Créditos Adicionais"},
        {"ANEXO XVII", "Relação Analítica de Receita Extra-Orçamentária"},
        {"...", "OFÍCIO DE ENCAMINHAMENTO"},
        {"Fundo Previdência", "Execução Orçamentária"},
        {"Fundo Previdência", "Acompanhamento Contábil"},
        {"Extrato Bancário", "Extrato de Conta Corrente"},
        {"...", "..."},
        {"TC nº 217 - ANEXO IV-A", "Restos a Pagar Processados e não Processados, Inscritos no Exercício"},
        {"TC nº 217 - ANEXO IV-B", "Restos a Pagar Processado e não Processados do RPPS, Inscritos no Exercício"},
        {"TC nº 217 - ANEXO IV-C", "Restos a Pagar Processados e não Processados, Inscritos em Exercícios Anteriores"},
        {"TC nº 217 - ANEXO IV-D", "Restos a Pagar Processado e não Processados do RPPS, Inscritos em Exercícios Anteriores"},
        {"TC nº 217 - ANEXO V-A", "Restos a Pagar Procressados e não Processado Anteriores Pagos no Exercício"},
        {"TC nº 217 - ANEXO V-B", "Restos a Pagar Procressados e não Processado Anteriores Cancelados no Exercício"},
        {"...", "Tipos de Créditos"},
        {"TC nº 217 - ANEXO XVI", "Demonstrativo dos recursos vinculados às Funções Educação e Saúde por fonte de recursos"},
    };
    return itens;
}

// Later reports add their rows here.
const std::vector<LinhaRelatorio>& TabelaRelatorios()
{
    static const std::vector<LinhaRelatorio> tabela = [] {
        std::vector<LinhaRelatorio> t;
        LinhaRelatorio tc01;
        tc01.codigo = QStringLiteral("TC-01");
        tc01.item = 0;
        tc01.modulo = [] { return std::make_unique<TdmAnexo_I>(); };
        tc01.dialogo = [](QWidget* dono, TdmRelatorio& modulo) {
            TFrmAnexo_I dialogo(static_cast<TdmAnexo_I&>(modulo), dono);
            dialogo.exec();
        };
        t.push_back(std::move(tc01));

        auto anexo = [&t](const char* codigo, int item, Necessidade necessidade,
                          std::function<ConfiguracaoAnexo()> configuracao) {
            LinhaRelatorio l;
            l.codigo = QString::fromLatin1(codigo);
            l.item = item;
            l.necessidade = necessidade;
            l.aguarde = kAguarde;
            l.modulo = [configuracao] { return std::make_unique<TdmAnexoConsulta>(configuracao()); };
            t.push_back(std::move(l));
        };
        anexo("TC-02", 1, Necessidade::Nada, ConfiguracaoAnexo_II);
        anexo("TC-03", 2, Necessidade::Mes, ConfiguracaoAnexo_III);
        t.back().tag = ValorTag::Bimestre;
        anexo("TC-08", 7, Necessidade::Nada, ConfiguracaoAnexo_VIII);
        anexo("TC-05", 4, Necessidade::Mes, ConfiguracaoAnexo_V);
        anexo("TC-06", 5, Necessidade::Mes, ConfiguracaoAnexo_VI);
        anexo("TC-09", 8, Necessidade::Nada, ConfiguracaoAnexo_IX);
        t.back().nomeMes = ValorMes::DoMesFinal;
        anexo("TC-10", 9, Necessidade::Mes, ConfiguracaoAnexo_X);
        anexo("TC-11", 10, Necessidade::Mes, ConfiguracaoAnexo_XI);
        anexo("TC-16", 15, Necessidade::Mes, ConfiguracaoAnexo_XVI);
        AcrescentaCaixaPagamentos(t);
        AcrescentaAnexosTC217(t);

        // The bank statement: its screen gets the typed period and prints
        // as often as the user asks.
        LinhaRelatorio extrato;
        extrato.codigo = QStringLiteral("EXTRATO");
        extrato.item = 20;
        extrato.periodoDigitado = true;
        extrato.modulo = [] { return std::make_unique<Tdm_Extrato>(); };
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
    for (const LinhaRelatorio& l : TabelaRelatorios())
        if (l.codigo.compare(codigo.trimmed(), Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

const LinhaRelatorio* RelatorioPorItem(int item)
{
    for (const LinhaRelatorio& l : TabelaRelatorios())
        if (l.item == item)
            return &l;
    return nullptr;
}

} // namespace reports
