#include "core/uTrataErroBanco.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <functional>
#include <vector>

#include "core/uRetornaCaminho.h"
#include "core/uTraduzErroBanco.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "platform/ui/messagebox.h"

namespace {

namespace ui = platform::ui;

const QString kDescricao = QStringLiteral("\r\rDescrição do problema: \r");
const QString kAtencaoErro = QStringLiteral("Atenção!!! \r\r");

void Caixa(const QString& titulo, ui::Icon icone, const QString& texto)
{
    QCoreApplication::processEvents();
    ui::MessageBoxRequest pedido;
    pedido.title = titulo;
    pedido.text = texto;
    pedido.icon = icone;
    ui::showMessage(pedido);
}

void CaixaErro(const QString& texto)
{
    Caixa(QStringLiteral("Erro"), ui::Icon::Error, texto);
}

void CaixaAtencao(const QString& texto)
{
    Caixa(QStringLiteral("Atenção"), ui::Icon::Warning, texto);
}

// Runs `consultas` on a connection of its own to the exercise's database
// (independent of the main connection) and closes it. Any failure (settings,
// connection, query) propagates to the caller.
void NoBancoSeparado(const std::function<void(platform::Connection&)>& consultas)
{
    const platform::IniFile ini(
        platform::findFileNoCase(DiretorioIni(QStringLiteral("ZUNK.INI")), QStringLiteral("zunk.ini")));
    const QString ano = ini.readString(QStringLiteral("ZUNK"), QStringLiteral("Ano"));
    platform::Connection conexao(QStringLiteral("FBConnection_TrataErroBanco"));
    conexao.setCredentials(CredenciaisBanco());
    conexao.setDatabase(RetornaCaminho(QStringLiteral("B")) + QStringLiteral("ZUNK") + ano
                        + QStringLiteral(".FDB"));
    conexao.open();
    try {
        consultas(conexao);
    } catch (...) {
        conexao.close();
        throw;
    }
    conexao.close();
}

QString Valor(const QVariantMap& linha, const char* coluna)
{
    return platform::trimWin(linha.value(QString::fromLatin1(coluna)).toString());
}

QString ParametroContas(platform::Connection& conexao, const QString& parametro)
{
    const QString sql = QStringLiteral("SELECT A.* FROM CONFIG_ZUNK A WHERE A.modulo = 'CONTAS' AND "
                                       "A.parametro = '")
                        + parametro + QStringLiteral("' ")
                        + RetornaFiltroDB(QStringLiteral("A"), QStringLiteral("AND"));
    return Valor(platform::firstRow(conexao, sql), "VALOR");
}

// The state of one translation: the text, its capitals and the handled flag.
struct Traducao {
    QString msg;
    QString u;
    bool tratado = false;
};

// Detail unique key of payment discounts: a box only when the parameters of
// the accounting module control the discount by the revenue detail.
void ChaveUnicaDetalhe(Traducao& t)
{
    const char* palavras[] = {"UNQ1_DESCON_DETALHE", "_RECEIT_DESCON_DETALHE", "_DESCSUB", "_SUBORD"};
    for (const char* p : palavras)
        if (!t.u.contains(QLatin1String(p)))
            return;
    try {
        NoBancoSeparado([&](platform::Connection& conexao) {
            const QString receitaDetalhe = ParametroContas(conexao, QStringLiteral("RECEITA_DETALHE"));
            const QString ctaPagDesco = ParametroContas(conexao, QStringLiteral("CTA_PAG_DESCO"));
            if (receitaDetalhe == QLatin1String("N") || receitaDetalhe == QLatin1String("ME")
                || ctaPagDesco == QLatin1String("N")) {
                CaixaAtencao(QStringLiteral(
                                 "Violação de Chave Única de Detalhamento ao inserir descontos de "
                                 "pagamento!\r\rConforme parametrizado, o sistema está controlando o saldo "
                                 "financeiro do desconto pelo Detalhamento da Ficha de Receita. \r\rVerifique "
                                 "se existe Detalhamento da Conta Corrente igual o Detalhamento da Ficha de "
                                 "Receita. \r\rOBS: Esta verificação ocorre independente do Detalhamento da "
                                 "Conta Corrente possuir data de encerramento. ")
                             + kDescricao + t.msg);
                t.tratado = true;
            }
        });
    } catch (...) {
        t.tratado = false;
    }
}

void BancoBloqueado(Traducao& t)
{
    if (!t.u.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        && !t.u.contains(QStringLiteral("FALHA CATASTRóFICA")))
        return;
    try {
        NoBancoSeparado([&](platform::Connection& conexao) {
            const QVariantMap linha =
                platform::firstRow(conexao, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            if (Valor(linha, "BLOQBANCO") == QLatin1String("S"))
                CaixaErro(kAtencaoErro
                          + QStringLiteral("Operação não permitida, banco de dados bloqueado para "
                                           "manutenção!\r\rA Operação será cancelada.\r\rUsuário "
                                           "responsável pelo bloqueio: ")
                          + Valor(linha, "BLOQNOME") + "\r" + QStringLiteral("Mensagem do usuário: ")
                          + Valor(linha, "BLOQMSG") + "\r" + "\r" + QStringLiteral("Erro: ") + t.msg);
            else
                CaixaErro(t.msg);
            t.tratado = true;
        });
    } catch (...) {
        t.tratado = false;
    }
}

// The extract of a constraint name: from where the word starts up to the
// next double quote.
QString Trecho(const Traducao& t, const char* palavra)
{
    return TextoAteAspas(t.msg, int(t.u.indexOf(QLatin1String(palavra))) + 1);
}

// One plain rule: a box when the capitals contain any of the words.
struct Regra {
    std::vector<const char*> palavras;
    std::function<void(const Traducao&)> mostra;
};

const std::vector<Regra>& RegrasSimples()
{
    static const std::vector<Regra> regras = {
        {{"DEADLOCK"},
         [](const Traducao& t) {
             CaixaAtencao(QStringLiteral("Ocorreram Problemas com conflito de transação! \r\rTente novamente! "
                                         "Se persistir o problema entre em contato com seu representante ou "
                                         "suporte técnico, informando o problema abaixo.")
                          + kDescricao + t.msg);
         }},
        {{"VALOR_MENOR_ANULADO"},
         [](const Traducao& t) {
             CaixaErro(kAtencaoErro
                       + QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo "
                                        "devido já existir uma anulação! \rA Operação será cancelada.\r\r "
                                        "Checagem:")
                       + Trecho(t, "VALOR_MENOR_ANULADO"));
         }},
        {{"FK_"},
         [](const Traducao& t) {
             CaixaErro(kAtencaoErro
                       + QStringLiteral("Existem Registros que dependem do Registro que você está tentando "
                                        "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave "
                                        "estrangeira:")
                       + Trecho(t, "FK_"));
         }},
        {{"UNIQUE INDEX", "PK_"},
         [](const Traducao& t) {
             CaixaErro(kAtencaoErro
                       + QStringLiteral("Violação de Chave Primária! Registro já Existe...\r\rA Operação "
                                        "será cancelada.\r")
                       + t.u);
         }},
        {{"MUST HAVE A VALUE"},
         [](const Traducao&) {
             CaixaErro(kAtencaoErro
                       + QStringLiteral("Campo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
         }},
        {{"COLUMN UNKNOWN"},
         [](const Traducao& t) {
             CaixaErro(kAtencaoErro
                       + QStringLiteral("Campo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                                        "Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco do "
                                        "Exercicio Anterior\r\rErro Campo Não Encontrado:")
                       + t.u);
         }},
    };
    return regras;
}

void AplicaRegra(Traducao& t, const Regra& regra)
{
    for (const char* palavra : regra.palavras) {
        if (t.u.contains(QLatin1String(palavra))) {
            regra.mostra(t);
            t.tratado = true;
            return;
        }
    }
}

} // namespace

bool TrataErroBanco(const QString& msg)
{
    Traducao t{msg, platform::upperAscii(msg), false};
    ChaveUnicaDetalhe(t);
    for (const Regra& regra : RegrasSimples())
        AplicaRegra(t, regra);
    BancoBloqueado(t);
    if (!t.tratado) {
        // An engine error the translator knows: its Portuguese sentence first.
        const bool conhecido = !ClassificaErroBanco(t.msg).frase.isEmpty();
        CaixaErro(QStringLiteral("Ocorreram Problemas...\r") + (conhecido ? TextoErroBanco(t.msg) : t.msg));
        t.tratado = true;
    }
    return t.tratado;
}
