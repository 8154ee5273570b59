#include "reports/uSomasMensais.h"

#include <QHash>

#include <algorithm>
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

// A column of the entries as the catalogue describes it.
struct Coluna {
    enum class Tipo { Valor, Char, Varchar, Texto, Binario, Impossivel };
    Tipo tipo = Tipo::Impossivel;
    int caracteres = 0;      // CHAR and VARCHAR: length in characters
    int bytes = 0;           // CHAR and VARCHAR: length in bytes
    QString conjunto;        // character set of a text
    QString colacao;         // its collation
    bool colacaoPropria = true;   // the set's own collation: bytes in their order
};
using ColunasTabela = QHash<QString, Coluna>;

// How the grouping carries a column: the keys it groups by, and the select
// expression over them that gives the rests the column as the table has it
// (empty: the last key itself, under the column's name).
struct Carga {
    QStringList chaves;
    QString coluna;
};

// The statement of some lines: `inicio`, the two columns of each line's
// rest, `origem` (the tables), when `soTomadas` a WHERE that keeps the rows
// some rest takes, and the month's grouping.
struct Leitura {
    QString inicio, origem;
    std::function<QString(const QString& resto)> colunas;
    bool soTomadas = false;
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
                QStringLiteral(" + 0"),
            somasDoResto(deLancamento(fonte, fonte.valor))};
}

// Rests that name no column of the entries, worked out entry by entry over
// the entries of the budget records some rest takes: the engine picks those
// records first and their entries through the index on FICHA, where the
// grouping reads every entry.
Leitura porFicha(const FonteMensal& fonte)
{
    return {QStringLiteral("SELECT ") + anoEMes(deLancamento(fonte, fonte.data), QStringLiteral("ANO"),
                                                 QStringLiteral("MES")),
            QStringLiteral(" FROM ") + fonte.fichas + QStringLiteral(" INNER JOIN ") + tabelaDosLancamentos(fonte) +
                QStringLiteral(" ON ") + deLancamento(fonte, QStringLiteral("FICHA")) + QStringLiteral(" = ") + fonte.fichas +
                QStringLiteral(".FICHA"),
            somasDoResto(deLancamento(fonte, fonte.valor)), true};
}

// A name of the catalogue in a statement.
QString citado(const QString& nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// The keys that keep apart every two values of a column a rest can tell
// apart. The engine takes as equal two texts that differ by trailing spaces
// (two byte strings by trailing NULs) and, in a collation other than the
// set's own, two texts that differ by case or accents; it groups blobs by
// comparing each with its neighbour in the order of their ids (equal texts
// may then make several groups: more groups, the same sums). So a text is
// grouped by its bytes, and by their count where its length varies (a CHAR
// value is stored padded to its length: 'A' and 'A ' are one value); in the
// set's own collation, which orders the bytes, the text itself serves as its
// bytes. `de` is the column in the entries, `ordem` numbers the keys' names.
Carga carga(const Coluna& c, const QString& de, const QString& nome, int& ordem)
{
    auto chave = [&](const QString& expressao) {
        return expressao + QStringLiteral(" AS ") + kReservado + QStringLiteral("CHAVE") + QString::number(ordem++);
    };
    auto comoNaTabela = [&](const QString& tipo) {
        return tipo + QStringLiteral(" CHARACTER SET ") + citado(c.conjunto) + QStringLiteral(") COLLATE ") +
               citado(c.colacao) + QStringLiteral(" AS ") + citado(nome);
    };
    const QString tamanho = QStringLiteral("OCTET_LENGTH(") + de + QLatin1Char(')');
    switch (c.tipo) {
    case Coluna::Tipo::Char:
    case Coluna::Tipo::Varchar: {
        if (c.colacaoPropria)
            return {c.tipo == Coluna::Tipo::Char ? QStringList{de} : QStringList{chave(tamanho), de}, {}};
        // Concatenated, not formatted: a quoted name may hold '%'.
        const QString octetos = QStringLiteral("CAST(") + de + QStringLiteral(" AS VARCHAR(") + QString::number(c.bytes) +
                                QStringLiteral(") CHARACTER SET OCTETS)");
        const QString tipo = QStringLiteral("CAST(") + octetos + QStringLiteral(" AS ") +
                             (c.tipo == Coluna::Tipo::Char ? QStringLiteral("CHAR(") : QStringLiteral("VARCHAR(")) +
                             QString::number(c.caracteres) + QLatin1Char(')');
        return {c.tipo == Coluna::Tipo::Char ? QStringList{chave(octetos)} : QStringList{chave(tamanho), chave(octetos)},
                comoNaTabela(tipo)};
    }
    case Coluna::Tipo::Texto: {
        const QString octetos = QStringLiteral("CAST(") + de + QStringLiteral(" AS BLOB SUB_TYPE 0)");
        return {{chave(tamanho), chave(octetos)},
                comoNaTabela(QStringLiteral("CAST(") + octetos + QStringLiteral(" AS BLOB SUB_TYPE TEXT"))};
    }
    case Coluna::Tipo::Binario:
        return {{chave(tamanho), de}, {}};
    default:
        return {{de}, {}};
    }
}

// The entries summed per month, budget record and `carregadas` (blobs last:
// the engine compares a group's keys in order and reads a blob only when the
// keys before it agree), under the entries' own name; each rest worked out
// per group joined to its budget record.
Leitura agrupada(const FonteMensal& fonte, QStringList carregadas, const ColunasTabela& colunas)
{
    const QString nome = nomeNasCondicoes(fonte);
    std::stable_partition(carregadas.begin(), carregadas.end(), [&](const QString& c) {
        const Coluna::Tipo t = colunas.value(c).tipo;
        return t != Coluna::Tipo::Texto && t != Coluna::Tipo::Binario;
    });
    QStringList chaves = {anoEMes(deLancamento(fonte, fonte.data), kAno, kMes),
                          deLancamento(fonte, citado(QStringLiteral("FICHA")))};
    QStringList expostas;
    int ordem = 1;
    for (const QString& c : carregadas) {
        if (c == QLatin1String("FICHA"))
            continue;
        const Carga k = carga(colunas.value(c), deLancamento(fonte, citado(c)), c, ordem);
        chaves << k.chaves;
        if (!k.coluna.isEmpty())
            expostas << k.coluna;
    }
    QStringList posicoes;
    for (int i = 1; i <= chaves.size() + 1; ++i)   // the month is two keys
        posicoes << QString::number(i);
    QString grupo = QStringLiteral("SELECT ") + chaves.join(QStringLiteral(", ")) + QStringLiteral(", SUM(") +
                    deLancamento(fonte, fonte.valor) + QStringLiteral(") AS ") + kValorGrupo;
    for (const QString& e : expostas)
        grupo += QStringLiteral(", ") + e;
    grupo += QStringLiteral(" FROM ") + tabelaDosLancamentos(fonte) + QStringLiteral(" GROUP BY ") +
             posicoes.join(QStringLiteral(", "));
    return {QStringLiteral("SELECT ") + nome + QLatin1Char('.') + kAno + QStringLiteral(", ") + nome + QLatin1Char('.') + kMes,
            QStringLiteral(" FROM (") + grupo + QStringLiteral(") ") + nome + QStringLiteral(" INNER JOIN ") + fonte.fichas +
                QStringLiteral(" ON ") + fonte.fichas + QStringLiteral(".FICHA = ") + nome + QStringLiteral(".FICHA"),
            somasDoResto(nome + QLatin1Char('.') + kValorGrupo)};
}

// Field types of the catalogue.
constexpr int kChar = 14, kVarchar = 37, kBlob = 261;

Coluna::Tipo tipoDaColuna(const platform::Query& q)
{
    if (!q.value(QStringLiteral("DIMENSOES")).isNull())
        return Coluna::Tipo::Impossivel;   // an array
    switch (q.value(QStringLiteral("TIPO")).toInt()) {
    case kChar: return Coluna::Tipo::Char;
    case kVarchar: return Coluna::Tipo::Varchar;
    case kBlob:
        switch (q.value(QStringLiteral("SUBTIPO")).toInt()) {
        case 0: return Coluna::Tipo::Binario;
        case 1: return Coluna::Tipo::Texto;
        default: return Coluna::Tipo::Impossivel;
        }
    default: return Coluna::Tipo::Valor;
    }
}

// A text in a collation other than its set's own, and a text blob, are
// grouped by their bytes and given back by their set and collation.
bool devolvidaPorBytes(const Coluna& c)
{
    if (c.tipo == Coluna::Tipo::Texto)
        return true;
    return (c.tipo == Coluna::Tipo::Char || c.tipo == Coluna::Tipo::Varchar) && !c.colacaoPropria;
}

bool descrita(const Coluna& c)
{
    return !c.conjunto.isEmpty() && !c.colacao.isEmpty() && (c.tipo == Coluna::Tipo::Texto || c.caracteres > 0);
}

ColunasTabela colunasDaTabela(platform::Connection& conexao, const QString& tabela)
{
    platform::Query q(conexao);
    q.setSql(QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME) AS NOME, F.RDB$FIELD_TYPE AS TIPO, F.RDB$FIELD_SUB_TYPE AS SUBTIPO, "
        "F.RDB$DIMENSIONS AS DIMENSOES, F.RDB$FIELD_LENGTH AS BYTES, F.RDB$CHARACTER_LENGTH AS CARACTERES, "
        "TRIM(CS.RDB$CHARACTER_SET_NAME) AS CONJUNTO, COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0) AS "
        "COLACAO_ID, TRIM(CO.RDB$COLLATION_NAME) AS COLACAO FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
        "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE LEFT JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = "
        "COALESCE(F.RDB$CHARACTER_SET_ID, 0) LEFT JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = "
        "CS.RDB$CHARACTER_SET_ID AND CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0) "
        "WHERE RF.RDB$RELATION_NAME = :TABELA"));
    q.setParam(QStringLiteral("TABELA"), tabela);
    ColunasTabela colunas;
    for (q.open(); !q.eof(); q.next()) {
        Coluna c;
        c.tipo = tipoDaColuna(q);
        c.bytes = q.value(QStringLiteral("BYTES")).toInt();
        c.caracteres = q.value(QStringLiteral("CARACTERES")).toInt();
        c.conjunto = q.value(QStringLiteral("CONJUNTO")).toString();
        c.colacao = q.value(QStringLiteral("COLACAO")).toString();
        c.colacaoPropria = q.value(QStringLiteral("COLACAO_ID")).toInt() == 0;
        if (devolvidaPorBytes(c) && !descrita(c))
            c.tipo = Coluna::Tipo::Impossivel;
        colunas.insert(q.value(QStringLiteral("NOME")).toString(), c);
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
        if (c->tipo == Coluna::Tipo::Impossivel)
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
    const QString agrupamento = QStringLiteral(" GROUP BY 1, 2");
    for (std::size_t primeira = 0; primeira < linhas.size();) {
        QString sql = leitura.inicio, filtro;
        std::size_t n = 0;
        for (; primeira + n < linhas.size(); ++n) {
            const QString& resto = restos[linhas[primeira + n]];
            const QString colunas = leitura.colunas(resto);
            // The rows a rest takes in some month: its rest with the month test true.
            const QString tomadas = !leitura.soTomadas ? QString()
                                    : (n == 0 ? QStringLiteral(" WHERE (1=1") : QStringLiteral(" OR (1=1")) +
                                          resto + QLatin1Char(')');
            if (n > 0 && sql.size() + colunas.size() + leitura.origem.size() + filtro.size() + tomadas.size() +
                                 agrupamento.size() > kTamanhoMaximo)
                break;
            sql += colunas;
            filtro += tomadas;
        }
        sql += leitura.origem + filtro + agrupamento;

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
    leSomas(conexao, carregadas.isEmpty() ? porFicha(fonte) : agrupada(fonte, carregadas, colunas), restos, agrupadas,
            ano, somas);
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
