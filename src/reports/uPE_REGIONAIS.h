#pragma once
// The regional selector: the user picks a reference month and clicks an
// item: the three regional tables and the extra annex (they need the month)
// or one of the three yearly spreadsheets. A run that printed or saved its
// sheet ticks its item.

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class TfrmPE_REGIONAIS;
}

namespace platform {
class Connection;
}

namespace reports {

extern const QString kMsgMesRegional;   // "Escolha o Mês de Referência !"

class TfrmPE_REGIONAIS : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPE_REGIONAIS(QWidget* parent = nullptr, platform::Connection* conexao = nullptr);
    ~TfrmPE_REGIONAIS() override;

    void ListView3Click(int item);

    // What a run of an item does (item, month, month text); the program's
    // dialogs unless a test gives another.
    std::function<void(int item, int mes, const QString& textoMes)> abreItem;

    void defineMes(int mes);
    bool marcado(int item) const;

private:
    void marca(int item);

    std::unique_ptr<Ui::TfrmPE_REGIONAIS> ui;
    platform::Connection* m_conexao;
};

} // namespace reports

extern reports::TfrmPE_REGIONAIS* frmPE_REGIONAIS;
