// Every entity registered as a supplier under its own CNPJ (the supplier
// file's check asks for it: payments between the entities name them), with
// codes from 901 on, apart from the suppliers of the registrations step.

#include "demo.h"
#include "steps.h"

namespace demo {

void buildEntitySuppliers(Demo& d)
{
    for (const Entity& e : d.entities)
        d.insert("DESFOR", {{"CODIF", entitySupplier(e.empresa)}, {"INSMF", e.cnpj}, {"NOME", e.nome.left(50)},
                            {"AUDESP_NUMERO", Demo::digits(e.cnpj)}, {"AUDESP_TIPO", 2}, {"CODTIP", "03"},
                            {"CEP", "56700-000"}, {"CEPCI", QStringLiteral("São José do Egito")}, {"UF", "PE"}});
}

}  // namespace demo
