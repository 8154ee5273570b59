#include "registrations/UTecnicoResponsavel.h"

#include "core/uDm.h"
#include "platform/ui/datamodel.h"
#include "platform/ui/messagebox.h"

namespace {

DefinicaoCadastro definicao()
{
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    DefinicaoCadastro d;
    d.titulo = u("Cadastro do Técnico Responsável pelo Envio");
    d.tituloCadastro = u("Cadastro do Técnico Responsável pelo Envio do Dados");
    d.campos = {
        {"DBEdit9", "CPF", "CPF:", TipoCampo::Texto, {}},
        {"DBEdit3", "CRC", "CRC:", TipoCampo::Texto, {}},
        {"RzDBComboBox1", "TIPO", u("Tipo de Técnico:"), TipoCampo::Combo,
         {{"Contador", "1"}, {u("Técnico de Contabilidade"), "2"}}},
        {"DBEdit2", "NOME", u("Nome do Responsável:"), TipoCampo::Texto, {}},
        {"DBEdit7", "CNPJ", "CNPJ:", TipoCampo::Texto, {}},
        {"DBEdit4", "RAZAO", u("Razão Social da Empresa:"), TipoCampo::Texto, {}},
        {"DBEdit8", "DDDFONE", "DDD:", TipoCampo::Texto, {}},
        {"DBEdit11", "FONE", "Telefone fixo:", TipoCampo::Texto, {}},
        {"DBEdit12", "CELULAR", "Celular:", TipoCampo::Texto, {}},
        {"DBEdit6", "EMAIL", "e-mail:", TipoCampo::Texto, {}},
        {"DBEdit13", "ENDERECO", "Logradouro:", TipoCampo::Texto, {}},
        {"DBEdit14", "NUMERO", u("Número:"), TipoCampo::Texto, {}},
        {"DBEdit15", "COMPLEMENTO", "Complemento:", TipoCampo::Texto, {}},
        {"DBEdit16", "BAIRRO", "Bairro:", TipoCampo::Texto, {}},
        {"DBEdit17", "CEP", "CEP:", TipoCampo::Texto, {}},
        {"DBEdit10", "MUNICIPIO", "Cidade:", TipoCampo::Texto, {}},
        {"DBEdit5", "ESTADO", "UF:", TipoCampo::Texto, {}},
        {"RzDBCheckBox1", "ATIVO", u("Desativar esse Responsável"), TipoCampo::Check, {{"", "N"}, {"", "S"}}},
    };
    d.obrigatorios = {
        {"CPF", "CPF do Agente"},
        {"NOME", u("Nome do Responsável")},
        {"EMAIL", "e-mail"},
        {"MUNICIPIO", "Cidade"},
        {"ESTADO", "UF"},
        {"TIPO", u("Tipo do Responsável")},
    };
    d.campoCpf = QStringLiteral("CPF");
    d.mensagemCpf = QString::fromUtf8("CPF do Responsável Inválido!");
    d.cpfSoDigitos = true;
    d.campoFoco = QStringLiteral("CPF");
    d.selecaoLista = u("SELECT CODIGO, CPF, NOME, TRIM(CASE TIPO WHEN '1' THEN 'CONTADOR' "
                       "WHEN '2' THEN 'TÉCNICO DE CONTABILIDADE' END) AS TIPO FROM QUIVA_RESPOSANVEL");
    d.colunas = {{"CODIGO", "CODIGO"}, {"CPF", "CPF"}, {"NOME", "NOME"}, {"TIPO", "TIPO"}};
    d.topicoAjuda = QStringLiteral("::/IDH_Topic40.htm");
    return d;
}

} // namespace

TFrmTecnicoResponsavel::TFrmTecnicoResponsavel(QWidget* parent) : TFrmCadastro(dm->cdsRESPO, definicao(), parent)
{
}

void TFrmTecnicoResponsavel::BitExcluirClick()
{
    if (platform::ui::question(QStringLiteral("ROV-AD"), QString::fromUtf8("Deseja Realmente Excluir o Agente Político?"), this)
        != platform::ui::mrYes)
        return;
    if (!m_edicao.Active() || m_edicao.IsEmpty())
        return;
    m_edicao.Delete();
    // The save rolls back and keeps the delete pending when it is refused;
    // the refusal is shown by the dataset's handlers.
    m_frame->Salva();
}
