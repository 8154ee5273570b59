#pragma once
// The withholding accounts (revenue sheets of RECDIS that receive discounts)
// with their one-character flags ("S"/"N") telling which tax each withholds:
// INSS and PREV on the revenue sheet, INSS, PREV, IRRF and ISSQN on the
// expense sheet. A click on a flag leaves at most one flag at "S"; the record
// is posted and written to RECDIS at once (GravaNaHora: a refusal is told and
// the flags shown go back to what RECDIS holds).

#include <QString>
#include <QStringList>

#include "platform/dataset/clientdataset.h"
#include "platform/dataset/provider.h"

namespace platform {
class Connection;
}

namespace reports {

class FichasRetencao {
public:
    // flags: the flag columns, in the grid's order; sql: the statement.
    FichasRetencao(QStringList flags, QString sql);

    void abre(platform::Connection& conexao);   // closes and reopens
    void fecha();
    const QStringList& flags() const { return m_flags; }
    platform::ClientDataSet& dados() { return m_cds; }

    // A click on `flag` of the current record: that flag "S" clears all;
    // otherwise it becomes "S" and the others "N". Posts and saves at once.
    void clica(const QString& flag);

private:
    QStringList m_flags;
    platform::Connection* m_conexao = nullptr;
    std::unique_ptr<platform::Provider> m_dsp;
    platform::ClientDataSet m_cds{QStringLiteral("Q_FICHA_INSS")};
    QString m_sql;
};

// "Atenção: O seguinte erro ocorreu: " ... "Operação Cancelada !!!" of the
// post errors.
QString TextoErroGravacao(const QString& erro);

} // namespace reports
