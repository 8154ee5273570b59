-- Accounts of the pension fund's report: those of the four classes :C1 to
-- :C4 (code prefixes, "31" ...) that occur in the diary, with their parents
-- of the chart at three levels, each level indented two blanks less. Each
-- parent level joins the chart to the distinct prefixes of the diary's
-- accounts, read once (a sub-query per account of the chart would read the
-- diary again for each).

-- [contas]
SELECT DISTINCT BALCO, CAST('      '||TITCO AS VARCHAR(60)) AS TITCO,
CAST(0 AS NUMERIC(14,2)) AS DEVMES,
CAST(0 AS NUMERIC(14,2))  AS CREMES,
CAST(0 AS NUMERIC(14,2))  AS DEVACU,
CAST(0 AS NUMERIC(14,2))  AS CREACU
FROM CONDIA
WHERE BALCO STARTING WITH :C1 OR BALCO STARTING WITH :C2 OR BALCO STARTING WITH :C3 OR BALCO STARTING WITH :C4
UNION
SELECT P.BALCO, CAST('    '||P.TITCO AS VARCHAR(60)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2))
FROM CONPLA P
INNER JOIN (SELECT DISTINCT SUBSTRING(BALCO FROM 1 FOR 4) AS PREFIXO FROM CONDIA
            WHERE BALCO STARTING WITH :C1 OR BALCO STARTING WITH :C2 OR BALCO STARTING WITH :C3 OR BALCO STARTING WITH :C4) D
        ON D.PREFIXO = SUBSTRING(P.BALCO FROM 1 FOR 4)
WHERE SUBSTRING(P.BALCO FROM 5 FOR 2)='00'
UNION
SELECT P.BALCO, CAST('  '||P.TITCO AS VARCHAR(60)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2))
FROM CONPLA P
INNER JOIN (SELECT DISTINCT SUBSTRING(BALCO FROM 1 FOR 3) AS PREFIXO FROM CONDIA
            WHERE BALCO STARTING WITH :C1 OR BALCO STARTING WITH :C2 OR BALCO STARTING WITH :C3 OR BALCO STARTING WITH :C4) D
        ON D.PREFIXO = SUBSTRING(P.BALCO FROM 1 FOR 3)
WHERE SUBSTRING(P.BALCO FROM 4 FOR 3)='000'
UNION
SELECT P.BALCO, CAST(P.TITCO AS VARCHAR(60)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2))
FROM CONPLA P
INNER JOIN (SELECT DISTINCT SUBSTRING(BALCO FROM 1 FOR 2) AS PREFIXO FROM CONDIA
            WHERE BALCO STARTING WITH :C1 OR BALCO STARTING WITH :C2 OR BALCO STARTING WITH :C3 OR BALCO STARTING WITH :C4) D
        ON D.PREFIXO = SUBSTRING(P.BALCO FROM 1 FOR 2)
WHERE SUBSTRING(P.BALCO FROM 3 FOR 4)='0000'
ORDER BY 1

-- [movimento]
-- The movement of each account of the classes :C1 to :C4 up to :FIM: debits
-- and credits of the period (from :INI) and to date. Grouped by "balco ||
-- ''": grouped by the column itself, the engine walks the rows through the
-- account index one record at a time instead of sorting those it read.
select balco || '' as balco,
       sum(case when datae >= :INI then debit end) as deb_periodo,
       sum(case when datae >= :INI then credi end) as cre_periodo,
       sum(debit) as deb_acumulado,
       sum(credi) as cre_acumulado
from condia
where (balco starting with :C1 or balco starting with :C2 or balco starting with :C3 or balco starting with :C4)
  and datae <= :FIM
group by 1
