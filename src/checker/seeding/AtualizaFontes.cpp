// The seeding run: the STN fund-source table first, then the state blocks
// in their fixed order. Only the block of the entity's state acts.
//
// Adding a state's block: write Semeia<UF>.cpp (see SemeiaCE.cpp), declare
// its function in Blocos.h and name it in its line of kOrdem below.

#include "checker/seeding/Semeador.h"

#include "checker/Verificacoes_Cadastro.h"
#include "checker/seeding/Blocos.h"
#include "core/uFuncoes.h"
#include "core/uTraduzErroBanco.h"
#include "platform/errors.h"

#include <iterator>

namespace checker::semeadura {

namespace {

// Messages of the blocks that handle their own failures; "{Mexer}" stands
// for the exercise; the failure's message follows.
const char* const kSagres = "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SAGRES {Mexer}! \r\rERRO:";
const char* const kSicap = "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SICAP {Mexer}! \r\rERRO:";
const char* const kAudesp = "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de acordo com o AUDESP {Mexer}! \r\rERRO:";
const char* const kEcontas = "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o ECONTAS ! \r\rERRO:";
const char* const kSagresPe = "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com o SAGRES ! \r\rERRO:";
const char* const kSicomMg = "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de acordo com o SICOM! \r\rERRO:";
const char* const kSigap = "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO e CODIGO DE APLICAÇÃO de acordo com o SIGAP! \r\rERRO:";
const char* const kTceMa = "Ocorreram problemas na atualização da tabela de FONTE DE RECURSO de acordo com a tabela do TCE-MA em conformidade com PORTARIA Nº 1107, DE 05 DE SETEMBRO DE 2018!\r\rERRO:";
const char* const kAplic = "Ocorreram problemas na atualização das tabelas de FONTE E DESTINAÇÃO DE RECURSOS conforme a tabela do APLIC.\rErro: ";
const char* const kSicomMs = "Ocorreram problemas na atualização das tabelas de FONTE/DESTINAÇÃO DE RECURSOS de acordo com a tabela disponibilizada pelo SICOM.\rErro: ";

const char* const kFalhaRun = "Atualizando Fontes \rErro: ";

struct Bloco {
    const char* uf;
    void (*semeia)(Semeador&);   // nullptr: the state has no block yet
    const char* mensagem;        // nullptr: failures end the run
};

// The blocks in the order they run. The first nine (CE to AL) run inside
// one guarded section that closes the auxiliary dataset at its end.
const Bloco kOrdem[] = {
    {"CE", semeiaCE, nullptr},
    {"RN", semeiaRN, nullptr},
    {"RR", semeiaRR, nullptr},
    {"PB", semeiaPB, nullptr},
    {"PI", semeiaPI, kSagres},
    {"TO", semeiaTO, kSicap},
    {"SE", semeiaSE, kSagres},
    {"BA", semeiaBA, nullptr},
    {"AL", semeiaAL, nullptr},
    {"SP", semeiaSP2023, kAudesp},   // first SP block
    {"SP", semeiaSP2021, kAudesp},   // second SP block
    {"PA", semeiaPA, kEcontas},
    {"PE", semeiaPE, kSagresPe},
    {"MG", semeiaMG, kSicomMg},
    {"RO", semeiaRO, kSigap},
    {"RS", semeiaRS, nullptr},
    {"GO", semeiaGO, nullptr},
    {"MA", semeiaMA, kTceMa},
    {"MT", semeiaMT, kAplic},
    {"MS", semeiaMS, kSicomMs},
};
constexpr int kSecaoGuardada = 9;

void mostraErro(Semeador& s, const QString& texto)
{
    s.ambiente().erros = texto;
    Mensagem(texto, mtError);
}

void executaBloco(Semeador& s, const Bloco& bloco)
{
    if (!bloco.semeia || s.uf() != QLatin1String(bloco.uf))
        return;
    if (!bloco.mensagem) {
        bloco.semeia(s);
        return;
    }
    try {
        bloco.semeia(s);
    } catch (const platform::Error& e) {
        mostraErro(s, QString::fromUtf8(bloco.mensagem).replace(QLatin1String("{Mexer}"), s.mexer())
                          + TextoErro(e));
    }
}

} // namespace

void atualizaFontes(Semeador& s)
{
    try {
        atualizaFonteStn(s);
        try {
            for (int i = 0; i < kSecaoGuardada; ++i)
                executaBloco(s, kOrdem[i]);
        } catch (...) {
            s.fechaAux();
            throw;
        }
        s.fechaAux();
        for (int i = kSecaoGuardada; i < int(std::size(kOrdem)); ++i)
            executaBloco(s, kOrdem[i]);
    } catch (const platform::Error& e) {
        mostraErro(s, QString::fromUtf8(kFalhaRun) + TextoErro(e));
    }
}

} // namespace checker::semeadura

checker::semeadura::Semeador TVerificacoesCadastro::semeador()
{
    return checker::semeadura::Semeador({*CDSAUX, *CDSVERIFICA, *Conexao, *Qrx, VErros, UF, Mexer,
                                         [this](const QString& alias, const QString& conector) {
                                             return FiltroDB(alias, conector);
                                         }});
}

void TVerificacoesCadastro::ATUALIZA_FONTES()
{
    auto s = semeador();
    checker::semeadura::atualizaFontes(s);
}

void TVerificacoesCadastro::ATUALIZA_FONTE_STN()
{
    auto s = semeador();
    checker::semeadura::atualizaFonteStn(s);
}
