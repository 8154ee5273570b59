/*
 * Scans an SQL condition once, left to right, with a cursor into the text, and returns each name
 * it cites. A name is paired with the next one when a dot stands between them. nome classifies the
 * token at the cursor and always moves past it. Literals, comments, parameters, numbers and
 * prefixed literals are skipped and yield nothing. NomesCitados builds a fresh reader for each
 * call.
 */
#include "reports/uNomesCondicao.h"

namespace reports {

namespace {

class LeitorCondicao {
public:
    // Only a reference to the text is held, so the string must outlive the reader; NomesCitados
    // keeps it alive for the whole scan.
    explicit LeitorCondicao(const QString& texto) : m_t(texto) {}

    std::vector<NomeCitado> nomes()
    {
        std::vector<NomeCitado> out;
        while (m_i < m_t.size()) {
            QString primeiro;
            if (!nome(primeiro))
                continue;
            // The position after the first name is kept so the scan can resume there when no name
            // follows the dot. In "H. 'x'", H comes out alone and the literal is read next.
            const qsizetype depois = m_i;
            pulaEspacos();
            QString segundo;
            if (m_i < m_t.size() && m_t[m_i] == u'.') {
                ++m_i;
                pulaEspacos();
                if (nome(segundo)) {
                    out.push_back({primeiro, segundo});
                    continue;
                }
            }
            m_i = depois;
            out.push_back({{}, primeiro});
        }
        return out;
    }

private:
    // A read past the end gives a null QChar, so lookahead never indexes out of range.
    QChar em(qsizetype i) const { return i < m_t.size() ? m_t[i] : QChar(); }

    // Only ASCII letters start a name; accented letters are passed over one character at a time.
    static bool letra(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
    static bool deNome(QChar c) { return letra(c) || c.isDigit() || c == u'_' || c == u'$'; }

    void pulaEspacos()
    {
        while (m_i < m_t.size() && m_t[m_i].isSpace())
            ++m_i;
    }

    // Reads the token at the cursor: true with a name, false after anything
    // else (a literal, a comment, a number, a sign), the cursor past it.
    bool nome(QString& lido)
    {
        const QChar c = m_t[m_i];
        if (c == u'\'') {
            literal(u'\'');
            return false;
        }
        // A -- comment runs up to the newline, which is left for the next step.
        if (c == u'-' && em(m_i + 1) == u'-') {
            while (m_i < m_t.size() && m_t[m_i] != u'\n')
                ++m_i;
            return false;
        }
        if (c == u'/' && em(m_i + 1) == u'*') {
            const qsizetype fim = m_t.indexOf(QStringLiteral("*/"), m_i + 2);
            m_i = fim < 0 ? m_t.size() : fim + 2;
            return false;
        }
        if (c == u'"') {
            lido = citado();
            return true;
        }
        // A colon followed by anything but a letter is taken as a lone sign.
        if (c == u':' && letra(em(m_i + 1))) {   // a parameter
            ++m_i;
            palavra();
            return false;
        }
        // A number takes digits, name characters and dots, so 1.5E3 or 10abc pass as one token.
        if (c.isDigit()) {
            while (m_i < m_t.size() && (deNome(m_t[m_i]) || m_t[m_i] == u'.'))
                ++m_i;
            return false;
        }
        if (!letra(c) && !(c == u'_' && letra(em(m_i + 1)))) {   // _WIN1252 'x': an introducer
            ++m_i;
            return false;
        }
        lido = palavra().toUpper();
        // A quote right after the word makes the word a literal prefix. Q uses alternative
        // quoting; every other prefix uses a plain quoted literal.
        if (em(m_i) == u'\'') {   // X'0A' and Q'{...}' literals, _WIN1252'...' introducers
            if (lido == QLatin1String("Q"))
                alternativo();
            else
                literal(u'\'');
            return false;
        }
        return true;
    }

    QString palavra()
    {
        const qsizetype inicio = m_i;
        while (m_i < m_t.size() && deNome(m_t[m_i]))
            ++m_i;
        return m_t.mid(inicio, m_i - inicio);
    }

    // 'it''s': the cursor on the opening quote.
    void literal(QChar aspa)
    {
        // A doubled quote is an escaped one, so both are skipped and the scan goes on. An unclosed
        // literal ends at the end of the text.
        ++m_i;
        while (m_i < m_t.size()) {
            if (m_t[m_i] == aspa) {
                if (em(m_i + 1) != aspa) {
                    ++m_i;
                    return;
                }
                ++m_i;
            }
            ++m_i;
        }
    }

    // q'{it's}': the cursor on the quote after the Q.
    void alternativo()
    {
        // The closing delimiter is the partner of an opening bracket, or the same character
        // otherwise: q'[it's]' ends right after "]'".
        const QChar abre = em(m_i + 1);
        static const QString abrem = QStringLiteral("([{<"), fecham = QStringLiteral(")]}>");
        const qsizetype par = abrem.indexOf(abre);
        const QChar fecha = par < 0 ? abre : fecham[par];
        // The search starts past the quote and the opening delimiter; without a close the literal
        // takes the rest of the text.
        const qsizetype fim = m_t.indexOf(QString(fecha) + u'\'', m_i + 2);
        m_i = fim < 0 ? m_t.size() : fim + 2;
    }

    // "Nome ""citado""": the cursor on the opening quote.
    QString citado()
    {
        QString s;
        ++m_i;
        while (m_i < m_t.size()) {
            if (m_t[m_i] == u'"') {
                if (em(m_i + 1) != u'"') {
                    ++m_i;
                    break;
                }
                ++m_i;
            }
            // A doubled quote adds one quote to the name: "A""B" gives A"B.
            s += m_t[m_i++];
        }
        return s;
    }

    const QString& m_t;
    qsizetype m_i = 0;
};

} // namespace

std::vector<NomeCitado> NomesCitados(const QString& condicao)
{
    return LeitorCondicao(condicao).nomes();
}

} // namespace reports
