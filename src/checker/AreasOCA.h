#pragma once
// The child-and-adolescent budget areas (OCA) of a function and subfunction,
// and the sub-areas of an area, as picker items: "D" gives "code - name",
// "V" the code alone, any other kind nothing.

#include <QStringList>

namespace checker {

struct LinhaAreaOCA {
    const char* funcao;
    const char* subfuncoes;   // "|"-separated; nullptr: any non-blank one
    const char* areas;        // "|"-separated "code - name"
};

struct LinhaSubAreaOCA {
    const char* area;
    const char* subAreas;
};

const QList<LinhaAreaOCA>& areasOCA();
const QList<LinhaSubAreaOCA>& subAreasOCA();

QStringList carregaAreasOCA(const QString& Funcao, const QString& SubFuncao, const QString& Tp);
QStringList carregaSubAreasOCA(const QString& Area, const QString& Tp);

} // namespace checker
