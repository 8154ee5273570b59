/*
 * Reads and updates the installation row of CADCLI and the CONFIG_ZUNK parameters through one
 * borrowed connection and two owned queries, FQuery for reads and FQryAux for writes.
 * refreshConnection is the entry point: it sets the database context and, once per entity number,
 * adds missing columns and loads the row into the members the header's getters return. FiltraDB
 * appends the entity filter to the queries, but only when EstruturaDB finds the newer structure;
 * otherwise they run unfiltered. Parameters stay cached until FECHA_CDS_PARAMETRO, which each
 * reload runs; lock values stay cached once non-blank.
 */
#include "core/classe.cadcli.h"

#include "platform/errors.h"
#include "platform/text.h"

namespace {

// Columns the installation record needs, added when a database lacks them.
struct ColunaExigida {
    const char* tabela;
    const char* coluna;
    const char* comando;
};

// Each entry pairs a column with the ALTER TABLE that adds it; AtualizaEstrutura tests all pairs
// in one query and runs the command only for the absent ones.
const ColunaExigida COLUNAS_EXIGIDAS[] = {
    {"CADCLI", "EST", "ALTER TABLE CADCLI ADD EST VARCHAR(2)"},
    {"CADCLI", "MEXER", "ALTER TABLE CADCLI ADD MEXER VARCHAR(4)"},
    {"CADCLI", "CGC", "ALTER TABLE CADCLI ADD CGC VARCHAR(18)"},
    {"CADCLI", "CLNT1", "ALTER TABLE CADCLI ADD CLNT1 VARCHAR(80)"},
    {"CADCLI", "CONTROLE_RESERVA", "ALTER TABLE CADCLI ADD CONTROLE_RESERVA VARCHAR(1)"},
    {"CADCLI", "CID", "ALTER TABLE CADCLI ADD CID VARCHAR(30)"},
    {"CADCLI", "SEMXML", "ALTER TABLE CADCLI ADD SEMXML VARCHAR(1)"},
    {"CADCLI", "CICLO_PPA", "ALTER TABLE CADCLI ADD CICLO_PPA INTEGER"},
    {"CADCLI", "PCASP", "ALTER TABLE CADCLI ADD PCASP VARCHAR(1)"},
    {"CADCLI", "CIDADE_IBGE", "ALTER TABLE CADCLI ADD CIDADE_IBGE VARCHAR(7)"},
    {"CADCLI", "CARREGA_XML", "ALTER TABLE CADCLI ADD CARREGA_XML VARCHAR(1)"},
    {"CADCLI", "EMPRESA", "ALTER TABLE CADCLI ADD EMPRESA INTEGER"},
    {"TABEMPRESA", "TIPO", "ALTER TABLE TABEMPRESA ADD TIPO INTEGER"},
};

// Joins the two names with the 0x1f character, so ("A", "BC") and ("AB", "C") give different keys.
QString chaveConfig(const QString& modulo, const QString& parametro)
{
    return modulo + QChar(0x1f) + parametro;
}

// Doubles embedded apostrophes and wraps the result in apostrophes: d'agua becomes 'd''agua'.
QString comAspas(const QString& valor)
{
    QString v = valor;
    return "'" + v.replace("'", "''") + "'";
}

} // namespace

TCadCli::TCadCli(platform::Connection& _Conexao, int _db)
    : FQuery(std::make_unique<platform::Query>(_Conexao)),
      FQryAux(std::make_unique<platform::Query>(_Conexao)), FConexao(_Conexao), FDB(_db)
{
    refreshConnection(_db);
}

TCadCli::~TCadCli()
{
    FQuery->close();
    FQryAux->close();
}

bool TCadCli::conectado() const
{
    return FConexao.isOpen();
}

void TCadCli::refreshConnection(int _db)
{
    // A different entity number clears FAtualizado, so CarregaCadastro loads the row again.
    if (_db != FDB)
        FAtualizado = false;
    FDB = _db;
    // A negative number leaves the connection as it is and clears the cached script number, so the
    // next EstruturaDB reads VERSAO again.
    if (_db < 0)
        vNROSCRIPT = -1;
    else if (!conectado())
        FConexao.open();
    // Context first, then the load; while the connection is still closed neither runs and the
    // loaded members keep their old values.
    if (conectado()) {
        setContextoDB(FConexao);
        CarregaCadastro();
    }
}

void TCadCli::setContextoDB(platform::Connection& conexao)
{
    if (!conexao.isOpen())
        return;
    try {
        // FDB is sent as quoted text: 3 gives SET_CONTEXTO('_DB', '3').
        conexao.execute("EXECUTE PROCEDURE SET_CONTEXTO('_DB', " + comAspas(QString::number(FDB)) + ");");
    } catch (...) {
        // a database without the procedure simply has no context
    }
}

QString TCadCli::FiltraDB(const QString& ALIAS, const QString& TPFILTRO)
{
    // Example: alias "CC", type "WHERE", entity 3 gives "  WHERE CC.DB = 3 "; an empty alias gives
    // "  WHERE DB = 3 ", and an empty type gives " CC.DB = 3 ".
    const int db = DB();
    if (db < 0)
        return {};
    QString filtro = " ";
    if (!platform::trimWin(TPFILTRO).isEmpty())
        filtro += " " + platform::trimWin(TPFILTRO) + " ";
    if (!platform::trimWin(ALIAS).isEmpty())
        filtro += platform::trimWin(ALIAS) + ".";
    return filtro + "DB = " + QString::number(db) + " ";
}

int TCadCli::DB()
{
    // -1 whenever the structure test fails, even when FDB holds a number, which makes FiltraDB
    // return empty text.
    return EstruturaDB() ? FDB : -1;
}

bool TCadCli::EstruturaDB()
{
    // The VERSAO result is kept once a script number has been read; while disconnected the last
    // result is returned unchanged.
    if (!conectado() || vNROSCRIPT >= 0)
        return FEstruturaDB;
    FEstruturaDB = false;
    FQuery->setSql("SELECT NROSCRIPT FROM VERSAO");
    FQuery->open();
    if (!FQuery->eof()) {
        vNROSCRIPT = FQuery->asInteger("NROSCRIPT");
        // True only for a script number above 15343; no row in VERSAO leaves the result false and
        // the script number at -1.
        FEstruturaDB = vNROSCRIPT > 15343;
    }
    FQuery->close();
    return FEstruturaDB;
}

void TCadCli::AtualizaEstrutura()
{
    try {
        QStringList pares;
        // Every pair becomes one clause on RDB$RELATION_FIELDS, joined by OR, so a single query
        // finds all existing columns.
        for (const auto& c : COLUNAS_EXIGIDAS)
            pares << QStringLiteral("(RF.RDB$RELATION_NAME = '%1' AND RF.RDB$FIELD_NAME = '%2')")
                         .arg(QLatin1String(c.tabela), QLatin1String(c.coluna));
        FQuery->setSql("SELECT TRIM(RF.RDB$RELATION_NAME) AS TBL, TRIM(RF.RDB$FIELD_NAME) AS CLMN "
                       "FROM RDB$RELATION_FIELDS RF WHERE " + pares.join(" OR "));
        FQuery->open();
        QSet<QString> existentes;
        // Names are trimmed in the SQL and again here so they compare equal to the plain names of
        // the table.
        for (; !FQuery->eof(); FQuery->next())
            existentes.insert(FQuery->asString("TBL").trimmed() + "." + FQuery->asString("CLMN").trimmed());
        FQuery->close();
        for (const auto& c : COLUNAS_EXIGIDAS) {
            if (existentes.contains(QLatin1String(c.tabela) + "." + QLatin1String(c.coluna)))
                continue;
            FQryAux->setSql(QLatin1String(c.comando));
            FQryAux->exec();
        }
    } catch (...) {
        // Any failure closes FQuery and skips the remaining columns without raising.
        FQuery->close();
    }
}

void TCadCli::CarregaCadastro()
{
    // Runs once per entity: FAtualizado stays true until refreshConnection gets a different
    // number.
    if (!conectado() || FAtualizado)
        return;
    // Clearing the parameter cache makes RETORNA_PARAMETRO reread CONFIG_ZUNK; the columns are
    // added before the SELECT below names them.
    FECHA_CDS_PARAMETRO();
    AtualizaEstrutura();
    // FiltraDB is evaluated before setSql and may itself run EstruturaDB's query on FQuery. Values
    // come from the first row returned, and flag columns count as true only when they hold "S".
    FQuery->setSql("SELECT CC.EST, CC.MEXER, CC.CGC, CC.SEMXML, CC.CLNT1, CC.CICLO_PPA, "
                   "CC.CONTROLE_RESERVA, CC.CID, CC.CGC, CC.ENDERE, CC.PCASP, CC.CIDADE_IBGE, "
                   "CC.CARREGA_XML, CC.EMPRESA, CC.ORDCRE FROM CADCLI CC" + FiltraDB("CC", "WHERE"));
    FQuery->open();
    FAtualizado = true;
    FEstado = FQuery->asString("EST");
    FExercicio = FQuery->asString("MEXER");
    FCNPJ = FQuery->asString("CGC");
    FSEMXML = FQuery->asString("SEMXML") == "S";
    FCLNT1 = FQuery->asString("CLNT1");
    FCicloPPA = FQuery->asInteger("CICLO_PPA");
    FCONTROLE_RESERVA = FQuery->asString("CONTROLE_RESERVA") == "S";
    FCidade = FQuery->asString("CID");
    FENDERECO = FQuery->asString("ENDERE");
    FPCASP = FQuery->asString("PCASP") == "S";
    FCidade_IBGE = FQuery->asString("CIDADE_IBGE");
    FCarregaXML = FQuery->asString("CARREGA_XML") == "S";
    FOrdcre = FQuery->asString("ORDCRE") == "S";
    FQuery->close();
}

// Empty when disconnected or when the query returns no row; otherwise the field of the first row.
QString TCadCli::leUmCampo(const QString& sql, const QString& campo)
{
    if (!conectado())
        return {};
    FQuery->setSql(sql);
    FQuery->open();
    const QString valor = FQuery->eof() ? QString() : FQuery->asString(campo);
    FQuery->close();
    return valor;
}

QString TCadCli::Empresa()
{
    return leUmCampo("select empresa from cadcli " + FiltraDB("CADCLI", "WHERE"), "EMPRESA");
}

QString TCadCli::EmpresaTipo()
{
    return leUmCampo("select a.tipo from tabempresa a inner join cadcli b on b.empresa = a.empresa "
                         + FiltraDB("B", "AND"),
                     "TIPO");
}

QString TCadCli::CHAVE()
{
    return leUmCampo("select CHAVE FROM CADCLI " + FiltraDB("", "WHERE"), "CHAVE");
}

bool TCadCli::Implantado()
{
    // A NULL ORCAMENTO counts as implanted; a missing row gives empty text and so false.
    return leUmCampo("select coalesce(orcamento, 'IMPLANTADO') as orcamento from cadcli "
                         + FiltraDB("CADCLI", "WHERE"),
                     "ORCAMENTO")
           == "IMPLANTADO";
}

QString TCadCli::leTrava(const QString& coluna, QString& guardado)
{
    // A non-blank cached value is returned as is; a blank one is read from CADCLI again on each
    // call.
    if (!platform::trimWin(guardado).isEmpty())
        return guardado;
    guardado = leUmCampo("select " + coluna + " FROM CADCLI " + FiltraDB("", "WHERE"), coluna);
    return guardado;
}

QString TCadCli::TRAVA()
{
    return leTrava("TRAVA", FTRAVA);
}

QString TCadCli::TRAVADIARIO()
{
    return leTrava("TRAVADIARIO", FTRAVADIARIO);
}

void TCadCli::setTRAVA(const QString& valor)
{
    SetCampo("TRAVA", valor);
    // The cache is updated even when SetCampo wrote nothing because the connection was closed.
    FTRAVA = valor;
}

void TCadCli::setTRAVADIARIO(const QString& valor)
{
    SetCampo("TRAVADIARIO", valor);
    FTRAVADIARIO = valor;
}

QString TCadCli::GetCampo(const QString& campo)
{
    if (!conectado())
        return {};
    FQuery->setSql("select * from cadcli " + FiltraDB("", "WHERE"));
    FQuery->open();
    // The open row's field set decides: a column absent from CADCLI raises platform::Error
    // carrying the message for the user.
    if (!FQuery->hasField(campo))
        throw platform::Error("Campo: " + campo + QString::fromUtf8(" não encontrado na tabela cadcli.")
                              + "\r\n"
                              + "Por favor atualizar o sistema ou entra em contato com o nosso suporte");
    return FQuery->asString(campo);
}

void TCadCli::SetCampo(const QString& campo, const QString& valor)
{
    if (!conectado())
        return;
    const QString filtro = FiltraDB("", "WHERE");
    // An empty value stores NULL; the column name goes into the SQL as given, and only the value
    // is quoted.
    FQryAux->setSql(valor.isEmpty() ? "UPDATE CADCLI SET " + campo + " = NULL " + filtro
                                    : "UPDATE CADCLI SET " + campo + " = " + comAspas(valor) + filtro);
    FQryAux->exec();
}

QString TCadCli::RETORNA_PARAMETRO(const QString& MODULO, const QString& PARAMETRO)
{
    if (!conectado())
        return {};
    // The first call loads every CONFIG_ZUNK row of the entity into FConfig through a local query;
    // later calls read only the hash.
    if (!FConfigAberto) {
        platform::Query q(FConexao);
        q.setSql("SELECT A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_ZUNK A " + FiltraDB("A", "WHERE"));
        q.open();
        FConfig.clear();
        for (; !q.eof(); q.next()) {
            const QString chave = chaveConfig(q.asString("MODULO"), q.asString("PARAMETRO"));
            // When module and parameter repeat, the first row read wins.
            if (!FConfig.contains(chave))
                FConfig.insert(chave, q.asString("VALOR"));
        }
        q.close();
        FConfigAberto = true;
    }
    // An unknown pair gives empty text; values come back trimmed.
    return platform::trimWin(FConfig.value(chaveConfig(MODULO, PARAMETRO)));
}

void TCadCli::FECHA_CDS_PARAMETRO()
{
    FConfig.clear();
    FConfigAberto = false;
}
