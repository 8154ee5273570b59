/*
 * Wraps one provider and client dataset as an editable list whose rows only change their reference
 * column, shown through a grid model that mirrors it. abre and alteraTodas change the dataset and
 * then reload the model through atualiza, because the model shows a snapshot from its last reload;
 * salva reloads it whatever the outcome. The guard set by guardaAlteracoes lets podeReler ask
 * before a reread drops pending changes; without one podeReler answers true.
 */
#include "registrations/ListaReferencia.h"

#include "core/GuardaAlteracoes.h"
#include "core/uGravacao.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/messagebox.h"

using platform::ui::CorLinha;
using platform::ui::CorRef;

const QString kMensagemNaoSalvo =
    QString::fromUtf8("As informações não foram salvas: nada foi gravado e as alterações continuam na lista.");

ListaReferencia::ListaReferencia(platform::Connection& conexao, const QString& nome, const QString& campoReferencia,
                                 QObject* parent)
    : QObject(parent), dsp(conexao), cds(nome), m_conexao(conexao), m_campoReferencia(campoReferencia)
{
    // Updates locate each row by its key alone.
    dsp.setUpdateMode(platform::UpdateMode::WhereKeyOnly);
    cds.setProvider(&dsp);
    // The list moves registered records to another reference: a record is
    // never added through it.
    cds.BeforeInsert = [](platform::ClientDataSet&) { throw platform::Abort(); };
}

void ListaReferencia::ligaGrade(platform::ui::GradeDados* grade, const QList<platform::ui::ColunaGrade>& colunas)
{
    m_modelo = new platform::ui::ModeloDataSet(cds, colunas, this);
    grade->setModel(m_modelo);
    grade->setItemDelegate(new platform::ui::DelegadoCores(
        [this](int recNo, bool selecionada) -> CorLinha {
            // Selection takes precedence. Next, a row whose reference value is empty gets its own
            // color, and the remaining rows alternate by odd and even record number.
            if (selecionada)
                return {CorRef(0x6CB6FF), Qt::black};
            if (m_modelo->valor(recNo, m_campoReferencia).toString().isEmpty())
                return {CorRef(0x8080FF), Qt::black};
            return {CorRef(recNo % 2 ? 0xC5DADA : 0xF7F9F9), Qt::black};
        },
        grade));
}

void ListaReferencia::abre(const QString& sql, const QVariantMap& parametros)
{
    // Closed before the statement changes so the next Open runs the new statement with the
    // parameters given here.
    cds.Close();
    dsp.setCommandText(sql);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        cds.setParam(it.key(), it.value());
    cds.Open();
    atualiza();
}

void ListaReferencia::atualiza()
{
    if (m_modelo)
        m_modelo->recarrega();
}

void ListaReferencia::alteraTodas(const QVariant& valor)
{
    if (!cds.Active())
        return;
    for (cds.First(); !cds.Eof(); cds.Next()) {
        cds.Edit();
        cds.FieldByName(m_campoReferencia).setValue(valor);
        cds.Post();
    }
    atualiza();
}

bool ListaReferencia::salva(QWidget* pai)
{
    const Salvamento salvamento = Salva(m_conexao, {&cds});
    atualiza();
    AvisoGravacao aviso;
    aviso.sucesso = kInformacoesSalvas;
    aviso.cabecalho = kMensagemNaoSalvo;
    // Names a refused row by the trimmed, non-empty values of camposDaLinha joined with " - ":
    // values "12", "" and "MARIA" give "12 - MARIA".
    aviso.registro = [this](const platform::RefusedRow& r) {
        QStringList partes;
        for (const QString& campo : camposDaLinha) {
            const QString valor = platform::trimWin(r.error.values.value(campo).toString());
            if (!valor.isEmpty())
                partes << valor;
        }
        return partes.join(QStringLiteral(" - "));
    };
    return MostraSalvamento(salvamento, aviso, PedidoSalvar::Usuario, pai);
}

void ListaReferencia::descarta()
{
    DescartaAlteracoes(cds);
    // The rollback is only attempted when a transaction is open.
    if (m_conexao.inTransaction())
        m_conexao.rollback();
    cds.Close();
}

void ListaReferencia::guardaAlteracoes(QDialog* tela, QAbstractButton* voltar)
{
    m_guarda = new GuardaAlteracoes(tela, {&cds});
    m_guarda->saidas({voltar});
}

bool ListaReferencia::podeReler(const QString& acao)
{
    return !m_guarda || m_guarda->descartaParaContinuar(acao);
}
