#pragma once
// The yearly commitments spreadsheet screen: period, category mask, kind of
// commitment and the file to write; the last path is kept in
// "MORVAPARAM.INI" (MORVA_2014 / CAMINHO_ANUAIS).

#include <memory>

#include "reports/TelaPlanilhaAnual.h"
#include "reports/uDm_Anexo_Anuais.h"

class QButtonGroup;

namespace Ui {
class TFRMANEXO_ANUAIS;
}

class TFRMANEXO_ANUAIS : public reports::TelaPlanilhaAnual {
    Q_OBJECT
public:
    explicit TFRMANEXO_ANUAIS(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
    ~TFRMANEXO_ANUAIS() override;

    void FormShow();
    void FormClose();
    int rdIndex() const;

    std::unique_ptr<Ui::TFRMANEXO_ANUAIS> ui;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;
    reports::FontePlanilha& fonte() override;
    QString legendaCarga() const override;
    QString nomeArquivo() const override;

private:
    std::unique_ptr<TdmAnexo_ANUAIS> _dmAnexoANUAIS;
    QButtonGroup* m_rd;
    bool m_mostrada = false;
};
