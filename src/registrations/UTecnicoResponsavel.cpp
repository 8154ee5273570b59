/*
 * Builds the declarative definition of the responsible-technician registration: title, fields and
 * their widgets, typed formats, required columns, CPF check, list query and help topic. It passes
 * it together with dm->cdsRESPO to the generic TFrmCadastro, which does the work.
 */
#include "registrations/UTecnicoResponsavel.h"

#include "core/uDm.h"
#include "platform/ui/datamodel.h"
#include "registrations/ConsultasCadastro.h"

namespace {

// The codes of the technician's registration, as "TecnicoResponsavel.txt"
// carries them.
const FormatoDigitado kCnpj = {QStringLiteral("CNPJ"), TipoDigitado::Digitos, 14, true,
                               QStringLiteral("12.345.678/0001-95")};
// Each format gives a label, a kind of typing, a length, a flag and a sample; the flag is set for
// CNPJ, DDD and CEP only.
const FormatoDigitado kDdd = {QStringLiteral("DDD"), TipoDigitado::Digitos, 2, true, QStringLiteral("87")};
const FormatoDigitado kFone = {QStringLiteral("Telefone fixo"), TipoDigitado::Digitos, 8, false,
                               QStringLiteral("3838-1234")};
const FormatoDigitado kCelular = {QStringLiteral("Celular"), TipoDigitado::Digitos, 9, false,
                                  QStringLiteral("99876-5432")};
const FormatoDigitado kCep = {QStringLiteral("CEP"), TipoDigitado::Digitos, 8, true, QStringLiteral("56700-000")};
const FormatoDigitado kCrc = {QStringLiteral("CRC"), TipoDigitado::LetrasEDigitos, 10, false,
                              QStringLiteral("PE-012345/O")};

// Each field entry pairs a widget name with a column, a label, a kind and the choice values. Some
// entries add a typed format.
DefinicaoCadastro definicaoTecnico()
{
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    DefinicaoCadastro d;
    d.titulo = u("Cadastro do Técnico Responsável pelo Envio");
    d.tituloCadastro = u("Cadastro do Técnico Responsável pelo Envio do Dados");
    d.campos = {
        {"DBEdit9", "CPF", "CPF:", TipoCampo::Texto, {}},
        {"DBEdit3", "CRC", "CRC:", TipoCampo::Texto, {}, &kCrc},
        {"RzDBComboBox1", "TIPO", u("Tipo de Técnico:"), TipoCampo::Combo,
         {{"Contador", "1"}, {u("Técnico de Contabilidade"), "2"}}},
        {"DBEdit2", "NOME", u("Nome do Responsável:"), TipoCampo::Texto, {}},
        {"DBEdit7", "CNPJ", "CNPJ:", TipoCampo::Texto, {}, &kCnpj},
        {"DBEdit4", "RAZAO", u("Razão Social da Empresa:"), TipoCampo::Texto, {}},
        {"DBEdit8", "DDDFONE", "DDD:", TipoCampo::Texto, {}, &kDdd},
        {"DBEdit11", "FONE", "Telefone fixo:", TipoCampo::Texto, {}, &kFone},
        {"DBEdit12", "CELULAR", "Celular:", TipoCampo::Texto, {}, &kCelular},
        {"DBEdit6", "EMAIL", "e-mail:", TipoCampo::Texto, {}},
        {"DBEdit13", "ENDERECO", "Logradouro:", TipoCampo::Texto, {}},
        {"DBEdit14", "NUMERO", u("Número:"), TipoCampo::Texto, {}},
        {"DBEdit15", "COMPLEMENTO", "Complemento:", TipoCampo::Texto, {}},
        {"DBEdit16", "BAIRRO", "Bairro:", TipoCampo::Texto, {}},
        {"DBEdit17", "CEP", "CEP:", TipoCampo::Texto, {}, &kCep},
        {"DBEdit10", "MUNICIPIO", "Cidade:", TipoCampo::Texto, {}},
        {"DBEdit5", "ESTADO", "UF:", TipoCampo::Texto, {}},
        {"RzDBCheckBox1", "ATIVO", u("Desativar esse Responsável"), TipoCampo::Check, {{"", "N"}, {"", "S"}}},
    };
    // Each required column is named to the user by the text beside it, as in "CPF do Agente" for
    // CPF.
    d.obrigatorios = {
        {"CPF", "CPF do Agente"},
        {"NOME", u("Nome do Responsável")},
        {"EMAIL", "e-mail"},
        {"MUNICIPIO", "Cidade"},
        {"ESTADO", "UF"},
        {"TIPO", u("Tipo do Responsável")},
    };
    // The CPF column is checked as a CPF, keeping digits only; an invalid one shows mensagemCpf.
    d.campoCpf = QStringLiteral("CPF");
    d.mensagemCpf = QString::fromUtf8("CPF do Responsável Inválido!");
    d.cpfSoDigitos = true;
    d.campoFoco = QStringLiteral("CPF");
    // The list query and the columns it shows: CODIGO, CPF, NOME and TIPO.
    d.selecaoLista = TextoSqlCadastro(QStringLiteral("UTecnicoResponsavel"), QStringLiteral("tecnicos"));
    d.colunas = {{"CODIGO", "CODIGO"}, {"CPF", "CPF"}, {"NOME", "NOME"}, {"TIPO", "TIPO"}};
    d.topicoAjuda = QStringLiteral("::/IDH_Topic40.htm");
    d.registro = QString::fromUtf8("Responsável Técnico");
    return d;
}

} // namespace

// The generic registration runs on dm->cdsRESPO with the definition built above.
TFrmTecnicoResponsavel::TFrmTecnicoResponsavel(QWidget* parent) : TFrmCadastro(dm->cdsRESPO, definicaoTecnico(), parent)
{
}
