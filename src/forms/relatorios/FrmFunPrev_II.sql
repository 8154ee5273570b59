-- Accounts of the pension fund's report: those of the four classes :C1 to
-- :C4 (LIKE patterns, "31%" ...) that occur in the diary, with their parents
-- of the chart at three levels, each level indented two blanks less.

-- [contas]
SELECT DISTINCT BALCO, CAST('      '||TITCO AS VARCHAR(60)) AS TITCO,
CAST(0 AS NUMERIC(14,2)) AS DEVMES,
CAST(0 AS NUMERIC(14,2))  AS CREMES,
CAST(0 AS NUMERIC(14,2))  AS DEVACU,
CAST(0 AS NUMERIC(14,2))  AS CREACU
FROM CONDIA
WHERE ((BALCO LIKE :C1)
   OR (BALCO LIKE :C2)
   OR (BALCO LIKE :C3)
   OR (BALCO LIKE :C4))
UNION
SELECT BALCO, CAST('    '||TITCO AS VARCHAR(60)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2))
FROM CONPLA
WHERE SUBSTRING(BALCO FROM 1 FOR 4) IN (SELECT SUBSTRING(BALCO FROM 1 FOR 4)
                                        FROM CONDIA
                                        WHERE ((BALCO LIKE :C1)
                                           OR (BALCO LIKE :C2)
                                           OR (BALCO LIKE :C3)
                                           OR (BALCO LIKE :C4))   )
                                          AND SUBSTRING(BALCO FROM 5 FOR 2)='00'
UNION
SELECT BALCO, CAST('  '||TITCO AS VARCHAR(60)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2))
FROM CONPLA
WHERE SUBSTRING(BALCO FROM 1 FOR 3) IN (SELECT SUBSTRING(BALCO FROM 1 FOR 3)
                                        FROM CONDIA
                                        WHERE ((BALCO LIKE :C1)
                                           OR (BALCO LIKE :C2)
                                           OR (BALCO LIKE :C3)
                                           OR (BALCO LIKE :C4))   )
                                          AND SUBSTRING(BALCO FROM 4 FOR 3)='000'
UNION
SELECT BALCO, CAST(TITCO AS VARCHAR(60)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2)),
CAST(0 AS NUMERIC(14,2))
FROM CONPLA
WHERE SUBSTRING(BALCO FROM 1 FOR 2) IN (SELECT SUBSTRING(BALCO FROM 1 FOR 2)
                                        FROM CONDIA
                                        WHERE ((BALCO LIKE :C1)
                                           OR (BALCO LIKE :C2)
                                           OR (BALCO LIKE :C3)
                                           OR (BALCO LIKE :C4))   )
                                          AND SUBSTRING(BALCO FROM 3 FOR 4)='0000'
ORDER BY 1
