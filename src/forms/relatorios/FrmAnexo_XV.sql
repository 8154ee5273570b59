-- Statements of the bank-account detail (TC-15). #FILTRO# is empty for the
-- whole database or "and dc.empresa in (...)" with a checked list of entity
-- numbers; :FIM is the cut-off. Each sum counts 0 when missing.

-- [analitico]
select   bc.banco, bc.sigla, oc.conta, dc.recur, (sum(coalesce(oc.credi,0))-sum(coalesce(oc.debit,0))) Total from ordcai oc inner join descon dc on oc.conta = dc.conta inner join bancos bc on bc.banco = dc.banco where oc.dtlan <= :Fim #FILTRO# group by bc.banco, bc.sigla, oc.conta, dc.recur

-- [total]
select (sum(coalesce(oc.credi,0))-sum(coalesce(oc.debit,0))) Total from ordcai oc inner join descon dc on dc.conta = oc.conta where oc.dtlan <= :fim #FILTRO#
