#pragma once
// The covering letter TC-18 with which the entity sends the month's reports
// to the court's regional inspectorate: one page of fixed and typed texts.

#include <QString>

#include "reports/uDm_Relatorio.h"

namespace reports {

class Tdm_Anexo_Oficio : public TdmRelatorio {
public:
    int tag = 0;            // month 1..12
    QString oficio;         // letter number
    QString Memo1;          // addressee block
    QString cbMesRef;       // month row as listed ("03 - Março")
    QString MaskEdit1;      // letter date, "dd/mm/yyyy"
    bool CheckBox1 = true;  // printing on letterhead paper: no printed letterhead

    // Default addressee block.
    static QString DestinatarioPadrao();
    // Body text for the month row text.
    static QString Corpo(const QString& mesRef);

    // Takes the options oficio, data, destinatario, timbrado (S|N) over the
    // defaults, then prints.
    void imprime() override;
    void Imprime();
};

} // namespace reports
