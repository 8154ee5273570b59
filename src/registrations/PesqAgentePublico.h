/*
 * Declares the agent search dialog, which fills in the base search's query, code condition and
 * name field (NOME).
 */
#pragma once
// Search dialog of political agents.

#include "registrations/UPesquisaCadastro.h"

class TFrmPesqAgentePublico : public TFrmPesquisaCadastro {
    Q_OBJECT
public:
    explicit TFrmPesqAgentePublico(QWidget* parent = nullptr);

protected:
    QString Selecao(const QString& condicao, QVariantMap& parametros) override;
    bool CondicaoCodigo(const QString& texto, QString& condicao, QVariantMap& parametros) override;
    QString CampoNome() const override { return QStringLiteral("NOME"); }
};
