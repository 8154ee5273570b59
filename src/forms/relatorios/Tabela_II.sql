-- Per supplier, what is still committed, liquidated and unpaid, and paid up
-- to the last day of the reference month (:data), and the numbers of its
-- commitments of elements 3x.

-- [tabela]
SELECT A.CODIF, DESFOR.NOME,
(SUM(A.VADEM) - SUM(A.VALIQ)) EMPENHADO,
(SUM(A.VALIQ) - SUM(A.VAPAG)) LIQUIDADO,
SUM(A.VAPAG) PAGO
FROM CALCULA_SITUACAO(:data) A
LEFT JOIN DESFOR ON DESFOR.CODIF = A.CODIF
WHERE
A.ELEMENTO LIKE '3%'
GROUP BY A.CODIF, DESFOR.NOME
ORDER BY DESFOR.NOME

-- [empenhos]
SELECT DISTINCT A.CODIF, A.NEMPG
    FROM DESPES A
    WHERE A.DATAE <= :data
      AND A.ELEMENTO LIKE '3%'
    ORDER BY A.CODIF, A.NEMPG
