#pragma once
// The rows of a report made of one main statement and keyed measure
// statements: each main row takes the measure fields of the first measure
// row with the same key (one or two key fields); a measure without a
// matching row leaves its fields blank, counts 0. Calculated fields are
// small functions of the finished row, run in the order added. The rows are
// made one main row at a time: all kept in a table (`executa`), or handed to
// the report as it reads them (`fluxo`), so that a long report never holds
// them all.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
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
    // The same rows, made as the report walks them: the measure statements
    // are read when the walk starts (first()), then the main statement's
    // rows one at a time, its statement open until the last row. The
    // connection must outlive the pipeline.
    std::unique_ptr<platform::report::StreamPipeline> fluxo(platform::Connection& conexao,
                                                            const QVariantMap& parametros) const;

private:
    friend class LeituraMedidas;
    QString m_sql;
    std::vector<Medida> m_medidas;
    std::vector<CampoCalculado> m_calculados;
};

} // namespace reports
