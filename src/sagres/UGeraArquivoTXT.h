#pragma once
// The SAGRES generation screen: the user picks the reference month, the
// entity, its unit code and the output folder, and generates the monthly
// court files. The screen shows the status of each file and the error log;
// the run itself (checks, files, verdict) is sagres::ExecucaoGeracao.

#include <QElapsedTimer>
#include <QString>
#include <QWidget>

#include <memory>

#include "core/InterceptTForm.h"
#include "platform/dataset/clientdataset.h"
#include "sagres/ExecucaoSagres.h"

class QTreeWidgetItem;
class TdmGeraArquivoTxt;

namespace platform {
class Connection;
namespace ui {
class CampoCodigo;
class ListaDigitavel;
class RunGuard;
struct CodigoRegistrado;
}
}

namespace sagres {
class VerificacoesSagres;
}

namespace Ui {
class TfrmGeraArquivoTXT;
}

class TfrmGeraArquivoTXT : public Intercept::TForm<QWidget>, private sagres::TelaGeracao {
    Q_OBJECT
public:
    // The module runs on `conexao`, or on the main data module's connection.
    explicit TfrmGeraArquivoTXT(platform::Connection* conexao = nullptr, QWidget* parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    // Handlers.
    void FormShow();
    void FormClose();
    void cboMesSAGRESChange();
    // The entity code field, through its binding.
    void edEmpresaExit();
    void btnEntidadeClick();
    platform::ui::CampoCodigo* entidade() const { return m_entidade; }
    platform::ui::ListaDigitavel* referencia() const { return m_referencia; }
    void btnAbrirClick();
    void btnGeraArqClick();
    void BitPararClick();
    void btnVisualizarClick();
    void BitVerificacaoClick();
    void lstStatusDblClick();
    void ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO);

    TdmGeraArquivoTxt& modulo() { return *_dmGeraArquivoTxt; }
    sagres::VerificacoesSagres& verificacoes() { return *_verificacoes; }
    platform::ClientDataSet cdsXML_Erros{QStringLiteral("cdsXML_Erros")};
    // Settings file folder and error-log path (tests point them elsewhere).
    QString pastaParametros;
    QString caminhoLog;

    // The size column's text for a file of `bytes` bytes ("1.234,5 Kb").
    static QString TextoTamanho(qint64 bytes);

    std::unique_ptr<Ui::TfrmGeraArquivoTXT> ui;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // What the run shows.
    int mensagem(const platform::ui::MessageBoxRequest& caixa) override;
    int dialogoDiario(const QString& texto) override;
    void visualiza(platform::report::Report& relatorio) override;
    void foco(const QString& componente) override;
    void processaEventos() override;
    void inicioArquivos(int maximo) override;
    void estatus(const QString& arquivo, const QString& condicao) override;
    void naoGravado(const QString& arquivo, const QString& motivo) override;
    void marcaEstado(int estado);
    void legenda(const QString& texto) override;
    void mostraIconesDaLegenda();
    void passoConcluido(int feitos) override;
    void progressoArquivo(int feitos, int total);
    void resultado(bool gerou, bool comErro) override;
    void instrucoesJaneiro() override;
    void fim() override;

    QString arquivoParametros() const;
    QString arquivoLayoutGrade() const;
    void carregaLayoutGrade();
    void salvaLayoutGrade();
    // What follows an entity taken into the field: its unit code and its type.
    void entidadeAceita(const platform::ui::CodigoRegistrado& entidade, bool escolhida);
    void mostraTipoEntidade(const QString& tipo);
    void avisoObrigatoriedade();
    void atualizaGradeErros();
    void abrePainelErros();
    void defineSplit(int percentual);
    int percentualSplit() const;

    std::unique_ptr<TdmGeraArquivoTxt> _dmGeraArquivoTxt;
    std::unique_ptr<sagres::VerificacoesSagres> _verificacoes;
    QTreeWidgetItem* ilst = nullptr;
    bool mostrado = false;
    platform::ui::RunGuard* guarda = nullptr;   // refuses to close during a run
    platform::ui::CampoCodigo* m_entidade = nullptr;
    platform::ui::ListaDigitavel* m_referencia = nullptr;
    // The entity chosen in the picker has no type: the notice after the
    // picker is not shown.
    bool m_escolhidaSemTipo = false;
    QElapsedTimer relogioParte;
};

extern TfrmGeraArquivoTXT* frmGeraArquivoTXT;
