// The shared client datasets of the main data module: the scratch dataset,
// the entity list and the edit datasets of the registration screens, with
// the handlers that those datasets share.

#include "core/uDm.h"

#include "core/uTrataErroBanco.h"

namespace {

using platform::ClientDataSet;
using platform::UpdateMode;

// Amount columns of the social-security contribution tables.
const QString FORMATO_VALOR = QStringLiteral("#,0.00;-#,0.00");

// Orderers and managers share one statement over their own table; the
// agent's CPF and NOME and the unit's name are read only (the provider
// writes only columns of the first table).
QString SelecaoTermo(const QString& tabela, const QString& alias)
{
    return QStringLiteral("SELECT %2.CODIGO, %2.CODIGO_AG, A.CPF, A.NOME, %2.UNIDADE, T.NOME AS NOME_UNIDADE, "
                          "%2.DTINI, %2.DTFIM\n"
                          "FROM %1 %2\n"
                          "INNER JOIN QUIVA_AGENTEPOLITICO A ON A.CODIGO = %2.CODIGO_AG\n"
                          "LEFT JOIN TABUNIDADE T ON T.CODLO = %2.UNIDADE\n"
                          "WHERE %2.CODIGO =:CODIGO")
        .arg(tabela, alias);
}

void FormataValores(ClientDataSet& dataset)
{
    for (int i = 0; i < dataset.FieldCount(); ++i) {
        platform::Field& campo = dataset.Fields(i);
        if (campo.DataType() == platform::FieldType::Float)
            campo.setDisplayFormat(FORMATO_VALOR);
    }
}

} // namespace

void Tdm::PreparaDatasets()
{
    struct Definicao {
        ClientDataSet& dataset;
        platform::Provider& provider;
        QString sql;
        UpdateMode modo;
        bool cadastro;   // registration edit dataset with the shared handlers
    };
    const Definicao definicoes[] = {
        {cdsAux, dspAux, QString(), UpdateMode::WhereKeyOnly, false},
        {CdsEntidade, dspEntidade, QStringLiteral("select * from tabempresa order by empresa ascending"),
         UpdateMode::WhereKeyOnly, false},
        {cdsAGENTE, dspAGENTE, QStringLiteral("SELECT * FROM QUIVA_AGENTEPOLITICO AG\nWHERE CODIGO =:CODIGO"),
         UpdateMode::WhereKeyOnly, true},
        {cdsORDENADOR, dspORDENADOR, SelecaoTermo(QStringLiteral("QUIVA_ORDENADOR"), QStringLiteral("O")),
         UpdateMode::WhereKeyOnly, true},
        {cdsGESTOR, dspGESTOR, SelecaoTermo(QStringLiteral("QUIVA_GESTOR"), QStringLiteral("G")),
         UpdateMode::WhereKeyOnly, true},
        {cdsRESPO, dspRESPO, QStringLiteral("SELECT * FROM QUIVA_RESPOSANVEL\nWHERE CODIGO =:CODIGO"),
         UpdateMode::WhereKeyOnly, true},
        // The contribution tables have no key: a row is found by every value
        // it had when it was read.
        {cdsMORVA_CPP, dspMORVA_CPP, QStringLiteral("select * from MORVA_CPP"), UpdateMode::WhereAll, false},
        {cdsMORVA_CPS, dspMORVA_CPS, QStringLiteral("select * from MORVA_CPS"), UpdateMode::WhereAll, false},
    };
    for (const Definicao& d : definicoes) {
        d.provider.setCommandText(d.sql);
        d.provider.setUpdateMode(d.modo);
        d.dataset.setProvider(&d.provider);
        if (!d.cadastro)
            continue;
        d.dataset.setParam(QStringLiteral("CODIGO"), 0);
        d.dataset.OnNewRecord = cdsCadastroNewRecord;
        d.dataset.OnPostError = cdsCadastroPostError;
        // A refusal while applying is told by the screen's save
        // (core/uGravacao.h), which names the record and gives the reason.
        d.dataset.OnReconcileError = cdsCadastroReconcileError;
    }
    cdsMORVA_CPP.AfterOpen = FormataValores;
    cdsMORVA_CPS.AfterOpen = FormataValores;
    // An entity's contribution rows are made all at once by the screen's
    // seeding, never one by one in its grids.
    const auto semLinhasNovas = [](ClientDataSet&) { throw platform::Abort(); };
    cdsMORVA_CPP.BeforeInsert = semLinhasNovas;
    cdsMORVA_CPS.BeforeInsert = semLinhasNovas;
}

void Tdm::cdsCadastroNewRecord(ClientDataSet& DataSet)
{
    DataSet.FieldByName(QStringLiteral("CODIGO")).setValue(0);
}

void Tdm::cdsCadastroPostError(ClientDataSet&, const platform::Error& E, platform::DataAction&)
{
    TrataErroBanco(E.message());
}

void Tdm::cdsCadastroReconcileError(ClientDataSet&, const platform::Error&, platform::UpdateKind UpdateKind,
                                    platform::ReconcileAction& Action)
{
    Action = UpdateKind == platform::UpdateKind::Delete ? platform::ReconcileAction::Cancel
                                                         : platform::ReconcileAction::Correct;
}
