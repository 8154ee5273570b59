#pragma once
// Current net revenue ("RECEITA CORRENTE LÍQUIDA", model 3): the revenue
// lines of the year's line-definition file with the values of the twelve
// months that end with the reference bimester, their total and the total of
// the twelve months that end with the bimester before. Values come from the
// revenue entries of the exercise, of the previous exercise for the months
// of the previous year, and from the amounts typed into the files.

#include <QString>
#include <QVariant>
#include <array>
#include <vector>

#include "reports/uDm_Relatorio.h"

namespace platform {
class Connection;
}

namespace reports {

class ArquivoLinhas;

constexpr int kSlotsRCL = 14;

// One report row: slot s holds the month s months before the last month of
// the reference bimester.
struct LinhaRCL {
    QString RECEITA, NOME, TIPO, TITULO, ID, FILTRO;
    std::array<QString, kSlotsRCL> M;
    std::array<QVariant, kSlotsRCL> MES;   // null: no value
    // A heading ("(-) DEDUÇÕES"): a "TI" line that no step totals; it gets
    // no values.
    bool cabecalho = false;
    double valor(int slot) const { return MES[slot].toDouble(); }
    double Total() const;          // slots 0 to 11
    double BimAnterior() const;    // slots 2 to 13
    // A heading without a value in any slot: it prints its caption alone,
    // its totals too left blank, never 0,00 above lines that add up to more.
    bool SemQuantias() const;
};

class Tdm_RCL : public TdmRelatorio {
public:
    Tdm_RCL();

    // Inputs.
    QString MesRef;       // "01 - Janeiro" ... "12 - Dezembro"
    QString Exercicio;    // the exercise year
    bool Entidade = false;   // entity of type 2: typed amounts only (and the FUNDEF rule)
    // The previous exercise's database (opened on first use); null = none.
    platform::Connection* ConexaoAnt = nullptr;
    // Folder of the line-definition files; empty = the data folder ("D").
    QString PastaDados;

    // Reads `Exercicio` and `Entidade` from the installation row and its
    // entity.
    void LeEntidade();
    // The whole computation and the header labels.
    void Prepara_impressao();
    void imprime() override;

    // Results.
    std::vector<LinhaRCL> cdsImp;
    QString ppcli4, ppmuni4, pperi4;
    int Bimestre() const;

    // "LC101_Anexo3_" + year + ".xml".
    static QString NomeArquivo(int ano);
    // b = (month + 1) div 2.
    static int BimestreDoMes(int mes);
    // "Janeiro" ... "Dezembro" ("Marco" without cedilla: it names the column).
    static QString NomeMes(int mes);
    // The "TI" lines TOTALIZA writes; every other "TI" line is a heading.
    static bool LinhaDeTotal(const QString& id);

private:
    QString pasta() const;
    void ReceitaLiquida();
    void Valores(const QString& id, const QString& consulta);
    void LIQUIDO();
    void TOTALIZA(const QString& alvo, const QString& de, const QString& ate);
    LinhaRCL* linha(const QString& id);
    bool anteriorDisponivel();

    const ArquivoLinhas* m_dig = nullptr;      // the year's file while computing
    const ArquivoLinhas* m_digAnt = nullptr;   // the previous year's
    bool m_anterior = false;
    bool m_anteriorTestado = false;
};

} // namespace reports
