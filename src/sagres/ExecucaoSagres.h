#pragma once
// The SAGRES run: settings and output folder, court code tables, the checks
// in their fixed order with their stop / ask / warn outcomes, the error log,
// the file steps in the court's order with a cooperative stop between files,
// and the verdict. From the folder's check on, the run holds the folder's
// lock (sagres/PastaDeSaida.h): one run at a time writes its files there. The generation screen and the headless harness both run
// it; what is shown goes through a TelaGeracao.

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/dataset/clientdataset.h"
#include "platform/outputfolderlock.h"
#include "platform/ui/messagebox.h"

class TdmGeraArquivoTxt;

namespace platform::report {
class Report;
}

namespace sagres {

class VerificacoesSagres;
struct PassoArquivo;

// The user's choices, as the screen holds them.
struct EscolhasGeracao {
    int mesIndex = -1;          // selected item of the reference box
    QString referencia;         // its text: "03 - Março", "13"
    QString empresa;
    QString unidade;
    QString caminho;            // output folder as typed
    bool somentePrefeitura = false;   // "Exportar Somente Dados da Prefeitura"
    bool naoIniciais = false;         // "Não Exportar Arquivos Iniciais"
    bool elenco = false;              // "Exportar Elenco Contábil"
};

// What the run asks of the window it runs in. The defaults show nothing but
// the message boxes.
class TelaGeracao {
public:
    virtual ~TelaGeracao() = default;
    virtual int mensagem(const platform::ui::MessageBoxRequest& caixa);
    // A Yes/No question; `segue` is the answer with which the run goes on.
    virtual int pergunta(const platform::ui::MessageBoxRequest& caixa, int segue);
    // The diary dialog: mrYes "&Vou efetuar!", mrNo "&Já efetuei!", anything
    // else when it was closed another way.
    virtual int dialogoDiario(const QString& texto);
    virtual void visualiza(platform::report::Report& relatorio);
    virtual void foco(const QString& componente);
    virtual void processaEventos();
    // The files are about to be written: status list emptied, error pane
    // hidden, "Gerar Arquivos" and "Imprimir Erros" disabled; `maximo` for the
    // overall progress bar.
    virtual void inicioArquivos(int maximo);
    // A step's status; once its writer ran, the module's LinhasGravadas and
    // BytesGravados tell what the file got (the folder is never read back).
    virtual void estatus(const QString& arquivo, const QString& condicao);
    // The step's file was not written, for `motivo` (the log has its row):
    // it ends with the status "0", whatever file of the name is on disk.
    virtual void naoGravado(const QString& arquivo, const QString& motivo);
    virtual void legenda(const QString& texto);
    virtual void passoConcluido(int feitos);
    virtual void resultado(bool gerou, bool comErro);
    virtual void instrucoesJaneiro();
    // Final part of every run: bars at 0, caption cleared, buttons enabled.
    virtual void fim();
};

// Texts shown by the run.
namespace textos {
inline const QString arquivoXmlNaoEncontrado = QString::fromUtf8(
    "Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\rInstale a Atualização ");
inline const QString operacaoCancelada = QString::fromUtf8("Operação Cancelada!!");
inline const QString canceladaPeloUsuario = QString::fromUtf8("Operação Cancelada pelo Usuário!");
inline const QString instrucoesJaneiro = QString::fromUtf8(
    "Não Esqueça de Relacionar a Conta Caixa no Sagres \r\ncomo Mostra a Figura a Seguir!");
inline const QString vouEfetuar = QString::fromUtf8("&Vou efetuar!");
inline const QString jaEfetuei = QString::fromUtf8("&Já efetuei!");
}

// The files a run writes into `pasta` for the unit, the reference ("03 -
// Março", "03", "13") and the exercise: one per step, named by the prefix
// (TdmGeraArquivoTxt::PrefixoDosArquivos); none for the closing of the
// year ("13"), which writes no file.
QStringList ArquivosDaGeracao(const QString& pasta, const QString& unidade, const QString& referencia,
                              const QString& exercicio);

class ExecucaoGeracao {
public:
    ExecucaoGeracao(TdmGeraArquivoTxt& dm, VerificacoesSagres& verificacoes,
                    platform::ClientDataSet& cdsXML_Erros, TelaGeracao& tela);

    // The whole run ("Gerar Arquivos"). Database faults raise to the caller
    // after the final part ran.
    void Executa(const EscolhasGeracao& escolhas);

    // Resource-source table: loaded by every run, read by no writer.
    platform::ClientDataSet cdsXML_FONTE{QStringLiteral("cdsXML_FONTE")};
    // Where the error log is saved (default: next to the program).
    QString caminhoLog;
    // Settings file folder (default: RetornaCaminho("D")).
    QString pastaParametros;

private:
    std::optional<platform::OutputFolderLock> preparaPasta(const EscolhasGeracao& e);
    void gravaParametros(const EscolhasGeracao& e);
    bool carregaTabelas();
    bool verificacoes(const EscolhasGeracao& e);
    void arquivos();
    void passo(const PassoArquivo& p);
    void veredito();

    TdmGeraArquivoTxt& dm;
    VerificacoesSagres& v;
    platform::ClientDataSet& erros;
    TelaGeracao& tela;
};

} // namespace sagres
