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
    QVariant chave = codigo;
    if (d.numerico) {
        bool inteiro = false;
        const int n = codigo.trimmed().toInt(&inteiro);
        if (!inteiro)
            return {false, QString::fromUtf8(d.invalido)};
        chave = n;
    }
    const QString tabela = QString::fromLatin1(d.tabela);
    const QString campo = QString::fromLatin1(d.chave);
    // A typed text longer than the column is simply no match.
    const QString parametro = d.numerico ? QStringLiteral(":C") : QStringLiteral("CAST(:C AS VARCHAR(100))");
    try {
        platform::Query q(conexao);
        q.setSql(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = %3").arg(tabela, campo, parametro));
        q.setParam(QStringLiteral("C"), chave);
        q.open();
        if (q.eof())
            return {false, QString::fromUtf8(d.naoAchado)};
        q.close();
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
