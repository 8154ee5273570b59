/*
 * Describes the political-agent registration to the generic TFrmCadastro form. It gives the
 * widgets and the columns they edit, the required columns and the names they are reported under,
 * the list query and columns, and the help and deletion texts. The form does the work on
 * dm->cdsAGENTE.
 */
#include "registrations/UAgPolitico.h"

#include "core/uDm.h"
#include "platform/ui/datamodel.h"
#include "registrations/ConsultasCadastro.h"

// Each item pairs the shown text with the stored code, so TIPO holds "1" to "6". Changing a code
// changes what existing rows display.
const QList<platform::ui::ItemCombo> kTiposAgente = {
    {QStringLiteral("PREFEITO"), QStringLiteral("1")},
    {QStringLiteral("VICE-PREFEITO"), QStringLiteral("2")},
    {QStringLiteral("VEREADOR"), QStringLiteral("3")},
    {QStringLiteral("VEREADOR-PRESIDENTE"), QStringLiteral("4")},
    {QString::fromUtf8("SECRETÁRIO MUNICIPAL"), QStringLiteral("5")},
    {QStringLiteral("OUTROS"), QStringLiteral("6")},
};

namespace {

DefinicaoCadastro definicaoAgPolitico()
{
    DefinicaoCadastro d;
    d.titulo = QString::fromUtf8("Cadastro de Agente Político");
    d.tituloCadastro = QString::fromUtf8("Cadastro de Agente Político");
    // Each entry gives a widget name, the column it edits, its label, its kind and, for the combo,
    // its items.
    d.campos = {
        {"EvDBDateEdit1", "DATA", "Data Cadastro:", TipoCampo::Data, {}},
        {"DBEdit9", "CPF", "CPF do Agente:", TipoCampo::Texto, {}},
        {"DBEdit3", "RG", "RG do Agente:", TipoCampo::Texto, {}},
        {"DBEdit4", "ORGAO", QString::fromUtf8("Órgão Expedidor:"), TipoCampo::Texto, {}},
        {"DBEdit2", "NOME", "Nome do Agente:", TipoCampo::Texto, {}},
        {"DBEdit10", "MUNICIPIO", "Cidade:", TipoCampo::Texto, {}},
        {"DBEdit5", "UF", "UF:", TipoCampo::Texto, {}},
        {"DBEdit6", "EMAIL", "e-mail:", TipoCampo::Texto, {}},
        {"RzDBComboBox1", "TIPO", QString::fromUtf8("Tipo de Agente Político"), TipoCampo::Combo, kTiposAgente},
    };
    // Every column edited above is also required, each paired with the name it is reported under.
    d.obrigatorios = {
        {"DATA", "Data de Cadastro"},
        {"CPF", "CPF do Agente"},
        {"RG", "RG do Agente"},
        {"ORGAO", QString::fromUtf8("Orgão Expedidor")},
        {"NOME", "Nome do Agente"},
        {"MUNICIPIO", "Cidade"},
        {"UF", "UF"},
        {"EMAIL", "e-mail"},
        {"TIPO", QString::fromUtf8("Tipo de Agente Político")},
    };
    d.campoCpf = QStringLiteral("CPF");
    d.campoFoco = QStringLiteral("DATA");
    d.nota = {
        QString::fromUtf8("Atenção! A Data de Cadastro será Usada para que o sistema Exporte as Informações do "),
        QString::fromUtf8("Cadastro do Agente Político portanto se quiser que os Cadastros sejam exportados em "),
        QString::fromUtf8("janeiro de 2015, preencha esse campo com uma Data dentro da mesma Referência "),
        QStringLiteral("ex.: 01/01/2015."),
    };
    // The list rows come from the "agentes" section of the registration SQL, shown in the four
    // columns below.
    d.selecaoLista = TextoSqlCadastro(QStringLiteral("UAgPolitico"), QStringLiteral("agentes"));
    d.colunas = {{"CODIGO", "CODIGO"}, {"CPF", "CPF"}, {"NOME", "NOME"}, {"TIPO", "TIPO"}};
    d.topicoAjuda = QStringLiteral("::/IDH_Topic40.htm");
    d.registro = QString::fromUtf8("Agente Político");
    d.semSelecao = QString::fromUtf8("Nenhum Agente Político foi selecionado!!!\rPara selecionar dê um duplo click no "
                                     "Agente Político que deseja excluir!!!");
    return d;
}

} // namespace

TFrmAgPolitico::TFrmAgPolitico(QWidget* parent) : TFrmCadastro(dm->cdsAGENTE, definicaoAgPolitico(), parent)
{
}
