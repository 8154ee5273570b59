/*
 * Decides whether a value passes a state's rule table, and lists the names of the code lists those
 * tables look values up in. avalia takes the first state whose code matches the context's state
 * and runs that state's empty test on a copy of the value. It then walks the state's cases in
 * order; the first case that covers the exercise goes to aplica. aplica runs that case's checks in
 * a fixed order: the early acceptance, the empty test, the length test and then the final test.
 * The exercise is converted to a number at most once per avalia call, and only when a numeric year
 * range must be compared.
 */
#include "checker/RegrasEstado.h"

#include <optional>

#include "platform/format.h"
#include "platform/text.h"

namespace checker::regras {

namespace {

// The exercise as a number, read once and only when a case needs it.
class Exercicio {
public:
    // aparado makes valor trim the exercise before converting it; the raw text is still what the
    // text comparisons in cobre use.
    Exercicio(const QString& mexer, bool aparado) : m_mexer(mexer), m_aparado(aparado) {}
    // The first call converts and caches the result, so a non-numeric exercise raises only when a
    // case with a numeric range is reached. Cases matched by text or by kTodos never convert it.
    qint64 valor()
    {
        if (!m_lido) {
            m_valor = platform::StrToInt(m_aparado ? platform::trimWin(m_mexer) : m_mexer);
            m_lido = true;
        }
        return m_valor;
    }
    // The checks run in a fixed order: an exact text, then a text that sorts before the bound,
    // then "all years", then an inclusive numeric range. The text-before check compares strings,
    // so "2015" < "2022" holds without any conversion. The range is inclusive: ano(2022) covers
    // only 2022.
    bool cobre(const Anos& anos)
    {
        if (anos.texto)
            return m_mexer == QLatin1String(anos.texto);
        if (anos.textoAntes)
            return m_mexer < QLatin1String(anos.textoAntes);
        if (anos.todos())
            return true;
        const qint64 v = valor();
        return v >= anos.de && v <= anos.ate;
    }

private:
    QString m_mexer;
    bool m_aparado;
    bool m_lido = false;
    qint64 m_valor = 0;
};

// The states whose exercise is trimmed before it is read.
const QStringList kAnoAparado{QStringLiteral("MS")};

// The answer of the empty test, or nothing when the value goes on.
std::optional<bool> testaVazio(Vazio vazio, QString& x)
{
    // Computed up front so that every blank-based mode compares the trimmed text, while VazioFalso
    // still tests the untrimmed text.
    const bool branco = platform::trimWin(x).isEmpty();
    switch (vazio) {
    case Vazio::Segue:
        return std::nullopt;
    case Vazio::VazioFalso:
        return x.isEmpty() ? std::optional<bool>(false) : std::nullopt;
    case Vazio::BrancoFalso:
        return branco ? std::optional<bool>(false) : std::nullopt;
    case Vazio::BrancoVerdadeiro:
        return branco ? std::optional<bool>(true) : std::nullopt;
    // x is a reference, so the caller's later length and list tests see "-1". Under Valor that is
    // looked up as the number -1.
    case Vazio::BrancoMenosUm:
        if (branco)
            x = QStringLiteral("-1");
        return std::nullopt;
    }
    return std::nullopt;
}

bool tamanhoServe(const Caso& caso, const QString& x)
{
    // With comprimentoAparado set, " 123 " measures 3, so it fails Exato 4 but would pass Maximo
    // 4.
    const int n = int((caso.comprimentoAparado ? platform::trimWin(x) : x).size());
    switch (caso.tamanho) {
    case Tamanho::Livre:
        return true;
    case Tamanho::Exato:
        return n == caso.comprimento;
    case Tamanho::Minimo:
        return n >= caso.comprimento;
    case Tamanho::Maximo:
        return n <= caso.comprimento;
    }
    return true;
}

bool previoAceita(const Caso& caso, const Contexto& contexto, const QString& x)
{
    // A false result only means "not accepted early", and aplica goes on to its other tests;
    // nothing here refuses a value.
    switch (caso.previo) {
    case Previo::Nenhum:
        return false;
    case Previo::IsencaoMG:
        return verificaVuviviVuvirAV(contexto);
    case Previo::PlanoPadrao:
        return contexto.planoPadrao;
    case Previo::QuinhentosOuMais:
        return platform::StrToInt(x) >= 500;
    }
    return false;
}

bool aplica(const Caso& caso, const TabelaListas& listas, const Contexto& contexto, QString x)
{
    // With previoAntesDoVazio set, the early acceptance can accept a blank value that the empty
    // test would refuse. Without it, the empty test answers first.
    if (caso.previoAntesDoVazio && previoAceita(caso, contexto, x))
        return true;
    if (const auto r = testaVazio(caso.vazio, x))
        return *r;
    if (!caso.previoAntesDoVazio && previoAceita(caso, contexto, x))
        return true;
    if (!tamanhoServe(caso, x))
        return false;
    switch (caso.teste) {
    case Teste::Aceita:
        return true;
    case Teste::Recusa:
        return false;
    case Teste::Valor:
        return listas.lista(QString::fromUtf8(caso.lista)).contem(platform::StrToInt(x));
    case Teste::ValorAparado:
        return listas.lista(QString::fromUtf8(caso.lista)).contem(platform::StrToInt(platform::trimWin(x)));
    case Teste::Texto:
        // The match is exact: with "1|2", "1" passes while " 1" and "01" do not.
        return QString::fromUtf8(caso.lista).split(QLatin1Char('|')).contains(x);
    case Teste::TextoAparado:
        return QString::fromUtf8(caso.lista).split(QLatin1Char('|')).contains(platform::trimWin(x));
    }
    return false;
}

} // namespace

bool avalia(const std::vector<Estado>& estados, const TabelaListas& listas, const Contexto& contexto,
            const QString& X)
{
    for (const Estado& estado : estados) {
        if (contexto.uf != QLatin1String(estado.uf))
            continue;
        // Each state gets its own copy, because testaVazio may rewrite it to "-1".
        QString x = X;
        // The state's empty test runs before the exercise is read, so a blank value is answered
        // even when the exercise is not a number.
        if (const auto r = testaVazio(estado.vazio, x))
            return *r;
        Exercicio exercicio(contexto.mexer, kAnoAparado.contains(contexto.uf));
        for (const Caso& caso : estado.casos)
            if (exercicio.cobre(caso.anos))
                return aplica(caso, listas, contexto, x);
    }
    // Reached when no state matches the context's state, or when a matching state has no case
    // covering the exercise.
    return true;
}

QStringList listasUsadas(const std::vector<Estado>& estados)
{
    QStringList nomes;
    for (const Estado& estado : estados)
        for (const Caso& caso : estado.casos)
            if (caso.lista && (caso.teste == Teste::Valor || caso.teste == Teste::ValorAparado))
                nomes << QString::fromUtf8(caso.lista);
    return nomes;
}

} // namespace checker::regras
