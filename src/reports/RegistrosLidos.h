#pragma once
// The rows of a SELECT read whole into memory, with their fields by name:
// what the spreadsheet modules count, look up and walk through.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace platform {
class Connection;
}

namespace reports {

class RegistrosLidos {
public:
    // Runs the statement with its parameters. Throws platform::DatabaseError.
    void le(platform::Connection& conexao, const QString& sql, const QVariantMap& parametros = {});
    void limpa();

    int quantos() const { return int(m_linhas.size()); }
    // The field of row `linha` (0-based); a null QVariant when the field is
    // missing or null.
    QVariant valor(int linha, const QString& campo) const;
    QString texto(int linha, const QString& campo) const;   // null -> ""
    const QVariantList& linha(int linha) const { return m_linhas.at(linha); }
    int coluna(const QString& campo) const { return m_colunas.value(campo.toUpper(), -1); }

private:
    QHash<QString, int> m_colunas;
    QList<QVariantList> m_linhas;
};

} // namespace reports
