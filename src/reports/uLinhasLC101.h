#pragma once
// What the two fiscal-responsibility tables share: their line-definition
// files (binary data packets in the data folder, whatever the extension of
// the name says), the default lines written into them on every run, the
// month chosen on the selector and the previous exercise's connection.

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <vector>

#include "platform/packet.h"

namespace platform {
class Connection;
class ReplacingFile;
}

namespace reports {

struct CampoLinha {
    const char* nome;
    platform::FieldType tipo;
    int tamanho = 0;
};

// A line-definition file in memory: the packet and its rows by key.
class ArquivoLinhas {
public:
    ArquivoLinhas() = default;
    ArquivoLinhas(platform::DataPacket pacote, QString chave);

    // The file at `caminho`, or an empty set with `campos` when it does not
    // exist. A file that cannot be read, or is damaged, throws platform::Error
    // naming it in Portuguese (readFailureText); a damaged one with where the
    // reader stopped (the line of an XML packet, the byte of a binary one)
    // and the way back to the default lines.
    static ArquivoLinhas Le(const QString& caminho, const std::vector<CampoLinha>& campos, const QString& chave);

    // Writes each default line: a line found by its key gets the given
    // fields overwritten (the others, the typed amounts, stay); a missing
    // one is appended with the other fields empty.
    void AplicaPadroes(const std::vector<QVariantMap>& padroes);
    // Binary packet through a temporary file renamed over the name.
    void Grava(const QString& caminho) const;
    // The same into `arquivo` (opened, written and committed here); a held
    // one keeps its temporary name until it is replaced with others.
    void Grava(platform::ReplacingFile& arquivo) const;

    int linhas() const { return int(m_pacote.rows.size()); }
    QVariant valor(int linha, const QString& campo) const;
    void poe(int linha, const QString& campo, const QVariant& valor);
    double numero(int linha, const QString& campo) const { return valor(linha, campo).toDouble(); }
    // Row of the key, or -1.
    int localiza(const QString& chave) const;
    const platform::DataPacket& pacote() const { return m_pacote; }

private:
    void indexa();

    platform::DataPacket m_pacote;
    QString m_chave;
    QHash<QString, int> m_indice;
};

// A line-definition file as a run sees it: what the file holds with the
// default lines written into it, in memory (an empty set with `campos` and
// the default lines when the file does not exist). It fails as Le does.
ArquivoLinhas LeArquivoLinhas(const QString& caminho, const std::vector<CampoLinha>& campos, const QString& chave,
                              const std::vector<QVariantMap>& padroes);

// Makes sure the file exists and holds the default lines (created empty when
// missing), saves it and returns what it holds.
ArquivoLinhas GaranteArquivoLinhas(const QString& caminho, const std::vector<CampoLinha>& campos,
                                   const QString& chave, const std::vector<QVariantMap>& padroes);

// The reference month of a selector text "03 - Março" (its first two
// characters); throws platform::ConversionError for a text without one.
int MesReferencia(const QString& texto);

// Opens the previous exercise's connection when it is not open yet; false
// when there is none or its database is missing (its own before-connect test
// warns then). A database that is there but cannot be opened (no regular
// file, refused by the engine) throws platform::DatabaseUnavailable naming it
// (MensagemAnteriorNaoAbre, core/BancosInstalacao.h): a report that needs
// the previous year never comes out without it as if it were missing.
bool AbreConexaoAnterior(platform::Connection* conexao);

// Sum of the first column of a SELECT; 0 for an empty result.
double Soma(platform::Connection& conexao, const QString& sql);
// The same, null when the database has no row to add.
QVariant SomaOuNulo(platform::Connection& conexao, const QString& sql);

} // namespace reports
