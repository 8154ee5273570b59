#pragma once
// Database errors in Portuguese: the errors the Firebird engine reports in
// English (unknown table, key violations, a database in use or read-only, a
// full disk ...) told apart by a table of their texts, each with the sentence
// the user reads. The engine's own text always follows the sentence, for
// support.

#include <QString>

#include <exception>

// What a database error is about.
enum class TipoErroBanco {
    Outro,
    TabelaDesconhecida,
    CampoDesconhecido,
    RotinaDesconhecida,
    ComandoInvalido,
    Checagem,
    ChaveDuplicada,
    ChaveEstrangeiraSemOrigem,
    ChaveEstrangeiraComDependentes,
    CampoObrigatorio,
    ValorRecusado,
    ValorGrandeDemais,
    DivisaoPorZero,
    ConversaoTexto,
    TextoIlegivel,
    VariasLinhas,
    ExcecaoDoBanco,
    Conflito,
    RegistroAlterado,
    EmUso,
    SomenteLeitura,
    DiscoCheio,
    NaoEncontrado,
    NaoArquivoComum,
    SemPermissao,
    ArquivoInvalido,
    EntradaSaida,
    ConexaoRecusada,
    ConexaoRejeitada,   // something answered at the server's address and refused the connection
    EntradaRecusada,    // the server did not complete the login (stopping, or its own reason in its log)
    ConexaoPerdida,     // lost, and the server does not answer yet
    ConexaoRefeita,     // lost, and opened anew at once
    UsuarioInvalido,
    SemPrivilegio,
    BaseFechada,
};

struct ErroBanco {
    TipoErroBanco tipo = TipoErroBanco::Outro;
    QString frase;   // empty when no rule of the table matches
};

// A database path where something other than a regular file stands on this
// machine (a device, a folder, a named pipe): "A base de dados /dev/zero não
// é um arquivo comum (é um dispositivo)."; empty when it is a regular file,
// is missing, or names a database on a server ("host:path").
QString FraseBancoNaoComum(const QString& caminho);

// The first rule of the table that matches the engine's text (Firebird's
// lines rebuilt with line feeds), its sentence with the names it carries.
ErroBanco ClassificaErroBanco(const QString& textoMotor);

// The Portuguese sentence alone, or the general one when no rule matches.
QString FraseErroBanco(const QString& textoMotor);

// What the user does about an error of the kind, in Portuguese (for the
// SOLUÇÃO of an error-log row, where the sentence is the ERRO).
QString SolucaoErroBanco(TipoErroBanco tipo);

// The Portuguese sentence, or a general one when no rule matches, then the
// engine's text. Caixa: for message boxes (the engine's text on lines of its
// own after a blank line); Linha: one line, for error rows of a grid.
enum class FormaTexto { Caixa, Linha };
QString TextoErroBanco(const QString& textoMotor, FormaTexto forma = FormaTexto::Caixa);

// Any exception as the user reads it: a database error through
// TextoErroBanco, the program's own errors (already in Portuguese) with their
// message, anything else with its text.
QString TextoErro(const std::exception& erro, FormaTexto forma = FormaTexto::Caixa);
