#pragma once
// The frame every SAGRES file writer shares: the file's path, its
// recreation, Windows-1252 text with CR LF line ends, records built from
// fixed-width fields, the status code and the error-log rows.
//
// A writer is a table: the file, the query, the checks and the record
// layout, one field per line, read side by side with the court's layout:
//
//   const EscritorSagres kPrograma = {
//       .arquivo = {3, "Programas.txt"},
//       .consulta = [](TdmGeraArquivoTxt& dm) { return "SELECT ..."; },
//       .verifica = [](ContextoRegistro& r) { if (...) r.Erro("PROGRAMAS", ...); },
//       .layout = {
//           {4, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("PROGRAMA"), 4); }},
//           {70, ...},
//       },
//   };
//   void TdmGeraArquivoTxt::Programas(ClientDataSet& erros) { ExecutaEscritor(*this, erros, kPrograma); }
//
// The frame writes `zeros` before the layout's fields and the closing field
// after them, passes every field through EspacosADireita and turns every
// control character inside a field (CR, LF, TAB, ESC ...) into a blank.

#include <QByteArray>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

#include "platform/dataset/clientdataset.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/replacingfile.h"

class TdmGeraArquivoTxt;

namespace sagres {

// The key of an error record that names no row ("VÁZIO").
extern const QString kIdVazio;

// One field of a record: its width and its prepared value.
struct Campo {
    int largura;
    QString valor;
};

// The record's text: each field cut or blank-padded to its width, control
// characters inside a field (line breaks, TAB, ESC ...) turned into blanks.
QString MontaRegistro(const QList<Campo>& campos);

struct DefinicaoArquivo {
    int numero = 0;                    // error-log SEQ and status caption number
    QString nome;                      // "Orcamento.txt"
    bool quebraDeLinha = true;         // CR LF after each record
    int larguraFechamento = 6;         // the closing field of zeros
};

// A SAGRES file that could not be written (its folder, the disk, a file of
// another kind at its name): the message names the file and the reason;
// `erro` is the system's error number (or the writer's own refusal), and
// `solucao` what to do when it is not SolucaoFalhaGravacao(erro).
class FalhaGravacao : public platform::Error {
public:
    FalhaGravacao(const QString& mensagem, int erro, const QString& solucao = {})
        : platform::Error(mensagem), m_erro(erro), m_solucao(solucao)
    {
    }
    int erro() const { return m_erro; }
    QString solucao() const;

private:
    int m_erro;
    QString m_solucao;
};

// A row the file cannot carry as it is (an amount larger than its field):
// the file fails rather than hold a cut figure, and its error row names the
// record (the writer's `chave`) with what to mend.
class RegistroRecusado : public platform::Error {
public:
    RegistroRecusado(const QString& erro, const QString& solucao) : platform::Error(erro), m_solucao(solucao) {}
    QString solucao() const { return m_solucao; }

private:
    QString m_solucao;
};

// What the user can do about a file the system refused (the log's SOLUCAO):
// "Libere espaço no disco ou escolha outra pasta." for a full disk.
QString SolucaoFalhaGravacao(int erro);

// An open SAGRES file of the running writer. It is written under a
// temporary name in the output folder and takes the file's name only when it
// is complete: a writer that fails or is stopped part-way leaves the file of
// an earlier run as it was.
class ArquivoSagres {
public:
    // Path = CaminhoTXT + name; STATUS_TXT := "1". Throws FalhaGravacao
    // when it cannot be created.
    ArquivoSagres(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros,
                  const DefinicaoArquivo& definicao);
    // Ends the file as Fecha() does; while an exception leaves the writer the
    // file is dropped instead.
    ~ArquivoSagres();

    // Appends one record: `zeros`, the fields, the closing zeros, the line
    // end, and counts it in the module's LinhasGravadas and BytesGravados.
    // Throws FalhaGravacao when the bytes cannot be written.
    void Escreve(const QList<Campo>& campos);
    // Flushes the file to disk and gives it its name. A failure adds an
    // error-log row (the file, the reason, the solution), leaves the status
    // "0" and tells the module that the file was not written.
    void Fecha();
    // Drops what was written; an earlier file of the same name stays.
    void Descarta();
    QString caminho() const { return m_caminho; }

    // An error-log row for this file; the status becomes "0".
    void Erro(const QString& tipo, const QString& id, const QString& erro, const QString& solucao);

    TdmGeraArquivoTxt& dm() { return m_dm; }
    const DefinicaoArquivo& definicao() const { return m_definicao; }

private:
    TdmGeraArquivoTxt& m_dm;
    platform::ClientDataSet& m_erros;
    DefinicaoArquivo m_definicao;
    QString m_caminho;
    std::unique_ptr<platform::ReplacingFile> m_arquivo;
    int m_excecoes = 0;

    FalhaGravacao falha() const;
    // A file that is not written has no lines to show.
    void esqueceContagem();
};

// The query row being written, with the open file for the checks.
class ContextoRegistro {
public:
    ContextoRegistro(ArquivoSagres& arquivo, platform::Query& linha)
        : m_arquivo(arquivo), m_linha(linha) {}

    QString texto(const char* coluna) const;       // null -> ""
    QDate data(const char* coluna) const;          // null -> invalid
    bool nulo(const char* coluna) const;
    QString numero(const char* coluna, int largura) const;   // NumeroSemPontos of the column
    TdmGeraArquivoTxt& dm() { return m_arquivo.dm(); }
    void Erro(const QString& tipo, const QString& id, const QString& erro, const QString& solucao)
    {
        m_arquivo.Erro(tipo, id, erro, solucao);
    }

private:
    ArquivoSagres& m_arquivo;
    platform::Query& m_linha;
};

struct CampoLayout {
    int largura;
    std::function<QString(ContextoRegistro&)> preparo;
};
using Layout = QList<CampoLayout>;

struct EscritorSagres {
    DefinicaoArquivo arquivo = {};
    // Runs after the file was recreated; returns true when the writer ends
    // here (an option empties the file), having set the status itself.
    std::function<bool(TdmGeraArquivoTxt&)> encerraAntes = nullptr;
    // The query text.
    std::function<QString(TdmGeraArquivoTxt&)> consulta = nullptr;
    // When the query has no row (status "3" is already set).
    std::function<void(ArquivoSagres&)> semLinhas = nullptr;
    // The checks of one row.
    std::function<void(ContextoRegistro&)> verifica = nullptr;
    // The record as the user finds it on the screens ("ENTIDADE 1, MÊS 03,
    // REGIME 2"): the key (CHAVE) of the error row of a row that fails the
    // file. Without it such a row names no record.
    std::function<QString(ContextoRegistro&)> chave = nullptr;
    Layout layout = {};
    // Only the first row is written.
    bool registroUnico = false;
    // Checks after the last record, before the file takes its name (a
    // failure drops the file as any other).
    std::function<void(ArquivoSagres&)> aposRegistros = nullptr;
};

// A writer's `chave` that names the record by one column: `rotulo`, ": "
// and the column as stored, blanks trimmed ("RECEITA: 1112.01.00").
std::function<QString(ContextoRegistro&)> ChaveDaColuna(const QString& rotulo, const char* coluna);

// Runs a writer in the frame. A failure part-way drops the file (an earlier
// file of the name stays) and is told by RegistraFalhaEscritor; a failure
// while a row is checked or laid out names that row's record.
void ExecutaEscritor(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros,
                     const EscritorSagres& escritor);

// A writer that failed and whose file was therefore not written: an
// error-log row for the file with the failure's Portuguese sentence and what
// to do, STATUS_TXT "0", and the module's `FalhaArquivo` holds the sentence
// with the engine's own text after it, for support. The row's key is the
// record that failed, `registro`, or kIdVazio for the whole file.
void RegistraFalhaEscritor(TdmGeraArquivoTxt& dm, platform::ClientDataSet& erros,
                           const DefinicaoArquivo& arquivo, const std::exception& falha,
                           const QString& registro = kIdVazio);

} // namespace sagres
