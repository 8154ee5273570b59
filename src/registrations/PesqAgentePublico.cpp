/*
 * Search dialog for political agents, built on TFrmPesquisaCadastro. It shows four columns, reads
 * the agents section of the registration queries, sorts by CODIGO and accepts only whole numbers
 * as a typed code.
 */
#include "registrations/PesqAgentePublico.h"

#include "platform/ui/datamodel.h"
#include "registrations/ConsultasCadastro.h"

TFrmPesqAgentePublico::TFrmPesqAgentePublico(QWidget* parent) : TFrmPesquisaCadastro(parent)
{
    configura(QString::fromUtf8("Pesquisa de Agentes Políticos"),
              {{"CODIGO", "COD"}, {"CPF", "CPF"}, {"NOME", "NOME"}, {"TIPO", "TIPO"}});
}

QString TFrmPesqAgentePublico::Selecao(const QString& condicao, QVariantMap&)
{
    // The WHERE clause is added only when a condition came in. ORDER BY comes last, so it sorts
    // the rows that passed the filter.
    return TextoSqlCadastro(QStringLiteral("UAgPolitico"), QStringLiteral("agentes"))
        + (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao) + QStringLiteral(" ORDER BY CODIGO");
}

bool TFrmPesqAgentePublico::CondicaoCodigo(const QString& texto, QString& condicao, QVariantMap& parametros)
{
    bool numero = false;
    const int codigo = texto.toInt(&numero);
    // Text that is not an integer, such as "12a", returns false and leaves condicao and parametros
    // untouched.
    if (!numero)
        return false;
    condicao = QStringLiteral("CODIGO = :CODIGO");
    parametros[QStringLiteral("CODIGO")] = codigo;
    return true;
}
