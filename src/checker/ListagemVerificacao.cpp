// The listing checks' runner and their line forms.

#include "checker/ListagemVerificacao.h"

#include <QDate>

#include "platform/format.h"

namespace checker {

namespace {

// A null value gives an empty text whatever the mask. "data" is tested before any other mask, so a
// date column is never formatted as a number. Without a mask, only a double column gets the float
// form; every other type uses its own text.
QString valorComoTexto(const QVariant& valor, const QString& mascara)
{
    if (valor.isNull())
        return {};
    if (mascara == QLatin1String("data"))
        return platform::DateToStr(valor.toDate());
    if (!mascara.isEmpty())
        return platform::FormatFloat(mascara, valor.toDouble());
    if (valor.typeId() == QMetaType::Double)
        return platform::FloatToStr(valor.toDouble());
    return valor.toString();
}

} // namespace

QString preencheLinha(const char* modelo, const std::function<QVariant(const QString&)>& campo)
{
    const QString texto = QString::fromUtf8(modelo);
    QString linha;
    int i = 0;
    // Each pass copies the literal text up to the next "{", fills that marker and resumes after
    // its "}". For "Conta {CONTA}" that gives "Conta " followed by the CONTA column.
    while (i < texto.size()) {
        const int abre = texto.indexOf(QLatin1Char('{'), i);
        const int fecha = abre < 0 ? -1 : texto.indexOf(QLatin1Char('}'), abre);
        // With no "{" left, or a "{" that is never closed, the rest of the model is copied
        // unchanged.
        if (fecha < 0) {
            linha += texto.mid(i);
            break;
        }
        linha += texto.mid(i, abre - i);
        const QString marca = texto.mid(abre + 1, fecha - abre - 1);
        // Only the first colon splits the marker, so any later colons stay part of the mask.
        const int doisPontos = marca.indexOf(QLatin1Char(':'));
        const QString nome = doisPontos < 0 ? marca : marca.left(doisPontos);
        const QString mascara = doisPontos < 0 ? QString() : marca.mid(doisPontos + 1);
        linha += valorComoTexto(campo(nome), mascara);
        i = fecha + 1;
    }
    return linha;
}

bool executaListagem(platform::Query& q, const Listagem& listagem, const QString& sql,
                     const QVariantMap& params, QStringList& linhas)
{
    q.close();
    q.setSql(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        if (sql.contains(QLatin1Char(':') + it.key()))
            q.setParam(it.key(), it.value());
    q.open();
    // An empty result adds no lines at all, not even the heading or the closing lines.
    if (q.eof())
        return false;
    for (const char* titulo : listagem.titulos)
        linhas << QString::fromUtf8(titulo);
    const auto campo = [&q](const QString& nome) { return q.value(nome); };
    for (; !q.eof(); q.next())
        linhas << preencheLinha(listagem.linha, campo);
    for (const char* linha : listagem.fim)
        linhas << QString::fromUtf8(linha);
    return true;
}

void executaListagens(platform::Query& q, const std::vector<Listagem>& listagens,
                      const CondicaoVerificacao& condicao,
                      const std::function<QString(const QString& alias)>& filtroDB,
                      QStringList& linhas, const QVariantMap& params)
{
    for (const Listagem& l : listagens) {
        if (l.condicao && !l.condicao(condicao))
            continue;
        const QString filtro = l.alias ? filtroDB(QString::fromUtf8(l.alias)) : QString();
        // "{ANO}" is replaced in the query part only; the entity filter and the tail are appended
        // after the replacement.
        const QString sql = QString::fromUtf8(l.sql).replace(QLatin1String("{ANO}"),
                                                             QString::number(condicao.ano))
            + filtro + QString::fromUtf8(l.depois);
        // The result is not used, so every check whose condition holds runs, whether or not
        // earlier checks found rows.
        executaListagem(q, l, sql, params, linhas);
    }
}

} // namespace checker
