// File 7 of the monthly set: the bank accounts ("CadastroContas.txt")
// registered in the period. A January run first marks every account with
// 1 January, so January sends them all.

#include "platform/text.h"
#include "sagres/ArquivoSagres.h"
#include "sagres/uDm_GeraArquivoTxt.h"
#include "sagres/uFormatacaoSagres.h"

using namespace sagres;

namespace {

QString consultaContas(TdmGeraArquivoTxt& dm)
{
    dm.FILTRA_DATA = QStringLiteral(" WHERE DESCON.BALCO_TCE NOT LIKE '111110100%' AND (DESCON.DT_INSERIR >= "
                                    ":DTINI AND DESCON.DT_INSERIR<= :DTFIM)");
    return QStringLiteral("SELECT  DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR,  DESCON.BALCO_TCE, "
                          "DESCON.EMPRESA, DESCON.CONTAC, DESCON.CLASSPI,  TABEMPRESA.CODAUDESP FROM DESCON "
                          "INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESCON.EMPRESA ")
        + dm.FILTRA_DATA + dm.FiltroEmpresa(QStringLiteral("DESCON"));
}

bool classeValida(const QString& classe)
{
    bool numero = false;
    const int valor = platform::trimWin(classe).toInt(&numero);
    return numero && valor >= 1 && valor <= 6;
}

// The checks in the order the log keeps them: one identifier per account
// (but for the account number's), so its first failing check is logged.
void verificaConta(ContextoRegistro& r)
{
    const QString conta = r.texto("CONTA");
    const QString id = TdmGeraArquivoTxt::ValorOuVazio(conta);
    auto erro = [&r](const QString& identificador, const QString& texto) {
        r.Erro(QStringLiteral("CADASTRO DE CONTA BANCARIA"), identificador, texto,
               QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"));
    };
    const QString banco = SomenteDigitos(r.texto("BANCO"));
    if (!banco.isEmpty() && banco.toLongLong() == 0)
        erro(id, QStringLiteral("NUMERO DO BANCO INVALIDO"));
    const QString numero = NumeroComDigito(conta);
    if (numero.size() < 3)
        erro(id + QStringLiteral(" ENTIDADE = ") + r.texto("EMPRESA"),
             QString::fromUtf8("NÚMERO DA CONTA INVALIDO ") + numero
                 + QString::fromUtf8("(MENOR QUE 3 CARACTERES), CONSIDERAR NÚMEROS!"));
    if (platform::blankWin(r.texto("AGENCIA")))
        erro(id, QStringLiteral("NUMERO DA AGENCIA INVALIDO"));
    const QString titulo = platform::trimWin(r.texto("RECUR"));
    if (titulo.isEmpty())
        erro(id, QStringLiteral("TITULO DA CONTA INVALIDO"));
    if (titulo.size() < 5)
        erro(id, QStringLiteral("TITULO DA CONTA INVALIDO"));
    const QString classe = r.texto("CLASSPI");
    if (platform::blankWin(classe))
        erro(id, QString::fromUtf8("CLASSIF. PE NÃO INFORMADA"));
    else if (!classeValida(classe))
        erro(id, QString::fromUtf8("CLASSIF. PE INVÁLIDA"));
}

const EscritorSagres kCadastroContas = {
    .arquivo = {7, QStringLiteral("CadastroContas.txt")},
    .consulta = consultaContas,
    .verifica = verificaConta,
    .layout = {
        // DESCON.CONTA holds at most 12 characters, so this field, which the
        // court's layout never cuts, always fits its 12.
        {12, [](ContextoRegistro& r) { return NumeroSemPontos(NumeroComDigito(r.texto("CONTA")), 12); }},
        {3, [](ContextoRegistro& r) { return ZerosAEsquerdaCorta(r.texto("BANCO"), 3); }},
        {6, [](ContextoRegistro& r) {
             return ZerosAEsquerdaCorta(platform::trimWin(AgenciaComDigito(r.texto("AGENCIA"))), 6);
         }},
        {60, [](ContextoRegistro& r) { return NormalizaTexto(r.texto("RECUR")); }},
        {1, [](ContextoRegistro& r) { return r.texto("CLASSPI"); }},
        {6, [](ContextoRegistro& r) { return NumeroSemPontos(r.texto("CODAUDESP"), 6); }},
    },
};

} // namespace

void TdmGeraArquivoTxt::CadastroContas(platform::ClientDataSet& cdsXML_Erros)
{
    ExecutaEscritor(*this, cdsXML_Erros, kCadastroContas);
}
