#pragma once
// Rules per state and exercise, as tables: the states in the order they are
// tested and, per state, its cases of the exercise; the first case whose
// years match decides. A state (or exercise) without a case accepts every
// value.

#include <QString>
#include <QStringList>

#include <limits>
#include <vector>

#include "checker/Contexto.h"
#include "checker/ListaCodigos.h"

namespace checker::regras {

constexpr qint64 kAntes = std::numeric_limits<qint64>::min();
constexpr qint64 kDepois = std::numeric_limits<qint64>::max();

// Which years a case covers: a range of the exercise as a number, the
// exercise text itself, or the texts that sort before one.
struct Anos {
    qint64 de = kAntes;
    qint64 ate = kDepois;
    const char* texto = nullptr;
    const char* textoAntes = nullptr;

    bool todos() const { return !texto && !textoAntes && de == kAntes && ate == kDepois; }
};

inline Anos anos(qint64 de, qint64 ate) { return {de, ate}; }
inline Anos ano(qint64 a) { return {a, a}; }
inline Anos ateAno(qint64 a) { return {kAntes, a}; }
inline Anos desde(qint64 a) { return {a, kDepois}; }
inline Anos textoAno(const char* t) { return {kAntes, kDepois, t}; }
inline Anos textoAntesDe(const char* t) { return {kAntes, kDepois, nullptr, t}; }
inline const Anos kTodos{};

// The answer for a value with nothing in it, tested before the case's rule.
enum class Vazio {
    Segue,            // no test: the value goes to the rule as it is
    VazioFalso,       // an empty text is refused
    BrancoFalso,      // a text of blanks (or empty) is refused
    BrancoVerdadeiro, // a text of blanks (or empty) is accepted
    BrancoMenosUm,    // a text of blanks is read as "-1"
};

// Accepted before the rule.
enum class Previo {
    Nenhum,
    IsencaoMG,    // the exempt entity (`verificaVuviviVuvirAV`)
    PlanoPadrao,  // an entity on the standard chart of accounts
    QuinhentosOuMais,  // a value of 500 or more
};

// A length the text must have, else it is refused.
enum class Tamanho { Livre, Exato, Minimo, Maximo };

enum class Teste {
    Aceita,
    Recusa,
    Valor,          // the text as a whole number is in the list
    ValorAparado,   // the same after trimming
    Texto,          // the text is one of the "|"-separated texts
    TextoAparado,
};

struct Caso {
    Anos anos;
    Vazio vazio;
    Teste teste;
    const char* lista = nullptr;   // the list's name, or the texts
    Previo previo = Previo::Nenhum;
    Tamanho tamanho = Tamanho::Livre;
    int comprimento = 0;
    bool comprimentoAparado = false;
    bool previoAntesDoVazio = false;
};

struct Estado {
    const char* uf;
    Vazio vazio;               // tested before the exercise is read
    std::vector<Caso> casos;
};

// The answer of the rules for X; the lists are looked up in `listas`.
// Raises platform::ConversionError where a value or year must be a whole
// number and is not.
bool avalia(const std::vector<Estado>& estados, const TabelaListas& listas, const Contexto& contexto,
            const QString& X);

// The names of the lists the rules look values up in.
QStringList listasUsadas(const std::vector<Estado>& estados);

} // namespace checker::regras
