#include "core/uTraduzErroBanco.h"

#include <QStringList>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/errors.h"
#include "platform/db.h"
#include "platform/text.h"

namespace {

// ---- names carried by the engine's texts

// The text after `palavra` (without case), from its next non-blank
// character to the end of that line: "Table unknown\nPREREC" gives PREREC.
QString linhaApos(const QString& texto, const QString& palavra)
{
    const qsizetype p = texto.indexOf(palavra, 0, Qt::CaseInsensitive);
    if (p < 0)
        return {};
    qsizetype i = p + palavra.size();
    while (i < texto.size() && texto.at(i).isSpace())
        ++i;
    const qsizetype fim = texto.indexOf(QLatin1Char('\n'), i);
    return texto.mid(i, fim < 0 ? -1 : fim - i).trimmed();
}

// The text between the double quotes that follow `palavra`.
QString aspasApos(const QString& texto, const QString& palavra)
{
    const qsizetype p = texto.indexOf(palavra, 0, Qt::CaseInsensitive);
    if (p < 0)
        return {};
    const qsizetype abre = texto.indexOf(QLatin1Char('"'), p + palavra.size());
    const qsizetype fecha = abre < 0 ? -1 : texto.indexOf(QLatin1Char('"'), abre + 1);
    if (fecha < 0 || texto.mid(p + palavra.size(), abre - p - palavra.size()).contains(QLatin1Char('\n')))
        return {};
    return texto.mid(abre + 1, fecha - abre - 1);
}

QString semAspas(QString nome)
{
    return nome.remove(QLatin1Char('"')).trimmed();
}

// A table name of a constraint message: quoted ('on table "T"') or not
// ('on view or table T').
QString tabelaDaRestricao(const QString& texto)
{
    const QString entre = aspasApos(texto, QStringLiteral(" on table "));
    if (!entre.isEmpty())
        return entre;
    return semAspas(linhaApos(texto, QStringLiteral(" on view or table ")));
}

// 'validation error for column "T"."ID", value ...' gives T.ID.
QString campoDaValidacao(const QString& texto)
{
    QString campo = linhaApos(texto, QStringLiteral("validation error for column "));
    const qsizetype virgula = campo.indexOf(QLatin1String(", value"));
    if (virgula >= 0)
        campo = campo.left(virgula);
    return semAspas(campo);
}

// The database file named by an I/O message ('for file "/x.fdb"') or by a
// refusal ('... access to database /x.fdb').
QString arquivoDoBanco(const QString& texto)
{
    const QString entre = aspasApos(texto, QStringLiteral(" for file "));
    if (!entre.isEmpty())
        return entre;
    return semAspas(linhaApos(texto, QStringLiteral(" access to database ")));
}

// The connection's own refusal of such a path, made before the engine was
// asked: already the sentence.
bool ehRecusaDaConexao(const QString& texto)
{
    return texto.startsWith(QLatin1String("A base de dados ")) &&
           texto.contains(QString::fromUtf8(" não é um arquivo comum ("));
}

// The sentence of the database named by an I/O message when something
// other than a regular file stands there; empty otherwise.
QString bancoNaoComum(const QString& texto)
{
    if (ehRecusaDaConexao(texto))
        return texto;
    const QString caminho = arquivoDoBanco(texto);
    return caminho.isEmpty() ? QString() : FraseBancoNaoComum(caminho);
}

bool ehBancoNaoComum(const QString& texto)
{
    return ehRecusaDaConexao(texto) ||
           (texto.contains(QLatin1String("I/O error"), Qt::CaseInsensitive) && !bancoNaoComum(texto).isEmpty());
}

// What another connection holds: the line "Em uso: um registro da tabela
// T" that the platform adds to the error of a statement that gave up on it,
// or the table the engine could not reserve ("Acquire lock for relation
// (T) failed"); its first letter in capitals.
QString emUso(const QString& texto)
{
    QString oQue = linhaApos(texto, QStringLiteral("\nEm uso:"));
    if (oQue.isEmpty()) {
        const QString reserva = linhaApos(texto, QStringLiteral("lock for relation"));
        if (reserva.startsWith(QLatin1Char('(')) && reserva.indexOf(QLatin1Char(')')) > 1)
            oQue = QStringLiteral("a tabela ") + semAspas(reserva.mid(1, reserva.indexOf(QLatin1Char(')')) - 1));
    }
    if (!oQue.isEmpty())
        oQue[0] = oQue.at(0).toUpper();
    return oQue;
}

// The line the platform adds to the engine's text of a lost connection
// (platform::ConnectionLost): opened anew at once, or not.
bool ehConexaoRefeita(const QString& texto)
{
    return texto.contains(QString::fromUtf8("\nConexão refeita."));
}

bool ehConexaoNaoRefeita(const QString& texto)
{
    return texto.contains(QString::fromUtf8("\nConexão não refeita:"));
}

// Firebird's lines of an exception raised by a procedure or trigger:
// "exception N", its name, its message.
qsizetype linhaDaExcecao(const QStringList& linhas)
{
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString l = linhas[i].trimmed();
        if (l.startsWith(QLatin1String("exception "), Qt::CaseInsensitive) && l.size() > 10 && l.at(10).isDigit())
            return i;
    }
    return -1;
}

bool ehExcecaoDoBanco(const QString& texto)
{
    return linhaDaExcecao(texto.split(QLatin1Char('\n'))) >= 0;
}

QString mensagemDaExcecao(const QString& texto)
{
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    const qsizetype i = linhaDaExcecao(linhas);
    return i >= 0 ? linhas.value(i + 2).trimmed() : QString();
}

// ---- the table

struct RegraTraducaoErro {
    TipoErroBanco tipo;
    std::vector<const char*> palavras;   // in capitals; any of them matches
    const char* frase;                   // "%1": the name `nome` takes
    const char* fraseSemNome;            // when the text carries no name (none: no sentence)
    QString (*nome)(const QString& texto);
    bool (*casa)(const QString& texto) = nullptr;   // in place of the words
    // System errors the engine quotes with the C library's text, in English
    // or in the language of the user's locale ("No such file or directory",
    // "Arquivo ou diretório inexistente").
    std::vector<int> errosSistema = {};
};

const char* const kAtualize = " Atualize a estrutura da base de dados (TABDEF).";

// A lost connection the program could not open anew: what the user does is
// wait for the server, not close the program.
const char* const kServidorSemResposta =
    "A conexão com o servidor do banco de dados foi perdida e o servidor não responde (ele pode estar sendo "
    "reiniciado ou desligado, ou a rede caiu). Não é preciso fechar o sistema: quando o servidor voltar a "
    "responder, repita a operação e a conexão será refeita.";

// First match wins: the state of the database file before the statements.
const std::vector<RegraTraducaoErro>& RegrasTraducaoErro()
{
    static const std::vector<RegraTraducaoErro> regras = {
        // The engine reads a device or a pipe as a file that is missing or
        // cannot be read: what stands there says it better.
        {TipoErroBanco::NaoArquivoComum,
         {},
         "%1", nullptr, bancoNaoComum, ehBancoNaoComum},
        // The server went away under the connection; the platform tried it
        // anew at once. Before the rules of files: the reason it could not
        // be opened anew follows the engine's text.
        {TipoErroBanco::ConexaoRefeita,
         {},
         nullptr,
         "A conexão com o banco de dados caiu (o servidor foi reiniciado, a rede oscilou ou um administrador "
         "encerrou a conexão) e já foi refeita, mas a operação em andamento foi interrompida. Repita a operação.",
         nullptr, ehConexaoRefeita},
        {TipoErroBanco::ConexaoPerdida, {}, nullptr, kServidorSemResposta, nullptr, ehConexaoNaoRefeita},
        {TipoErroBanco::EmUso,
         {"DATABASE ALREADY OPENED WITH ENGINE INSTANCE", "I/O ERROR DURING \"LOCK\" OPERATION"},
         "A base de dados %1 está em uso por outro programa (outra cópia do sistema ou um utilitário) e não "
         "pode ser aberta agora. Feche o outro programa e tente novamente.",
         "A base de dados está em uso por outro programa (outra cópia do sistema ou um utilitário) e não pode "
         "ser aberta agora. Feche o outro programa e tente novamente.",
         arquivoDoBanco},
        {TipoErroBanco::SomenteLeitura,
         {"NO PERMISSION FOR READ-WRITE ACCESS", "READ-ONLY DATABASE", "READ-ONLY FILE SYSTEM"},
         "A base de dados %1 não pode ser aberta para gravação: o arquivo (ou o disco) é somente leitura, ou "
         "o usuário do sistema não tem permissão de escrita nele.",
         "A base de dados não pode ser aberta para gravação: o arquivo (ou o disco) é somente leitura, ou o "
         "usuário do sistema não tem permissão de escrita nele.",
         arquivoDoBanco, nullptr, {EROFS}},
        {TipoErroBanco::DiscoCheio,
         {"NO SPACE LEFT ON DEVICE", "DISK QUOTA EXCEEDED", "COULD NOT EXPAND"},
         "Não há espaço livre no disco da base de dados %1. Libere espaço e tente novamente.",
         "Não há espaço livre no disco da base de dados. Libere espaço e tente novamente.", arquivoDoBanco,
         nullptr, {ENOSPC, EDQUOT}},
        {TipoErroBanco::NaoEncontrado,
         {"NO SUCH FILE OR DIRECTORY"},
         "O arquivo da base de dados %1 não foi encontrado.",
         "O arquivo da base de dados não foi encontrado.", arquivoDoBanco, nullptr, {ENOENT}},
        {TipoErroBanco::SemPermissao,
         {"PERMISSION DENIED"},
         "O usuário do sistema não tem permissão para abrir o arquivo da base de dados %1.",
         "O usuário do sistema não tem permissão para abrir o arquivo da base de dados.", arquivoDoBanco, nullptr,
         {EACCES}},
        {TipoErroBanco::ArquivoInvalido,
         {"IS NOT A VALID DATABASE", "FILE SIZE IS LESS THAN EXPECTED", "UNSUPPORTED ON-DISK STRUCTURE",
          "DATABASE FILE APPEARS CORRUPT", "DATABASE CORRUPTED"},
         "O arquivo %1 não é uma base de dados válida ou está danificado.",
         "O arquivo não é uma base de dados válida ou está danificado.", arquivoDoBanco},
        {TipoErroBanco::EntradaSaida,
         {"I/O ERROR"},
         "Erro de leitura ou gravação no disco ao acessar a base de dados %1.",
         "Erro de leitura ou gravação no disco ao acessar a base de dados.", arquivoDoBanco},
        {TipoErroBanco::ConexaoRecusada,
         {"UNABLE TO COMPLETE NETWORK REQUEST", "FAILED TO ESTABLISH A CONNECTION", "CONNECTION REFUSED"},
         nullptr,
         "Não foi possível conectar ao servidor do banco de dados. Verifique se o servidor Firebird está ligado "
         "e acessível pela rede.",
         nullptr, nullptr, {ECONNREFUSED}},
        // What answers at the server's address refused to talk: a server
        // starting or stopping, one of another version, or another program
        // on that port.
        {TipoErroBanco::ConexaoRejeitada,
         {"CONNECTION REJECTED BY REMOTE INTERFACE"},
         nullptr,
         "O servidor do banco de dados recusou a conexão: ele pode estar sendo iniciado ou desligado, ou o endereço "
         "e a porta configurados (chave Servidor do ZUNK.INI) levam a outro programa ou a um servidor Firebird de "
         "versão incompatível. Aguarde alguns instantes e repita a operação; se a recusa continuar, avise o "
         "responsável pela rede.",
         nullptr},
        // What a server being stopped answers a new connection, as does one
        // that refuses the login for a reason it writes in its log.
        {TipoErroBanco::EntradaRecusada,
         {"ERROR OCCURRED DURING LOGIN"},
         nullptr,
         "O servidor do banco de dados não concluiu a entrada do sistema: ele pode estar sendo desligado ou "
         "reiniciado; se não estiver, o registro do servidor (firebird.log) diz o motivo. Aguarde alguns instantes "
         "e repita a operação; se a recusa continuar, avise o responsável pelo servidor.",
         nullptr},
        {TipoErroBanco::ConexaoPerdida,
         {"ERROR READING DATA FROM THE CONNECTION", "ERROR WRITING DATA TO THE CONNECTION", "CONNECTION SHUTDOWN",
          "CONNECTION LOST"},
         nullptr, kServidorSemResposta, nullptr},
        {TipoErroBanco::UsuarioInvalido,
         {"YOUR USER NAME AND PASSWORD ARE NOT DEFINED"},
         nullptr,
         "O servidor do banco de dados não aceitou o usuário e a senha do sistema (chaves UsuarioBanco e "
         "SenhaBanco do ZUNK.INI).",
         nullptr},
        {TipoErroBanco::SemPrivilegio,
         {"NO PERMISSION FOR "},
         nullptr, "O usuário do banco de dados não tem permissão para esta operação.", nullptr},
        {TipoErroBanco::BaseFechada,
         {" SHUTDOWN"},
         nullptr, "A base de dados está fechada para manutenção.", nullptr},
        // A record another connection holds, named by the statement that
        // waited for it (platform::RecordInUse).
        {TipoErroBanco::Conflito,
         {"DEADLOCK", "UPDATE CONFLICTS WITH CONCURRENT UPDATE", "LOCK CONFLICT", "LOCK TIME-OUT",
          "CANNOT UPDATE ERASED RECORD"},
         "%1 está em uso por outra estação; tente novamente.",
         "Um registro está em uso por outra estação; tente novamente.", emUso},
        // The provider's own text when the row it writes is no longer as it
        // was read (the platform words it in English).
        {TipoErroBanco::RegistroAlterado,
         {"NOT FOUND OR CHANGED BY ANOTHER USER"},
         nullptr,
         "O registro foi alterado ou excluído por outro usuário depois de lido. Leia-o novamente antes de "
         "gravar.",
         nullptr},
        {TipoErroBanco::TabelaDesconhecida,
         {"TABLE UNKNOWN"},
         "A tabela %1 não existe no banco de dados.", "Uma tabela não existe no banco de dados.",
         [](const QString& t) { return linhaApos(t, QStringLiteral("Table unknown")); }},
        {TipoErroBanco::CampoDesconhecido,
         {"COLUMN UNKNOWN"},
         "O campo %1 não existe no banco de dados.", "Um campo não existe no banco de dados.",
         [](const QString& t) { return linhaApos(t, QStringLiteral("Column unknown")); }},
        {TipoErroBanco::RotinaDesconhecida,
         {"PROCEDURE UNKNOWN", "FUNCTION UNKNOWN"},
         "A rotina %1 não existe no banco de dados.", "Uma rotina não existe no banco de dados.",
         [](const QString& t) {
             const QString p = linhaApos(t, QStringLiteral("Procedure unknown"));
             return p.isEmpty() ? linhaApos(t, QStringLiteral("Function unknown")) : p;
         }},
        {TipoErroBanco::Checagem,
         {"VIOLATES CHECK CONSTRAINT"},
         "O valor informado não é aceito por uma regra de verificação da tabela %1.",
         "O valor informado não é aceito por uma regra de verificação do banco de dados.", tabelaDaRestricao},
        {TipoErroBanco::ChaveDuplicada,
         {"PRIMARY OR UNIQUE KEY", "UNIQUE INDEX", "DUPLICATE VALUE"},
         "Já existe um registro com a mesma chave na tabela %1.", "Já existe um registro com a mesma chave.",
         tabelaDaRestricao},
        {TipoErroBanco::ChaveEstrangeiraSemOrigem,
         {"REFERENCE TARGET DOES NOT EXIST"},
         "O código informado não existe no cadastro a que a tabela %1 se refere.",
         "O código informado não existe no cadastro de origem.", tabelaDaRestricao},
        {TipoErroBanco::ChaveEstrangeiraComDependentes,
         {"FOREIGN KEY"},
         "Existem registros na tabela %1 que dependem deste registro: ele não pode ser excluído nem ter o "
         "código alterado.",
         "Existem registros que dependem deste registro: ele não pode ser excluído nem ter o código alterado.",
         tabelaDaRestricao},
        {TipoErroBanco::CampoObrigatorio,
         {"*** NULL ***"},
         "O campo %1 é de preenchimento obrigatório.", "Um campo de preenchimento obrigatório ficou vazio.",
         campoDaValidacao},
        {TipoErroBanco::ValorRecusado,
         {"VALIDATION ERROR FOR COLUMN"},
         "O valor informado para o campo %1 não é aceito.", "Um valor informado não é aceito.", campoDaValidacao},
        // Firebird words these two as an arithmetic exception too: before
        // that rule.
        {TipoErroBanco::DivisaoPorZero,
         {"DIVIDE BY ZERO"},
         nullptr, "Uma conta do banco de dados dividiu um valor por zero.", nullptr},
        {TipoErroBanco::TextoIlegivel,
         {"CANNOT TRANSLITERATE CHARACTER BETWEEN CHARACTER SETS"},
         nullptr,
         "Um texto tem caracteres que o banco de dados não consegue converter entre as codificações de "
         "caracteres.",
         nullptr},
        {TipoErroBanco::ValorGrandeDemais,
         {"STRING RIGHT TRUNCATION", "NUMERIC OVERFLOW", "ARITHMETIC EXCEPTION"},
         nullptr, "Um valor é grande demais para o seu campo (texto longo demais ou número fora da faixa).",
         nullptr},
        {TipoErroBanco::ConversaoTexto,
         {"CONVERSION ERROR FROM STRING"},
         "O banco de dados não conseguiu converter o texto \"%1\" em número ou data.",
         "O banco de dados não conseguiu converter um texto em número ou data.",
         [](const QString& t) { return aspasApos(t, QStringLiteral("from string")); }},
        // A query that expects one row at most found several: two
        // registrations valid for the same case (two terms of one unit ...).
        {TipoErroBanco::VariasLinhas,
         {"MULTIPLE ROWS IN SINGLETON SELECT"},
         nullptr,
         "Uma consulta do sistema encontrou mais de um registro onde só pode haver um (por exemplo, dois "
         "cadastros que valem para o mesmo período).",
         nullptr},
        // A procedure's or trigger's own exception: its message is the
        // database's own words.
        {TipoErroBanco::ExcecaoDoBanco,
         {},
         "%1", nullptr, mensagemDaExcecao, ehExcecaoDoBanco},
        {TipoErroBanco::ComandoInvalido,
         {"DYNAMIC SQL ERROR", "TOKEN UNKNOWN"},
         nullptr, "O banco de dados recusou um comando do sistema.", nullptr},
    };
    return regras;
}

bool casa(const RegraTraducaoErro& regra, const QString& texto, const QString& maiusculas)
{
    if (regra.casa)
        return regra.casa(texto);
    for (const char* palavra : regra.palavras)
        if (maiusculas.contains(QLatin1String(palavra)))
            return true;
    for (int erro : regra.errosSistema)
        if (texto.contains(QString::fromLocal8Bit(std::strerror(erro)), Qt::CaseInsensitive))
            return true;
    return false;
}

QString frase(const RegraTraducaoErro& regra, const QString& texto)
{
    const QString nome = regra.nome ? regra.nome(texto) : QString();
    const QString f = nome.isEmpty() || !regra.frase ? QString::fromUtf8(regra.fraseSemNome)
                                                     : QString::fromUtf8(regra.frase).arg(nome);
    const bool estrutura = regra.tipo == TipoErroBanco::TabelaDesconhecida
                           || regra.tipo == TipoErroBanco::CampoDesconhecido
                           || regra.tipo == TipoErroBanco::RotinaDesconhecida;
    return estrutura ? f + QString::fromUtf8(kAtualize) : f;
}

const char* const kFraseGeral = "Ocorreu um erro no banco de dados.";

const char* const kRepita = "Repita a operação; se o erro continuar, entre em contato com o suporte.";

struct SolucaoErro {
    TipoErroBanco tipo;
    const char* solucao;
};

// Kinds missing here get kRepita.
const SolucaoErro kSolucoes[] = {
    {TipoErroBanco::TabelaDesconhecida, "Atualize a estrutura da base de dados (TABDEF) e repita a operação."},
    {TipoErroBanco::CampoDesconhecido, "Atualize a estrutura da base de dados (TABDEF) e repita a operação."},
    {TipoErroBanco::RotinaDesconhecida, "Atualize a estrutura da base de dados (TABDEF) e repita a operação."},
    {TipoErroBanco::ComandoInvalido,
     "Atualize a estrutura da base de dados (TABDEF); se o erro continuar, entre em contato com o suporte."},
    {TipoErroBanco::Checagem, "Corrija o valor recusado no cadastro ou no lançamento e repita a operação."},
    {TipoErroBanco::CampoObrigatorio, "Preencha o campo no cadastro ou no lançamento e repita a operação."},
    {TipoErroBanco::ValorRecusado, "Corrija o valor recusado no cadastro ou no lançamento e repita a operação."},
    {TipoErroBanco::ValorGrandeDemais, "Corrija o valor recusado no cadastro ou no lançamento e repita a operação."},
    {TipoErroBanco::DivisaoPorZero,
     "Confira os valores e as condições da conta (um divisor que ficou zero) e repita a operação."},
    {TipoErroBanco::ConversaoTexto, "Corrija o valor recusado no cadastro ou no lançamento e repita a operação."},
    {TipoErroBanco::TextoIlegivel,
     "Corrija o texto com caracteres inválidos no cadastro ou no lançamento e repita a operação."},
    {TipoErroBanco::ChaveDuplicada, "Corrija o registro em duplicidade e repita a operação."},
    {TipoErroBanco::ChaveEstrangeiraSemOrigem,
     "Cadastre o código de origem, ou corrija o código informado, e repita a operação."},
    {TipoErroBanco::ChaveEstrangeiraComDependentes, "Exclua ou altere antes os registros que dependem deste."},
    {TipoErroBanco::VariasLinhas,
     "Corrija os cadastros que valem ao mesmo tempo para o mesmo caso (por exemplo, dois ordenadores de despesa "
     "da mesma unidade no mesmo período) e repita a operação."},
    {TipoErroBanco::ExcecaoDoBanco, "Corrija o que a mensagem aponta e repita a operação."},
    {TipoErroBanco::Conflito,
     "Aguarde a outra estação gravar ou cancelar a sua alteração e repita a operação."},
    {TipoErroBanco::RegistroAlterado, "Leia o registro novamente e repita a operação."},
    {TipoErroBanco::EmUso, "Feche o outro programa que usa a base de dados e repita a operação."},
    {TipoErroBanco::SomenteLeitura,
     "Libere a gravação no arquivo e na pasta da base de dados (ou peça ao responsável pela rede) e repita a "
     "operação."},
    {TipoErroBanco::SemPermissao,
     "Libere o acesso ao arquivo da base de dados (ou peça ao responsável pela rede) e repita a operação."},
    {TipoErroBanco::DiscoCheio, "Libere espaço no disco da base de dados e repita a operação."},
    {TipoErroBanco::NaoEncontrado, "Confira o caminho da base de dados nas configurações do sistema."},
    {TipoErroBanco::NaoArquivoComum,
     "Confira o caminho da base de dados nas configurações do sistema: ele deve indicar o arquivo da base de "
     "dados."},
    {TipoErroBanco::ArquivoInvalido, "Restaure a base de dados de uma cópia de segurança."},
    {TipoErroBanco::EntradaSaida, "Verifique o disco da base de dados e repita a operação."},
    {TipoErroBanco::ConexaoRecusada,
     "Verifique se o servidor do banco de dados está ligado e acessível pela rede e repita a operação."},
    {TipoErroBanco::ConexaoRejeitada,
     "Aguarde alguns instantes e repita a operação; se a recusa continuar, confira o servidor e a porta (chave "
     "Servidor do ZUNK.INI) e avise o responsável pela rede."},
    {TipoErroBanco::EntradaRecusada,
     "Aguarde alguns instantes e repita a operação; se a recusa continuar, peça ao responsável pelo servidor que "
     "confira o registro do servidor (firebird.log)."},
    {TipoErroBanco::ConexaoPerdida,
     "Aguarde o servidor do banco de dados voltar a responder (se demorar, avise o responsável pela rede) e repita "
     "a operação: o sistema se reconecta sozinho, sem ser fechado."},
    {TipoErroBanco::ConexaoRefeita, "Repita a operação."},
    {TipoErroBanco::UsuarioInvalido,
     "Corrija o usuário e a senha do banco de dados (chaves UsuarioBanco e SenhaBanco do ZUNK.INI)."},
    {TipoErroBanco::SemPrivilegio, "Peça ao administrador do banco de dados a permissão para esta operação."},
    {TipoErroBanco::BaseFechada, "Aguarde o fim da manutenção da base de dados e repita a operação."},
};

} // namespace

QString FraseBancoNaoComum(const QString& caminho)
{
    return platform::notRegularDatabaseText(caminho);
}

ErroBanco ClassificaErroBanco(const QString& textoMotor)
{
    const QString maiusculas = platform::upperAscii(textoMotor);
    for (const RegraTraducaoErro& regra : RegrasTraducaoErro())
        if (casa(regra, textoMotor, maiusculas))
            return {regra.tipo, frase(regra, textoMotor)};
    return {};
}

QString SolucaoErroBanco(TipoErroBanco tipo)
{
    for (const SolucaoErro& s : kSolucoes)
        if (s.tipo == tipo)
            return QString::fromUtf8(s.solucao);
    return QString::fromUtf8(kRepita);
}

QString FraseErroBanco(const QString& textoMotor)
{
    const QString f = ClassificaErroBanco(textoMotor).frase;
    return f.isEmpty() ? QString::fromUtf8(kFraseGeral) : f;
}

QString TextoErroBanco(const QString& textoMotor, FormaTexto forma)
{
    const QString f = FraseErroBanco(textoMotor);
    const QString motor = textoMotor.trimmed();
    if (forma == FormaTexto::Linha) {
        QString linha = motor;
        linha.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1String(" - "));
        return f + QString::fromUtf8(" [Mensagem do banco de dados: ") + linha + QLatin1Char(']');
    }
    return f + QString::fromUtf8("\r\rMensagem do banco de dados (para o suporte):\r") + motor;
}

QString TextoErro(const std::exception& erro, FormaTexto forma)
{
    if (const auto* banco = dynamic_cast<const platform::DatabaseError*>(&erro))
        return TextoErroBanco(banco->message(), forma);
    if (const auto* proprio = dynamic_cast<const platform::Error*>(&erro))
        return proprio->message();
    return QString::fromLocal8Bit(erro.what());
}
