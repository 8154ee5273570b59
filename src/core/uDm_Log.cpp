/*
 * Builds and runs the audit-log INSERT into LOG_DB, filling its ACAO, TABELA and LOG columns for
 * each kind of event. logEstruturaDB prepares the statement text and a name-to-value parameter
 * map. IniciaLog rebuilds both and fills USUARIO and CPF. Grava then adds the event's values and
 * executes it on FConexao, so each public Log_* method calls IniciaLog before Grava. The CPF comes
 * from getUsuarioCPF. It keeps a one-user cache (vUsuarioAtivo, vUsuarioCPF) that setUsuarioCPF
 * can also fill, and it falls back to lookups in SENHA. Record-change logs also read the table's
 * primary-key and IXU_ unique-key columns from the Firebird system catalog.
 */
#include "core/uDm_Log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QSysInfo>

#include "core/classe.cadcli.h"
#include "core/uDm.h"
#include "platform/format.h"
#include "platform/text.h"

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// Firebird catalog query for the primary-key columns of the table bound to :TABELA. Only CAMPO is
// read here, and there is no ORDER BY, so the column order is whatever the server returns.
const QString kSqlChave = QStringLiteral(
    "SELECT C.RDB$RELATION_NAME AS TABELA, I.RDB$FIELD_NAME AS CAMPO,\r\n"
    "       I.RDB$FIELD_POSITION AS POSICAO, F.RDB$FIELD_TYPE AS TIPO,\r\n"
    "       T.RDB$TYPE_NAME AS TIPO_NOME, F.RDB$FIELD_LENGTH AS TAMANHO\r\n"
    "FROM RDB$INDEX_SEGMENTS I\r\n"
    "INNER JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME=I.RDB$INDEX_NAME AND\r\n"
    "           C.RDB$RELATION_NAME= :TABELA AND C.RDB$CONSTRAINT_TYPE='PRIMARY KEY'\r\n"
    "LEFT JOIN RDB$RELATION_FIELDS R ON R.RDB$RELATION_NAME=C.RDB$RELATION_NAME AND\r\n"
    "           R.RDB$FIELD_NAME=I.RDB$FIELD_NAME\r\n"
    "LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME=R.RDB$FIELD_SOURCE\r\n"
    "LEFT JOIN RDB$TYPES T ON T.RDB$TYPE=F.RDB$FIELD_TYPE AND T.RDB$FIELD_NAME='RDB$FIELD_TYPE'");

// Same as kSqlChave, but for UNIQUE constraints whose names start with IXU_, ordered by index and
// then by column position, so the columns of each index stay together.
const QString kSqlUnicoIXU = QStringLiteral(
    "SELECT C.RDB$RELATION_NAME AS TABELA, I.RDB$FIELD_NAME AS CAMPO,\r\n"
    "       I.RDB$FIELD_POSITION AS POSICAO, F.RDB$FIELD_TYPE AS TIPO,\r\n"
    "       T.RDB$TYPE_NAME AS TIPO_NOME, F.RDB$FIELD_LENGTH AS TAMANHO\r\n"
    "FROM RDB$INDEX_SEGMENTS I\r\n"
    "INNER JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME=I.RDB$INDEX_NAME AND\r\n"
    "           C.RDB$RELATION_NAME = :TABELA AND C.RDB$CONSTRAINT_TYPE = 'UNIQUE' AND "
    "C.RDB$CONSTRAINT_NAME LIKE 'IXU_%'\r\n"
    "LEFT JOIN RDB$RELATION_FIELDS R ON R.RDB$RELATION_NAME=C.RDB$RELATION_NAME AND\r\n"
    "           R.RDB$FIELD_NAME=I.RDB$FIELD_NAME\r\n"
    "LEFT JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME=R.RDB$FIELD_SOURCE\r\n"
    "LEFT JOIN RDB$TYPES T ON T.RDB$TYPE=F.RDB$FIELD_TYPE AND T.RDB$FIELD_NAME = 'RDB$FIELD_TYPE'\r\n"
    "ORDER BY I.RDB$INDEX_NAME, I.RDB$FIELD_POSITION");

// An SQL string literal: apostrophes doubled.
QString Literal(const QString& texto)
{
    // Builds an SQL string literal with apostrophes doubled. For example, O'Brien becomes
    // 'O''Brien'. The statement texts use it where a value is pasted in rather than bound.
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''"))
           + QLatin1Char('\'');
}

// A CPF counts as filled when something is left without dots and dashes.
bool CpfPreenchido(const QString& cpf)
{
    // For example, "123.456.789-00" counts as filled, while "", "   " and "...-" do not, because
    // only spaces remain after the dots and dashes are removed.
    return !platform::trimWin(QString(cpf).remove(QLatin1Char('.')).remove(QLatin1Char('-'))).isEmpty();
}

bool MultiEntidade()
{
    // True only when the global dm and its Cadcli exist and Cadcli reports the multi-entity
    // database structure. Otherwise the single-entity form of every statement is used.
    return dm && dm->Cadcli && dm->Cadcli->EstruturaDB();
}

// The program's version as four numbers; "0.0.0.0" when it has none.
QString versaoDoLog()
{
    QStringList partes = QCoreApplication::applicationVersion().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (partes.isEmpty())
        return QStringLiteral("0.0.0.0");
    while (partes.size() < 4)
        partes << QStringLiteral("0");
    return partes.mid(0, 4).join(QLatin1Char('.'));
}

bool TextoVazio(const QVariant& v)
{
    // A null value and an empty string both count as empty. A string of spaces does not.
    return platform::isNullValue(v) || v.toString().isEmpty();
}

// The number format of the log: a point as decimal separator, no grouping;
// the process-wide settings stay as they are.
const platform::FormatSettings& FormatoLog()
{
    // Built once on first use from a copy of the Brazilian settings, so changing it never touches
    // the shared settings object.
    static const platform::FormatSettings fs = [] {
        platform::FormatSettings f = platform::FormatSettings::brazilian();
        f.decimalSeparator = QLatin1Char('.');
        f.thousandSeparator = QLatin1Char(',');
        return f;
    }();
    return fs;
}

} // namespace

// Global log instance; it stays null until it is assigned elsewhere.
TdmNewLog* dmNewLog = nullptr;

QString TextoAcao(TAcao acao)
{
    // Indexed by the TAcao value, so this list must keep the same order and count (fourteen) as
    // the enumerators.
    static const char* const palavras[] = {"INCLUIU", "ALTEROU", "EXCLUIU",  "EXECUTOU", "ENTROU",
                                           "SAIU",    "SQL",     "ERRO",     "MSG",      "LAYOUT",
                                           "IMPLANTA", "TERMO",  "AUTORIZA", "BACKUP"};
    return QString::fromLatin1(palavras[int(acao)]);
}

// The statement is prepared at construction, so dm must already exist here for the multi-entity
// form to be chosen. IniciaLog prepares it again before each write anyway.
TdmNewLog::TdmNewLog()
{
    IgnoraLog = false;
    logEstruturaDB();
}

QString TdmNewLog::GetEnvVarValue(const QString& VarName)
{
    return qEnvironmentVariable(VarName.toLocal8Bit().constData());
}

QString TdmNewLog::FormataValorLog(platform::FieldType tipo, const QVariant& valor)
{
    using platform::FieldType;
    // A null or empty value is written as "Em branco" whatever its type, so this check comes
    // before the switch.
    if (TextoVazio(valor))
        return QStringLiteral("Em branco");
    switch (tipo) {
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::LargeInt:
        return QString::number(valor.toLongLong());
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::Bcd:
        return platform::FormatFloat(QStringLiteral("0.00###"), valor.toDouble(), FormatoLog());
    case FieldType::Boolean:
        return valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Date:
        // A date gets midnight as its time, and a time gets the date 1899-12-30, so both can go
        // through the single date-time formatter.
        return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy"), QDateTime(valor.toDate(), QTime(0, 0)));
    case FieldType::Time:
        return platform::FormatDateTime(QStringLiteral("hh:nn:ss"), QDateTime(QDate(1899, 12, 30), valor.toTime()));
    case FieldType::DateTime:
        return platform::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), valor.toDateTime());
    default:
        return valor.toString();
    }
}

void TdmNewLog::logEstruturaDB()
{
    // The multi-entity form adds the PK_LOG_DB and DB columns. The executable's path, file name
    // and four-part version are pasted in as literals because they do not change while the process
    // runs.
    const bool multi = MultiEntidade();
    QString sql = multi
        ? QStringLiteral("INSERT INTO LOG_DB (PK_LOG_DB, DB, USUARIO, CPF, ACAO, TABELA, LOG, SQL, CAMINHOARQ, "
                         "NOMEARQ, VERSAOARQ) VALUES (:PK_LOG_DB, :DB, TRIM(SUBSTRING(TRIM(:USUARIO) FROM 1 FOR "
                         "255)), TRIM(SUBSTRING(TRIM(:CPF) FROM 1 FOR 18)), :ACAO, :TABELA, :LOG, :SQL,")
        : QStringLiteral("INSERT INTO LOG_DB (USUARIO, CPF, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, "
                         "VERSAOARQ) VALUES (TRIM(SUBSTRING(TRIM(:USUARIO) FROM 1 FOR 255)), "
                         "TRIM(SUBSTRING(TRIM(:CPF) FROM 1 FOR 18)), :ACAO, :TABELA, :LOG, :SQL,");
    const QString caminho = QCoreApplication::applicationFilePath();
    sql += Literal(platform::trimWin(caminho)) + QStringLiteral(", ")
           + Literal(platform::trimWin(QFileInfo(caminho).fileName())) + QStringLiteral(", ")
           + Literal(platform::trimWin(versaoDoLog())) + QStringLiteral(")");
    // Rebuilding the statement resets every parameter, so any ACAO, TABELA, LOG, USUARIO or CPF
    // value from an earlier event is dropped.
    FSqlLog = sql;
    FParams.clear();
    FOrdemParams.clear();
    // FParams holds values by name and FOrdemParams the order in which Grava binds them. In the
    // multi-entity form, PK_LOG_DB is bound as -1 and DB takes Cadcli's current value.
    if (multi) {
        FParams.insert(QStringLiteral("PK_LOG_DB"), -1);
        FParams.insert(QStringLiteral("DB"), dm->Cadcli->DB());
        FOrdemParams << QStringLiteral("PK_LOG_DB") << QStringLiteral("DB");
    }
    for (const char* nome : {"USUARIO", "CPF", "ACAO", "TABELA", "LOG", "SQL"}) {
        FParams.insert(QString::fromLatin1(nome), QVariant());
        FOrdemParams << QString::fromLatin1(nome);
    }
}

// When IgnoraLog is set, it returns false and callers skip the write. Otherwise it must come
// before Grava, because logEstruturaDB clears the user and CPF that are set just after it.
bool TdmNewLog::IniciaLog(const QString& usuario, const QString& cpf)
{
    if (IgnoraLog)
        return false;
    logEstruturaDB();
    // The name is trimmed, cut to 255 characters and trimmed again, so a cut that ends in spaces
    // leaves no trailing blanks. The INSERT also trims and cuts it to 255 on the server side.
    FParams[QStringLiteral("USUARIO")] = platform::trimWin(platform::trimWin(usuario).left(255));
    FParams[QStringLiteral("CPF")] = getUsuarioCPF(usuario, cpf);
    return true;
}

// Throws a DatasetError when no connection is set. The event's action, table and text overwrite
// their parameters, and every parameter is then bound in the order logEstruturaDB recorded.
void TdmNewLog::Grava(const Insercao& insercao)
{
    if (!FConexao)
        throw platform::DatasetError(QStringLiteral("SQLConnection property required for this operation"));
    FParams[QStringLiteral("ACAO")] = insercao.acao;
    FParams[QStringLiteral("TABELA")] = insercao.tabela;
    FParams[QStringLiteral("LOG")] = insercao.log;
    platform::Query q(*FConexao);
    q.setSql(FSqlLog);
    for (const QString& nome : FOrdemParams)
        q.setParam(nome, FParams.value(nome));
    q.exec();
}

// Returns the column names that the given catalog query yields for the table, trimmed so they
// match the dataset's field names. The result is an empty list when the table has no such key.
// FConexao must be set before this is called.
QStringList TdmNewLog::CamposChave(const QString& sql, const QString& tabela)
{
    QStringList campos;
    platform::Query q(*FConexao);
    q.setSql(sql);
    q.setParam(QStringLiteral("TABELA"), tabela);
    q.open();
    for (; !q.eof(); q.next())
        campos << platform::trimWin(q.asString(QStringLiteral("CAMPO")));
    q.close();
    return campos;
}

// Builds one text line describing the key of the record. For Modify or Delete, it writes the label
// for the old values followed by each key=old value. A key column missing from the dataset is
// written as -1.
QString TdmNewLog::LinhaChave(const QStringList& campos, const QString& rotuloAntigo,
                              const QString& rotuloNovo, platform::ClientDataSet& ds,
                              platform::UpdateKind kind)
{
    using platform::UpdateKind;
    QString linha;
    if (kind == UpdateKind::Modify || kind == UpdateKind::Delete) {
        linha += rotuloAntigo;
        for (const QString& k : campos) {
            const platform::Field* f = ds.FindField(k);
            linha += QLatin1Char(' ') + k + QLatin1Char('=')
                     + (f ? FormataValorLog(f->DataType(), f->OldValue()) : QStringLiteral("-1"));
        }
    }
    // The part with the new values is added for Insert or Modify only when the first key field has
    // a new value that is not null, or when that field is missing from the dataset. In that second
    // case every key is written as -1. For example, changing ID from 5 to 7 gives "Old PK: ID=5 ->
    // New PK: ID=7", while an edit that leaves ID unset writes only the old part.
    if ((kind == UpdateKind::Modify || kind == UpdateKind::Insert) && !campos.isEmpty()) {
        const platform::Field* primeiro = ds.FindField(campos.first());
        const bool novoAtribuido = primeiro && primeiro->NewValue().has_value()
                                   && !platform::isNullValue(*primeiro->NewValue());
        if (!primeiro || novoAtribuido) {
            linha += rotuloNovo;
            for (const QString& k : campos) {
                const platform::Field* f = ds.FindField(k);
                QString texto = QStringLiteral("-1");
                if (f && primeiro)
                    texto = FormataValorLog(f->DataType(), f->NewValue().value_or(QVariant()));
                linha += QLatin1Char(' ') + k + QLatin1Char('=') + texto;
            }
        }
    }
    return linha;
}

// Logs a record change with the CPF resolved from the user name alone.
void TdmNewLog::Log(const QString& _Usuario, const QString& _Tabela, platform::ClientDataSet& _DataSet,
                    platform::UpdateKind _UpdateKind)
{
    Log(_Usuario, QString(), _Tabela, _DataSet, _UpdateKind);
}

void TdmNewLog::Log(const QString& _Usuario, const QString& _CPF, const QString& _Tabela,
                    platform::ClientDataSet& _DataSet, platform::UpdateKind _UpdateKind)
{
    using platform::UpdateKind;
    // When logging is switched off, it returns before the connection check, so no error is thrown
    // in that case.
    if (!IniciaLog(_Usuario, _CPF))
        return;
    if (!FConexao)
        throw platform::DatasetError(QStringLiteral("SQLConnection property required for this operation"));
    // The table name is upper-cased before it is matched against the catalog's relation names.
    const QString tabela = _Tabela.toUpper();
    QString log;
    const QStringList pk = CamposChave(kSqlChave, tabela);
    // When no primary key is found, it writes a fixed error line instead, and the record is still
    // logged.
    if (!pk.isEmpty())
        log += LinhaChave(pk, QStringLiteral("Old PK:"), QStringLiteral(" -> New PK:"), _DataSet, _UpdateKind) + kCRLF;
    else
        log += QStringLiteral("Tabela não existe... Erro no processo de LOG") + kCRLF;
    const QStringList unq = CamposChave(kSqlUnicoIXU, tabela);
    if (!unq.isEmpty())
        log += LinhaChave(unq, QStringLiteral("Old UNQ_IXU:"), QStringLiteral(" -> New UNQ_IXU:"), _DataSet,
                          _UpdateKind)
               + kCRLF;

    QString acao;
    QString cabecalho;
    // Only Insert, Modify and Delete set an action and a heading.
    switch (_UpdateKind) {
    case UpdateKind::Insert:
        acao = QStringLiteral("INCLUIU");
        cabecalho = QStringLiteral("---[ Registro Incluído ]---");
        break;
    case UpdateKind::Modify:
        acao = QStringLiteral("ALTEROU");
        cabecalho = QStringLiteral("---[ Campo(s) Alterado(s) ]---");
        break;
    case UpdateKind::Delete:
        acao = QStringLiteral("EXCLUIU");
        cabecalho = QStringLiteral("---[ Registro Excluído ]---");
        break;
    }
    log += kCRLF + cabecalho + kCRLF + kCRLF;
    // Insert lists every field whose new value is set and not empty. Modify lists only fields that
    // were given a new value, writing "Apagou" when that value is empty. Delete lists every field
    // whose old value is not empty.
    for (int i = 0; i < _DataSet.FieldCount(); ++i) {
        const platform::Field& f = _DataSet.Fields(i);
        const auto novo = f.NewValue();
        const QString nome = f.FieldName();
        if (_UpdateKind == UpdateKind::Insert) {
            if (novo && !TextoVazio(*novo))
                log += nome + QLatin1Char('=') + FormataValorLog(f.DataType(), *novo) + kCRLF;
        } else if (_UpdateKind == UpdateKind::Modify) {
            if (novo)
                log += nome + QStringLiteral(" -> Old=") + FormataValorLog(f.DataType(), f.OldValue())
                       + QStringLiteral(" -> New=")
                       + (TextoVazio(*novo) ? QStringLiteral("Apagou") : FormataValorLog(f.DataType(), *novo))
                       + kCRLF;
        } else if (!TextoVazio(f.OldValue())) {
            log += nome + QLatin1Char('=') + FormataValorLog(f.DataType(), f.OldValue()) + kCRLF;
        }
    }
    Grava({acao, tabela, log});
}

void TdmNewLog::Log_ExecSQL(const QString& _Usuario, const QString& _Log, const TParams& _Params)
{
    Log_ExecSQL(_Usuario, QString(), _Log, _Params);
}

// Records an executed SQL text with action EXECUTOU and no table. When parameters are given, a
// parameter section follows with one name=value line each, in the order given.
void TdmNewLog::Log_ExecSQL(const QString& _Usuario, const QString& _CPF, const QString& _Log,
                            const TParams& _Params)
{
    if (!IniciaLog(_Usuario, _CPF))
        return;
    QString log = _Log;
    if (!_Params.isEmpty()) {
        log += kCRLF + kCRLF + QStringLiteral("---[ Parâmetros ]---") + kCRLF + kCRLF;
        QStringList linhas;
        for (const auto& [nome, valor] : _Params)
            linhas << nome + QLatin1Char('=') + valor.toString();
        log += linhas.join(kCRLF);
    }
    Grava({QStringLiteral("EXECUTOU"), QVariant(), log});
}

void TdmNewLog::Log_SQL(const QString& _Usuario, const QString& _Log, TAcao _Acao)
{
    Log_SQL(_Usuario, QString(), _Log, _Acao);
}

// The action word comes from TextoAcao, and TABELA is left null.
void TdmNewLog::Log_SQL(const QString& _Usuario, const QString& _CPF, const QString& _Log, TAcao _Acao)
{
    if (!IniciaLog(_Usuario, _CPF))
        return;
    Grava({TextoAcao(_Acao), QVariant(), _Log});
}

// Logs a message under action MSG, with the CPF resolved from the user name.
void TdmNewLog::Log_Msg(const QString& _Usuario, const QString& _Log)
{
    Log_SQL(_Usuario, _Log, TAcao::acMsg);
}

void TdmNewLog::Log_Msg(const QString& _Usuario, const QString&, const QString& _Log)
{
    Log_Msg(_Usuario, _Log);
}

// Logs under action IMPLANTA, with the CPF resolved from the user name.
void TdmNewLog::Log_Implanta(const QString& _Usuario, const QString& _Log)
{
    Log_SQL(_Usuario, _Log, TAcao::acImplanta);
}

void TdmNewLog::Log_Implanta(const QString& _Usuario, const QString&, const QString& _Log)
{
    Log_Implanta(_Usuario, _Log);
}

QString TdmNewLog::LinhasMaquina()
{
    // The host name is cut to 16 characters. The address is the last IPv4 address that the host
    // lookup returns, or empty if there is none. QHostInfo::fromName blocks while it resolves.
    const QString computador = QSysInfo::machineHostName().left(16);
    QString ip;
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    for (const QHostAddress& endereco : info.addresses())
        if (endereco.protocol() == QAbstractSocket::IPv4Protocol)
            ip = endereco.toString();
    QString usuarioSistema = GetEnvVarValue(QStringLiteral("USER"));
    // The USER variable is replaced by "Unknown" when it is empty or longer than 19 characters.
    if (usuarioSistema.isEmpty() || usuarioSistema.size() > 19)
        usuarioSistema = QStringLiteral("Unknown");
    return QStringLiteral("Computador utilizado: ") + computador + QStringLiteral(" (") + ip + QStringLiteral(")")
           + kCRLF + QStringLiteral("Usuário do Windows: ") + usuarioSistema + kCRLF;
}

void TdmNewLog::Log_Login(const QString& _Usuario, const QString& _CPF)
{
    if (!IniciaLog(_Usuario, _CPF))
        return;
    Grava({QStringLiteral("ENTROU"), QVariant(), LinhasMaquina() + kCRLF});
}

void TdmNewLog::Log_Login_Erro(const QString& _Usuario, const QString& _CPF)
{
    if (!IniciaLog(_Usuario, _CPF))
        return;
    // Its action word, ACESSO, is not part of TAcao. The text names the user who failed to log in.
    Grava({QStringLiteral("ACESSO"), QVariant(),
           LinhasMaquina() + QStringLiteral("Tentativa de acesso com usuário '") + _Usuario
               + QStringLiteral("' não cadastrado ou senha inválida.") + kCRLF + kCRLF});
}

// Like Log_Login, but it writes the machine details supplied by the caller instead of looking them
// up.
void TdmNewLog::Log_Login_Completo(const QString& _Usuario, const QString& _CPF, const QString& _Computador,
                                   const QString& _UserWindows, const QString& _Ip)
{
    if (!IniciaLog(_Usuario, _CPF))
        return;
    Grava({QStringLiteral("ENTROU"), QVariant(),
           QStringLiteral("Computador utilizado: ") + _Computador + QStringLiteral(" (") + _Ip
               + QStringLiteral(")") + kCRLF + QStringLiteral("Usuário do Windows: ") + _UserWindows + kCRLF
               + kCRLF});
}

void TdmNewLog::Log_Logout(const QString& _Usuario, const QString& _CPF)
{
    // Any exception thrown by IniciaLog or Grava, including the missing-connection error, is
    // caught and dropped.
    try {
        if (!IniciaLog(_Usuario, _CPF))
            return;
        Grava({QStringLiteral("SAIU"), QVariant(), QString()});
    } catch (...) {
    }
}

bool TdmNewLog::SenhaDisponivel() const
{
    // The SENHA lookups run only when this is true. PrimeiraLinhaSenha uses FConexao without
    // checking it.
    return FConexao && FConexao->isOpen();
}

QString TdmNewLog::FiltroEntidade() const
{
    // In the multi-entity form, this returns Cadcli's AND-prefixed entity filter followed by a
    // space, so it can go between the WHERE clause and ORDER BY. Otherwise it returns an empty
    // string.
    if (MultiEntidade())
        return dm->Cadcli->FiltraDB(QString(), QStringLiteral("AND")) + QLatin1Char(' ');
    return {};
}

QVariantMap TdmNewLog::PrimeiraLinhaSenha(const QString& sql)
{
    return platform::firstRow(*FConexao, sql);
}

// A filled CPF argument is cached with the trimmed user and returned as it is. For a different
// user, case-insensitively, it queries SENHA for the highest CPF whose upper-cased name matches.
// If there is no open connection, it returns null without touching the cache.
QVariant TdmNewLog::getUsuarioCPF(const QString& _Usuario, const QString& _CPF)
{
    const QString usuario = platform::trimWin(_Usuario);
    if (CpfPreenchido(_CPF)) {
        vUsuarioAtivo = usuario;
        vUsuarioCPF = platform::trimWin(_CPF);
        return vUsuarioCPF;
    }
    if (usuario.toUpper() != vUsuarioAtivo.toUpper()) {
        if (!SenhaDisponivel())
            return {};
        // The cache is switched to the new user before the query, so a user with no CPF in SENHA
        // is cached with an empty CPF. Later calls for that user then return null without querying
        // again.
        vUsuarioAtivo = usuario;
        vUsuarioCPF.clear();
        const QVariantMap linha = PrimeiraLinhaSenha(
            QStringLiteral("SELECT FIRST 1 CPF FROM SENHA WHERE (TRIM(UPPER(NOME)) LIKE ")
            + Literal(usuario.toUpper()) + QStringLiteral(") ") + FiltroEntidade() + QStringLiteral("ORDER BY CPF DESC"));
        const QString cpf = platform::trimWin(linha.value(QStringLiteral("CPF")).toString());
        if (CpfPreenchido(cpf)) {
            vUsuarioCPF = cpf;
            return cpf;
        }
        return {};
    }
    // Same user as the cached one: returns the cached CPF, or null if it is empty.
    if (!vUsuarioCPF.isEmpty())
        return vUsuarioCPF;
    return {};
}

// Tries each source in turn and stops at the first that yields a user and a filled CPF: name with
// CPF directly, then the NOME found by login with the given CPF, then the CPF found by login and
// name, then NOME and CPF found by login, and then the CPF found by name. If none succeeds, or no
// connection is open, the cache stays as it was.
void TdmNewLog::setUsuarioCPF(const QString& _vZUNK_Login, const QString& _vZUNK_Usuario,
                              const QString& _vZUNK_UsuarioCPF)
{
    const QString L = platform::trimWin(_vZUNK_Login);
    const QString N = platform::trimWin(_vZUNK_Usuario);
    const QString C = platform::trimWin(_vZUNK_UsuarioCPF);
    const bool cpfPreenchido = CpfPreenchido(C);
    if (!N.isEmpty() && cpfPreenchido) {
        vUsuarioAtivo = N;
        vUsuarioCPF = C;
        return;
    }
    if (!SenhaDisponivel())
        return;
    const QString filtro = FiltroEntidade() + QStringLiteral("ORDER BY CPF DESC");
    const QString porLogin = QStringLiteral("WHERE (TRIM(LOGIN) LIKE  ") + Literal(L) + QStringLiteral(") ");
    auto cpfDe = [](const QVariantMap& linha) {
        return platform::trimWin(linha.value(QStringLiteral("CPF")).toString());
    };
    if (!L.isEmpty() && cpfPreenchido) {
        const QVariantMap linha = PrimeiraLinhaSenha(QStringLiteral("SELECT FIRST 1 NOME FROM SENHA ") + porLogin + filtro);
        if (!linha.isEmpty()) {
            vUsuarioAtivo = platform::trimWin(linha.value(QStringLiteral("NOME")).toString());
            vUsuarioCPF = C;
            return;
        }
    }
    if (!L.isEmpty() && !N.isEmpty()) {
        const QVariantMap linha = PrimeiraLinhaSenha(
            QStringLiteral("SELECT FIRST 1 CPF FROM SENHA ") + porLogin + QStringLiteral("AND (TRIM(UPPER(NOME)) LIKE ")
            + Literal(N.toUpper()) + QStringLiteral(") ") + filtro);
        if (CpfPreenchido(cpfDe(linha))) {
            vUsuarioAtivo = N;
            vUsuarioCPF = cpfDe(linha);
            return;
        }
    }
    if (!L.isEmpty() && !cpfPreenchido) {
        const QVariantMap linha = PrimeiraLinhaSenha(QStringLiteral("SELECT FIRST 1 NOME, CPF FROM SENHA ") + porLogin + filtro);
        if (CpfPreenchido(cpfDe(linha))) {
            vUsuarioAtivo = platform::trimWin(linha.value(QStringLiteral("NOME")).toString());
            vUsuarioCPF = cpfDe(linha);
            return;
        }
    }
    if (!N.isEmpty() && !cpfPreenchido) {
        const QVariantMap linha = PrimeiraLinhaSenha(QStringLiteral("SELECT FIRST 1 CPF FROM SENHA WHERE (TRIM(UPPER(NOME)) LIKE ")
                                                     + Literal(N.toUpper()) + QStringLiteral(") ") + filtro);
        if (CpfPreenchido(cpfDe(linha))) {
            vUsuarioAtivo = N;
            vUsuarioCPF = cpfDe(linha);
        }
    }
}
