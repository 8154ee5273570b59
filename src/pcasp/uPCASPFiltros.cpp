// The fiscal-grouping filters: unlinked resources, transfers, linkages and
// the frame of the three list-capable filters (fill a check-list box, join
// the conditions of the checked groups).

#include "pcasp/uPCASP.h"

#include <QListWidget>

#include <functional>

#include "pcasp/uPCASPFiltrosComuns.h"
#include "pcasp/uPCASPGruposEnsino.h"

using pcasp::alternativasLike;
using pcasp::comAlias;

namespace pcasp {

// Works one character at a time, so each '@' and '~' is replaced exactly once. Characters inside
// an inserted alias are not scanned again. Without a second alias, '~' becomes nothing. The
// reserve call only sizes the buffer.
QString comAlias(const QString& modelo, const QString& alias, const QString& alias2)
{
    QString saida;
    saida.reserve(modelo.size() + 64);
    for (const QChar c : modelo) {
        if (c == QLatin1Char('@'))
            saida += alias;
        else if (c == QLatin1Char('~'))
            saida += alias2;
        else
            saida += c;
    }
    return saida;
}

QString alternativasLike(const QString& coluna, const QStringList& codigos)
{
    QStringList termos;
    for (const QString& c : codigos)
        termos << coluna + " LIKE '_." + c + "%'";
    // An empty code list yields "()", so callers always pass at least one code.
    return '(' + termos.join(QStringLiteral(" OR ")) + ')';
}

bool aliasDefinido(const QString& alias)
{
    // An alias made only of spaces counts as unset.
    return !alias.trimmed().isEmpty();
}

} // namespace pcasp

namespace {

// ------------------------------------------------------------ list frame

// The pseudo group numbers of one list-capable filter and its captions.
struct ListaGrupos {
    // Pseudo group number that asks for the OR of all checked groups.
    int marcados;
    // Pseudo group number that asks for the list box to be filled with the captions.
    int preencher;
    QStringList legendas;
    // When false, a list of numbers yields no groups at all.
    bool aceitaNumeros;   // a list of group numbers instead of a box
};

QListWidget* caixaMarcavel(const ControleLista& lista)
{
    // ControleLista holds either an object or a list of numbers. Only an object that casts to
    // QListWidget counts as a box; any other object, including null, gives nullptr.
    const auto* objeto = std::get_if<QObject*>(&lista);
    return objeto ? qobject_cast<QListWidget*>(*objeto) : nullptr;
}

void preencheCaixa(QListWidget* caixa, const QStringList& legendas)
{
    // The box is cleared first and each caption becomes an unchecked row. gruposMarcados reads row
    // i as group i, so rows must be added in group order.
    caixa->clear();
    for (const QString& legenda : legendas) {
        auto* item = new QListWidgetItem(legenda, caixa);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QList<int> gruposMarcados(const ListaGrupos& def, const ControleLista& lista)
{
    QList<int> grupos;
    if (QListWidget* caixa = caixaMarcavel(lista)) {
        for (int i = 0; i < caixa->count(); ++i)
            if (caixa->item(i)->checkState() == Qt::Checked)
                grupos << i;
    } else if (const auto* numeros = std::get_if<QList<int>>(&lista); numeros && def.aceitaNumeros) {
        for (const int g : *numeros)
            if (g >= 0 && g < def.legendas.size() && !def.legendas.at(g).isEmpty())
                grupos << g;
    }
    return grupos;
}

// Handles three kinds of call. The fill number fills the box and returns empty. The checked number
// ORs the non-blank conditions of the checked groups and returns empty when none is checked. Any
// other number returns that group's own condition. With transfers and alias "x", checking rows 1
// and 2 gives "((x.compfr_stn = '3110') OR (x.compfr_stn = '3120'))".
QString montaFiltro(const ListaGrupos& def, int grupo, const ControleLista& lista,
                    const std::function<QString(int)>& condicao)
{
    QString juntas;
    if (grupo == def.preencher) {
        if (QListWidget* caixa = caixaMarcavel(lista)) {
            QStringList legendas;
            for (const QString& l : def.legendas)
                if (!l.isEmpty())
                    legendas << l;
            preencheCaixa(caixa, legendas);
        }
    } else if (grupo == def.marcados) {
        QStringList partes;
        for (const int g : gruposMarcados(def, lista)) {
            const QString c = condicao(g);
            // Skipping blank conditions stops stray " OR " joins when a checked group has no
            // condition for this state or year.
            if (!c.trimmed().isEmpty())
                partes << c;
        }
        juntas = partes.join(QStringLiteral(" OR "));
    } else {
        juntas = condicao(grupo);
    }
    // A blank result stays empty instead of becoming "()", so callers can test it for emptiness.
    return juntas.trimmed().isEmpty() ? QString() : '(' + juntas + ')';
}

// ------------------------------------------------------------ conditions

const char* const kLigacaoCovid =
    "exists (select z.vingrupo from vincodigo z where z.vingrupo = @.vingrupo and z.vincodigo = @.vincodigo "
    "and upper(filtropadrao) = 'COVID19')";

// From 2022 the COVID-19 condition also takes the sources 602 and 603.
QString covidDesde2022(const QString& c, int ano)
{
    // Before 2022 the condition is returned unchanged. From 2022 it is wrapped and ORed with the
    // 602 and 603 source prefixes.
    return ano >= 2022 ? "((" + c + ") OR @.FONTE_STN LIKE '_.602%' OR @.FONTE_STN LIKE '_.603%' )" : c;
}

// SP also accepts linkage group 312 and RN source code 919. Other states use only the COVID
// linkage test, written with '@' for the alias.
QString covidPorEstado(const QString& estado)
{
    const QString ligacao = QString::fromLatin1(kLigacaoCovid);
    if (estado == QLatin1String("SP"))
        return "((" + ligacao + ") OR (@.vingrupo = '312'))";
    if (estado == QLatin1String("RN"))
        return "((" + ligacao + ") OR (@.FONCODIGO = '919'))";
    return '(' + ligacao + ')';
}

QString condicaoTransferencia(const QString& estado, int ano, const QString& alias, int grupo)
{
    QString c;
    switch (grupo) {
    case 0:
        // For MT and RS the FONRO lists are used only when an alias is set. A blank alias falls
        // through to the linkage test, which is why the alias is passed in here.
        if (estado == QLatin1String("MT") && pcasp::aliasDefinido(alias))
            c = "(@.FONRO IN (72000,73000,74000,75000,76000,77000,80000) )";
        else if (estado == QLatin1String("RS") && pcasp::aliasDefinido(alias))
            c = "(@.FONRO IN (3140,3150,3160) )";
        else
            c = covidPorEstado(estado);
        c = covidDesde2022(c, ano);
        break;
    case 1:
        c = "(@.compfr_stn = '3110')";
        break;
    case 2:
        c = "(@.compfr_stn = '3120')";
        break;
    default:
        break;
    }
    // The alias is filled after the COVID pieces are joined, so the '@' inside the linkage text is
    // replaced too. Groups outside 0 to 2 give an empty condition.
    return comAlias(c, alias);
}

const QStringList kSaudeVinculadaAte2021 = {"212", "213", "214", "215", "220", "230", "240", "250", "290"};

QString saudeLike(const QString& padrao)
{
    return "(@.fonte_stn like '" + padrao + "%')";
}

// Returns a model with '@' still in it; GetFiltroVinculos fills the alias. Case numbers follow the
// captions of listaVinculos, and any other group gives an empty condition.
QString condicaoVinculo(const QString& estado, int ano, int grupo)
{
    switch (grupo) {
    case 0:
        return ano <= 2021 ? "((@.FONTE_STN LIKE '_.111%') OR (@.FONTE_STN LIKE '_.001%' AND @.TIPO_MSC = 'ED'))"
                           : "(((@.FONTE_STN LIKE '_.500%') OR (@.FONTE_STN LIKE '_.502%') ) AND @.COMPFR_STN = '1001')";
    case 1:
        return ano <= 2021 ? alternativasLike("@.FONTE_STN", {"120", "121", "122", "123", "124", "125", "130",
                                                              "140", "150", "190"})
                           : alternativasLike("@.FONTE_STN", {"550", "551", "552", "553", "569", "570", "571",
                                                              "572", "574", "573", "599"});
    case 2:
        if (ano <= 2020)
            return "((@.FONTE_STN LIKE '_.112%') OR (@.FONTE_STN LIKE '_.114%') OR (@.FONTE_STN LIKE '_.116.0060%') "
                   "OR (@.FONTE_STN LIKE '_.117.0060%'))";
        if (ano == 2021)
            return "((@.FONTE_STN LIKE '_.112%') OR (@.FONTE_STN LIKE '_.114%') OR (@.FONTE_STN LIKE '_.116.0060%') "
                   "OR (@.FONTE_STN LIKE '_.117.0060%') OR (@.FONTE_STN LIKE '_.118%') "
                   "OR (@.FONTE_STN LIKE '_.129.0060%') )";
        return "(@.FONTE_STN LIKE '_.54%' AND @.COMPFR_STN = '1070')";
    case 3:
        if (ano <= 2020)
            return "((@.FONTE_STN LIKE '_.113%') OR (@.FONTE_STN LIKE '_.115%') OR (@.FONTE_STN LIKE '_.116.0040%') "
                   "OR (@.FONTE_STN LIKE '_.117.0040%'))";
        if (ano == 2021)
            return "((@.FONTE_STN LIKE '_.113%') OR (@.FONTE_STN LIKE '_.115%') OR (@.FONTE_STN LIKE '_.116.0040%') "
                   "OR (@.FONTE_STN LIKE '_.117.0040%') OR (@.FONTE_STN LIKE '_.119%') "
                   "OR (@.FONTE_STN LIKE '_.129.0040%') )";
        // COALESCE makes a null complement count as not 1070, so rows without a complement fall
        // into this group.
        return "(@.FONTE_STN LIKE '_.54%' AND COALESCE(@.COMPFR_STN,0) <> 1070)";
    case 4: {
        QString c;
        // Unlike the transfer filter, MT and RS use their FONRO lists here whether or not an alias
        // is set.
        if (estado == QLatin1String("MT"))
            c = "(@.FONRO in (72000,73000,74000,75000,76000,77000,80000))";
        else if (estado == QLatin1String("RS"))
            c = "(@.FONRO in (3140,3150,3160))";
        else if (estado == QLatin1String("SP"))
            c = "((" + QString::fromLatin1(kLigacaoCovid) + ") OR (@.VINGRUPO = '312'))";
        else
            c = covidPorEstado(estado);
        return covidDesde2022(c, ano);
    }
    case 5:
        if (ano <= 2019)
            return "((@.fonte_stn like '_.211%') or (@.fonte_stn like '_.001%' and @.tipo_msc = 'SD'))";
        if (ano <= 2021)
            return "((@.fonte_stn like '1.211%') or (@.fonte_stn like '1.001%' and @.tipo_msc = 'SD'))";
        return "(((@.FONTE_STN LIKE '1.500%') OR (@.FONTE_STN LIKE '1.502%')) AND COALESCE(@.COMPFR_STN,0) = 1002)";
    case 6: {
        QStringList alternativas;
        // Up to 2021 the nine linked health codes are used, with three more alternatives from 2020
        // on. From 2022 eleven codes are used, plus 2.500 and 2.502 with complement 1002.
        if (ano <= 2021) {
            for (const QString& codigo : kSaudeVinculadaAte2021)
                alternativas << saudeLike("_." + codigo);
            if (ano >= 2020)
                alternativas << saudeLike("2.211") << saudeLike("_.560")
                             << "(@.fonte_stn like '2.001%' and coalesce(@.tipo_msc, 'N') = 'SD')";
        } else {
            for (const char* codigo : {"622", "621", "600", "601", "631", "632", "633", "634", "635", "659", "707"})
                alternativas << saudeLike("_." + QString::fromLatin1(codigo));
            alternativas << "(((@.fonte_stn like '2.500%') OR (@.fonte_stn like '2.502%')) and "
                            "coalesce(@.COMPFR_STN, '0') = '1002')";
        }
        // The alternatives are joined with " or " and wrapped once, so the whole case reads as a
        // single term.
        return '(' + alternativas.join(QStringLiteral(" or ")) + " )";
    }
    case 7:
        return ano <= 2021 ? "(@.CONTA IS NOT NULL and (@.fonte_stn like '_.001%' OR @.fonte_stn like '_.090%' "
                             "OR @.fonte_stn like '_.910%') and coalesce(@.tipo_msc, 'N') = 'N')"
                           : "(@.CONTA IS NOT NULL and (@.fonte_stn like '_.50_%' OR @.fonte_stn like '_.880%') "
                             "and coalesce(@.compfr_stn, '0') = '0')";
    default:
        return {};
    }
}

// The free-resource condition of each state; states without a row have none.
struct RecursoLivre {
    // GetFiltroRecursoLivre takes the first row whose list holds the state, so a state should
    // appear in one row only.
    QStringList ufs;
    const char* condicao;
};

const QList<RecursoLivre>& recursosLivres()
{
    static const QList<RecursoLivre> tabela = {
        {{"BA"}, "( CAST(@.FONCODIGO AS INTEGER) IN (0,01) )"},
        {{"CE"}, "( CAST(@.FONCODIGO AS INTEGER) IN (1) )"},
        {{"GO"}, "((CAST(@.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR (CAST(@.FONCODIGO AS INTEGER) IN "
                 "(90,91,92,93) AND @.VINGRUPO IN ('024','028','032')))"},
        {{"MT", "MS"}, "( CAST(@.FONCODIGO AS INTEGER) IN (0,1) )"},
        {{"PA"}, "( CAST(@.FONGRUPO AS INTEGER) IN (1,3) )"},
        {{"PI", "RR"}, "( CAST(@.FONGRUPO AS INTEGER) IN (1,901) )"},
        {{"SP"}, "( CAST(@.FONGRUPO AS INTEGER) IN (1,4,91,94) )"},
        {{"RS"}, "( CAST(@.FONCODIGO AS INTEGER) IN (0001,0020) )"},
        {{"MG"}, "( CAST(@.VINGRUPO AS INTEGER) IN (000,001) )"},
        {{"AM"}, "( CAST(@.FONCODIGO AS INTEGER) IN (010) )"},
        {{"AP", "MA", "RO"}, "( CAST(@.FONCODIGO AS INTEGER) IN (00,01) )"},
        {{"RN"}, "( CAST(@.FONCODIGO AS INTEGER) IN (00,000) )"},
        {{"PB"}, "( CAST(@.FONCODIGO AS INTEGER) IN (00,001,111) )"},
        {{"RJ"}, "( CAST(@.FONCODIGO AS INTEGER) IN (0,00,11) )"},
        {{"TO"}, "( CAST(@.FONCODIGO AS INTEGER) IN (00) )"},
    };
    return tabela;
}

const ListaGrupos& listaTransferencias()
{
    // Groups 0 to 2 are the real transfer conditions, 3 is the checked pseudo group and 4 the fill
    // one. Numbers are not accepted, so only a box selects groups here.
    static const ListaGrupos def{3, 4,
                                 {"COVID-19", QString::fromUtf8("Transf.União Emenda Parlam. individual"),
                                  QString::fromUtf8("Transf.União Emenda Parlam. bancada")},
                                 false};
    return def;
}

const ListaGrupos& listaVinculos()
{
    // The eight captions follow condicaoVinculo cases 0 to 7; 8 is the checked pseudo group and 9
    // the fill one.
    static const ListaGrupos def{8, 9,
                                 {QString::fromUtf8("Ensino R.Próprios (25%)"), "Ensino Vinculado (100%)",
                                  QString::fromUtf8("Fundeb Magistério"), "Fundeb Outros", "COVID-19",
                                  QString::fromUtf8("Saúde R.Próprios (15%)"),
                                  QString::fromUtf8("Saúde Vínculado (100%)"), QString::fromUtf8("Recurso não Vinculado")},
                                 false};
    return def;
}

const ListaGrupos& listaEnsino()
{
    // Built once, on the first call. Captions run from group 0 to the fill number. Numbers past
    // the caption list get empty captions, which filling skips and number lists reject.
    static const ListaGrupos def = [] {
        ListaGrupos d{grMarcados, grPreencher, {}, true};
        for (int g = 0; g <= grPreencher; ++g)
            d.legendas << DescricaoGrupoRecurso(g);
        return d;
    }();
    return def;
}

} // namespace

QString DescricaoGrupoRecurso(int grupo)
{
    // The position in this list is the group number that CondicaoGrupoEnsino uses. `value` returns
    // an empty string for any number outside the list.
    static const QStringList legendas = {
        QString::fromUtf8("Ensino Infantil - Creche (R.Próprios-25%)"),
        QString::fromUtf8("Ensino Infantil - Pré-Escola (R.Próprios-25%)"),
        QString::fromUtf8("Ensino Fundamental (R.Próprios-25%)"),
        QStringLiteral("Ensino Vinculado (100%)"),
        QString::fromUtf8("Fundeb Prof. Educação Básica - Infantil - Creche"),
        QString::fromUtf8("Fundeb Prof. Educação Básica - Infantil - Pré-Escola"),
        QString::fromUtf8("Fundeb Prof .Educação Básica - Fundamental"),
        QStringLiteral("Fundeb Outros - Infantil - Creche"),
        QString::fromUtf8("Fundeb Outros - Infantil - Pré-Escola"),
        QStringLiteral("Fundeb Outros - Fundamental"),
        QStringLiteral("COVID-19"),
        QString::fromUtf8("Saúde (R.Próprios-15%)"),
        QString::fromUtf8("Saúde Vínculado(100%)"),
        QString::fromUtf8("Recurso não Vinculado"),
        QString::fromUtf8("Transf.União Emenda Parlam. individual"),
        QString::fromUtf8("Transf.União Emenda Parlam. bancada"),
    };
    return legendas.value(grupo);
}

QString TPCASP::GetFiltroRecursoLivre(const QString& Alias)
{
    // Returns the condition of the first row that lists FEstado, or an empty string when no row
    // does.
    for (const RecursoLivre& r : recursosLivres())
        if (r.ufs.contains(FEstado))
            return comAlias(QString::fromLatin1(r.condicao), Alias);
    return {};
}

QString TPCASP::GetFiltroTransferencias(const QString& Alias, int Grupo, QObject* Lista)
{
    const int ano = ExercicioAno();
    // The lambda captures by reference; this is fine because montaFiltro calls it only during this
    // call.
    return montaFiltro(listaTransferencias(), Grupo, Lista,
                       [&](int g) { return condicaoTransferencia(FEstado, ano, Alias, g); });
}

QString TPCASP::GetFiltroVinculos(const QString& Alias, int Grupo, QObject* Lista)
{
    const int ano = ExercicioAno();
    // Each condition is filled with the alias here, while transfers fill it inside
    // condicaoTransferencia because there the alias also decides the condition.
    return montaFiltro(listaVinculos(), Grupo, Lista,
                       [&](int g) { return comAlias(condicaoVinculo(FEstado, ano, g), Alias); });
}

QString TPCASP::GetFiltroEnsino(const QString& Alias, const QString& Alias2, int Grupo, const ControleLista& Lista)
{
    const int ano = ExercicioAno();
    // Both aliases are passed, so a group can yield a part for the entry table and a part for the
    // previous-exercise table.
    return montaFiltro(listaEnsino(), Grupo, Lista, [&](int g) {
        return pcasp::CondicaoGrupoEnsino(FEstado, ano, Alias, Alias2, g);
    });
}
