// The expense-nature catalogue of the exercise (national rows, UF 'ZZ'):
// existence of a nature, the catalogue condition of a nature and its
// relatives, the whole table, and the modality-30 test.

#include "pcasp/uPCASP.h"

#include <QStringList>

#include "pcasp/uPCASPConsulta.h"
#include "platform/dataset/clientdataset.h"
#include "platform/dataset/field.h"

using pcasp::literalSql;

namespace {

const QStringList kCamposNatureza = {"C", "G", "M", "E", "D", "TIPO"};

// The parts of a nature code without dots: C, G, M, E, D.
struct PartesNatureza {
    QString c, g, m, e, d;
    explicit PartesNatureza(QString codigo)
    {
        codigo.remove(QLatin1Char('.'));
        c = codigo.mid(0, 1);
        g = codigo.mid(1, 1);
        m = codigo.mid(2, 2);
        e = codigo.mid(4, 2);
        d = codigo.mid(6, 2);
    }
};

// A cache column as text (null reads as empty, so an empty part matches an
// empty or null column).
QString valor(platform::ClientDataSet& cds, const char* nome)
{
    return cds.FieldByName(QString::fromLatin1(nome)).AsString();
}

// Switches the cache's filter off on the way out, also after an error.
struct FiltroTemporario {
    platform::ClientDataSet& cds;
    ~FiltroTemporario()
    {
        cds.setFiltered(false);
        cds.setFilter({});
    }
};

// Narrows the cache to the rows whose leading parts equal `partes`
// (C, G, M, E, D in that order) and tells whether any is left.
bool restaAlguma(platform::ClientDataSet& cds, const QStringList& partes)
{
    cds.setFilter([partes](platform::ClientDataSet& d) {
        static const char* nomes[] = {"C", "G", "M", "E", "D"};
        for (int i = 0; i < partes.size(); ++i)
            if (valor(d, nomes[i]) != partes.at(i))
                return false;
        return true;
    });
    cds.setFiltered(true);
    return !cds.IsEmpty();
}

// The 2021 widenings of the condition by expense state and full code.
QString ampliada(const QString& ufDespesa, const QString& codigoCompleto, const QString& condicao)
{
    const QString ambos = " ((" + condicao + ") OR (TABCATEC.CATEC LIKE '339098%') OR (TABCATEC.CATEC LIKE '339198%')) ";
    const bool estados7 = QStringList{"AC", "AM", "CE", "PB", "RN", "RS", "RO"}.contains(ufDespesa);
    if (estados7 && (codigoCompleto.startsWith("33200101") || codigoCompleto.startsWith("33200301")))
        return ambos;
    if (ufDespesa == QLatin1String("AL")
        && (codigoCompleto.startsWith("332001") || codigoCompleto.startsWith("332003")))
        return ambos;
    if (ufDespesa == QLatin1String("RR") && codigoCompleto.startsWith("33200101"))
        return ambos;
    if (ufDespesa == QLatin1String("SP") && codigoCompleto.startsWith("33909398"))
        return " ((" + condicao + ") OR (TABCATEC.CATEC LIKE '339098%')) ";
    return condicao;
}

} // namespace

platform::ClientDataSet& TPCASP::CacheNaturezas()
{
    if (!_CdsNMSC)
        _CdsNMSC = std::make_unique<platform::ClientDataSet>(QStringLiteral("_CdsNMSC"));
    if (!_CdsNMSC->Active()) {
        platform::DataPacket pacote = FDataAccess->ExecutaSQLPCASP(
            "select categoria c, grupo g, modalidade m, elemento e, desdobro d, tipo from tabcatec "
            "where uf = 'ZZ' and ano = " + literalSql(FExercicio) + ' ');
        // Empty parts and null columns are the same to the key search.
        for (platform::PacketRow& linha : pacote.rows)
            for (QVariant& v : linha.values)
                if (v.isNull())
                    v = QString();
        _CdsNMSC->setData(pacote);
    }
    return *_CdsNMSC;
}

bool TPCASP::ExisteNatureza(const QString& Natureza, bool SomenteAnalitica)
{
    platform::ClientDataSet& cds = CacheNaturezas();
    if (cds.IsEmpty())
        return false;
    cds.setIndexFieldNames(QStringLiteral("C;G;M;E;D;TIPO;"));
    const PartesNatureza p(Natureza);
    const QVariantList chave = {p.c, p.g, p.m, p.e, p.d};
    if (SomenteAnalitica)
        return cds.FindKey(chave + QVariantList{QStringLiteral("A")});
    return cds.FindKey(chave + QVariantList{QStringLiteral("S")})
           || cds.FindKey(chave + QVariantList{QStringLiteral("A")});
}

QString TPCASP::GetFiltroNatureza(const QString& Natureza, const QString& Desdobro)
{
    platform::ClientDataSet& cds = CacheNaturezas();
    if (cds.IsEmpty())
        return {};
    PartesNatureza p(Natureza);
    QString semPontos = Natureza;
    semPontos.remove(QLatin1Char('.'));
    const QString codigoCompleto =
        Desdobro.trimmed().isEmpty() ? semPontos : p.c + p.g + p.m + p.e + Desdobro;
    cds.setIndexFieldNames(QStringLiteral("C;G;M;E;D;TIPO;"));
    FiltroTemporario guarda{cds};

    if (FEstado == QLatin1String("GO")) {
        const QString cgme = p.c + p.g + p.m + p.e;
        if (cgme == "339094" || cgme == "339001" || cgme == "339003")
            p.g = "1";
        else if (cgme == "319034")
            p.g = "3";
    }

    QString condicao;
    const QStringList todas = {p.c, p.g, p.m, p.e};
    for (int n = todas.size(); n >= 1 && condicao.isEmpty(); --n) {
        const QStringList partes = todas.mid(0, n);
        if (restaAlguma(cds, partes))
            condicao = " TABCATEC.CATEC LIKE '" + partes.join(QString()) + "%' ";
    }
    if (condicao.isEmpty()) {
        condicao = (p.c == "7" && restaAlguma(cds, {"9", "9", "99", "99", "99"}))
                       ? QStringLiteral(" TABCATEC.CATEC LIKE '99999999%' ")
                       : QStringLiteral(" TABCATEC.CATEC LIKE '-1%' ");
    }
    if (ExercicioAno() >= 2021)
        condicao = ampliada(F_UF_DESPESA, codigoCompleto, condicao);
    return condicao;
}

platform::DataPacket TPCASP::GetTabelaNaturezas()
{
    return FDataAccess->ExecutaSQLPCASP("select CATEC,DESCRICAO,TIPO FROM TABCATEC WHERE UF = 'ZZ' AND ANO = "
                                        + literalSql(FExercicio) + ' ');
}

bool TPCASP::NaturezaModalidade30(const QString& Natureza)
{
    const PartesNatureza p(Natureza);
    if (p.m == QLatin1String("71"))
        return false;
    if (p.e == QLatin1String("32"))
        return FEstado == QLatin1String("MT") && ExercicioAno() >= 2020;
    return p.e == QLatin1String("30");
}
