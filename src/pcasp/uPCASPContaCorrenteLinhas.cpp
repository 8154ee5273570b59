/*
 * Turns catalogue rows into conta-corrente answers. Responde picks the first row of a table that
 * matches a type, a mode and the exercise year, and answers in one of three forms: the row's "A"
 * names as a list, its "S" text as select-list SQL, or its "G" text as a key. Item lists are split
 * by a small scanner that ignores commas and " AS " inside single quotes or parentheses.
 * ItemSelecao maps each item to SQL over CONDIA_TCE, and SemAlias and ChaveDoTexto strip a closing
 * alias so the same text can serve as a key. The Itens context carries the source filter and the
 * CDCATEC/SUBDESDOBRO switches through every call.
 */
#include "pcasp/uPCASPContaCorrenteLinhas.h"

#include <QRegularExpression>

#include "pcasp/uPCASPContaCorrente.h"
#include "platform/format.h"

namespace pcasp::contacorrente {

namespace {

// The ISF expression without an alias, so that it can sit inside the CASE condition of
// {FONTE_FIN}.
const QString kIsfSemAlias = QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");

// Any braced name not listed here yields empty text, and Lista then leaves that item out of the
// list.
QString itemNomeado(const QString& nome, const Itens& contexto)
{
    if (nome == QLatin1String("{ISF}"))
        return kExpressaoISF;
    if (nome == QLatin1String("{FONRO}"))
        return QStringLiteral("COALESCE(CONDIA_TCE.FONRO,0) AS FONRO");
    if (nome == QLatin1String("{FONRO_EMENDA}"))
        return QStringLiteral("CASE WHEN COALESCE(CONDIA_TCE.FONRO,0) not IN (3110,3120,3210,3220,7000,7001) "
                              "THEN 0 ELSE COALESCE(CONDIA_TCE.FONRO,0) end AS FONRO");
    // Yields '10000' when the document year is null or equals the first CADCLI.MEXER, and
    // otherwise '2' followed by the year; for example, ANO_DOC 2014 with a different MEXER gives
    // '22014'.
    if (nome == QLatin1String("{TIPORECURSO}"))
        return QStringLiteral("CASE WHEN ((CONDIA_TCE.ANO_DOC = (SELECT FIRST 1 CADCLI.MEXER FROM CADCLI)) OR "
                              "(CONDIA_TCE.ANO_DOC IS NULL)) THEN '10000' ELSE '2'||CONDIA_TCE.ANO_DOC END "
                              "AS TIPORECURSO");
    // {FONTE} is the context's filtroFonte under the alias FONTERECURSO; {FONTE_FIN} gives that
    // expression only where ISF is 'F' and gives NULL elsewhere.
    if (nome == QLatin1String("{FONTE}"))
        return contexto.filtroFonte + QStringLiteral(" AS FONTERECURSO");
    if (nome == QLatin1String("{FONTE_FIN}"))
        return QStringLiteral("CASE WHEN ") + kIsfSemAlias + QStringLiteral(" = 'F' THEN ") + contexto.filtroFonte
            + QStringLiteral(" ELSE NULL END AS FONTERECURSO");
    return {};
}

// The places of `texto` outside quotes and parentheses, the quote and
// parenthesis characters themselves left out.
QList<qsizetype> foraDeAspasEParenteses(const QString& texto)
{
    QList<qsizetype> posicoes;
    int profundidade = 0;
    bool aspas = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // A single quote toggles quoting, and the quote character itself is never kept.
        // Parentheses count only outside quotes. Example: in "A, f(B, C), 'x,y'" the comma after A
        // is kept, but the commas inside f(...) and inside 'x,y' are not.
        if (c == QLatin1Char('\''))
            aspas = !aspas;
        else if (!aspas && c == QLatin1Char('('))
            ++profundidade;
        else if (!aspas && c == QLatin1Char(')'))
            --profundidade;
        else if (!aspas && profundidade == 0)
            posicoes << i;
    }
    return posicoes;
}

// The parts of a list split at the commas outside parentheses and quotes,
// blanks kept; a list without such a comma is one part.
QStringList partesDaLista(const QString& lista)
{
    QStringList partes;
    qsizetype inicio = 0;
    // Example: "A, COALESCE(C, '0') AS C" gives "A" and " COALESCE(C, '0') AS C". The blank after
    // each comma stays for the caller to trim or keep.
    for (const qsizetype i : foraDeAspasEParenteses(lista)) {
        if (lista.at(i) == QLatin1Char(',')) {
            partes << lista.mid(inicio, i - inicio);
            inicio = i + 1;
        }
    }
    // The tail after the last comma is always a part, so "" gives one empty part and "A," ends
    // with an empty part.
    partes << lista.mid(inicio);
    return partes;
}

// Where the alias clause closing `item` starts, or -1.
qsizetype inicioDoAlias(const QString& item)
{
    static const QRegularExpression alias(QStringLiteral("^ AS [A-Za-z_][A-Za-z0-9_]*\\s*$"));
    qsizetype inicio = -1;
    // Keeps the last top-level " AS ", so "CASE WHEN x THEN y END AS FONRO" is cut before its
    // closing alias, while an " AS " inside parentheses is never a candidate. The match is
    // case-sensitive, so " as " is not found.
    for (const qsizetype i : foraDeAspasEParenteses(item))
        if (item.mid(i, 4) == QLatin1String(" AS "))
            inicio = i;
    // The candidate counts only if nothing but one identifier and blanks follow it; "X AS A B"
    // gives -1. For "COALESCE(F, 0) AS FONINDUSO" the result is the index of the blank after ')'.
    return inicio >= 0 && alias.match(item.mid(inicio)).hasMatch() ? inicio : -1;
}

} // namespace

QStringList Divide(const QString& lista)
{
    QStringList itens = partesDaLista(lista);
    // A blank list gives no items rather than one empty item; "A,,B" still keeps its empty middle
    // item.
    if (itens.size() == 1 && itens.front().trimmed().isEmpty())
        return {};
    for (QString& item : itens)
        item = item.trimmed();
    return itens;
}

QString ItemSelecao(const QString& item, const Itens& contexto)
{
    static const QRegularExpression coluna(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)( AS [A-Za-z_][A-Za-z0-9_]*)?$"));
    // The order of these tests matters. Because braces, ISF and a joined CDCATEC are handled
    // first, semItem cannot suppress them.
    if (item.startsWith(QLatin1Char('{')))
        return itemNomeado(item, contexto);
    if (item == QLatin1String("ISF"))
        return kExpressaoISF;
    if (contexto.cdcatecComSubdesdobro && item == QLatin1String("CDCATEC"))
        return QStringLiteral("CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC");
    // Empty text means "no item"; Lista skips it.
    if ((contexto.cdcatecComSubdesdobro && item == QLatin1String("SUBDESDOBRO")) || contexto.semItem.contains(item))
        return {};
    // Only a bare identifier, optionally followed by exactly " AS alias", is qualified. "TIPO_MOV
    // AS X" becomes "CONDIA_TCE.TIPO_MOV AS X", while "COALESCE(F, 0) AS F" is returned verbatim.
    const QRegularExpressionMatch m = coluna.match(item);
    if (m.hasMatch())
        return QStringLiteral("CONDIA_TCE.") + item;
    return item;
}

QStringList Nomes(const QString& lista)
{
    QStringList nomes;
    bool aspas = false;
    QString atual;
    // Double quotes toggle and are dropped. Single quotes and parentheses are not special here,
    // unlike in Divide. A blank list yields one empty name, not none.
    for (const QChar c : lista) {
        if (c == QLatin1Char('"'))
            aspas = !aspas;
        else if (c == QLatin1Char(',') && !aspas) {
            nomes << atual.trimmed();
            atual.clear();
        } else
            atual += c;
    }
    nomes << atual.trimmed();
    return nomes;
}

QString SemAlias(const QString& item)
{
    const qsizetype inicio = inicioDoAlias(item);
    return inicio < 0 ? item : item.left(inicio);
}

QString Lista(const QString& lista, const Itens& contexto, bool chave)
{
    QStringList itens;
    const QStringList nomes = Divide(lista);
    for (qsizetype i = 0; i < nomes.size(); ++i) {
        const QString& item = nomes.at(i);
        // Past the end, value(i + 1) is an empty string, so a CDCATEC that closes the list counts
        // as alone.
        const bool cdcatecSozinho = contexto.soAntesDeSubdesdobro && item == QLatin1String("CDCATEC")
            && nomes.value(i + 1) != QLatin1String("SUBDESDOBRO");
        const QString sql = cdcatecSozinho ? QStringLiteral("CONDIA_TCE.CDCATEC") : ItemSelecao(item, contexto);
        // Dropped items leave no empty slot. With joining on, "UG, SUBDESDOBRO, BALCO" gives
        // "CONDIA_TCE.UG, CONDIA_TCE.BALCO".
        if (!sql.isEmpty())
            itens << (chave ? SemAlias(sql) : sql);
    }
    return itens.join(QStringLiteral(", "));
}

const char* const kPelaRegra = "@";

QString ChaveDoTexto(const QString& texto)
{
    // Trailing blanks are split off before SemAlias, because the alias pattern would drop them
    // along with the alias. They are then put back. Example: "X, COALESCE(F, 0) AS F " gives "X,
    // COALESCE(F, 0) ".
    QStringList partes = partesDaLista(texto);
    for (QString& parte : partes) {
        qsizetype fim = parte.size();
        while (fim > 0 && parte.at(fim - 1).isSpace())
            --fim;
        parte = SemAlias(parte.left(fim)) + parte.mid(fim);
    }
    // The parts are joined with ',' alone because each part kept its own leading blank.
    return partes.join(QLatin1Char(','));
}

namespace {

QString selecao(const Linha& l, const Itens& itens)
{
    const QString s = QString::fromLatin1(l.s);
    // An "S" text that does not start with '@' is answered verbatim.
    if (!s.startsWith(QLatin1Char('@')))
        return s;
    // "@" alone takes the row's "A" names, and "@A, B" takes the listed items. Both go through the
    // non-key form of Lista.
    return Lista(s.size() == 1 ? QString::fromLatin1(l.a) : s.mid(1), itens);
}

const char* textoDoModo(const Linha& l, const QString& modo)
{
    if (modo == QLatin1String("A"))
        return l.a;
    if (modo == QLatin1String("S"))
        return l.s;
    if (modo == QLatin1String("G"))
        return l.g;
    // Any mode other than "A", "S" or "G" finds no text, so every row is skipped.
    return nullptr;
}

bool temFaixa(const Linha& l)
{
    return l.de != kSempre || l.ate != kDaquiEmDiante;
}

} // namespace

void Responde(const QList<Linha>& tabela, LeituraDoAno leitura, const QString& exercicio, int tipo,
              const QString& modo, QVariant& resultado, const Itens& itens)
{
    // This first pass only decides whether to read the year. With Nunca, neither test below fires,
    // so the exercise is never converted.
    bool leAno = leitura == LeituraDoAno::Sempre;
    for (const Linha& l : tabela) {
        // Rows of other types, and rows without a band, never cause the year to be read.
        if (!l.tipos.contains(tipo) || !temFaixa(l))
            continue;
        if (leitura == LeituraDoAno::QuandoOTipoTemFaixas
            || (leitura == LeituraDoAno::QuandoHaFaixas && textoDoModo(l, modo)))
            leAno = true;
    }
    // When the year is not read, it is 0, and a banded row then matches only if its band holds 0.
    // Example: when the year is read, a row banded 2017 to kDaquiEmDiante is skipped for exercise
    // "2016".
    const int ano = leAno ? platform::StrToInt(exercicio) : 0;
    // The first row in table order that has text in this mode and a fitting band wins, so an
    // earlier row shadows later rows that overlap it.
    for (const Linha& l : tabela) {
        const char* texto = textoDoModo(l, modo);
        if (!l.tipos.contains(tipo) || !texto || (temFaixa(l) && (ano < l.de || ano > l.ate)))
            continue;
        // "A" stores a QStringList in the QVariant. "S" stores a QString. "G" stores either the
        // alias-free key of the row's "S" answer (for kPelaRegra) or its text verbatim.
        if (modo == QLatin1String("A"))
            resultado = Nomes(QString::fromLatin1(texto));
        else if (modo == QLatin1String("S"))
            resultado = selecao(l, itens);
        else if (QLatin1String(texto) == QLatin1String(kPelaRegra))
            resultado = ChaveDoTexto(selecao(l, itens));
        else
            resultado = QString::fromLatin1(texto);
        // When no row matches, the loop ends without touching resultado, so the caller's prior
        // value stays.
        return;
    }
}

} // namespace pcasp::contacorrente
