#pragma once
// The code fields of the entities every subsystem shares, over the shared
// code-field binding (platform/ui/campocodigo.h): an accounting entity
// (TABEMPRESA, picker "Pesquisa de Empresas") and an entity group
// (TABEMPGRUPO, picker "Entidades Contábeis Grupo").

#include <QString>
#include <optional>

#include "platform/ui/campocodigo.h"

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace platform {
class Connection;
}

// The entity whose number is `texto`: EMPRESA as the code, NOME as the name,
// CODAUDESP and TIPO (trimmed texts) as columns. Nothing when the text is no
// number or no entity has it.
std::optional<platform::ui::CodigoRegistrado> BuscaEntidade(platform::Connection& conexao, const QString& texto);
// The group whose code is `texto` (or that number written without leading
// zeros): GRUPO and DESCRICAO.
std::optional<platform::ui::CodigoRegistrado> BuscaGrupoEntidades(platform::Connection& conexao, const QString& texto);

// Binds an entity code field to its label and picker button. The lookups
// and the picker read through `conexao`, which must outlive the field.
platform::ui::CampoCodigo* CampoEntidade(QLineEdit* campo, QLabel* rotulo, QAbstractButton* botao,
                                         platform::Connection& conexao);
platform::ui::CampoCodigo* CampoGrupoEntidades(QLineEdit* campo, QLabel* rotulo, QAbstractButton* botao,
                                               platform::Connection& conexao);
