-- Suppliers of the commitments of elements 3x up to the last day of the
-- reference month (:data), with their address parts and tender of origin.

-- [tabela]
SELECT
DISTINCT
B.NOME,
B.ENDER, B.COMPL, B.CEPCI, B.UF, B.CEP,
B.INSMF,
A.LICIT, A.PROCLIC AS NUMLIC
    FROM DESPES A
    LEFT JOIN DESFOR B ON B.CODIF = A.CODIF
    WHERE A.DATAE <= :data
    AND A.ELEMENTO LIKE '3%'
ORDER BY B.NOME
