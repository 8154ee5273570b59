#pragma once
// Where the installation's files live: the settings locator, the folder
// resolver, the throw-away connection test and the suite's settings that
// every connection needs (database user and password).

#include <QString>
#include <QStringList>
#include <functional>

#include "core/ConfiguracaoZunk.h"   // the keys as checked, ProblemaZunkIni, RaizCaminho
#include "core/DiretorioIni.h"       // the settings locator
#include "platform/db.h"

// Path of the kind `tipo` ("D", "B", "DA", "BA2", "TD", "TB", "RTM" ...).
// Creates the folder for the kinds that make sure of one; throws
// platform::Error("Não é possível criar o diretório: " + path) when it cannot,
// and platform::ConversionError for a year that is not a whole number. A
// folder of this workstation is never made of an empty or relative key
// (which would name a folder under the current one): that throws
// platform::Error with what is wrong with ZUNK.INI (ProblemaZunkIni).
QString RetornaCaminho(const QString& tipo);
// The same path, without making sure of any folder.
QString CaminhoDoTipo(const QString& tipo);

// True when a connection to `arquivo` in the database folder of `tipo` (its
// first "D" read as "B") opens.
bool TestaConexao(const QString& arquivo, const QString& tipo);
// The same, telling the database path it tried and, when the connection does
// not open, the reason (a missing or damaged ZUNK.INI, the database's own).
bool TestaConexao(const QString& arquivo, const QString& tipo, QString& caminho, QString& motivo);

// The path of `arquivo` in the database folder of `tipo` (as TestaConexao
// reads it). False, with the reason (ProblemaZunkIni's, or the resolver's),
// when ZUNK.INI cannot name the database.
bool CaminhoBanco(const QString& arquivo, const QString& tipo, QString& caminho, QString& motivo);
// Points `conexao` at that path with the suite's credentials, without
// connecting. False, with the path and the reason, as CaminhoBanco.
bool PreparaConexao(platform::Connection& conexao, const QString& arquivo, const QString& tipo, QString& caminho,
                    QString& motivo);

QString LeVariavelAmbiente(const QString& nome);
// The running program's file name in lower case, without extension.
QString NomeModulo();
// dm->Cadcli->FiltraDB(alias, conector), or "" before they exist.
QString RetornaFiltroDB(const QString& alias, const QString& conector);
// Starts `programa` with `argumentos` (no shell), does not wait.
bool ExecutaPrograma(const QString& programa, const QStringList& argumentos = {});
// A line feed and the characters of `texto` from position `inicio` (1-based)
// up to and including the next double quote, or to the end.
QString TextoAteAspas(const QString& texto, int inicio);

// The suite's database user and password: keys `UsuarioBanco` and
// `SenhaBanco` of section ZUNK of "ZUNK.INI" (defaults as the suite ships).
// Never logged or shown.
platform::Credentials CredenciaisBanco();
// The operator name that shows "Importar XLS": key `OperadorEspecial` of
// section ZUNK.
QString OperadorEspecial();

// Values of section ZUNK used by the connections.
QString AnoExercicio();   // key "Ano"
QString DllCliente();     // key "DLL" (kept, unused: the driver brings its own client)
