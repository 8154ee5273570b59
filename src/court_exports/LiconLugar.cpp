#include "court_exports/LiconLugar.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QSysInfo>

#include <algorithm>

#include "platform/db.h"

namespace licon {

namespace {

const QString kPortaPadrao = QStringLiteral("3050");

// An address as both workstations write it: an IPv4 address mapped into
// IPv6 as plain IPv4.
QString TextoDoEndereco(const QHostAddress& endereco)
{
    bool ipv4 = false;
    const quint32 v4 = endereco.toIPv4Address(&ipv4);
    return ipv4 ? QHostAddress(v4).toString() : endereco.toString();
}

// An address another machine may reach this one by: no loopback, and no
// link-local one (every machine has its own of those).
bool EnderecoDaRede(const QHostAddress& endereco)
{
    return !endereco.isNull() && !endereco.isLoopback() && !endereco.isLinkLocal();
}

QStringList Ordenados(const QList<QHostAddress>& enderecos)
{
    QStringList textos;
    for (const QHostAddress& e : enderecos)
        if (EnderecoDaRede(e) && !textos.contains(TextoDoEndereco(e)))
            textos << TextoDoEndereco(e);
    std::sort(textos.begin(), textos.end());
    return textos;
}

// This machine: its identity, kept from the system's machine-id but never
// as it is there (hashed with this use's name), and its addresses.
void EstaMaquina(LugarDoBanco& lugar)
{
    const QByteArray id = QSysInfo::machineUniqueId();
    if (!id.isEmpty())
        lugar.maquina = QString::fromLatin1(
            QCryptographicHash::hash("morva-licon-maquina:" + id, QCryptographicHash::Sha256).toHex().left(32));
    lugar.enderecos = Ordenados(QNetworkInterface::allAddresses());
}

// "srv/3051" as its host and its port ("3050" when none is given);
// "[::1]/3050" with the brackets taken off the address.
void PartesDoServidor(const QString& servidor, QString& host, QString& porta)
{
    host = servidor.trimmed();
    porta.clear();
    const int barra = host.lastIndexOf(QLatin1Char('/'));
    if (barra >= 0 && host.indexOf(QLatin1Char(']'), barra) < 0) {
        porta = host.mid(barra + 1).trimmed();
        host = host.left(barra).trimmed();
    }
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool numero = false;
    const uint valor = porta.toUInt(&numero);
    porta = porta.isEmpty() ? kPortaPadrao : numero ? QString::number(valor) : porta.toLower();
}

} // namespace

QString ServidorDoBanco(const QString& banco)
{
    if (platform::isLocalDatabase(banco))
        return {};
    if (banco.startsWith(QLatin1Char('['))) {
        const int fecha = banco.indexOf(QLatin1Char(']'));
        const int doisPontos = fecha < 0 ? -1 : banco.indexOf(QLatin1Char(':'), fecha);
        return doisPontos < 0 ? QString() : banco.left(doisPontos);
    }
    return banco.left(banco.indexOf(QLatin1Char(':')));
}

LugarDoBanco LugarNoServidor(const QString& servidor, const QString& caminho)
{
    LugarDoBanco lugar;
    lugar.caminho = caminho;
    QString host;
    PartesDoServidor(servidor, host, lugar.porta);
    const QList<QHostAddress> enderecos = QHostInfo::fromName(host).addresses();
    const bool estaMaquina = !enderecos.isEmpty()
                             && std::all_of(enderecos.cbegin(), enderecos.cend(),
                                            [](const QHostAddress& e) { return e.isLoopback(); });
    if (estaMaquina)
        EstaMaquina(lugar);
    else
        lugar.enderecos = Ordenados(enderecos);
    return lugar;
}

LugarDoBanco LugarDe(platform::Connection& conexao)
{
    const QString caminho =
        platform::firstRow(conexao, QStringLiteral("select MON$DATABASE_NAME as CAMINHO from MON$DATABASE"))
            .value(QStringLiteral("CAMINHO"))
            .toString()
            .trimmed();
    const QString servidor = ServidorDoBanco(conexao.database());
    if (!servidor.isEmpty())
        return LugarNoServidor(servidor, caminho);
    LugarDoBanco lugar;
    lugar.caminho = caminho;
    EstaMaquina(lugar);
    return lugar;
}

bool MesmoLugar(const LugarDoBanco& a, const LugarDoBanco& b)
{
    if (!a.conhecido() || a.caminho != b.caminho || a.porta != b.porta)
        return false;
    if (!a.maquina.isEmpty() && !b.maquina.isEmpty())
        return a.maquina == b.maquina;
    return std::any_of(a.enderecos.cbegin(), a.enderecos.cend(),
                       [&b](const QString& e) { return b.enderecos.contains(e); });
}

} // namespace licon
