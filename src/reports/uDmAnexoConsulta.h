#pragma once
// A report module made only of configuration: the rows of a main statement
// with its keyed measures and calculated fields (uConsultaMedidas.h), a
// layout file, a header label and a signature layout. The month annexes of
// the catalogue are rows of the report table that configure it.

#include <QString>
#include <functional>
#include <vector>

#include "platform/report/model.h"
#include "platform/report/pipeline.h"
#include "reports/uConsultaMedidas.h"
#include "reports/uDm_Relatorio.h"

namespace reports {

enum class RotuloCabecalho {
    MesDoExercicio,   // mes + "/" + exercise
    Periodo,          // "dd/mm/yyyy até dd/mm/yyyy"
    Bimestre          // FormTag + "º Bimestre de " + exercise
};

struct ConfiguracaoAnexo {
    QString formulario;                   // layout and statements: ":/forms/relatorios/" + formulario
    Assinaturas assinaturas = Assinaturas::A;
    RotuloCabecalho rotulo = RotuloCabecalho::MesDoExercicio;
    // Parameters of its own, added to those of every annex (optional).
    std::function<void(const TdmRelatorio&, QVariantMap& parametros)> parametros;
    // The rows: statements taken from the form's file, for the parameters.
    std::function<ConsultaMedidas(const QVariantMap& parametros)> consulta;
    // Sub-reports of the layout (component name) fed by statements of their own.
    struct SubRelatorio {
        QString componente;
        std::function<ConsultaMedidas(const QVariantMap& parametros)> consulta;
    };
    std::vector<SubRelatorio> subrelatorios;
    // A statement of one row (section of the form's file, optional) whose
    // fields `ajusta` gets as `totais`: totals the rows cannot add.
    QString totais;
    // Changes of the layout that depend on the rows (optional).
    std::function<void(platform::report::Report&, const platform::report::MemoryTable& linhas,
                       const QVariantMap& totais)>
        ajusta;
};

class TdmAnexoConsulta : public TdmRelatorio {
public:
    explicit TdmAnexoConsulta(ConfiguracaoAnexo configuracao) : m_config(std::move(configuracao)) {}

    // Parameters of the statements: MES (FormTag), INICIO, FIM and DATA (the
    // end date), VINGRUPO, VINCODIGO.
    QVariantMap Parametros() const;
    // The rows the report prints.
    void Consulta(platform::report::MemoryTable& linhas) const;
    // The rows of the sub-report at `indice` of the configuration.
    void ConsultaSub(std::size_t indice, platform::report::MemoryTable& linhas) const;
    // The row of the totals statement; empty without one.
    QVariantMap Totais() const;
    void imprime() override;

private:
    ConfiguracaoAnexo m_config;
};

} // namespace reports
