#pragma once
// The search dialogs of the manager and orderer screens: a list searched by
// code, by the start of the name or by words the name contains. The caller
// reads the current record of `Query1` when the dialog returns OK.

#include <QDialog>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"

namespace Ui {
class TFrmPesquisaCadastro;
}

namespace platform::ui {
class ModeloDataSet;
struct ColunaGrade;
}

// The bound condition of a name search: the text split at ";", the first
// word begins the field and every further word occurs in it, without regard
// to case or accents; with `contem` every word only has to occur. Parameters
// :PALAVRA0, :PALAVRA1 ... go into `parametros`.
QString CondicaoNome(const QString& campo, const QString& texto, bool contem, QVariantMap& parametros);

class TFrmPesquisaCadastro : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesquisaCadastro(QWidget* parent = nullptr);
    ~TFrmPesquisaCadastro() override;

    platform::ClientDataSet Query1{QStringLiteral("Query1")};
    Ui::TFrmPesquisaCadastro* form() const { return ui.get(); }

    // Runs the search with the typed text and the chosen option.
    void BitBtn3Click();

protected:
    // The statement with a condition ("" for none) and its parameters.
    virtual QString Selecao(const QString& condicao, QVariantMap& parametros) = 0;
    // The condition of a code search; false when the text is no valid code.
    virtual bool CondicaoCodigo(const QString& texto, QString& condicao, QVariantMap& parametros) = 0;
    virtual QString CampoNome() const = 0;
    void configura(const QString& titulo, const QList<platform::ui::ColunaGrade>& colunas);
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    std::unique_ptr<Ui::TFrmPesquisaCadastro> ui;

private:
    void ClientDataSet1AfterScroll();
    platform::Provider m_dsp;
    platform::ui::ModeloDataSet* m_modelo = nullptr;
};
