#include "reports/uAnexosDespesa.h"

#include "reports/uSqlRelatorio.h"

namespace reports {

QString EspecieCredito(const QString& ie)
{
    static const char* const especies[] = {"Anulação", "Excesso", "Superávit Financeiro", "Operação Crédito",
                                           "Superávit de Previsão"};
    bool ok = false;
    const int n = ie.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 5 ? QString::fromUtf8(especies[n - 1]) : QString();
}

ConfiguracaoAnexo ConfiguracaoAnexo_X()
{
    ConfiguracaoAnexo c;
    c.formulario = QStringLiteral("FrmAnexo_X");
    c.consulta = [] { return ConsultaMedidas(TextoSql(QStringLiteral("FrmAnexo_X"), QStringLiteral("relatorio"))); };
    return c;
}

ConfiguracaoAnexo ConfiguracaoAnexo_XVI()
{
    ConfiguracaoAnexo c;
    c.formulario = QStringLiteral("FrmAnexo_XVI");
    c.assinaturas = Assinaturas::B;
    c.consulta = [] {
        ConsultaMedidas consulta(TextoSql(QStringLiteral("FrmAnexo_XVI"), QStringLiteral("analitico")));
        // Supplementary credits on records with an appropriation, special
        // credits on new records.
        consulta.calculado("SUPLEMENTAR", [](const QVariantMap& l) {
            return l.value("DOTAC").toDouble() != 0 ? l.value("VALOR") : QVariant();
        });
        consulta.calculado("ESPECIAL", [](const QVariantMap& l) {
            return l.value("DOTAC").toDouble() == 0 ? l.value("VALOR") : QVariant();
        });
        consulta.calculado("ESPECIE", [](const QVariantMap& l) { return EspecieCredito(l.value("IE").toString()); });
        return consulta;
    };
    c.ajusta = [](platform::report::Report& r, const platform::report::MemoryTable& linhas) {
        r[QStringLiteral("lblSemMovimento")]->visible = linhas.rowCount() == 0;
    };
    return c;
}

} // namespace reports
