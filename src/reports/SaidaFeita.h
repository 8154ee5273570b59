#pragma once
// Whether the run of a catalogue's item printed anything. Every output step
// tells SaidaFeita(): a report previewed or written into its PDF
// (TdmRelatorio::Saida and its kin) and a yearly spreadsheet saved. A
// catalogue (annexes, regional tables, LC 101) watches the run of a clicked
// item with an ObservaSaidas and ticks the item only when the run made an
// output: an option dialog closed with "Fechar", a refused period, a
// statement with no movement or a run that failed tick nothing.
//
//     const ObservaSaidas saidas;
//     executa(item);
//     if (saidas.houve())
//         marca(item);

namespace reports {

void SaidaFeita();

class ObservaSaidas {
public:
    ObservaSaidas();
    // True when an output was made since the observer was created.
    bool houve() const;

private:
    long long m_inicio;
};

} // namespace reports
