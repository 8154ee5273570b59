#include <gtest/gtest.h>

#include "semeadura_banco.h"

class SemeiaFonteStn : public BancoSemeadura {
protected:
    void fonte(const char* codigo, const char* funcao = nullptr)
    {
        exec(QStringLiteral("INSERT INTO FONTE_STN (PK_FONTE_STN, FONTE_STN, NOME, FUNCAO) VALUES (-1, '%1', 'antigo', %2)")
                 .arg(QLatin1String(codigo),
                      funcao ? QStringLiteral("'%1'").arg(QLatin1String(funcao)) : QStringLiteral("NULL")));
    }
    QStringList recusados(TVerificacoesCadastro& c)
    {
        QStringList r;
        for (const QString& codigo : mapa(c, "SELECT FONTE_STN, NOME FROM FONTE_STN").keys())
            if (!c.VALIDA_FONTESTN(codigo))
                r << codigo;
        return r;
    }
};

TEST_F(SemeiaFonteStn, EachYearWritesItsListOnAnEmptyTable)
{
    struct Caso {
        const char* ano;
        int linhas;
        QStringList recusados;   // seeded codes the STN validator refuses
    };
    const Caso casos[] = {
        {"2018", 0, {}},   {"2019", 0, {}},     // 2019 writes only over short codes or 1.941.0000
        {"2020", 130, {}}, {"2021", 142, {}}, {"2022", 237, {}},
        {"2023", 258, {}}, {"2024", 264, {}}, {"2031", 264, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.ano);
        novoBanco();
        entidade("PE", caso.ano);
        auto c = cria();
        c->ATUALIZA_FONTE_STN();
        EXPECT_EQ(conta(*c, "FONTE_STN"), caso.linhas);
        EXPECT_EQ(recusados(*c), caso.recusados);
        EXPECT_EQ(c->Erros(), "");
        EXPECT_FALSE(c->cdsAux().Active());
        // A second run changes nothing.
        exec("UPDATE FONTE_STN SET NOME = 'editado'");
        c->ATUALIZA_FONTE_STN();
        EXPECT_EQ(conta(*c, "FONTE_STN"), caso.linhas);
        EXPECT_EQ(linhas(*c, "SELECT COUNT(*) FROM FONTE_STN WHERE NOME <> 'editado'").value(0), "0");
    }
}

TEST_F(SemeiaFonteStn, TheTellingRowsOfEachYear)
{
    struct Caso {
        const char* ano;
        const char* codigo;
        const char* nome;
    };
    const Caso casos[] = {
        {"2020", "1.214.2100", "Transferências Fundo a Fundo de Recursos do SUS provenientes do Governo Federal - Bloco de Custeio das Ações e Serviços Públicos de Saúde – Recursos destinados ao enfrentamento da COVID-19 no bojo da ação 21C0 - Recursos do Exercício Corrente"},
        {"2020", "2.001.0000", "Recursos Ordinários - Recursos de Exercícios Anteriores"},
        {"2021", "1.001.0000", "Recursos Ordinários"},
        {"2021", "1.129.0040", "Transferências do FUNDEB – Complementação da União - VAAT - Destinação 30%"},
        {"2022", "1.500", "Recursos não vinculados de Impostos (Exerc.Corrente)"},
        {"2022", "9.715", "Transferências Destinadas ao Setor Cultural - LC nº 195/2022 – Art. 5º - Audiovisual (Recursos Condicionados)"},
        {"2023", "9.605", "Assistência financeira da União destinada à complementação ao pagamento dos pisos salariais para profissionais daenfermagem (Recursos Condicionados)"},
        {"2024", "9.704", "Transferências da União Referentes a Compensações Financeiras pela Exploração de Recursos Naturais  (Recursos Condicionados)"},
        {"2024", "9.721", "Transferências da União Referentes a Cessão Onerosa de Petróleo – Lei  nº 13.885/2019 (Recursos Condicionados)"},
        {"2024", "2.544", "Recursos de Precatórios do FUNDEF (Exerc.Anterior)"},
        {"2020", "1.116.0060", "1.116.0060"},   // no known text: the code
    };
    QString ano;
    std::unique_ptr<TVerificacoesCadastro> c;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        if (ano != QLatin1String(caso.ano)) {
            c.reset();
            novoBanco();
            entidade("PE", caso.ano);
            c = cria();
            c->ATUALIZA_FONTE_STN();
            ano = caso.ano;
        }
        EXPECT_EQ(mapa(*c, "SELECT FONTE_STN, NOME FROM FONTE_STN").value(caso.codigo), QString::fromUtf8(caso.nome));
    }
    // From 2022 every row carries the purpose of its source; 2022 writes
    // its marker first.
    c.reset();
    novoBanco();
    entidade("PE", "2024");
    c = cria();
    c->ATUALIZA_FONTE_STN();
    EXPECT_EQ(linhas(*c, "SELECT COUNT(*) FROM FONTE_STN WHERE FUNCAO IS NULL OR FUNCAO = FONTE_STN "
                         "OR NOME = FONTE_STN").value(0), "0");
    const auto funcoes = mapa(*c, "SELECT FONTE_STN, FUNCAO FROM FONTE_STN");
    EXPECT_EQ(funcoes.value("9.721"), funcoes.value("1.721"));
    EXPECT_TRUE(funcoes.value("9.721").startsWith("Controle dos recursos transferidos pela União, provenientes da "
                                                   "cessão onerosa à Petróleo Brasileiro S.A. - PETROBRAS"));
    EXPECT_EQ(funcoes.value("2.898"), "Classificação temporária enquanto não se identifica a correta vinculação.");
    c.reset();
    novoBanco();
    entidade("PE", "2022");
    c = cria();
    c->ATUALIZA_FONTE_STN();
    EXPECT_EQ(linhas(*c, "SELECT FIRST 1 FONTE_STN FROM FONTE_STN ORDER BY PK_FONTE_STN").value(0), "9.715");
}

TEST_F(SemeiaFonteStn, In2019ShortCodesAreCompletedAndTheOldCodeDeleted)
{
    entidade("PE", "2019");
    fonte("1.001");
    fonte("1.941.0000");
    fonte("1.116.0060", "explicacao guardada");
    auto c = cria();
    c->ATUALIZA_FONTE_STN();
    const auto nomes = mapa(*c, "SELECT FONTE_STN, NOME FROM FONTE_STN");
    EXPECT_EQ(nomes.size(), 186);
    EXPECT_FALSE(nomes.contains("1.941.0000"));
    EXPECT_FALSE(nomes.contains("1.001"));
    EXPECT_EQ(nomes.value("1.001.0000"), "Recursos Ordinários - Recursos do Exercício Corrente");
    EXPECT_EQ(nomes.value("1.410.0222"), "Recursos vinculados ao RPPS - Plano Previdenciário - Poder Legislativo - Tribunal de Contas dos Distrito Federal - Recursos do Exercício Corrente");
    EXPECT_EQ(nomes.value("2.420.0223"), "Recursos vinculados ao RPPS - Plano Financeiro - Poder Legislativo - Tribunal de Contas dos Distrito Federal - Recursos de Exercícios Anteriores");
    // Up to 2021 the list has no explanation: the stored one stays.
    EXPECT_EQ(mapa(*c, "SELECT FONTE_STN, FUNCAO FROM FONTE_STN").value("1.116.0060"), "explicacao guardada");
    // The seeded list holds x.410.0391, which the validator refuses.
    EXPECT_EQ(recusados(*c), QStringList({"1.410.0391", "2.410.0391"}));
}

TEST_F(SemeiaFonteStn, MarkersDecideWhetherTheListIsWritten)
{
    entidade("PE", "2020");
    fonte("1.214.2100");
    auto c = cria();
    c->ATUALIZA_FONTE_STN();
    EXPECT_EQ(conta(*c, "FONTE_STN"), 1);
    // A short code brings the list back.
    fonte("1.001");
    c->ATUALIZA_FONTE_STN();
    EXPECT_EQ(conta(*c, "FONTE_STN"), 130);
    EXPECT_TRUE(mapa(*c, "SELECT FONTE_STN, NOME FROM FONTE_STN").contains("1.001.0000"));
}

TEST_F(SemeiaFonteStn, From2023TheCleanUpSparesTheCodesInUse)
{
    entidade("PE", "2024");
    // A table seeded for 2023 (9.704 present, 720 and 721 missing), one
    // code of another classification in use by each of the nine tables, one
    // unused.
    {
        novoBanco();
        entidade("PE", "2023");
        auto c23 = cria();
        c23->ATUALIZA_FONTE_STN();
        ASSERT_EQ(conta(*c23, "FONTE_STN"), 258);
    }
    // Each table with the columns that must be filled.
    const std::pair<const char*, const char*> tabelas[] = {
        {"PPA_ACOES", "PK_PPA_ACOES"}, {"DESCON_DETALHE", "CONTA, CONTAD"}, {"DESDIS", "FICHA"},
        {"DESORC", "FICHA"}, {"RECDIS", "FICHA"}, {"RECORC", "FICHA"}, {"EXTRA", "EXTRA"},
        {"CADCONV_DETALHE", "PK_CADCONV_DETALHE"}, {"DESPES", "PKEMP"}};
    int n = 0;
    for (const auto& [tabela, chaves] : tabelas) {
        const QString codigo = QStringLiteral("1.9%1.0000").arg(++n, 2, 10, QLatin1Char('0'));
        fonte(codigo.toLatin1().constData());
        const QString valores = QString(chaves).contains(',') ? QStringLiteral("'%1', %1").arg(n) : QString::number(n);
        exec(QStringLiteral("INSERT INTO %1 (%2, FONTE_STN) VALUES (%3, '%4')").arg(tabela, chaves, valores, codigo));
    }
    fonte("1.999.0000");
    exec("UPDATE CADCLI SET MEXER = '2024'");
    auto c = cria();
    c->ATUALIZA_FONTE_STN();
    const auto nomes = mapa(*c, "SELECT FONTE_STN, NOME FROM FONTE_STN");
    EXPECT_EQ(nomes.size(), 264 + 9);
    EXPECT_FALSE(nomes.contains("1.999.0000"));
    EXPECT_TRUE(nomes.contains("1.909.0000"));
    EXPECT_TRUE(nomes.contains("9.721"));
    EXPECT_EQ(c->Erros(), "");
}
