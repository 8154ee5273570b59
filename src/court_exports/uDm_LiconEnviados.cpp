// The lists of tenders and contracts already sent to the court: their
// statements, searches, the status click and the releases.

#include <QDate>

#include <functional>

#include "core/uGravacao.h"
#include "core/uTraduzErroBanco.h"
#include "core/uTrataErroBanco.h"
#include "court_exports/uDm_Licon.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/format.h"
#include "platform/text.h"
#include "platform/typedinput.h"

namespace {

using platform::ClientDataSet;
using Condicao = std::function<bool(ClientDataSet&)>;

// Pairs a modality name, as the search list offers it, with the code stored in CADLIC.MODLIC;
// CodigoModalidade is the only reader.
struct Modalidade {
    const char* nome;
    const char* codigo;
};

// Names are matched exactly, accents and case included, so "PREGÃO ELETRÔNICO" gives "PE01" but
// "Pregão Eletrônico" gives "".
const Modalidade kModalidadesEnviados[] = {
    {"DISPENSA", "DIS1"},           {"MAT / SERV - CONVITE", "CCO2"}, {"MAT / SERV - TOMADA", "TOM3"},
    {"MAT / SERV - CONCORRENCIA", "CON4"}, {"OBRA DISPENSA", "DIS8"}, {"OBRA CONVITE", "CCO5"},
    {"OBRA TOMADA", "TOM6"},        {"OBRA CONCORRENCIA", "CON7"},    {"INEXIGIBILIDADE", "INE9"},
    {"LEILÃO", "LEIL"},             {"CONCURSO", "CS01"},             {"PREGÃO PRESENCIAL", "PP01"},
    {"PREGÃO ELETRÔNICO", "PE01"},
};

// Situation names of the search and the tender states they take.
struct Situacao {
    // A situation name of the search list; it is compared with the trimmed choice of
    // pesquisa_licitacao.
    const char* nome;
    // The values of CADLIC.COMP the name stands for. "ABERTA" takes "0" and "1", so a tender the
    // SELECT shows as INICIADA (COMP "0") is found under ABERTA.
    QStringList estados;
};

// A situation not listed here, such as "INICIADA" or an empty choice, adds no condition, so the
// search keeps every situation.
const Situacao kSituacoesEnviados[] = {
    {"ABERTA", {"0", "1"}},  {"CLASSIFICADA", {"2"}}, {"ENCERRADA", {"3"}}, {"ANULADA", {"4"}},
    {"DESERTA", {"5"}},      {"FRACASSADA", {"6"}},   {"REVOGADA", {"7"}},
};

// Only tenders already sent (ENVIOU_TCE = 'S'). NUMERO is characters 1–6 of PROCLIC and ANO
// characters 8–9, so "000123/24" gives NUMERO "000123" and ANO "24"; the list is ordered newest
// year first, then highest number. TIPOLIC is LOTE when DISCR7 mentions GLOBAL and no item of the
// tender lacks a lot, GLOBAL when it mentions GLOBAL and some item has no lot, and ITEM otherwise.
// The "[condicao A.]" mark is where AbreTabela_SelecaoLicit passes FILTRO_EMPRESA through
// licon::ComCondicao.
const QString kSelectLicitacoes = QStringLiteral(
    "SELECT A.NLICITACAO, A.ENVIOU_TCE, A.DTENVIO_TCE, SUBSTRING(L.PROCLIC FROM 8 FOR 2) AS ANO, "
    "SUBSTRING(L.PROCLIC FROM 1 FOR 6) AS NUMERO, L.NUMLIC, L.PROCESSO, L.PROCESSO_ANO, L.EMPRESA, L.PROCLIC, "
    "L.LICIT, L.NUMPRO, L.DISCR, L.DTREAL, L.HORREAL, L.DATAE, L.HORABE, L.DTENC, L.HORENC, L.COMP, "
    "L.CONTROLE_ATA_RP, L.ARTIGO_INCISO, cast(L.NUMPRO as varchar(60)) AS CODTCE, "
    "(SELECT FIRST 1 R.DTPRAZO FROM REGPRECO R WHERE R.NUMLIC = L.NUMLIC AND R.ULTIMA = 'S') AS DTPRAZO, "
    "CASE WHEN L.COMP = '0' THEN 'INICIADA' WHEN L.COMP = '1' THEN 'ABERTA' WHEN L.COMP = '2' THEN 'CLASSIFICADA' "
    "WHEN L.COMP = '3' THEN 'ENCERRADA' WHEN L.COMP = '4' THEN 'ANULADA' WHEN L.COMP = '5' THEN 'DESERTA' "
    "WHEN L.COMP = '6' THEN 'FRACASSADA' WHEN L.COMP = '7' THEN 'REVOGADA' ELSE '' END \"SITUACAO\", "
    "CASE L.REGISTROPRECO WHEN 'S' THEN 'Sim' ELSE 'Não' END REGPRECO, "
    "CASE L.CHAMADAPUB WHEN 'S' THEN 'Sim' ELSE 'Não' END DESC_CHAMADAPUB, "
    "CASE L.CARONA WHEN 'S' THEN 'Sim' ELSE 'Não' END DESC_CARONA, L.NOME_ORGAO_CARONA_RP, L.DTAUTORIZA_CARONA_RP, "
    "L.LIBERACOMPRA, CASE WHEN ((UPPER(L.DISCR7) LIKE '%GLOBAL%') AND (COALESCE((SELECT FIRST 1 I.NUMLIC FROM CADPROLIC I "
    "WHERE I.NUMLIC = L.NUMLIC AND (I.LOTELIC IS NULL)), '') = '')) THEN 'LOTE' WHEN (UPPER(L.DISCR7) LIKE '%GLOBAL%') "
    "THEN 'GLOBAL' ELSE 'ITEM' END AS TIPOLIC, A.CADLIC, COALESCE(L.VALOR, 0) AS VALORCOT, "
    "COALESCE(L.VALOR1, 0) AS VALORLIC, L.REGISTROPRECO, L.CHAMADAPUB, L.CARONA, L.MODLIC "
    "FROM CADLICITACAO A INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC WHERE (A.ENVIOU_TCE = 'S') [condicao A.] "
    "ORDER BY 4 DESC, 5 DESC");

// Only contracts already sent, ordered by CODIGO; its "[condicao CONTRATOS.]" mark takes
// FILTRO_EMPRESA the same way.
const QString kSelectContratos = QStringLiteral(
    "select CODIGO, DTENVIO_TCE, ENVIOU_TCE, PROCLIC, VALCON, EMPENHADO, EMPENHADOANT, LIQUIDADO, LIQUIDADOANT, "
    "ADITADO, SALDOEMPENHAR, SALDOLIQUIDAR, OBJETO from CONTRATOS where (ENVIOU_TCE = 'S') [condicao CONTRATOS.] "
    "order by 1");

QString Trim(const QString& texto)
{
    return platform::trimWin(texto);
}

QString Texto(ClientDataSet& ds, const QString& campo)
{
    return ds.FieldByName(campo).AsString();
}

// A stored text without its trailing blanks, as the database compares
// texts (the blanks of a fixed-length text included); a leading blank is
// part of it, so " 001/24" is never "001/24".
QString SemBrancosFinais(QString texto)
{
    // Only spaces are chopped, so "001/24   " becomes "001/24" while a trailing tab stays.
    while (texto.endsWith(QLatin1Char(' ')))
        texto.chop(1);
    return texto;
}

// An exact, case-sensitive comparison of the stored text without trailing blanks; the callers pass
// an already trimmed value, so blanks typed around the search text do not count.
Condicao Igual(const QString& campo, const QString& valor)
{
    return [campo, valor](ClientDataSet& ds) { return SemBrancosFinais(Texto(ds, campo)) == valor; };
}

// A case-insensitive substring test; the searched text is lowered once here, not for every row.
Condicao Contem(const QString& campo, const QString& valor)
{
    const QString procurado = valor.toLower();
    return [campo, procurado](ClientDataSet& ds) { return Texto(ds, campo).toLower().contains(procurado); };
}

// A date of the search, or an invalid date when the field was left empty
// (its empty mask trims to "/  /"). A text that is no date raises the
// platform's conversion error.
QDate DataDaPesquisa(const QString& texto)
{
    const QString t = Trim(texto);
    if (t.isEmpty() || t == QStringLiteral("/  /"))
        return {};
    return platform::StrToDate(t);
}

// A search whose period starts after it ends is refused before the list
// is filtered (platform::RequirePeriod).
void DatasDeEnvio(QList<Condicao>& partes, const QString& de, const QString& ate)
{
    const QString campo = QStringLiteral("DTENVIO_TCE");
    // The period is checked before any condition is added, so a reversed period throws before
    // Filtra runs and the list keeps its former filter.
    platform::RequirePeriod(DataDaPesquisa(de), DataDaPesquisa(ate));
    // Each bound is optional and added on its own. A row with no sending date fails any bound
    // given, so a search with a date never shows it.
    if (const QDate d = DataDaPesquisa(de); d.isValid())
        partes << [campo, d](ClientDataSet& ds) {
            const QDate envio = ds.FieldByName(campo).AsDate();
            return envio.isValid() && envio >= d;
        };
    if (const QDate d = DataDaPesquisa(ate); d.isValid())
        partes << [campo, d](ClientDataSet& ds) {
            const QDate envio = ds.FieldByName(campo).AsDate();
            return envio.isValid() && envio <= d;
        };
}

// The text is trimmed only to tell whether the field was used; an empty mask trims to "/".
void Processo(QList<Condicao>& partes, const QString& licitacao)
{
    const QString t = Trim(licitacao);
    // The comparison uses the text as typed against PROCLIC as stored, blanks on both sides
    // included.
    if (!t.isEmpty() && t != QStringLiteral("/"))
        partes << [licitacao](ClientDataSet& ds) { return Texto(ds, QStringLiteral("PROCLIC")) == licitacao; };
}

// Every condition must hold for a row to show; with no conditions each row passes. The new filter
// replaces the one set by the last search.
void Filtra(ClientDataSet& ds, const QList<Condicao>& partes)
{
    ds.setFilter([partes](ClientDataSet& d) {
        for (const Condicao& c : partes)
            if (!c(d))
                return false;
        return true;
    });
    ds.setFiltered(true);
}

// Close then Open reruns the command text, so the rows are read again from the database.
void Reabre(ClientDataSet& ds)
{
    ds.Close();
    ds.Open();
}

} // namespace

// A linear search of kModalidadesEnviados; the first exact match wins, and "" comes back when none
// matches.
QString TdmLicon::CodigoModalidade(const QString& nome)
{
    for (const Modalidade& m : kModalidadesEnviados)
        if (QString::fromUtf8(m.nome) == nome)
            return QString::fromLatin1(m.codigo);
    return {};
}

void TdmLicon::PreparaListas()
{
    // The lists must not open before this runs, since cdsLic and cdsContratos get their providers
    // here.
    dspLic = std::make_unique<platform::Provider>(*m_conexao);
    dspLic->setTableName(QStringLiteral("CADLICITACAO"));
    dspLic->setUpdateMode(platform::UpdateMode::WhereKeyOnly);
    // Only the court record's marks are written, found by its key.
    dspLic->BeforeUpdateRecord = [](platform::UpdateContext& contexto) {
        // With WhereKeyOnly and these fields, an applied change writes only the three court marks
        // of CADLICITACAO, found by NLICITACAO; the columns the join brings from CADLIC are never
        // written through this provider.
        contexto.setWrittenFields({QStringLiteral("ENVIOU_TCE"), QStringLiteral("DTENVIO_TCE"), QStringLiteral("CADLIC")},
                                  {QStringLiteral("NLICITACAO")});
    };
    cdsLic.setProvider(dspLic.get());

    dspContratos = std::make_unique<platform::Provider>(*m_conexao);
    dspContratos->setTableName(QStringLiteral("CONTRATOS"));
    // No written fields are set for contracts. In this file, contract changes go through Executa
    // and not through cdsContratos.
    dspContratos->setUpdateMode(platform::UpdateMode::WhereKeyOnly);
    cdsContratos.setProvider(dspContratos.get());

    // Money columns as the lists show them.
    cdsLic.AfterOpen = [](ClientDataSet& ds) {
        // FindField skips a column the command lacks instead of failing on open.
        for (const char* campo : {"VALORCOT", "VALORLIC"})
            if (platform::Field* f = ds.FindField(QString::fromLatin1(campo)))
                f->setDisplayFormat(QStringLiteral("\"R$ \"#,##0.00"));
    };
    cdsContratos.AfterOpen = [](ClientDataSet& ds) {
        for (const char* campo : {"VALCON", "EMPENHADO", "EMPENHADOANT", "LIQUIDADO", "LIQUIDADOANT", "ADITADO",
                                  "SALDOEMPENHAR", "SALDOLIQUIDAR"})
            if (platform::Field* f = ds.FindField(QString::fromLatin1(campo)))
                f->setDisplayFormat(QStringLiteral("#,#0.00;-#,#0.00"));
    };

    // What the database refuses on apply is told by the save that applied it
    // (GravaNaHora, or the release's reason).
    for (ClientDataSet* ds : {&cdsLic, &cdsContratos})
        ds->OnPostError = [](ClientDataSet&, const platform::Error& e, platform::DataAction&) {
            TrataErroBanco(e.message());
        };
}

// Both lists take the entity condition in FILTRO_EMPRESA, which TEM_ERRO sets, so that check
// should run before the lists open.
void TdmLicon::AbreTabela_SelecaoLicit()
{
    cdsLic.Close();
    cdsLic.setCommandText(licon::ComCondicao(kSelectLicitacoes, FILTRO_EMPRESA));
    cdsLic.Open();
    cdsLic.setFiltered(true);

    cdsContratos.Close();
    cdsContratos.setCommandText(licon::ComCondicao(kSelectContratos, FILTRO_EMPRESA));
    cdsContratos.Open();
    cdsContratos.setFiltered(true);
}

// A field left empty adds no condition. CodTCE and NroModalidade both compare NUMPRO, so when both
// are given they must agree for a row to show.
void TdmLicon::pesquisa_licitacao(const QString& CodTCE, const QString& DtEnvioDe, const QString& DtEnvioAte,
                                  const QString& Licitacao, const QString& Ano, const QString& Modalidade,
                                  const QString& NroModalidade, const QString& ProcAdm, const QString& ProcAno,
                                  const QString& Desc, const QString& Situacao)
{
    QList<Condicao> partes;
    if (!Trim(CodTCE).isEmpty())
        partes << Igual(QStringLiteral("NUMPRO"), Trim(CodTCE));
    DatasDeEnvio(partes, DtEnvioDe, DtEnvioAte);
    Processo(partes, Licitacao);
    if (!Trim(Ano).isEmpty())
        partes << Igual(QStringLiteral("ANO"), Trim(Ano).mid(2, 2));
    if (!Trim(Modalidade).isEmpty())
        partes << Igual(QStringLiteral("MODLIC"), CodigoModalidade(Trim(Modalidade)));
    if (!Trim(NroModalidade).isEmpty())
        partes << Igual(QStringLiteral("NUMPRO"), Trim(NroModalidade));
    if (!Trim(ProcAdm).isEmpty())
        partes << [ProcAdm](ClientDataSet& ds) { return Texto(ds, QStringLiteral("PROCESSO")) == ProcAdm; };
    if (!Trim(ProcAno).isEmpty())
        partes << Igual(QStringLiteral("PROCESSO_ANO"), Trim(ProcAno));
    if (!Trim(Desc).isEmpty())
        partes << Contem(QStringLiteral("DISCR"), Trim(Desc));
    // At most one situation matches; its states are compared with COMP trimmed.
    for (const ::Situacao& s : kSituacoesEnviados)
        if (QString::fromLatin1(s.nome) == Trim(Situacao)) {
            const QStringList estados = s.estados;
            partes << [estados](ClientDataSet& ds) { return estados.contains(Trim(Texto(ds, QStringLiteral("COMP")))); };
        }
    Filtra(cdsLic, partes);
}

void TdmLicon::pesquisa_contrato(const QString& Contrato, const QString& DtEnvioDe, const QString& DtEnvioAte,
                                 const QString& Licitacao, const QString& Desc)
{
    QList<Condicao> partes;
    if (!Trim(Contrato).isEmpty())
        partes << Igual(QStringLiteral("CODIGO"), Trim(Contrato));
    DatasDeEnvio(partes, DtEnvioDe, DtEnvioAte);
    Processo(partes, Licitacao);
    if (!Trim(Desc).isEmpty())
        partes << Contem(QStringLiteral("OBJETO"), Trim(Desc));
    Filtra(cdsContratos, partes);
}

// Acts only on a click on ENVIOU_TCE of a row marked "S". The mark becomes "X", and when the
// tender number is known, the record's CADLIC mark becomes "S".
void TdmLicon::atualizaStatusLicitacao(const QString& Campo)
{
    if (Campo.compare(QStringLiteral("ENVIOU_TCE"), Qt::CaseInsensitive) != 0 || !cdsLic.Active() || cdsLic.IsEmpty()
        || Texto(cdsLic, QStringLiteral("ENVIOU_TCE")) != QStringLiteral("S"))
        return;
    const QString numlic = Trim(Texto(cdsLic, QStringLiteral("NUMLIC")));
    cdsLic.Edit();
    cdsLic.FieldByName(QStringLiteral("ENVIOU_TCE")).setAsString(QStringLiteral("X"));
    if (!numlic.isEmpty())
        cdsLic.FieldByName(QStringLiteral("CADLIC")).setAsString(QStringLiteral("S"));
    // The change is posted first so that it is among the pending changes GravaNaHora applies.
    cdsLic.Post();
    // The court record and the tender's mark in one transaction.
    platform::SaveSteps passos;
    // Runs inside GravaNaHora, while numlic and the row still exist; it copies the row's current
    // ENVIOU_TCE ("X") into CADLIC.ENVIOTCE. A NUMLIC that is not numeric makes toInt give 0.
    passos.after = [&] {
        if (!numlic.isEmpty())
            Executa(QStringLiteral("UPDATE CADLIC SET ENVIOTCE = :ENVIO WHERE NUMLIC = :NUMLIC"),
                    {{QStringLiteral("ENVIO"), Trim(Texto(cdsLic, QStringLiteral("ENVIOU_TCE")))},
                     {QStringLiteral("NUMLIC"), numlic.toInt()}});
    };
    GravaNaHora(*m_conexao, cdsLic, {}, nullptr, passos);
}

// Same guard as for tenders, but the contract is written at once through Executa, matched by its
// exact stored code; cdsContratos itself is neither edited nor reread.
void TdmLicon::atualizaStatusContrato(const QString& Campo)
{
    if (Campo.compare(QStringLiteral("ENVIOU_TCE"), Qt::CaseInsensitive) != 0 || !cdsContratos.Active()
        || cdsContratos.IsEmpty() || Texto(cdsContratos, QStringLiteral("ENVIOU_TCE")) != QStringLiteral("S"))
        return;
    // The contract by its code as stored.
    Executa(QStringLiteral("UPDATE CONTRATOS SET ENVIOU_TCE = 'S' WHERE CODIGO = :CODIGO"),
            {{QStringLiteral("CODIGO"), Texto(cdsContratos, QStringLiteral("CODIGO"))}});
}

bool TdmLicon::desbloqueiaLicitacao()
{
    MsgErro.clear();
    // Here ENVIOU_TCE is compared untrimmed, while the contract release trims it first.
    if (!cdsLic.Active() || cdsLic.IsEmpty() || Texto(cdsLic, QStringLiteral("ENVIOU_TCE")) != QStringLiteral("S")) {
        MsgErro = QStringLiteral("Licitação não Enviada ao TCE!!!");
        return false;
    }
    const QString numlic = Trim(Texto(cdsLic, QStringLiteral("NUMLIC")));
    cdsLic.Edit();
    // Clearing both marks takes the tender out of the sent list, since the SELECT only keeps
    // ENVIOU_TCE = 'S'.
    cdsLic.FieldByName(QStringLiteral("ENVIOU_TCE")).Clear();
    cdsLic.FieldByName(QStringLiteral("DTENVIO_TCE")).Clear();
    if (!numlic.isEmpty())
        cdsLic.FieldByName(QStringLiteral("CADLIC")).setAsString(QStringLiteral("S"));
    // The court record and the tender in one transaction.
    platform::SaveSteps passos;
    // Clears CADLIC's own sending marks in the same save, so both tables change together or not at
    // all.
    passos.after = [&] {
        if (!numlic.isEmpty())
            Executa(QStringLiteral("UPDATE CADLIC SET ENVIOTCE = NULL, DTENVIO_TCE = NULL WHERE NUMLIC = :NUMLIC"),
                    {{QStringLiteral("NUMLIC"), numlic.toInt()}});
    };
    const Salvamento salvamento = Salva(*m_conexao, {&cdsLic}, passos);
    const bool liberada = salvamento.resultado.saved();
    if (!liberada) {
        AvisoGravacao aviso;
        aviso.cabecalho = QStringLiteral("Erro:");
        MsgErro = TextoFalhaGravacao(salvamento.resultado, aviso) + QStringLiteral("\r\rOperação Cancelada!");
        // The failed change is dropped before the list is reread, so the row shows its stored
        // values again.
        cdsLic.CancelUpdates();
    }
    // The list is reread either way; a released tender no longer appears in it.
    Reabre(cdsLic);
    return liberada;
}

bool TdmLicon::desbloqueiaContrato()
{
    MsgErro.clear();
    if (!cdsContratos.Active() || cdsContratos.IsEmpty()
        || Trim(Texto(cdsContratos, QStringLiteral("ENVIOU_TCE"))) != QStringLiteral("S")) {
        MsgErro = QStringLiteral("Contrato não Enviado ao TCE!!!");
        return false;
    }
    bool liberado = false;
    // A transaction is started and committed here only when none is open; otherwise the caller's
    // transaction carries the change.
    const bool propria = !m_conexao->inTransaction();
    try {
        if (propria)
            m_conexao->startTransaction();
        // The contract by its code as stored: " 001/24" is not "001/24".
        const QString codigo = Texto(cdsContratos, QStringLiteral("CODIGO"));
        // Zero rows changed means the code is no longer in CONTRATOS; throwing turns that into the
        // refusal message.
        if (Executa(QStringLiteral("UPDATE CONTRATOS SET ENVIOU_TCE = NULL, DTENVIO_TCE = NULL WHERE CODIGO = :CODIGO"),
                    {{QStringLiteral("CODIGO"), codigo}})
            == 0)
            throw platform::Error(QStringLiteral("%1 não está mais cadastrado.").arg(licon::RotuloContrato(codigo)));
        if (propria)
            m_conexao->commit();
        liberado = true;
    } catch (const platform::Error& e) {
        // The rollback ends whatever transaction is open, including one the caller had started.
        if (m_conexao->inTransaction())
            m_conexao->rollback();
        MsgErro = QStringLiteral("Erro:") + TextoErro(e) + QStringLiteral("\r\rOperação Cancelada!");
    }
    // The list is reread whether or not the release worked, so a released contract drops out of
    // it.
    Reabre(cdsContratos);
    return liberado;
}
