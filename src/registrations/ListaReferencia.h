#pragma once
// What the export-reference list screens share: the editable list over one
// table, its painting (red rows without a reference), "Alterar Todas",
// "&Salvar" (one transaction, all or nothing), "&Voltar" (discard) and the
// guard that keeps changes not saved from being dropped unasked.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"
#include "platform/ui/datamodel.h"

namespace platform {
class Connection;
}
namespace platform::ui {
class GradeDados;
}
class GuardaAlteracoes;
class QAbstractButton;
class QDialog;
class QWidget;

extern const QString kMensagemNaoSalvo;

class ListaReferencia : public QObject {
    Q_OBJECT
public:
    ListaReferencia(platform::Connection& conexao, const QString& nome, const QString& campoReferencia,
                    QObject* parent = nullptr);

    // Shows `colunas` in `grade` and follows its current row.
    void ligaGrade(platform::ui::GradeDados* grade, const QList<platform::ui::ColunaGrade>& colunas);
    // Reopens the list with `sql` and its bound parameters.
    void abre(const QString& sql, const QVariantMap& parametros = {});
    void atualiza();
    // Every listed row gets `valor` in the reference column (posted, not saved).
    void alteraTodas(const QVariant& valor);
    // Applies the pending changes in one transaction: commits and tells
    // "Informações Salvas Com Sucesso!" when no row failed ("Não há
    // alterações para salvar." when there was none to write); otherwise
    // rolls back, keeps the changes pending and tells kMensagemNaoSalvo with
    // the refused rows and the database's reasons.
    bool salva(QWidget* pai);
    // Cancels the edit, discards the pending changes, rolls back, closes.
    void descarta();
    // Every way out of `tela` ("&Voltar", Esc, its close box) asks while the
    // list holds changes not saved; the screen's reject() then calls
    // descarta().
    void guardaAlteracoes(QDialog* tela, QAbstractButton* voltar);
    // Before an action that reads the list again (`acao`: "filtrar" ...):
    // true when no change would be lost or the user chose to discard them.
    bool podeReler(const QString& acao);

    platform::Provider dsp;
    platform::ClientDataSet cds;
    // The fields that name a refused row in the save's message.
    QStringList camposDaLinha;

private:
    platform::Connection& m_conexao;
    QString m_campoReferencia;
    platform::ui::ModeloDataSet* m_modelo = nullptr;
    GuardaAlteracoes* m_guarda = nullptr;
};
