#pragma once
// Political agents assigned to budget units for a period: the manager and
// payment-orderer screens are this form over their own table.

#include <QDialog>
#include <QString>
#include <memory>

#include "registrations/FrameCadastro.h"

namespace Ui {
class TFrmAgPoliticoUnidade;
}
namespace platform::ui {
class CampoCodigo;
class PeriodFields;
}

struct DefinicaoTermo {
    QString tabela;            // QUIVA_GESTOR, QUIVA_ORDENADOR
    QString titulo;            // window caption
    QString cabecalho;         // heading
    QString cabecalhoLista;
    QString aviso;             // two lines
    QString botaoTodas;        // caption of the all-units button
    QString perguntaTodas;
    QString sucessoTodas;
    QString perguntaExcluir;       // first line of the delete question
    QString perguntaExcluirTodos;
    QString topicoAjuda;
};

class TFrmAgPoliticoUnidade : public QDialog {
    Q_OBJECT
public:
    TFrmAgPoliticoUnidade(platform::ClientDataSet& edicao, const DefinicaoTermo& definicao, QWidget* parent = nullptr);
    ~TFrmAgPoliticoUnidade() override;

    FrameCadastro* frame() const { return m_frame; }
    Ui::TFrmAgPoliticoUnidade* form() const { return ui.get(); }

    void BitExcluirClick();
    void BitExcluirTodosClick();
    void btnPastaClick();
    void btnPasta1Click();
    // Registers the agent and period on screen for every budget unit, in one
    // transaction; true when every record was written.
    bool btnPasta2Click();
    // The agent and unit code fields, through their bindings.
    void DBEdit1Exit();
    void DBEdit2Exit();
    platform::ui::CampoCodigo* agente() const { return m_agente; }
    platform::ui::CampoCodigo* unidade() const { return m_unidade; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    void mostraAgente(const QVariant& codigo, const QVariant& cpf, const QVariant& nome);
    void mostraUnidade(const QVariant& codlo, const QVariant& nome);
    void defineCampo(const QString& campo, const QVariant& valor);
    QString perguntaExcluir();

    std::unique_ptr<Ui::TFrmAgPoliticoUnidade> ui;
    platform::ClientDataSet& m_edicao;
    DefinicaoTermo m_def;
    FrameCadastro* m_frame;
    platform::ui::CampoCodigo* m_agente;
    platform::ui::CampoCodigo* m_unidade;
    platform::ui::PeriodFields* m_periodo;   // the period of the record (DTINI, DTFIM)
    bool m_mostrado = false;
};
