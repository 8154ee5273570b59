#pragma once
// The rows of a report made of one main statement and keyed measure
// statements: each main row takes the measure fields of the first measure
// row with the same key (one or two key fields); a measure without a
// matching row leaves its fields blank, counts 0. Calculated fields are
// small functions of the finished row, run in the order added.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "platform/report/pipeline.h"

namespace platform {
class Connection;
}

namespace reports {

struct Medida {
    QString sql;            // statement with named parameters
    QStringList chaves;     // one or two key fields, same names in both statements
    QStringList campos;     // fields copied into the main row
    QStringList contagens;  // of `campos`: 0 instead of blank when missing
};

struct CampoCalculado {
    QString nome;
    std::function<QVariant(const QVariantMap& linha)> calcula;
};

class ConsultaMedidas {
public:
    explicit ConsultaMedidas(QString sqlPrincipal) : m_sql(std::move(sqlPrincipal)) {}

    ConsultaMedidas& medida(Medida m);
    ConsultaMedidas& calculado(const QString& nome, std::function<QVariant(const QVariantMap&)> f);

    // Runs every statement with the same parameters (each takes those it
    // names) and fills `saida` (its fields: main, measure, calculated).
    void executa(platform::Connection& conexao, const QVariantMap& parametros,
                 platform::report::MemoryTable& saida) const;

private:
    QString m_sql;
    std::vector<Medida> m_medidas;
    std::vector<CampoCalculado> m_calculados;
};

} // namespace reports
