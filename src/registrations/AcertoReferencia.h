#pragma once
// Moving one registration to another export reference month: its
// DT_INSERIR becomes the first day of the month "MM.YYYY". Codes and the
// reference are bound, never spliced into the statement. Also the reading
// of a typed reference, which the supplier screen shares.

#include <QDate>
#include <QList>
#include <QString>

namespace platform {
class Connection;
}

enum class GrupoAcerto { Acao, Unidade, Programa, Ficha, Vinculo, Receita };

struct DefinicaoAcerto {
    GrupoAcerto grupo;
    const char* tabela;
    const char* chave;
    bool numerico;          // sheets and application codes are whole numbers
    int largura;            // characters of a code (digits of a whole one; 0: an integer's)
    const char* pedido;     // shown when the code field is empty
    const char* naoAchado;  // shown when the code does not exist
    const char* invalido;   // shown when a numeric code is not a whole number
};

const QList<DefinicaoAcerto>& DefinicoesAcerto();
const DefinicaoAcerto& DefinicaoDe(GrupoAcerto grupo);

// A typed export reference: month and year as "MM.AAAA" (as the combos
// offer it), "MM/AAAA" or "MMAAAA", of a real month. Answers it as
// "MM.AAAA"; empty when the text is no such reference.
QString LeReferencia(const QString& texto);
// The first day of the reference's month; invalid when it is none.
QDate PrimeiroDiaDaReferencia(const QString& texto);
// What a refused reference is told: the text typed and the form expected.
QString MensagemReferenciaInvalida(const QString& texto);
// What a reference of a year other than the exercise `ano` is told.
QString MensagemReferenciaForaDoExercicio(const QString& texto, const QString& ano);

struct ResultadoAcerto {
    bool ok = false;
    QString mensagem;   // the text to show (success or the reason)
};

// The key of the group's row whose code is the text, as the table holds it
// (sheets and application codes are whole numbers); empty when there is no
// such row or the text cannot be such a code. Throws platform::Error when
// the database fails.
QString ChaveAcerto(platform::Connection& conexao, GrupoAcerto grupo, const QString& codigo);

// The "Executar" of a group: checks the reference and the code, looks the
// code up and updates its row; each statement commits on its own.
ResultadoAcerto ExecutaAcerto(platform::Connection& conexao, GrupoAcerto grupo, const QString& codigo,
                              const QString& referencia);

// "Corrigir Datas" of the accounting-plan accounts: every account dated up
// to 31 January of the exercise (CADCLI.MEXER) moves to 1 January. Returns
// the text to show; throws platform::Error on a database failure.
QString CorrigeDatasContas(platform::Connection& conexao);
