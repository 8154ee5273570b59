#include "checker/seeding/NomesFontes.h"

#include <QHash>

namespace checker::semeadura {

namespace {

struct Nome {
    const char* fonte;
    const char* texto;
};

// Official texts known for sure; the others are left out on purpose.
const Nome kFontes[] = {
    {"500", "Recursos não Vinculados de Impostos"},
    {"501", "Outros Recursos não Vinculados"},
    {"502", "Recursos não Vinculados da Compensação de Impostos"},
    {"540", "Transferências do FUNDEB - Impostos e Transferências de Impostos"},
    {"541", "Transferências do FUNDEB - Complementação da União - VAAF"},
    {"542", "Transferências do FUNDEB - Complementação da União - VAAT"},
    {"543", "Transferências do FUNDEB - Complementação da União - VAAR"},
    {"550", "Transferência do Salário-Educação"},
    {"551", "Transferências de Recursos do FNDE referentes ao Programa Dinheiro Direto na Escola (PDDE)"},
    {"552", "Transferências de Recursos do FNDE referentes ao Programa Nacional de Alimentação Escolar (PNAE)"},
    {"553", "Transferências de Recursos do FNDE referentes ao Programa Nacional de Apoio ao Transporte Escolar (PNATE)"},
    {"569", "Outras Transferências de Recursos do FNDE"},
    {"599", "Outros Recursos Vinculados à Educação"},
    {"600", "Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Manutenção das Ações e Serviços Públicos de Saúde"},
    {"601", "Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Estruturação da Rede de Serviços Públicos de Saúde"},
    {"605", "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais da enfermagem"},
    {"621", "Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Estadual"},
    {"659", "Outros Recursos Vinculados à Saúde"},
    {"660", "Transferência de Recursos do Fundo Nacional de Assistência Social - FNAS"},
    {"669", "Outros Recursos Vinculados à Assistência Social"},
    {"700", "Outras Transferências de Convênios ou Instrumentos Congêneres da União"},
    {"701", "Outras Transferências de Convênios ou Instrumentos Congêneres dos Estados"},
    {"704", "Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos Naturais"},
    {"706", "Transferência Especial da União"},
    {"707", "Transferências da União – inciso I do art. 5º da Lei Complementar 173/2020"},
    {"715", "Transferências Destinadas ao Setor Cultural - LC nº 195/2022 – Art. 5º - Audiovisual"},
    {"720", "Transferências da União Referentes às participações na exploração de Petróleo e Gás Natural destinadas ao FEP - Lei 9.478/1997"},
    {"721", "Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei  nº 13.885/2019"},
    {"749", "Outras Vinculações de Transferências"},
    {"750", "Recursos da Contribuição de Intervenção no Domínio Econômico - CIDE"},
    {"751", "Recursos da Contribuição para o Custeio do Serviço de Iluminação Pública - COSIP"},
    {"754", "Recursos de Operações de Crédito"},
    {"759", "Recursos Vinculados a Fundos"},
    {"799", "Outras Vinculações Legais"},
    {"800", "Recursos Vinculados ao RPPS - Fundo em Capitalização (Plano Previdenciário)"},
    {"801", "Recursos Vinculados ao RPPS - Fundo em Repartição (Plano Financeiro)"},
    {"802", "Recursos Vinculados ao RPPS - Taxa de Administração"},
    {"803", "Recursos vinculados ao Sistema de Proteção Social dos Militares (SPSM)"},
    {"899", "Outros Recursos Vinculados"},
};

const Nome kComplementos[] = {
    {"1001", "Identificação das despesas com manutenção e desenvolvimento do ensino"},
    {"1002", "Identificação das despesas com ações e serviços públicos de saúde"},
    {"2124", "Benefícios Previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano Financeiro)"},
    {"3210", "Identificação das Transferências dos Estados decorrentes de emendas parlamentares individuais"},
    {"3220", "Identificação das Transferências dos Estados decorrentes de emendas parlamentares de bancada"},
};

const Nome kFontesAntigas[] = {
    {"001", "Recursos Ordinários"},
    {"090", "Outros Recursos Não Vinculados"},
    {"120", "Transferência do Salário-Educação"},
    {"190", "Outros Recursos Vinculados à Educação"},
    {"290", "Outros Recursos Vinculados à Saúde"},
    {"390", "Outros Recursos Vinculados à Assistência Social"},
    {"410", "Recursos vinculados ao RPPS - Plano Previdenciário"},
    {"420", "Recursos vinculados ao RPPS - Plano Financeiro"},
    {"430", "Recursos vinculados ao RPPS - Taxa de Administração"},
    {"450", "Recursos destinados ao RGPS"},
    {"970", "Recursos extraorçamentários"},
    {"971", "Recursos extraorçamentários vinculados a precatórios"},
    {"990", "Outros Recursos Vinculados"},
};

template <std::size_t N>
QHash<QString, QString> tabela(const Nome (&nomes)[N])
{
    QHash<QString, QString> t;
    for (const Nome& n : nomes)
        t.insert(QString::fromUtf8(n.fonte), QString::fromUtf8(n.texto));
    return t;
}

} // namespace

QString nomeFonte(const QString& fonte)
{
    static const QHash<QString, QString> t = tabela(kFontes);
    return t.value(fonte);
}

QString nomeComplemento(const QString& complemento)
{
    static const QHash<QString, QString> t = tabela(kComplementos);
    return t.value(complemento);
}

QString nomeFonteAntiga(const QString& fonte)
{
    static const QHash<QString, QString> t = tabela(kFontesAntigas);
    return t.value(fonte);
}

} // namespace checker::semeadura
