#include "reports/SaidaFeita.h"

#include <atomic>

namespace reports {

namespace {

// Outputs made since the program started.
std::atomic<long long> saidasFeitas{0};

} // namespace

void SaidaFeita()
{
    ++saidasFeitas;
}

ObservaSaidas::ObservaSaidas() : m_inicio(saidasFeitas) {}

bool ObservaSaidas::houve() const
{
    return saidasFeitas > m_inicio;
}

} // namespace reports
