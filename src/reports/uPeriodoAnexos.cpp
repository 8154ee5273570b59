/*
 * Implements the period helpers of the annex catalogue. They build start and end date texts from a
 * month row and the exercise year, check the two typed dates, convert a date text to the dotted
 * form, and map a month row to its name and bimester. Date texts are "dd/mm/yyyy"; each is trimmed
 * and parsed with platform::TryStrToDate, and the result must also be a valid QDate.
 */
#include "reports/uPeriodoAnexos.h"

#include "core/uMeses.h"

#include "core/uDm.h"
#include "platform/format.h"
#include "platform/typedinput.h"

namespace reports {

namespace {

QString doisDigitos(int n)
{
    // Zero-pads to two digits: 3 gives "03", and 12 stays "12".
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool converte(const QString& texto, QDate& data)
{
    return platform::TryStrToDate(texto.trimmed(), data) && data.isValid();
}

} // namespace

QString InicioDoMes(int linhaMes, const QString& exercicio)
{
    // Row 13 starts on the first of January; every other row puts its number as the month.
    if (linhaMes == kLinhaAnual)
        return QStringLiteral("01/01/") + exercicio;
    return QStringLiteral("01/") + doisDigitos(linhaMes) + QLatin1Char('/') + exercicio;
}

QString FimDoPeriodo(int linhaMes, const QString& inicio, const QString& exercicio)
{
    // Characters 3 and 4 of "dd/mm/yyyy" are the month; an empty or short start yields an empty
    // result before the exercise is even looked at.
    const QString mesTexto = inicio.mid(3, 2).trimmed();
    if (mesTexto.isEmpty())
        return {};
    bool ok = false;
    // An exercise that is not an integer yields an empty end, even for the whole-year row.
    const int ano = exercicio.trimmed().toInt(&ok);
    if (!ok)
        return {};
    if (linhaMes == kLinhaAnual)
        return QStringLiteral("31/12/") + exercicio.trimmed();
    int mes = linhaMes;
    // A row outside 1..12 (row 0, for one) takes the month from the start text. The year always
    // comes from the exercise, never from the start.
    if (mes < 1 || mes > 12) {
        mes = mesTexto.toInt(&ok);
        if (!ok || mes < 1 || mes > 12)
            return {};
    }
    // Row 4, for instance, gives the two-digit UltimoDiaDoMes(4, year), then "/04/" and the
    // trimmed exercise.
    return doisDigitos(UltimoDiaDoMes(quint16(mes), quint16(ano))) + QLatin1Char('/') + doisDigitos(mes) +
           QLatin1Char('/') + exercicio.trimmed();
}

ValidacaoPeriodo ValidaPeriodoAnexo(const QString& inicio, const QString& fim)
{
    ValidacaoPeriodo v;
    QDate di, df;
    const bool temInicio = !inicio.trimmed().isEmpty();
    const bool temFim = !fim.trimmed().isEmpty();
    // Both dates are checked; when both fail, the end's message replaces the start's.
    if (temInicio && !converte(inicio, di)) {
        v.mensagem = QStringLiteral("Data inicial : ") + inicio + QStringLiteral(" inválida");
        v.valido = false;
    }
    if (temFim && !converte(fim, df)) {
        v.mensagem = QStringLiteral("Data final : ") + fim + QStringLiteral(" inválida");
        v.valido = false;
    }
    // The order check runs only when both dates exist and parsed; an empty refusal text from
    // PeriodRefusal means the period is accepted.
    if (v.valido && temInicio && temFim) {
        v.mensagem = platform::PeriodRefusal(di, df);
        v.valido = v.mensagem.isEmpty();
    }
    return v;
}

QString PontoData(const QString& textoData)
{
    QDate d;
    return converte(textoData, d) ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString InicioAnexos(const QDate& inicio, const QDate& fim)
{
    // A start on 1 January with a later end gives "02.01." and the year; a start equal to the end,
    // or after it, keeps its own date.
    const bool primeiroDeJaneiro = inicio.month() == 1 && inicio.day() == 1;
    return (primeiroDeJaneiro && fim > inicio ? inicio.addDays(1) : inicio).toString(QStringLiteral("dd.MM.yyyy"));
}

QString NomeMes(int linhaMes)
{
    // Months are named by the global NomeMes; rows 0 and 14 and above give an empty text.
    if (linhaMes >= 1 && linhaMes <= 12)
        return ::NomeMes(linhaMes);
    return linhaMes == kLinhaAnual ? QStringLiteral("Anual") : QString();
}

int Bimestre(int linhaMes)
{
    if (linhaMes == kLinhaAnual)
        return 6;
    // (row + 1) / 2 pairs the months: rows 1 and 2 give 1, rows 3 and 4 give 2, rows 11 and 12
    // give 6. Row 0 and other rows outside the range give 0.
    return linhaMes >= 1 && linhaMes <= 12 ? (linhaMes + 1) / 2 : 0;
}

} // namespace reports
