#pragma once
// Section ZUNK of ZUNK.INI as the installation's folders are made of it: the
// keys with their defaults and fallbacks, and what keeps them from naming
// the installation. Two views of one installation: the folders of this
// workstation (local paths, always written from the root "/") and, in
// server mode, the databases as the database server sees them (sent to it
// as they are).

#include <QString>

namespace platform {
class IniFile;
}

struct ConfiguracaoZunk {
    QString ano, servidor, servidorFotos, servidorTabdef, soServidor;
    QString baseDados, baseFotos, dirServidor, baseDadosTabdef, dirServidorTabdef, dirServidorFotos;
    // The keys this workstation's table-definition and photo folders came
    // from: their own, or Diretorio_Servidor when they are blank.
    QString chaveDirServidorTabdef, chaveDirServidorFotos;

    // The keys of section ZUNK, with their defaults and fallbacks.
    static ConfiguracaoZunk le(const platform::IniFile& ini);

    // Server mode: `Servidor` names the database server ("host" or
    // "host/port"); empty selects local mode (the embedded engine).
    bool modoServidor() const { return !servidor.isEmpty(); }
    // The separator of the server's paths: "/" when SO_Servidor is "LINUX".
    QString separadorServidor() const;
};

// What keeps ZUNK.INI from naming the installation, in Portuguese, or an
// empty text when it is sound:
// - the file is missing, cannot be read (a link that leads nowhere, no
//   permission to read it, not a file) or has no section ZUNK;
// - a required key is missing or empty: `Ano` and `Caminho_Base_Dados`,
//   and in server mode `Diretorio_Servidor`; `Ano` is not four digits;
// - `Servidor` (or `ServidorTABDEF`, when given) is not a host or
//   host/port with a port number ("localhost:3071", "localhost/30x1",
//   "localhost/");
// - a folder key does not name a folder from the root ("ZUNK_8/" would be
//   read from the current folder; a server's path is absolute as the
//   server's system writes it, SO_Servidor), or the root of the databases
//   does not end with its separator;
// - a folder of this workstation is not there: `Caminho_Base_Dados` in
//   local mode; in server mode the exercise's folder ARQ<year>/ and the
//   table-definition folder TABDEF/ as this workstation sees them.
// The start-up checks it before anything is opened or written.
QString ProblemaZunkIni();

// What is wrong with the form of a server key `chave` (Servidor,
// ServidorTABDEF) written as `valor`: it must be the database server's host,
// or host/port with a port number. Empty when its form is right.
QString DefeitoServidor(const QString& chave, const QString& valor);

// The root of a path: up to and including the first "ZUNK_8" (without case),
// in its own spelling; a path without it is its own root.
QString RaizCaminho(const QString& caminho);

// The folder of this workstation taken from key `chave` (value `valor`)
// cannot be used: it is empty, or not a path from the root, which would
// name a folder under the current one. Empty when it can.
QString DefeitoPastaDaEstacao(const QString& chave, const QString& valor);

// "O arquivo de configuração ZUNK.INI está danificado: <defeito>" and the
// file.
QString ZunkIniDanificado(const QString& arquivo, const QString& defeito);
