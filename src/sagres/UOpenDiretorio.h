#pragma once
// Output-folder chooser: a tree of the file system's folders, with buttons
// to create a folder inside the selected one (named by one name, shown
// selected once made), remove the selected (empty) folder after a question
// (never one of the installation's own folders), accept it (never a folder
// no output is written into, refused as the run refuses it) or leave.
// DiretorioSelecionado always ends with "/".

#include <QDialog>
#include <QModelIndex>
#include <QString>

#include <functional>
#include <memory>

#include "core/InterceptTForm.h"

class QStandardItemModel;

namespace Ui {
class TfrmOpenDiretorio;
}

// True when the folder exists (symbolic links followed).
bool ExisteDiretorio(const QString& caminho);
// Why `nome` cannot name a new folder inside the selected one (empty when
// it can): it is one name, not blank, without "/" or control characters,
// and neither "." nor "..".
QString RecusaNomeDePasta(const QString& nome);

class TfrmOpenDiretorio : public Intercept::TForm<QDialog> {
    Q_OBJECT
public:
    // The tree opens on `inicial` when it exists, else on the home folder,
    // with the folders along the way already read.
    explicit TfrmOpenDiretorio(const QString& inicial = {}, QWidget* parent = nullptr);
    ~TfrmOpenDiretorio() override;

    QString DiretorioSelecionado;

    // The status text: the selected folder with a trailing separator.
    QString textoStatus() const;
    // Selects a folder in the tree (as a click does), its row shown.
    void selecionaPasta(const QString& caminho);
    // The tree's row of an absolute folder path (reading the folders on the
    // way), or an invalid index when it is not there.
    QModelIndex indiceDaPasta(const QString& caminho);

    void RzShellTree1Change(const QString& caminho);
    void BitNovaPastaClick();
    void BitDeletePastaClick();
    void BitOkClick();
    void BitCancelarClick();

    // The name box of "Nova Pasta": returns the name typed, or the proposed
    // name when the box is cancelled. Tests replace it.
    using PerguntaNome = std::function<QString(QWidget*, const QString& proposto)>;
    static void setPerguntaNome(PerguntaNome pergunta);

    std::unique_ptr<Ui::TfrmOpenDiretorio> ui;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Lists the subfolders of a row the first time it opens.
    void lePasta(const QModelIndex& indice);
    // Lists a folder's subfolders again (after one was created or removed).
    void relePasta(const QString& pasta);

    QStandardItemModel* modelo = nullptr;
    QString inicio;          // the folder the tree opens on
    bool centrado = false;   // scrolled to it at the first show
};
