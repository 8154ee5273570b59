-- Statements of the bank and cash ledger (TC-07). :DTINI and :DTFIM are the
-- period. Every value and sum of the earlier balance counts 0 when missing.

-- [contas]
select oc.conta,CAST(ch.ORDPG AS INTEGER) as ORDPG, dc.recur, dc.banco, bc.nome banconome,
oc.reg, oc.dtlan, oc.nome,
CAST(' ' AS varchar(30)) as nempg,oc.nome fornecedor,
oc.debit, oc.credi,
cast(0 as double precision) SaldoAtual
from ordcai oc
inner join cheqord ch on ch.cheqord = oc.cheqord
inner join ordpag  op on op.ordpg=ch.ordpg
inner join desfor  df on df.codif = op.codif
inner join descon  dc on dc.conta = oc.conta
inner join bancos  bc on bc.banco = dc.banco
WHERE OC.DTLAN>=:DTINI AND OC.DTLAN<=:DTFIM
UNION
select oc.conta,CAST(0 AS INTEGER), dc.recur, dc.banco, bc.nome banconome,
oc.reg, oc.dtlan, oc.nome,
CAST(' ' AS VARCHAR(30)),OC.nome fornecedor,
oc.debit, oc.credi,
cast(0 as double precision) SaldoAtual
from ORDCAI OC
inner join ORDCRE  CR on CR.ORDCRE = OC.ORDCRE
inner join descon  dc on dc.conta = oc.conta
inner join bancos  bc on bc.banco = dc.banco
WHERE OC.DTLAN>=:DTINI AND OC.DTLAN<=:DTFIM
UNION
select oc.conta,CAST(0 AS INTEGER), dc.recur, dc.banco, bc.nome banconome,
oc.reg, oc.dtlan, oc.nome,
CAST(' ' AS VARCHAR(30)),OC.nome fornecedor,
oc.debit, oc.credi,
cast(0 as double precision) SaldoAtual
from ORDCAI OC
inner join descon  dc on dc.conta = oc.conta
inner join bancos  bc on bc.banco = dc.banco
WHERE OC.DTLAN>=:DTINI AND OC.DTLAN<=:DTFIM
AND NTRANSF IS NOT NULL
order by 1, 6, 5

-- [saldo_anterior]
select conta,CAST(SUM(coalesce(credi,0)-coalesce(debit,0)) AS NUMERIC(14,2)) as SaldoAnterior from ordcai where DTLAN< :DTINI group by conta

-- [pagamentos]
SELECT VW.ORDPG, DP.NEMPG, VW.NUMSUB, DP.DOCUM FROM VIEWVAPAG_ORDPG(:DTINI, :DTFIM) VW
INNER JOIN DESPES DP ON DP.PKEMP=VW.PKEMP
