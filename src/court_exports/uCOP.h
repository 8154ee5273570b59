#pragma once
// The COP screen: the user picks the month (or a period), the entity and the
// file, and writes the COP file of the Lei 4.320 layout. The status list
// shows each section with its lines; the run itself is cop::GeraArquivoCOP.

#include <QString>
#include <QWidget>

#include <memory>

#include "core/InterceptTForm.h"
#include "court_exports/COPGeracao.h"

class QTreeWidgetItem;

namespace platform {
class Connection;
namespace ui {
class CampoCodigo;
class ListaDigitavel;
class PeriodFields;
class RunGuard;
}
}

namespace Ui {
class TfrmCOP;
}

class TfrmCOP : public Intercept::TForm<QWidget>, private cop::AcompanhamentoCOP {
    Q_OBJECT
public:
    // The screen reads and writes through `conexao`, or the main data
    // module's connection.
    explicit TfrmCOP(platform::Connection* conexao = nullptr, QWidget* parent = nullptr);
    ~TfrmCOP() override;

    // Handlers.
    void FormShow();
    void cbMesRefChange();
    void btnAbrirClick();
    void btnEntidadeClick();
    void btnGeraArqClick();
    platform::ui::CampoCodigo* entidade() const { return m_entidade; }
    void ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO, int QuantasLin, int Erros);

    QString mexer;
    QString sDtIni;   // 'dd.mm.yyyy', quotes included
    QString sDtFim;
    // Folder of the settings file (tests point it elsewhere).
    QString pastaParametros;

    std::unique_ptr<Ui::TfrmCOP> ui;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void inicioSecao(const cop::SecaoCOP& secao) override;
    void linhasSecao(int total) override;
    void linhaEscrita(int feitas) override;
    void fimSecao(const cop::SecaoCOP& secao, int estado, int linhas) override;
    void secoesFeitas(int feitas, int total) override;

    QString arquivoParametros() const;
    void gravaParametros();
    bool definePeriodo(int mes, QDate& inicio, QDate& fim);
    void limpaAndamento();

    platform::Connection& m_conexao;
    QTreeWidgetItem* ilst = nullptr;
    bool mostrado = false;
    platform::ui::RunGuard* guarda = nullptr;   // refuses to close during a run
    platform::ui::CampoCodigo* m_entidade = nullptr;
    platform::ui::ListaDigitavel* m_mes = nullptr;
    platform::ui::PeriodFields* periodo = nullptr;
};

extern TfrmCOP* frmCOP;
