#include "registrations/AcertoReferencia.h"

#include <QDate>
#include <QRegularExpression>

#include "platform/db.h"
#include "platform/errors.h"

const QList<DefinicaoAcerto>& DefinicoesAcerto()
{
    static const QList<DefinicaoAcerto> definicoes = {
        {GrupoAcerto::Acao, "TABPROJATIV", "PROJATIV", false, 4, "Digite uma Ação Antes de Executar ...",
         "Ação Não Encontrada, Verifique a Existencia dessa Conta", ""},
        {GrupoAcerto::Unidade, "TABUNIDADE", "CODLO", false, 8, "Digite uma Unidade Antes de Executar ...",
         "Ação Não Encontrada, Verifique a Existencia dessa Conta", ""},
        {GrupoAcerto::Programa, "TABPROGRAMA", "PROGRAMA", false, 4, "Digite um Programa Antes de Executar ...",
         "Programa Não Encontrada, Verifique a Existencia dessa Conta", ""},
        {GrupoAcerto::Ficha, "DESDIS", "FICHA", true, 0, "Digite uma Ficha Antes de Executar ...",
         "Ficha Não Encontrada, Verifique a Existencia dessa Ficha",
         "Ficha inválida: informe o número da ficha, só com algarismos."},
        {GrupoAcerto::Vinculo, "VINCODIGO", "VINCODIGO", true, 3, "Digite uma Ficha Antes de Executar ...",
         "Vinculo Não Encontrada, Verifique a Existencia dessa Ficha",
         "Vínculo inválido: informe o código do vínculo, só com algarismos."},
        {GrupoAcerto::Receita, "RECDIS", "FICHA", true, 0, "Digite uma Ficha Antes de Executar ...",
         "Ficha Não Encontrada, Verifique a Existencia dessa Ficha",
         "Ficha inválida: informe o número da ficha, só com algarismos."},
    };
    return definicoes;
}

const DefinicaoAcerto& DefinicaoDe(GrupoAcerto grupo)
{
    for (const DefinicaoAcerto& d : DefinicoesAcerto())
        if (d.grupo == grupo)
            return d;
    return DefinicoesAcerto().first();
}

QString LeReferencia(const QString& texto)
{
    static const QRegularExpression formato(QStringLiteral("^([0-9]{2})[./]?([0-9]{4})$"));
    const auto m = formato.match(texto.trimmed());
    if (!m.hasMatch())
        return {};
    const int mes = m.captured(1).toInt();
    const int ano = m.captured(2).toInt();
    if (mes < 1 || mes > 12 || ano < 1900)
        return {};
    return m.captured(1) + QLatin1Char('.') + m.captured(2);
}

QDate PrimeiroDiaDaReferencia(const QString& texto)
{
    const QString referencia = LeReferencia(texto);
    if (referencia.isEmpty())
        return {};
    return QDate(referencia.mid(3).toInt(), referencia.left(2).toInt(), 1);
}

QString MensagemReferenciaInvalida(const QString& texto)
{
    return QString::fromUtf8("Referência inválida: \"%1\". Informe o mês e o ano como MM.AAAA "
                             "(por exemplo, 03.2024), com o mês de 01 a 12.")
        .arg(texto.trimmed());
}

QString MensagemReferenciaForaDoExercicio(const QString& texto, const QString& ano)
{
    return QString::fromUtf8("Referência fora do exercício: \"%1\". Informe um mês de %2 (de 01.%2 a 12.%2).")
        .arg(texto.trimmed(), ano);
}

namespace {

// The code as the group's key is compared: a whole number for sheets and
// application codes; invalid when the text is none.
QVariant chaveDoTexto(const DefinicaoAcerto& d, const QString& codigo)
{
    if (!d.numerico)
        return codigo;
    bool inteiro = false;
    const int n = codigo.trimmed().toInt(&inteiro);
    return inteiro ? QVariant(n) : QVariant();
}

// The parameter keeps its own type: a typed text longer than the column
// (or a number wider than a code kept as text) is simply no match.
QString parametroDaChave(const DefinicaoAcerto& d)
{
    return d.numerico ? QStringLiteral("CAST(:C AS INTEGER)") : QStringLiteral("CAST(:C AS VARCHAR(100))");
}

} // namespace

QString ChaveAcerto(platform::Connection& conexao, GrupoAcerto grupo, const QString& codigo)
{
    const DefinicaoAcerto& d = DefinicaoDe(grupo);
    const QVariant chave = chaveDoTexto(d, codigo);
    if (!chave.isValid() || codigo.trimmed().isEmpty())
        return {};
    platform::Query q(conexao);
    q.setSql(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = %3")
                 .arg(QString::fromLatin1(d.tabela), QString::fromLatin1(d.chave), parametroDaChave(d)));
    q.setParam(QStringLiteral("C"), chave);
    q.open();
    return q.eof() ? QString() : q.value(0).toString().trimmed();
}

ResultadoAcerto ExecutaAcerto(platform::Connection& conexao, GrupoAcerto grupo, const QString& codigo,
                              const QString& referencia)
{
    const DefinicaoAcerto& d = DefinicaoDe(grupo);
    if (referencia.trimmed().isEmpty())
        return {false, QString::fromUtf8("Selecione um Referência Antes de Executar ...")};
    const QDate dia = PrimeiroDiaDaReferencia(referencia);
    if (!dia.isValid())
        return {false, MensagemReferenciaInvalida(referencia)};
    if (codigo.isEmpty())
        return {false, QString::fromUtf8(d.pedido)};
    const QVariant chave = chaveDoTexto(d, codigo);
    if (!chave.isValid())
        return {false, QString::fromUtf8(d.invalido)};
    const QString tabela = QString::fromLatin1(d.tabela);
    const QString campo = QString::fromLatin1(d.chave);
    const QString parametro = parametroDaChave(d);
    try {
        if (ChaveAcerto(conexao, grupo, codigo).isEmpty())
            return {false, QString::fromUtf8(d.naoAchado)};
        conexao.execute(QStringLiteral("UPDATE %1 SET DT_INSERIR = :D WHERE %2 = %3").arg(tabela, campo, parametro),
                        {{QStringLiteral("D"), dia}, {QStringLiteral("C"), chave}});
    } catch (const platform::Error&) {
        return {false, QString::fromUtf8("Ocorreram Alguns Erros, Operação Cancelada")};
    }
    return {true, QString::fromUtf8("Operação Efetuada Com Sucesso!")};
}

QString CorrigeDatasContas(platform::Connection& conexao)
{
    platform::Query q(conexao);
    q.setSql(QStringLiteral("SELECT MEXER FROM CADCLI"));
    q.open();
    const QString ano = q.eof() ? QString() : q.value(0).toString().trimmed();
    q.close();
    bool valido = false;
    const int y = ano.toInt(&valido);
    if (!valido)
        throw platform::Error(QString::fromUtf8("Exercício inválido no cadastro da instalação: \"%1\"").arg(ano));
    conexao.execute(QStringLiteral("UPDATE CONPLA_ZUNK SET DT_INSERIR = :INICIO WHERE CONPLA_ZUNK.DT_INSERIR <= :FIM"),
                    {{QStringLiteral("INICIO"), QDate(y, 1, 1)}, {QStringLiteral("FIM"), QDate(y, 1, 31)}});
    return QString::fromUtf8("Foi Corrigido as Datas Anteriores à 31/01/") + ano;
}
