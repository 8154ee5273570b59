-- Commitments, liquidations and payments of the month by commitment and
-- instalment (:INI first day, :FIM last day, :MES_EXERCICIO the month
-- written year * 100 + month, 202403), and what each commitment prints
-- beside its amounts. The sheet condition of the chosen kind is appended to
-- both, and the month's movements take the place of {MOVIMENTOS} in both
-- (see uDmAnexoExtra.cpp).

-- [movimentos]
-- The rows the schema's CALCULA_SITUACAO(:FIM) gives for the month, read
-- from the month's rows only: a commitment, reinforcement or annulment of
-- the month (under the commitment it changes), a liquidation of the month
-- and a payment of the month of an instalment liquidated by :FIM, these two
-- of a commitment that is no reinforcement and is dated by :FIM. Months are
-- written as the keys of IX_DESPES_MES_DATAE and IX_DESSUB_MES_DTPAG; the
-- "+ 0" keep the instalments from being read by commitment.
SELECT COALESCE(P.PKEMPA, P.PKEMP) AS PKEMP, 0 AS NUMSUB, P.DATAE,
  COALESCE(P.VADEM, 0) - COALESCE(P.ANULA, 0) AS VADEM,
  CAST(0 AS DOUBLE PRECISION) AS VALIQ, CAST(0 AS DOUBLE PRECISION) AS VAPAG
FROM DESPES P
WHERE EXTRACT(YEAR FROM P.DATAE) * 100 + EXTRACT(MONTH FROM P.DATAE) = :MES_EXERCICIO
  AND P.DATAE >= :INI AND P.DATAE <= :FIM
UNION ALL
SELECT S.PKEMP, S.NUMSUB, S.DATAE, 0, COALESCE(S.VADEM, 0), 0
FROM DESSUB S INNER JOIN DESPES P ON P.PKEMP = S.PKEMP + 0
WHERE S.DATAE >= :INI AND S.DATAE <= :FIM
  AND (P.PKEMPA + 0) IS NULL AND (P.DATAE IS NULL OR P.DATAE <= :FIM)
UNION ALL
SELECT S.PKEMP, S.NUMSUB, S.DTPAG, 0, 0, S.VAPAG
FROM DESSUB S INNER JOIN DESPES P ON P.PKEMP = S.PKEMP + 0
WHERE EXTRACT(YEAR FROM S.DTPAG) * 100 + EXTRACT(MONTH FROM S.DTPAG) = :MES_EXERCICIO
  AND S.DTPAG >= :INI AND S.DTPAG <= :FIM AND S.DATAE <= :FIM AND S.VAPAG <> 0
  AND (P.PKEMPA + 0) IS NULL AND (P.DATAE IS NULL OR P.DATAE <= :FIM)

-- [situacao]
SELECT A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE,SUM(A.VADEM)V,SUM(A.VALIQ)L,SUM(A.VAPAG)P
FROM ({MOVIMENTOS}) A
INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP
INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA
WHERE 1=1 {TIPO}
GROUP BY A.PKEMP,DESPES.NEMPG,A.NUMSUB,A.DATAE ORDER BY DESPES.NEMPG

-- [lookup]
-- The commitments the month prints only.
SELECT DESPES.PKEMP,DESPES.TPEM,DESFOR.INSMF,DESFOR.NOME,DESDIS.PODER,DESDIS.ORGAO,DESDIS.UNIDADE,
DESDIS.FUNCAO,DESDIS.SUBFUNCAO,DESDIS.PROGRAMA,DESDIS.PROJATIV, DESPES.ELEMENTO,DESPES.DESDOBRO,
DESPES.VINGRUPO,DESPES.VINCODIGO,DESPES.PRODU
FROM (SELECT DISTINCT PKEMP FROM ({MOVIMENTOS}) M) A
INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP
INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA
INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF
WHERE DESPES.DATAE<=:FIM {TIPO}
