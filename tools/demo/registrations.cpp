/*
 * Loads the fixed registrations of the demo municipality: the political agents with the units they
 * manage and order, the accounting technician, the suppliers and two public debt rows. Each table
 * row becomes database rows through d.insert, and the agents and suppliers are also appended to
 * d.people and d.suppliers for later steps. An agent's CODIGO and a supplier's CODIF are their
 * 1-based positions in kAgents and kSuppliers. Code that names agent 7 or suppliers 11 to 13
 * relies on that order, so inserting or moving a row shifts those codes.
 */
#include <algorithm>

#include "demo.h"
#include "steps.h"

namespace demo {

namespace {

// Political agents; codlo: the unit the person manages and orders (or none)
// from `inicio` to `fim` (day and month; none: the whole exercise). Every
// unit has its manager and orderer on every day of the exercise: the fund's
// manager of the year before stays until the new one starts in March.
struct AgentRow {
    // Dates are day-of-year pairs: fimMes 0 means no end day, and the defaults make a term start
    // on 1 January.
    const char* nome; const char* tipo; const char* codlo;
    int inicioMes = 1, inicioDia = 1, fimMes = 0, fimDia = 0;
};
// The last two rows share unit 0200701. The second-to-last runs from 4 March with no end, and the
// last runs from 1 January to 3 March, so that unit has someone on every day.
const AgentRow kAgents[] = {
    {"José Cícero de Araújo", "1", "0200101"},
    {"Maria das Graças Conceição", "2", nullptr},
    {"Antônio Bezerra de Sá", "4", "0100101"},
    {"Francisca Lúcia Patrício", "3", nullptr},
    {"João Batista Gonçalves", "3", nullptr},
    {"Sebastião Tenório Leite", "3", nullptr},
    {"Ana Cláudia Ferraz", "5", "0200201"},
    {"Luís Inácio Magalhães", "5", "0200301"},
    {"Célia Regina Nóbrega", "5", "0200401"},
    {"Raimundo Nonato Guimarães", "5", "0200501"},
    {"Iracema Sônia Vasconcelos", "5", "0200601"},
    {"Expedito Falcão Rosa", "6", "0200701", 3, 4},
    {"Severino Alves Bezerra", "6", "0200701", 1, 1, 3, 3},
};

// codtip "01" marks the payroll row, and an empty codtip is stored as is.
struct SupplierRow { const char* nome; bool pessoaFisica; const char* cidade; const char* codtip; };
const SupplierRow kSuppliers[] = {
    {"FOLHA DE PAGAMENTO DOS SERVIDORES", false, "São José do Egito", "01"},
    {"Construtora Conceição Ltda", false, "Serra Talhada", ""},
    {"Papelaria e Livraria São José Ltda", false, "São José do Egito", ""},
    {"Distribuidora Pajeú de Alimentos Eireli", false, "Afogados da Ingazeira", ""},
    {"Farmácia Popular do Sertão Ltda", false, "São José do Egito", ""},
    {"Auto Peças Itapetim Ltda", false, "Itapetim", ""},
    {"Companhia Energética de Pernambuco", false, "Recife", ""},
    {"Informática Caruaru Serviços Ltda", false, "Caruaru", ""},
    {"Maria José da Conceição", true, "São José do Egito", ""},
    {"José Antônio Araújo", true, "Tuparetama", ""},
    {"Josefa Cândida de Brito", true, "São José do Egito", ""},
    {"Cícero Romão Batista Serviços Ltda", false, "Juazeiro do Norte", ""},
    {"Instituto Nacional do Seguro Social", false, "Brasília", ""},
    {"Posto Combustível Santa Luzia Ltda", false, "São José do Egito", ""},
};

// Each agent gets one QUIVA_AGENTEPOLITICO row. Agents with a unit also get a matching open or
// closed term in both QUIVA_GESTOR and QUIVA_ORDENADOR, with the same start and end.
void buildAgents(Demo& d)
{
    int codigo = 0;
    for (const AgentRow& a : kAgents) {
        ++codigo;
        const QString nome = QString::fromUtf8(a.nome);
        // Registered when the term starts; those of the whole exercise on 2 January.
        const QDate inicio = d.day(a.inicioMes, a.inicioDia);
        // Whole-exercise agents start on 1 January but are registered on 2 January. An agent whose
        // term starts on 4 March is registered on 4 March.
        const QDate data = std::max(inicio, d.day(1, 2));
        // Documents derive from the position, for example codigo 3 gets cpf(103) and RG 4100000 +
        // 3 × 37 = 4100111.
        d.insert("QUIVA_AGENTEPOLITICO",
                 {{"CODIGO", codigo}, {"CPF", Demo::cpf(100 + codigo)}, {"RG", QString::number(4100000 + codigo * 37)},
                  {"ORGAO", "SDS/PE"}, {"NOME", nome}, {"MUNICIPIO", QStringLiteral("São José do Egito")},
                  {"UF", "PE"}, {"EMAIL", QStringLiteral("agente%1@saojosedoegito.pe.gov.br").arg(codigo)},
                  {"TIPO", a.tipo}, {"DATA", data}});
        d.people.append({codigo, nome, QString::fromLatin1(a.tipo)});
        if (!a.codlo)
            continue;
        // A null DTFIM leaves the term open to the exercise's end.
        const QVariant fim = a.fimMes ? QVariant(d.day(a.fimMes, a.fimDia)) : QVariant();
        for (const char* table : {"QUIVA_GESTOR", "QUIVA_ORDENADOR"})
            d.insert(table, {{"CODIGO", 0}, {"CODIGO_AG", codigo}, {"UNIDADE", a.codlo}, {"DTINI", inicio}, {"DTFIM", fim}});
    }
    // A change of orderer in July at the education unit.
    d.exec(QStringLiteral("UPDATE QUIVA_ORDENADOR SET DTFIM = '%1' WHERE UNIDADE = '0200301'")
               .arg(d.day(6, 30).toString("dd.MM.yyyy")));
    // The preceding UPDATE closes, on 30 June, every orderer row of unit 0200301 inserted by the
    // loop above. This row then opens the seventh agent's term on 1 July, so the unit has one
    // orderer before and after the change.
    d.insert("QUIVA_ORDENADOR", {{"CODIGO", 0}, {"CODIGO_AG", 7}, {"UNIDADE", "0200301"}, {"DTINI", d.day(7, 1)}});
}

// The CPF and CNPJ are stored as digits only.
void buildTechnician(Demo& d)
{
    d.insert("QUIVA_RESPOSANVEL",
             {{"CODIGO", 0}, {"CPF", Demo::digits(Demo::cpf(901))}, {"CRC", "PE012345O"},
              {"NOME", QStringLiteral("Antônio Gonçalves Lima")}, {"TIPO", "1"},
              {"RAZAO", QStringLiteral("Gonçalves Contabilidade Pública Ltda")}, {"CNPJ", Demo::digits(Demo::cnpj(902))},
              {"DDDFONE", "87"}, {"FONE", "38441234"}, {"CELULAR", "99876543"},
              {"EMAIL", "contabil@goncalvescontabil.com.br"}, {"ENDERECO", QStringLiteral("Rua São Sebastião")},
              {"NUMERO", "210"}, {"COMPLEMENTO", "Sala 3"}, {"BAIRRO", "Centro"},
              {"MUNICIPIO", QStringLiteral("São José do Egito")}, {"ESTADO", "PE"}, {"CEP", "56700000"}});
}

void buildSuppliers(Demo& d)
{
    int codif = 0;
    for (const SupplierRow& s : kSuppliers) {
        ++codif;
        // Individuals get cpf(300 + codif) and companies cnpj(300 + codif), so codif 9 gets
        // cpf(309).
        const QString documento = s.pessoaFisica ? Demo::cpf(300 + codif) : Demo::cnpj(300 + codif);
        // Only the first row, whose codtip is "01", gets the last flag set.
        const Supplier supplier{codif, QString::fromUtf8(s.nome), documento, Demo::digits(documento),
                                s.pessoaFisica, QString(s.codtip) == "01"};
        d.suppliers.append(supplier);
        // Rows 12 and 13 get states CE and DF to match their cities. Every other row gets PE, and
        // NUMERO is ten times the code.
        d.insert("DESFOR", {{"CODIF", codif}, {"INSMF", documento}, {"NOME", supplier.nome},
                            {"AUDESP_NUMERO", supplier.digitos}, {"AUDESP_TIPO", s.pessoaFisica ? 1 : 2},
                            {"CODTIP", s.codtip}, {"ENDER", QStringLiteral("Rua da Conceição")},
                            {"NUMERO", QString::number(10 * codif)}, {"BAIRRO", "Centro"}, {"CEP", "56700-000"},
                            {"TELEF", "(87) 3844-0000"}, {"CEPCI", QString::fromUtf8(s.cidade)},
                            {"UF", codif == 12 ? "CE" : codif == 13 ? "DF" : "PE"}});
    }
    // One supplier without city or state: the installation's are assumed.
    d.exec("UPDATE DESFOR SET CEPCI = NULL, UF = NULL WHERE CODIF = 11");
}

// Both debt rows are filed under the current year, with fixed laws, contracts and amounts.
void buildDebt(Demo& d)
{
    const QString ano = QString::number(d.year);
    d.insert("SAGRES_DIVIDA", {{"SEQUENCIAL", 1}, {"ANO", ano}, {"TIPO", "1"}, {"SUBTIPO", "01"},
                               {"LEI", "1.250/2019"}, {"DTLEI", QDate(2019, 5, 14)}, {"CONTRATO", "0456789-12"},
                               {"CREDOR", QStringLiteral("Caixa Econômica Federal")}, {"VLR_SALDO", 1850000.0},
                               {"VLR_INSCRICAO", 0.0}, {"VLR_BAIXA", 240000.0}});
    d.insert("SAGRES_DIVIDA", {{"SEQUENCIAL", 2}, {"ANO", ano}, {"TIPO", "2"}, {"SUBTIPO", "02"},
                               {"LEI", "1.301/2022"}, {"DTLEI", QDate(2022, 9, 1)}, {"CONTRATO", "2022/0031"},
                               {"CREDOR", QStringLiteral("Instituto Nacional do Seguro Social")},
                               {"VLR_SALDO", 640000.0}, {"VLR_INSCRICAO", 35000.0}, {"VLR_BAIXA", 60000.0}});
}

}  // namespace

// Runs the four builders in sequence, which fills d.people and d.suppliers for the steps that read
// them.
void buildRegistrations(Demo& d)
{
    buildAgents(d);
    buildTechnician(d);
    buildSuppliers(d);
    buildDebt(d);
}

}  // namespace demo
