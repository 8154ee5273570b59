-- Statements of the analytic list of extra-budgetary revenue (TC-17).
-- :INICIO and :FIM are the period. The balances before it and its movement
-- are read for the listed accounts only (those of "analitico"), through the
-- diary's account index.

-- [analitico]
select distinct balco, titco, coalesce(empresa, 0) as empresa  from condia where (balco like '313%' or balco like '321%' or balco like '322%' or balco like '323%' or balco like '324%')

-- [anterior]
SELECT BALCO, TITCO, COALESCE(EMPRESA, 0) AS EMPRESA,
CAST(SUM(DEBIT) AS NUMERIC(14,2)) AS DEBITO,
CAST(SUM(CREDI) AS NUMERIC(14,2)) AS CREDITO
FROM CONDIA
WHERE (balco like '313%' or balco like '321%' or balco like '322%' or balco like '323%' or balco like '324%')
  AND DATAE < :INICIO
GROUP BY BALCO, TITCO, COALESCE(EMPRESA, 0)

-- [movimento]
select balco, titco, coalesce(empresa, 0) as empresa,
cast(sum(credi)as numeric(14,2)) as inscricao,
cast(sum(debit)as numeric(14,2)) as baixa
from condia
where (balco like '313%' or balco like '321%' or balco like '322%' or balco like '323%' or balco like '324%')
  and datae between :inicio and :fim
group by balco, titco, coalesce(empresa, 0)
