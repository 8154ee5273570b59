/*
 * Reads the entity text of a command line into one of three forms of reports::EscolhaEntidade and
 * looks its name up through the connection. Empty text or "00" is the consolidated form and needs
 * no lookup. "U" followed by a number is an audit unit, kept as a five-digit code. Anything else
 * must be a whole entity number. A malformed text gives FormaInvalida, and a well-formed code the
 * database lacks gives Inexistente.
 */
#include "Entidade.h"

#include "platform/typedinput.h"

#include "Argumentos.h"
#include "EntidadeCadastrada.h"

namespace cli {

namespace {

// The greatest audit-unit code: five digits.
constexpr qint64 kMaiorUnidadeAuditoria = 99999;

// Sets the refusal only when the caller asked for one, so callers that pass null still get the
// kind of failure.
LeituraEntidade formaInvalida(QString* recusa, const QString& motivo)
{
    if (recusa)
        *recusa = motivo;
    return LeituraEntidade::FormaInvalida;
}

} // namespace

LeituraEntidade EntidadeDoCatalogo(platform::Connection& c, const QString& texto, reports::EscolhaEntidade& e,
                                   QString* recusa)
{
    const QString t = texto.trimmed();
    qint64 numero = 0;
    // Blank input counts as consolidated too, so an empty --entity selects "00" without touching
    // the database.
    if (t.isEmpty() || t == QLatin1String("00")) {
        e = {reports::TipoEntidade::Consolidado, QStringLiteral("00"), QStringLiteral("00 - CONSOLIDADO")};
        return LeituraEntidade::Escolhida;
    }
    if (t.startsWith(QLatin1Char('U'), Qt::CaseInsensitive)) {
        const QString refusal = platform::WholeNumberRefusal(t.mid(1), 0, kMaiorUnidadeAuditoria, &numero);
        if (!refusal.isEmpty())
            return formaInvalida(recusa, QString::fromUtf8("o código da unidade de auditoria depois do U: ") + refusal);
        const int codigo = int(numero);
        // The code is zero-padded to five digits, so "U42" and "u00042" both become "00042" in the
        // code and in the label.
        const QString codigo5 = QStringLiteral("%1").arg(codigo, 5, 10, QLatin1Char('0'));
        const std::optional<QString> nome = NomeDaUnidadeAuditoria(c, codigo);
        if (!nome) {
            if (recusa)
                *recusa = QString::fromUtf8("Unidade de Auditoria %1 não cadastrada!").arg(codigo5);
            return LeituraEntidade::Inexistente;
        }
        e = {reports::TipoEntidade::UnidadeAuditoria, codigo5, codigo5 + QStringLiteral(" - ") + *nome};
        return LeituraEntidade::Escolhida;
    }
    // A leading sign is let through to WholeNumberRefusal so that "-5" gets the number-field
    // wording ("too small") rather than the form refusal.
    if (!t.front().isDigit() && t.front() != u'-' && t.front() != u'+')
        return formaInvalida(recusa, QString::fromUtf8("'%1' não é 00 (consolidado), o número de uma entidade nem U "
                                                       "seguido do código da unidade de auditoria.")
                                         .arg(t));
    const QString refusal = platform::WholeNumberRefusal(t, 0, kMaiorEntidade, &numero);
    if (!refusal.isEmpty())
        return formaInvalida(recusa, refusal);
    const int empresa = int(numero);
    const std::optional<QString> nome = NomeDaEntidade(c, empresa);
    if (!nome) {
        if (recusa)
            *recusa = TextoEntidadeNaoCadastrada(t);
        return LeituraEntidade::Inexistente;
    }
    // The code is stored unpadded ("7") while the label pads to two digits ("07 - name").
    e = {reports::TipoEntidade::Entidade, QString::number(empresa),
         QStringLiteral("%1 - ").arg(empresa, 2, 10, QLatin1Char('0')) + *nome};
    return LeituraEntidade::Escolhida;
}

} // namespace cli
