#pragma once
// The regional tables of suppliers up to a reference month: Tabela I
// (suppliers with their address and tender of origin) and Tabela II
// (per supplier what is committed, liquidated and paid, with the numbers of
// its commitments). `FormTag` is the reference month (1 to 12) of the
// exercise of CADCLI.MEXER.

#include <QDate>
#include <QString>

#include "platform/report/pipeline.h"
#include "reports/uDm_Relatorio.h"

namespace reports {

// The last day of month `mes` of `ano`, as a date.
QDate UltimoDiaRegional(int mes, int ano);
// "MM/YYYY".
QString MesRefRegional(int mes, int ano);

// The address as Tabela I prints it: ENDER, then " - " COMPL, " - " CEPCI,
// "/" UF and " - " CEP, each only when not empty.
QString EnderecoCompleto(const QString& ender, const QString& compl_, const QString& cepci, const QString& uf,
                         const QString& cep);
// "não há" for a "DISPENSA", else the tender and its number.
QString LicitacaoDeOrigem(const QString& licit, const QString& numlic);

// Base of the tables of one reference month.
class TdmTabelaRegional : public TdmRelatorio {
public:
    int Exercicio() const;
    QDate UltimoDia() const;
    QString MesRef() const;

    // Reads the rows (the wait window's part), then shows them.
    virtual void abre() = 0;
    virtual void mostra() = 0;
    void imprime() override
    {
        abre();
        mostra();
    }

protected:
    // Runs the layout `formulario` (built-in, then its template) over
    // `dados`, titled with the name of item `item` of the regional list
    // unless the module was given a name.
    void imprimeTabela(const QString& formulario, platform::report::DataPipeline& dados, int item);
};

class TdmTabela_I : public TdmTabelaRegional {
public:
    platform::report::MemoryTable qrTabela;
    void abre() override;
    void mostra() override;
};

class TdmTabela_II : public TdmTabelaRegional {
public:
    platform::report::MemoryTable qrTabela;
    void abre() override;
    void mostra() override;
};

} // namespace reports
