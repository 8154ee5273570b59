/*
 * Declares the budget-unit search. Its name field is qualified as T.NOME, the same table alias its
 * code condition uses.
 */
#pragma once
// Search dialog of budget units.

#include "registrations/UPesquisaCadastro.h"

class TFrmPesqUnidadeOrc : public TFrmPesquisaCadastro {
    Q_OBJECT
public:
    explicit TFrmPesqUnidadeOrc(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    QString Selecao(const QString& condicao, QVariantMap& parametros) override;
    bool CondicaoCodigo(const QString& texto, QString& condicao, QVariantMap& parametros) override;
    QString CampoNome() const override { return QStringLiteral("T.NOME"); }
};
