/*
 * Registers the three entities of the demo municipality in d.entities and writes the rows that
 * describe them. These are one TABEMPRESA row each, the client's settings, the town's coordinate
 * bounds, the accounting parameters, the entity groups and one login. Demo::entity and later steps
 * look entities up in the registry set here, and its first entry is the town hall that the client
 * row describes.
 */
#include "demo.h"
#include "steps.h"

namespace demo {

// São José do Egito (PE): a town hall, its council and its pension fund.
void buildEntities(Demo& d)
{
    // The year as text, for the client row's MEXER column.
    const QString ano = QString::number(d.year);
    // Fields are in Entity order: empresa, tipo, codaudesp, nome, cnpj and sigla; each CNPJ comes
    // from a fixed seed, so it is the same on every run.
    d.entities = {
        {1, 1, 1101, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO EGITO"), Demo::cnpj(11), QStringLiteral("PMSJE")},
        {2, 2, 1102, QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOSÉ DO EGITO"), Demo::cnpj(12), QStringLiteral("CMSJE")},
        {3, 8, 1103, QStringLiteral("FUNDO DE PREVIDÊNCIA DOS SERVIDORES DE SÃO JOSÉ DO EGITO"), Demo::cnpj(13),
         QStringLiteral("FUNPRESJE")},
    };
    // Each entity's row opens on the exercise's first day.
    for (const Entity& e : d.entities) {
        d.insert("TABEMPRESA", {{"EMPRESA", e.empresa}, {"NOME", e.nome}, {"CODAUDESP", e.codaudesp},
                                {"TIPO", e.tipo}, {"CGC", e.cnpj}, {"ABERTURA_DIARIO", "S"},
                                {"DATA_INICIO", d.firstDay()}});
    }

    // The first entry, entity 1, whose CNPJ the client row carries alongside its hard-coded
    // EMPRESA 1.
    const Entity& prefeitura = d.entities.first();
    d.insert("CADCLI", {{"EMPRESA", 1}, {"EST", "PE"}, {"MEXER", ano}, {"CGC", prefeitura.cnpj},
                        {"CLNT1", QStringLiteral("Prefeitura Municipal de São José do Egito")},
                        {"CLNT2", QStringLiteral("Município de São José do Egito")},
                        {"CID", QStringLiteral("São José do Egito")}, {"CIDADE_IBGE", "2613503"},
                        {"ENDERE", QStringLiteral("Praça Conceição, 100 - Centro")},
                        {"CONTROLE_RESERVA", "N"}, {"SEMXML", "N"}, {"CICLO_PPA", 2022}, {"PCASP", "S"},
                        {"CARREGA_XML", "N"}, {"ORDCRE", "N"}, {"FORMATO_EMP", "P"}, {"BLOQBANCO", "N"},
                        {"PREN", QStringLiteral("José Cícero de Araújo")}, {"PRE", QStringLiteral("Prefeito")},
                        {"TESN", QStringLiteral("Maria da Conceição Ferreira")}, {"TES", QStringLiteral("Tesoureira")},
                        {"CONN", QStringLiteral("Antônio Gonçalves Lima")}, {"CON", QStringLiteral("Contador - CRC PE-012345/O")}});
    // The town's coordinate ranges (decimal degrees).
    d.insert("TABMUNICIPIO", {{"CODIGO", "2613503"}, {"LATITUDE_MINIMA", -7.62}, {"LATITUDE_MAXIMA", -7.33},
                              {"LONGITUDE_MINIMA", -37.45}, {"LONGITUDE_MAXIMA", -37.10}});

    const std::pair<const char*, const char*> config[] = {
        {"RECEITA_DETALHE", "N"}, {"CTA_PAG_DESCO", "N"}, {"CONTROLE_EXTRA", "N"}, {"HABIL_FONRO", "S"}};
    // Each pair becomes one CONFIG_ZUNK row of module CONTAS.
    for (const auto& [parametro, valor] : config)
        d.insert("CONFIG_ZUNK", {{"MODULO", "CONTAS"}, {"PARAMETRO", parametro}, {"VALOR", valor}});

    // Group 1 takes every entity below, while group 2 takes only entities 1 and 3, leaving the
    // council out.
    d.insert("TABEMPGRUPO", {{"GRUPO", "1"}, {"DESCRICAO", QStringLiteral("Consolidação do Município")}});
    d.insert("TABEMPGRUPO", {{"GRUPO", "2"}, {"DESCRICAO", QStringLiteral("Poder Executivo")}});
    for (const Entity& e : d.entities)
        d.insert("TABEMPREL", {{"GRUPO", "1"}, {"EMPRESA", e.empresa}});
    d.insert("TABEMPREL", {{"GRUPO", "2"}, {"EMPRESA", 1}});
    d.insert("TABEMPREL", {{"GRUPO", "2"}, {"EMPRESA", 3}});

    // The login's CPF is generated from a fixed seed, with valid check digits.
    d.insert("SENHA", {{"LOGIN", "CONTABIL"}, {"NOME", QStringLiteral("Antônio Gonçalves Lima")},
                       {"CPF", Demo::cpf(901)}});
}

}  // namespace demo
