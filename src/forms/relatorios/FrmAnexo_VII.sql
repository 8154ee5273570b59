-- Statements of the bank and cash ledger (TC-07). :DTINI and :DTFIM are the
-- period. Every value and sum of the earlier balance counts 0 when missing.
-- The ledger lists, account by account in account order, each cash entry of
-- the period in entry order: once as the cheque of a payment order (its
-- order, supplier and bank known), and once (order 0) when it is a credit
-- order's or a transfer's entry; an entry that is both with order 0 is
-- listed once. The accounts are read first, then each account's balance
-- before the period and its entries by the cash book's key (no sort: the
-- first page waits for the first account's first rows only).
-- The payments of the period are the rows of the schema's
-- VIEWVAPAG_ORDPG(:DTINI, :DTFIM) (apportioned payments, discount rows left
-- out) read without the procedure's sort of the whole period, which holds
-- tens of megabytes in the engine for a year of a large exercise: the
-- program puts each order's lines in the procedure's order (commitment,
-- then instalment).

-- [contas]
select dc.conta, dc.recur, dc.banco, bc.nome banconome
from descon dc
inner join bancos bc on bc.banco = dc.banco
order by dc.conta

-- [lancamentos]
select oc.conta, oc.reg, oc.dtlan, oc.nome, oc.debit, oc.credi, ch.ordpg,
  case when df.codif is not null then 1 else 0 end as de_pagamento,
  case when cr.ordcre is not null or oc.ntransf is not null then 1 else 0 end as de_credito
from ordcai oc
left join cheqord ch on ch.cheqord = oc.cheqord
left join ordpag op on op.ordpg = ch.ordpg
left join desfor df on df.codif = op.codif
left join ordcre cr on cr.ordcre = oc.ordcre
where oc.conta = :CONTA and oc.dtlan >= :DTINI and oc.dtlan <= :DTFIM
  and (df.codif is not null or cr.ordcre is not null or oc.ntransf is not null)
order by oc.reg

-- [saldo_anterior]
select CAST(SUM(coalesce(credi,0)-coalesce(debit,0)) AS NUMERIC(14,2)) as SaldoAnterior from ordcai
where conta = :CONTA and DTLAN< :DTINI

-- [pagamentos]
SELECT R.ORDPG, R.PKEMP, R.NUMSUB, DP.NEMPG, DP.DOCUM
FROM RATEIO_PAGAMENTO R
INNER JOIN DESPES DP ON DP.PKEMP = R.PKEMP
WHERE R.DTLAN BETWEEN :DTINI AND :DTFIM AND R.CHEQN IS DISTINCT FROM 'DESCONTO'
