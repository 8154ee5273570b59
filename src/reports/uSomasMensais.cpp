#include "reports/uSomasMensais.h"

#include <QHash>

#include <functional>
#include <optional>

#include "platform/db.h"
#include "reports/uNomesCondicao.h"

namespace reports {

namespace {

// Characters of one statement; the database refuses texts above 64 KB. Lines
// beyond it go into another statement over the same entries.
constexpr qsizetype kTamanhoMaximo = 30000;

// Names of the grouped reading's own columns; a rest that names one is read
// entry by entry.
const QString kReservado = QStringLiteral("G$");
const QString kAno = QStringLiteral("G$ANO");
const QString kMes = QStringLiteral("G$MES");
const QString kValorGrupo = QStringLiteral("G$VALOR");

// Sums of a month of the rows (year * 100 + month; -1 for rows without a
// date): per line, with the month test true and false.
struct SomasDoMes {
    std::vector<double> verdadeiro, falso;
};

// How the grouping carries a column of the entries.
enum class Carga { Valor, Texto, Impossivel };
using ColunasTabela = QHash<QString, Carga>;

// The statement of some lines: the fixed text around their columns, and the
// two columns of each line's rest.
struct Leitura {
    QString inicio, fim;
    std::function<QString(const QString& resto)> colunas;
};

// The entries' name in the rests and in the statements.
QString nomeNasCondicoes(const FonteMensal& fonte)
{
    return fonte.apelido.isEmpty() ? fonte.tabela : fonte.apelido;
}

QString deLancamento(const FonteMensal& fonte, const QString& coluna)
{
    return nomeNasCondicoes(fonte) + QLatin1Char('.') + coluna;
}

QString tabelaDosLancamentos(const FonteMensal& fonte)
{
    return fonte.apelido.isEmpty() ? fonte.tabela : fonte.tabela + QLatin1Char(' ') + fonte.apelido;
}

QString somaDoTeste(const QString& valor, const QString& teste, const QString& resto)
{
    // Concatenated, not formatted: a rest may hold '%' followed by digits.
    return QStringLiteral("SUM(CASE WHEN ") + teste + resto + QStringLiteral(" THEN ") + valor + QStringLiteral(" END)");
}

std::function<QString(const QString&)> somasDoResto(const QString& valor)
{
    return [valor](const QString& resto) {
        return QStringLiteral(", ") + somaDoTeste(valor, QStringLiteral("1=1"), resto) + QStringLiteral(", ") +
               somaDoTeste(valor, QStringLiteral("1=0"), resto);
    };
}

// Year and month of a date, two columns: as one expression (year * 100 +
// month) they would match the index on the commitments' month, which the
// engine would then walk one record at a time instead of reading the table.
QString anoEMes(const QString& data, const QString& ano, const QString& mes)
{
    return QStringLiteral("EXTRACT(YEAR FROM ") + data + QStringLiteral(") AS ") + ano +
           QStringLiteral(", EXTRACT(MONTH FROM ") + data + QStringLiteral(") AS ") + mes;
}

// Each rest worked out for each entry joined to its budget record. "+ 0"
// keeps the engine reading the entries in order and looking up their record,
// instead of reading the entries record by record through the index on FICHA.
Leitura porLancamento(const FonteMensal& fonte)
{
    return {QStringLiteral("SELECT ") + anoEMes(deLancamento(fonte, fonte.data), QStringLiteral("ANO"),
                                                 QStringLiteral("MES")),
            QStringLiteral(" FROM ") + tabelaDosLancamentos(fonte) + QStringLiteral(" INNER JOIN ") + fonte.fichas +
                QStringLiteral(" ON ") + fonte.fichas + QStringLiteral(".FICHA=") + deLancamento(fonte, QStringLiteral("FICHA")) +
                QStringLiteral(" + 0 GROUP BY 1, 2"),
            somasDoResto(deLancamento(fonte, fonte.valor))};
}

// The entries summed per month, budget record and `carregadas` (a text with
// its length in front), under the entries' own name; each rest worked out
// per group joined to its budget record.
Leitura agrupada(const FonteMensal& fonte, const QStringList& carregadas, const ColunasTabela& colunas)
{
    const QString nome = nomeNasCondicoes(fonte);
    QStringList chaves = {anoEMes(deLancamento(fonte, fonte.data), kAno, kMes), deLancamento(fonte, QStringLiteral("FICHA"))};
    int grupos = 3;
    for (const QString& c : carregadas) {
        if (c == QLatin1String("FICHA"))
            continue;
        if (colunas.value(c) == Carga::Texto) {
            chaves << QStringLiteral("CHAR_LENGTH(%1) AS %2TAMANHO%3").arg(deLancamento(fonte, c), kReservado).arg(grupos);
            ++grupos;
        }
        chaves << deLancamento(fonte, c);
        ++grupos;
    }
    QStringList posicoes;
    for (int i = 1; i <= grupos; ++i)
        posicoes << QString::number(i);
    const QString grupo = QStringLiteral("SELECT ") + chaves.join(QStringLiteral(", ")) + QStringLiteral(", SUM(") +
                          deLancamento(fonte, fonte.valor) + QStringLiteral(") AS ") + kValorGrupo +
                          QStringLiteral(" FROM ") + tabelaDosLancamentos(fonte) + QStringLiteral(" GROUP BY ") +
                          posicoes.join(QStringLiteral(", "));
    return {QStringLiteral("SELECT ") + nome + QLatin1Char('.') + kAno + QStringLiteral(", ") + nome + QLatin1Char('.') + kMes,
            QStringLiteral(" FROM (") + grupo + QStringLiteral(") ") + nome + QStringLiteral(" INNER JOIN ") + fonte.fichas +
                QStringLiteral(" ON ") + fonte.fichas + QStringLiteral(".FICHA = ") + nome + QStringLiteral(".FICHA GROUP BY 1, 2"),
            somasDoResto(nome + QLatin1Char('.') + kValorGrupo)};
}

ColunasTabela colunasDaTabela(platform::Connection& conexao, const QString& tabela)
{
    platform::Query q(conexao);
    q.setSql(QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME, F.RDB$FIELD_TYPE AS TIPO, F.RDB$DIMENSIONS AS "
                            "DIMENSOES FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
                            "RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :TABELA"));
    q.setParam(QStringLiteral("TABELA"), tabela);
    ColunasTabela colunas;
    for (q.open(); !q.eof(); q.next()) {
        // Field types 14 CHAR, 37 VARCHAR, 261 BLOB.
        const int tipo = q.value(1).toInt();
        const Carga carga = !q.value(2).isNull() ? Carga::Impossivel
                            : (tipo == 14 || tipo == 37 || tipo == 261) ? Carga::Texto
                                                                         : Carga::Valor;
        colunas.insert(q.value(0).toString(), carga);
    }
    return colunas;
}

// The columns of the entries a rest names; none when the grouping cannot
// carry one of them.
std::optional<QStringList> colunasCitadas(const QString& resto, const FonteMensal& fonte, const ColunasTabela& colunas)
{
    const QString nome = nomeNasCondicoes(fonte).toUpper();
    QStringList carregadas;
    for (const NomeCitado& n : NomesCitados(resto)) {
        if (n.nome.startsWith(kReservado) || n.qualificador.startsWith(kReservado))
            return std::nullopt;
        const bool dosLancamentos = n.qualificador == nome;
        if (!n.qualificador.isEmpty() && !dosLancamentos)
            continue;   // a budget record's column, or a name of a statement of the rest's own
        const auto c = colunas.constFind(n.nome);
        if (c == colunas.cend()) {
            if (dosLancamentos)
                return std::nullopt;
            continue;   // a keyword, a function, a budget record's column
        }
        if (*c == Carga::Impossivel)
            return std::nullopt;
        if (!carregadas.contains(n.nome))
            carregadas << n.nome;
    }
    return carregadas;
}

// Reads the sums of the rests `linhas` names, as many to a statement as fit,
// and adds them to `somas`.
void leSomas(platform::Connection& conexao, const Leitura& leitura, const QStringList& restos,
        const std::vector<qsizetype>& linhas, int ano, std::vector<std::array<double, 12>>& somas)
{
    for (std::size_t primeira = 0; primeira < linhas.size();) {
        QString sql = leitura.inicio;
        std::size_t n = 0;
        for (; primeira + n < linhas.size(); ++n) {
            const QString colunas = leitura.colunas(restos[linhas[primeira + n]]);
            if (n > 0 && sql.size() + colunas.size() + leitura.fim.size() > kTamanhoMaximo)
                break;
            sql += colunas;
        }
        sql += leitura.fim;

        QHash<int, SomasDoMes> porMes;
        platform::Query q(conexao);
        q.setSql(sql);
        for (q.open(); !q.eof(); q.next()) {
            SomasDoMes& s = porMes[q.value(0).isNull() ? -1 : q.value(0).toInt() * 100 + q.value(1).toInt()];
            for (std::size_t i = 0; i < n; ++i) {
                s.verdadeiro.push_back(q.value(int(2 + 2 * i)).toDouble());
                s.falso.push_back(q.value(int(3 + 2 * i)).toDouble());
            }
        }
        for (std::size_t i = 0; i < n; ++i) {
            // Rows the rest takes whatever their date.
            double sempre = 0;
            for (const SomasDoMes& s : porMes)
                sempre += s.falso[i];
            std::array<double, 12>& linha = somas[std::size_t(linhas[primeira + i])];
            for (int m = 1; m <= 12; ++m) {
                const auto mes = porMes.constFind(ano * 100 + m);
                linha[m - 1] = mes == porMes.cend() ? sempre : sempre + (mes->verdadeiro[i] - mes->falso[i]);
            }
        }
        primeira += n;
    }
}

} // namespace

std::vector<std::array<double, 12>> SomasMensais(platform::Connection& conexao, const FonteMensal& fonte,
                                                 const QStringList& restos, int ano)
{
    std::vector<std::array<double, 12>> somas(std::size_t(restos.size()));
    if (restos.isEmpty())
        return somas;
    const ColunasTabela colunas = colunasDaTabela(conexao, fonte.tabela);
    std::vector<qsizetype> agrupadas, umaAUma;
    QStringList carregadas;
    for (qsizetype i = 0; i < restos.size(); ++i) {
        const std::optional<QStringList> c = colunasCitadas(restos[i], fonte, colunas);
        if (!c) {
            umaAUma.push_back(i);
            continue;
        }
        agrupadas.push_back(i);
        for (const QString& coluna : *c)
            if (!carregadas.contains(coluna))
                carregadas << coluna;
    }
    leSomas(conexao, agrupada(fonte, carregadas, colunas), restos, agrupadas, ano, somas);
    leSomas(conexao, porLancamento(fonte), restos, umaAUma, ano, somas);
    return somas;
}

std::vector<std::array<double, 12>> SomasMensaisPorLancamento(platform::Connection& conexao,
                                                              const FonteMensal& fonte, const QStringList& restos,
                                                              int ano)
{
    std::vector<std::array<double, 12>> somas(std::size_t(restos.size()));
    std::vector<qsizetype> todas;
    for (qsizetype i = 0; i < restos.size(); ++i)
        todas.push_back(i);
    leSomas(conexao, porLancamento(fonte), restos, todas, ano, somas);
    return somas;
}

} // namespace reports
