#pragma once
// A tiny collection server on the loopback interface for the analytics
// tests: it records every request line and its headers, answers
// "204 No Content" and closes the connection. It only works while the test
// runs the event loop (espera), and stops when the object dies.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class ServidorColetaLocal : public QObject {
public:
    struct Requisicao {
        QByteArray metodo;
        QByteArray alvo;   // path and query, as received
        QList<QPair<QByteArray, QByteArray>> cabecalhos;

        QString caminho() const;
        // Query entries, decoded, in the order received.
        QList<QPair<QString, QString>> consulta() const;
        QStringList chaves() const;
        QString valor(const QString& chave) const;
        bool tem(const QString& chave) const;
        QByteArray cabecalho(const QByteArray& nome) const;
    };

    ServidorColetaLocal();
    ~ServidorColetaLocal() override;

    bool ativo() const { return m_servidor.isListening(); }
    // "http://127.0.0.1:PORT"
    QString endereco() const;
    quint16 porta() const { return m_servidor.serverPort(); }
    const QList<Requisicao>& requisicoes() const { return m_requisicoes; }
    int conexoes() const { return m_conexoes; }

    // Runs the event loop until at least `quantas` requests arrived and no
    // hit thread is left running, for at most `limiteMs`. True when reached.
    bool espera(int quantas, int limiteMs = 10000);

private:
    void novaConexao();

    QTcpServer m_servidor;
    QList<Requisicao> m_requisicoes;
    int m_conexoes = 0;
};
