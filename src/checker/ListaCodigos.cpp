/*
 * Builds sorted, duplicate-free lists of numeric codes from a compact text notation and answers
 * membership by binary search. A notation is either source ranges with optional complement ranges
 * in parentheses, split into groups by ';' and optionally headed by "first digit ...:", or a
 * reference "as NAME with ... without ..." that starts from another list and adds or removes
 * parts. TabelaListas reads each list on first request and caches it, resolving references through
 * itself. codigosEmOrdem expands a notation into zero-padded texts in written order instead of
 * numbers.
 */
#include "checker/ListaCodigos.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace checker {

namespace {

// An inclusive range, so tamanho counts both ends: 501-502 has 2.
struct Faixa {
    qint64 de;
    qint64 ate;
    qint64 tamanho() const { return ate - de + 1; }
};

// A malformed notation is a program error, reported as std::logic_error carrying the list's name.
[[noreturn]] void malFormada(const QString& nome, const QString& detalhe)
{
    throw std::logic_error(QStringLiteral("code list %1: %2").arg(nome, detalhe).toStdString());
}

// Splits "501-502 (0000, 3210) 540" into numbers and the signs "-", "(", ")", ",".
QStringList fichas(const QString& texto)
{
    // Every other character, including letters, spaces and ':', is dropped.
    static const QRegularExpression re(QStringLiteral(R"(\d+|[-(),])"));
    QStringList result;
    for (auto it = re.globalMatch(texto); it.hasNext();)
        result << it.next().captured();
    return result;
}

// Reads the tokens in sequence. Each reading method advances m_pos and throws through malFormada
// on anything unexpected.
class Leitor {
public:
    Leitor(const QString& nome, const QString& texto) : m_nome(nome), m_fichas(fichas(texto)) {}

    bool fim() const { return m_pos >= m_fichas.size(); }
    bool proximaE(const char* sinal) const { return !fim() && m_fichas[m_pos] == QLatin1String(sinal); }
    void espera(const char* sinal)
    {
        if (!proximaE(sinal))
            malFormada(m_nome, QStringLiteral("expected \"%1\"").arg(QLatin1String(sinal)));
        ++m_pos;
    }
    qint64 numero()
    {
        bool ok = false;
        // At the end ok stays false, so running out of tokens is reported as a missing number.
        const qint64 n = fim() ? 0 : m_fichas[m_pos].toLongLong(&ok);
        if (!ok)
            malFormada(m_nome, QStringLiteral("expected a number"));
        ++m_pos;
        return n;
    }
    Faixa faixa()
    {
        // A single number is a range of one: "540" gives 540-540.
        Faixa f{numero(), 0};
        f.ate = f.de;
        if (proximaE("-")) {
            ++m_pos;
            f.ate = numero();
        }
        if (f.ate < f.de)
            malFormada(m_nome, QStringLiteral("range backwards"));
        return f;
    }

private:
    QString m_nome;
    QStringList m_fichas;
    int m_pos = 0;
};

qint64 potencia10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

ListaCodigos::ListaCodigos(const DefinicaoLista& definicao, const ResolveLista& resolve)
    : m_nome(QString::fromUtf8(definicao.nome))
{
    const QString notacao = QString::fromUtf8(definicao.notacao).trimmed();
    // Text that starts with neither a digit nor "first digit" is read as a reference to another
    // list. Empty text is parsed as one group with no codes.
    if (!notacao.isEmpty() && !notacao.at(0).isDigit() && !notacao.startsWith(QLatin1String("first digit"))) {
        lerReferencia(definicao, notacao, resolve);
        return;
    }
    static const QRegularExpression cabecalho(
        QStringLiteral(R"(^\s*first digit ([\d, or]+?)\s*(?:\((\d+) (?:pairs?|sources?)\))?\s*$)"));
    // Complements fill the low digits. With 4 complement digits, source 501 and complement 3210
    // give 5013210 before the multiplier is applied.
    const qint64 escalaComplemento = potencia10(definicao.formato.digitosComplemento);

    for (const QString& textoGrupo : QString::fromUtf8(definicao.notacao).split(QLatin1Char(';'))) {
        Grupo grupo;
        // Without a heading, the single -1 leaves each source standing alone.
        QList<qint64> primeiros{-1};   // -1: no first digit
        QString corpo = textoGrupo;
        const int doisPontos = textoGrupo.indexOf(QLatin1Char(':'));
        if (doisPontos >= 0) {
            // The heading lists first digits separated by ',' or "or", and may declare a count
            // such as "(12 pairs)", which is kept in paresDeclarados.
            const auto m = cabecalho.match(textoGrupo.left(doisPontos));
            if (!m.hasMatch())
                malFormada(m_nome, QStringLiteral("heading \"%1\"").arg(textoGrupo.left(doisPontos)));
            primeiros.clear();
            for (const QString& d : fichas(m.captured(1)))
                if (d != QLatin1String(","))
                    primeiros << d.toLongLong();
            if (!m.captured(2).isEmpty())
                grupo.paresDeclarados = m.captured(2).toInt();
            corpo = textoGrupo.mid(doisPontos + 1);
        }

        Leitor leitor(m_nome, corpo);
        while (!leitor.fim()) {
            const Faixa fontes = leitor.faixa();
            // A source without parentheses takes the single complement 0.
            QList<Faixa> complementos{{0, 0}};
            if (leitor.proximaE("(")) {
                // Parentheses are refused when the format has no complement digits.
                if (definicao.formato.digitosComplemento == 0)
                    malFormada(m_nome, QStringLiteral("complement in a list without complements"));
                leitor.espera("(");
                complementos.clear();
                complementos << leitor.faixa();
                while (leitor.proximaE(",")) {
                    leitor.espera(",");
                    complementos << leitor.faixa();
                }
                leitor.espera(")");
            }
            qint64 porFonte = 0;
            for (const Faixa& c : complementos)
                porFonte += c.tamanho();
            // Pairs are counted per written entry, before first digits multiply them and before
            // duplicates go. For example, "501-502 (0000, 3210)" counts 2 × 2 = 4.
            grupo.paresContados += int(fontes.tamanho() * porFonte);

            for (qint64 primeiro : primeiros)
                for (qint64 fonte = fontes.de; fonte <= fontes.ate; ++fonte)
                    for (const Faixa& c : complementos)
                        for (qint64 comp = c.de; comp <= c.ate; ++comp) {
                            // A first digit is placed in front of a three-digit source: first
                            // digit 2 and source 15 give 2015.
                            const qint64 base = primeiro < 0 ? fonte : primeiro * 1000 + fonte;
                            m_valores.push_back((base * escalaComplemento + comp)
                                                * definicao.formato.multiplicador);
                        }
        }
        m_grupos << grupo;
    }
    // Sorted, unique values are what contem's binary search and the set operations in
    // lerReferencia need.
    std::sort(m_valores.begin(), m_valores.end());
    m_valores.erase(std::unique(m_valores.begin(), m_valores.end()), m_valores.end());
}

void ListaCodigos::lerReferencia(const DefinicaoLista& definicao, const QString& notacao,
                                 const ResolveLista& resolve)
{
    // Splits at each " with " or " without ". The text before the first split names the base list,
    // and each tail is read as a notation of its own.
    static const QRegularExpression partes(QStringLiteral(R"(\s+(without|with)\s+)"));
    QString base = notacao;
    // A leading "as " is only wording and is removed.
    if (base.startsWith(QLatin1String("as ")))
        base = base.mid(3);
    struct Cauda {
        bool acrescenta;
        QString texto;
    };
    QList<Cauda> caudas;
    auto it = partes.globalMatch(base);
    QList<QRegularExpressionMatch> cortes;
    while (it.hasNext())
        cortes << it.next();
    for (int i = 0; i < cortes.size(); ++i) {
        const int inicio = cortes[i].capturedEnd();
        const int fim = i + 1 < cortes.size() ? cortes[i + 1].capturedStart() : base.size();
        caudas << Cauda{cortes[i].captured(1) == QLatin1String("with"), base.mid(inicio, fim - inicio)};
    }
    if (!cortes.isEmpty())
        base = base.left(cortes.first().capturedStart());
    if (!resolve)
        malFormada(m_nome, QStringLiteral("reference to \"%1\" without a resolver").arg(base));

    // A name that is not defined throws from TabelaListas::lista when it is resolved.
    const ListaCodigos& origem = resolve(base.trimmed());
    m_valores = origem.m_valores;
    for (const Cauda& cauda : caudas) {
        const QByteArray texto = cauda.texto.toUtf8();
        // The tail is built without a resolver, so a tail that is itself a reference throws. texto
        // must outlive this constructor call because the definition holds only its pointer.
        const ListaCodigos parte(DefinicaoLista{definicao.nome, 0, definicao.formato, texto.constData()});
        m_grupos << parte.m_grupos;
        std::vector<qint64> resultado;
        // Tails apply from left to right: "as A with 1 without 1-3" adds 1 and then removes 1 to
        // 3.
        if (cauda.acrescenta)
            std::set_union(m_valores.begin(), m_valores.end(), parte.m_valores.begin(),
                           parte.m_valores.end(), std::back_inserter(resultado));
        else
            std::set_difference(m_valores.begin(), m_valores.end(), parte.m_valores.begin(),
                                parte.m_valores.end(), std::back_inserter(resultado));
        m_valores = std::move(resultado);
    }
}

bool ListaCodigos::contem(qint64 valor) const
{
    // Depends on m_valores staying sorted.
    return std::binary_search(m_valores.begin(), m_valores.end(), valor);
}

namespace {

// The texts of one code or range, each as wide as the range's first end.
QStringList textosDaFaixa(const QStringList& f, int& pos, const QString& notacao)
{
    // Here a number is any token that starts with a digit. A sign or the end of the tokens throws.
    const auto numero = [&]() -> QString {
        if (pos >= f.size() || !f[pos].at(0).isDigit())
            malFormada(notacao, QStringLiteral("expected a number"));
        return f[pos++];
    };
    const QString de = numero();
    QString ate = de;
    if (pos < f.size() && f[pos] == QLatin1String("-")) {
        ++pos;
        ate = numero();
    }
    const qint64 a = de.toLongLong();
    const qint64 b = ate.toLongLong();
    if (b < a)
        malFormada(notacao, QStringLiteral("range backwards"));
    QStringList textos;
    for (qint64 v = a; v <= b; ++v)
        textos << QStringLiteral("%1").arg(v, de.size(), 10, QLatin1Char('0'));
    return textos;
}

} // namespace

// The codes stay as text with their leading zeros, in written order, and are neither sorted nor
// deduplicated.
QStringList codigosEmOrdem(const QString& notacao)
{
    const QStringList f = fichas(notacao);
    QStringList codigos;
    int pos = 0;
    while (pos < f.size()) {
        // Commas between entries are skipped.
        if (f[pos] == QLatin1String(",")) {
            ++pos;
            continue;
        }
        const QStringList bases = textosDaFaixa(f, pos, notacao);
        if (pos >= f.size() || f[pos] != QLatin1String("(")) {
            codigos << bases;
            continue;
        }
        ++pos;
        QStringList caudas;
        while (pos < f.size() && f[pos] != QLatin1String(")")) {
            if (f[pos] == QLatin1String(","))
                ++pos;
            else
                caudas << textosDaFaixa(f, pos, notacao);
        }
        // An opening parenthesis with no closing one throws.
        if (pos >= f.size())
            malFormada(notacao, QStringLiteral("expected \")\""));
        ++pos;
        // Every source text is joined with every complement text: "501-502 (0000, 3210)" gives
        // "5010000", "5013210", "5020000", "5023210".
        for (const QString& base : bases)
            for (const QString& cauda : caudas)
                codigos << base + cauda;
    }
    return codigos;
}

TabelaListas::TabelaListas(QList<DefinicaoLista> definicoes)
    : m_definicoes(std::move(definicoes))
{
}

const ListaCodigos& TabelaListas::lista(const QString& nome) const
{
    // A list already read is returned from m_lidas, so each list is parsed at most once per table.
    if (const auto it = m_lidas.find(nome); it != m_lidas.end())
        return *it->second;
    for (const DefinicaoLista& d : m_definicoes) {
        if (nome != QString::fromUtf8(d.nome))
            continue;
        // The resolver calls back into this table, so a referenced list is also read and cached.
        auto lida = std::make_unique<ListaCodigos>(d, [this](const QString& outra) -> const ListaCodigos& {
            return lista(outra);
        });
        // The unique_ptr keeps every list at a fixed address, so references handed out earlier
        // stay valid as m_lidas grows.
        return *m_lidas.emplace(nome, std::move(lida)).first->second;
    }
    // An unknown name is a program error, like a malformed notation.
    throw std::logic_error("unknown code list " + nome.toStdString());
}

} // namespace checker
