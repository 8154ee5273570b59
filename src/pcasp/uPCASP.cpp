/*
 * Builds the PCASP rules context of one entity and answers its plan-state and version probes. The
 * main constructor refuses a database holding several entities when no DB number is given. It then
 * reads the PCASP flag, builds the MG source expression and sets the revenue, expense and plan
 * states. GetUtilizaPcasp queries once and then caches its answer. Assign copies the whole
 * context, sharing the data access but giving the copy a new, empty _CdsNMSC.
 */
#include "pcasp/uPCASP.h"

#include "pcasp/uPCASPConsulta.h"
#include "platform/dataset/clientdataset.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/text.h"

// Thrown by the constructor when DB is negative and CADCLI has more than one CGC.
const QString MSG_PCASP_SEM_DB =
    QString::fromUtf8("Necessário informar o DB no construtor da classe “TPCASP” do Projeto!");

using pcasp::campo;
using pcasp::literalSql;
using pcasp::texto;

namespace {

// The state chosen by a column of ESTADOS_PCASP: "S" picks the default "SP".
QString porColuna(const platform::DataPacket& p, const QString& coluna, const QString& proprio)
{
    // Only the exact text "S" selects SP. Any other value keeps the entity's own state.
    return texto(campo(p, coluna)) == "S" ? QStringLiteral("SP") : proprio;
}

} // namespace

TPCASP::TPCASP() = default;

TPCASP::TPCASP(const QString& Estado, const QString& Exercicio,
               std::shared_ptr<IPCASPDataAccess> DataAccess, int _DB)
    : FDataAccess(std::move(DataAccess)), FExercicio(Exercicio), FDB(_DB),
      _CdsNMSC(std::make_unique<platform::ClientDataSet>(QStringLiteral("_CdsNMSC"))), FEstado(Estado),
      FCunsultaUtilizaPcasp(true)
{
    if (FDB < 0) {
        // A negative DB means FiltroDB adds no filter, which is only acceptable when CADCLI holds
        // a single entity.
        const auto contagem = FDataAccess->ExecutaSQL("select count(CGC) from cadcli ");
        if (campo(contagem, 0).toLongLong() > 1)
            throw platform::Error(MSG_PCASP_SEM_DB);
    }
    const auto pcasp = FDataAccess->ExecutaSQL("select pcasp from cadcli " + FiltroDB("", "WHERE"));
    FPCASPAtivo = texto(campo(pcasp, 0)) == "S";

    if (FEstado == "MG") {
        const auto cgc = FDataAccess->ExecutaSQL("select cgc from cadcli " + FiltroDB("", "WHERE"));
        // Throws when the exercise is not a whole number, and then no object is built.
        const int ano = ExercicioAno();
        // The expression depends on the exercise year: one specific CGC uses group||code up to
        // 2017; anyone else uses a two-part SUBSTRING form up to 2022, and induso||group||code
        // from 2023 on.
        if (texto(campo(cgc, "CGC")) == "21401757/0001-67" && ano <= 2017)
            FFiltroFonte = " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ";
        else if (ano <= 2022)
            FFiltroFonte = "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) "
                           "|| SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)";
        else
            FFiltroFonte = " CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ";
    }
    CarregaUfPadrao();
}

TPCASP::~TPCASP() = default;

int TPCASP::ExercicioAno() const
{
    return platform::StrToInt(FExercicio);
}

void TPCASP::CarregaUfPadrao()
{
    // This query runs for every state, even when one of the fixed cases below returns without
    // using its row.
    const auto linha = FDataAccess->ExecutaSQLPCASP(
        "select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO "
        "from ESTADOS_PCASP where uf = " + literalSql(FEstado));
    const int ano = ExercicioAno();
    auto todos = [this](const QString& uf, bool padrao) {
        F_UF_RECEITA = F_UF_DESPESA = F_UF_PLANO = uf;
        FUtilizaPlanoPadrao = padrao;
    };
    // Fixed cases: MA from 2020 uses MA everywhere and no default plan. MA before 2020, and RR, PI
    // or PB before 2014, use SP everywhere with the default plan.
    if (FEstado == "MA" && ano >= 2020) {
        todos("MA", false);
        return;
    }
    if (FEstado == "MA" || ((FEstado == "RR" || FEstado == "PI" || FEstado == "PB") && ano < 2014)) {
        todos("SP", true);
        return;
    }
    F_UF_RECEITA = porColuna(linha, "UTILIZA_RECEITA_PADRAO", FEstado);
    F_UF_DESPESA = porColuna(linha, "UTILIZA_DESPESA_PADRAO", FEstado);
    // PE before 2014 always uses the default plan, whatever the column holds.
    FUtilizaPlanoPadrao = (FEstado == "PE" && ano < 2014)
                          || texto(campo(linha, "UTILIZA_PLANO_PADRAO")) == "S";
    F_UF_PLANO = FUtilizaPlanoPadrao ? QStringLiteral("SP") : FEstado;
}

QString TPCASP::FiltroDB(const QString& alias, const QString& connector) const
{
    if (FDB < 0)
        return {};
    QString prefixo;
    // For example, alias "A", connector "AND" and DB 3 give "  AND A.DB = 3 ". A blank alias or
    // connector is left out.
    const QString conector = platform::trimWin(connector);
    if (!conector.isEmpty())
        prefixo = " " + conector + " ";
    const QString apelido = platform::trimWin(alias);
    if (!apelido.isEmpty())
        prefixo += apelido + ".";
    return " " + prefixo + "DB = " + QString::number(FDB) + " ";
}

bool TPCASP::GetUtilizaPcasp()
{
    // The flag starts true only in the main constructor, so a default-built context answers false
    // without querying.
    if (FCunsultaUtilizaPcasp) {
        FUtilizaPcasp = ConsultaUtilizaPcasp();
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::ConsultaUtilizaPcasp()
{
    // PA in 2014 with PCASP active counts as using PCASP whatever ESTADOS_PCASP says.
    if (FExercicio == "2014" && FEstado == "PA" && FPCASPAtivo)
        return true;
    const auto linha = FDataAccess->ExecutaSQLPCASP(
        "select exerc_inicial from ESTADOS_PCASP where uf = " + literalSql(FEstado));
    // Compares the strings lexically, which orders four-digit years correctly. For example, an
    // initial year of 2014 with exercise 2016 gives a negative result, so the answer is true.
    return texto(campo(linha, 0)).compare(FExercicio) <= 0;
}

int TPCASP::GetVersaoEvento()
{
    const auto linha = FDataAccess->ExecutaSQLPCASP(
        "SELECT FIRST 1 COALESCE(NROVERSAOEVENTO,0) VERSAO FROM VERSAO");
    return campo(linha, "VERSAO").toInt();
}

bool TPCASP::VersaoEventoMinima(int versao)
{
    // Any failure of the version query counts as "below the minimum" instead of propagating.
    try {
        return versao <= GetVersaoEvento();
    } catch (...) {
        return false;
    }
}

void TPCASP::Assign(std::shared_ptr<IPCASP>& pObj)
{
    if (!pObj)
        pObj = std::make_shared<TPCASP>();
    // pObj may hold another IPCASP implementation. That case throws, and pObj is kept as it was.
    auto* alvo = dynamic_cast<TPCASP*>(pObj.get());
    if (!alvo)
        throw platform::Error(QStringLiteral("Invalid class typecast"));
    // The copy shares this data access object. All other fields are values, including the cached
    // PCASP answer and its query flag.
    alvo->FDataAccess = FDataAccess;
    alvo->FPCASPAtivo = FPCASPAtivo;
    alvo->FExercicio = FExercicio;
    alvo->FDB = FDB;
    alvo->FEstado = FEstado;
    alvo->FFiltroFonte = FFiltroFonte;
    alvo->FUtilizaPcasp = FUtilizaPcasp;
    alvo->FUtilizaPlanoPadrao = FUtilizaPlanoPadrao;
    alvo->FCunsultaUtilizaPcasp = FCunsultaUtilizaPcasp;
    alvo->F_UF_RECEITA = F_UF_RECEITA;
    alvo->F_UF_DESPESA = F_UF_DESPESA;
    alvo->F_UF_PLANO = F_UF_PLANO;
    // The copy gets a new, empty dataset instead of the contents of this one.
    alvo->_CdsNMSC = std::make_unique<platform::ClientDataSet>(QStringLiteral("_CdsNMSC"));
}
