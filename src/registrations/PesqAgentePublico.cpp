#include "registrations/PesqAgentePublico.h"

#include "platform/ui/datamodel.h"

TFrmPesqAgentePublico::TFrmPesqAgentePublico(QWidget* parent) : TFrmPesquisaCadastro(parent)
{
    configura(QString::fromUtf8("Pesquisa de Agentes Políticos"),
              {{"CODIGO", "COD"}, {"CPF", "CPF"}, {"NOME", "NOME"}, {"TIPO", "TIPO"}});
}

QString TFrmPesqAgentePublico::Selecao(const QString& condicao, QVariantMap&)
{
    return QStringLiteral("SELECT CODIGO, CPF, NOME, TRIM(CASE TIPO WHEN '1' THEN 'PREFEITO' WHEN '2' THEN 'VICE-PREFEITO' "
                          "WHEN '3' THEN 'VEREADOR' WHEN '4' THEN 'VEREADOR-PRESIDENTE' "
                          "WHEN '5' THEN 'SECRETARIO MUNICIPAL' WHEN '6' THEN 'OUTROS' END) AS TIPO "
                          "FROM QUIVA_AGENTEPOLITICO")
        + (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao) + QStringLiteral(" ORDER BY CODIGO");
}

bool TFrmPesqAgentePublico::CondicaoCodigo(const QString& texto, QString& condicao, QVariantMap& parametros)
{
    bool numero = false;
    const int codigo = texto.toInt(&numero);
    if (!numero)
        return false;
    condicao = QStringLiteral("CODIGO = :CODIGO");
    parametros[QStringLiteral("CODIGO")] = codigo;
    return true;
}
