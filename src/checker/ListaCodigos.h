#pragma once
// Official code lists held as text in the notation the court tables use:
//   "first digit 1, 2 or 9 (74 pairs): 500 (0000, 1001, 1002) 501 540-542 (0000, 1070)"
// stands for every code made of one first digit, one source (a range of
// sources gives each of them) and one complement of the parentheses (0 when
// there are none); groups are separated by ";". A list without "first digit"
// is a list of plain values and ranges. Codes are compared by value.
// A list may also be written from another one, by name:
//   "S24 without 720-721", "as PI 2020 without 112-117 with 112-125"
// takes the named list, then removes ("without") and adds ("with") the codes
// of each tail, read in the list's own format, in the order written.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace checker {

// How the parts of a code are put together.
struct FormatoCodigo {
    int digitosComplemento;   // digits after the source (0: none)
    qint64 multiplicador;     // every value is multiplied by it
};

inline constexpr FormatoCodigo kOitoDigitos{4, 1};    // d sss cccc
inline constexpr FormatoCodigo kDezDigitos{6, 1};     // d sss rrrrrr
inline constexpr FormatoCodigo kQuatroDigitos{0, 1};  // d sss
inline constexpr FormatoCodigo kNoveDigitos{6, 1};    // sss rrrrrr, no first digit
inline constexpr FormatoCodigo kValores{0, 1};        // plain values
inline constexpr FormatoCodigo kMilhares{0, 1000};    // values counted in thousands

struct DefinicaoLista {
    const char* nome;
    int quantidade;          // number of values the list stands for
    FormatoCodigo formato;
    const char* notacao;
};

class ListaCodigos;
// Finds a list by its name (for the "without" / "with" forms).
using ResolveLista = std::function<const ListaCodigos&(const QString& nome)>;

class ListaCodigos {
public:
    // Reads the notation; a malformed text, or a reference to another list
    // without a resolver, throws std::logic_error.
    explicit ListaCodigos(const DefinicaoLista& definicao, const ResolveLista& resolve = {});

    bool contem(qint64 valor) const;
    // Every value, in ascending order.
    const std::vector<qint64>& valores() const { return m_valores; }
    int quantidade() const { return int(m_valores.size()); }
    QString nome() const { return m_nome; }

    // Per group: the pairs (or sources) declared in its heading, -1 when the
    // heading declares none, and the pairs counted in its body.
    struct Grupo {
        int paresDeclarados = -1;
        int paresContados = 0;
    };
    const QList<Grupo>& grupos() const { return m_grupos; }

private:
    void lerReferencia(const DefinicaoLista& definicao, const QString& notacao,
                       const ResolveLista& resolve);

    QString m_nome;
    std::vector<qint64> m_valores;   // sorted, unique
    QList<Grupo> m_grupos;
};

// A set of named lists, each read on first use; a list may be written from
// another list of the same set.
// Codes as texts, in the order written, for the lists that write rows:
//   "001 090 111-115 410 (013101, 013102-013103)"
// gives 001, 090, 111 ... 115, then 410013101, 410013102, 410013103. A range
// keeps the width of its first end ("0000-0002": 0000, 0001, 0002; "0000" is
// not "0"); a code followed by parentheses stands for that code followed by
// each text inside them. A code written twice is given twice. A malformed
// text throws std::logic_error.
QStringList codigosEmOrdem(const QString& notacao);

class TabelaListas {
public:
    explicit TabelaListas(QList<DefinicaoLista> definicoes);
    TabelaListas(const TabelaListas&) = delete;
    TabelaListas& operator=(const TabelaListas&) = delete;

    // Throws std::logic_error for a name the set does not hold.
    const ListaCodigos& lista(const QString& nome) const;
    const QList<DefinicaoLista>& definicoes() const { return m_definicoes; }

private:
    QList<DefinicaoLista> m_definicoes;
    mutable std::map<QString, std::unique_ptr<ListaCodigos>> m_lidas;
};

} // namespace checker
