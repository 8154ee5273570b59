#pragma once
// The answers of the account mappings: the accounts and filters that an
// expense nature (commitment) or a revenue code posts to.

#include <QString>

class IPCASPDespesaResult {
public:
    virtual ~IPCASPDespesaResult() = default;
    virtual QString GetContaDebito() const = 0;
    virtual QString GetFiltroDebito() const = 0;
    virtual QString GetContaCredito() const = 0;
    virtual QString GetFiltroCredito() const = 0;
    virtual void SetContaDebito(const QString& valor) = 0;
    virtual void SetContaCredito(const QString& valor) = 0;
    virtual void SetFiltroDebito(const QString& valor) = 0;
    virtual void SetFiltroCredito(const QString& valor) = 0;
};

class IPCASPReceitaResult {
public:
    virtual ~IPCASPReceitaResult() = default;
    virtual QString GetContaBalcoPatrimV() const = 0;
    virtual QString GetContaBalcoPatrimC() const = 0;
    virtual QString GetFiltroBalcoPatrimV() const = 0;
    virtual QString GetFiltroBalcoPatrimC() const = 0;
    virtual void SetContaBalcoPatrimV(const QString& valor) = 0;
    virtual void SetContaBalcoPatrimC(const QString& valor) = 0;
    virtual void SetFiltroBalcoPatrimV(const QString& valor) = 0;
    virtual void SetFiltroBalcoPatrimC(const QString& valor) = 0;
};

class TPCASPDespesaResult : public IPCASPDespesaResult {
public:
    QString GetContaDebito() const override { return FContaDebito; }
    QString GetFiltroDebito() const override { return FFiltroDebito; }
    QString GetContaCredito() const override { return FContaCredito; }
    QString GetFiltroCredito() const override { return FFiltroCredito; }
    void SetContaDebito(const QString& valor) override { FContaDebito = valor; }
    void SetContaCredito(const QString& valor) override { FContaCredito = valor; }
    void SetFiltroDebito(const QString& valor) override { FFiltroDebito = valor; }
    void SetFiltroCredito(const QString& valor) override { FFiltroCredito = valor; }

private:
    QString FFiltroCredito, FFiltroDebito, FContaCredito, FContaDebito;
};

class TPCASPReceitaResult : public IPCASPReceitaResult {
public:
    QString GetContaBalcoPatrimV() const override { return FCONTA_BALCO_PATRIM_V; }
    QString GetContaBalcoPatrimC() const override { return FCONTA_BALCO_PATRIM_C; }
    QString GetFiltroBalcoPatrimV() const override { return FFILTRO_BALCO_PATRIM_V; }
    QString GetFiltroBalcoPatrimC() const override { return FFILTRO_BALCO_PATRIM_C; }
    void SetContaBalcoPatrimV(const QString& valor) override { FCONTA_BALCO_PATRIM_V = valor; }
    void SetContaBalcoPatrimC(const QString& valor) override { FCONTA_BALCO_PATRIM_C = valor; }
    void SetFiltroBalcoPatrimV(const QString& valor) override { FFILTRO_BALCO_PATRIM_V = valor; }
    void SetFiltroBalcoPatrimC(const QString& valor) override { FFILTRO_BALCO_PATRIM_C = valor; }

private:
    QString FCONTA_BALCO_PATRIM_V, FFILTRO_BALCO_PATRIM_V, FCONTA_BALCO_PATRIM_C, FFILTRO_BALCO_PATRIM_C;
};
