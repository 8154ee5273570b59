-- Statement of the payments of the period, one line per paid commitment
-- (TC-12). :INI and :FIM are the period; the account is the earliest cheque's.
-- The cheques are ordered by an expression of their key: the database reads
-- the order's few cheques by IX_CHEQORD_ORDPG and sorts them, where ordering
-- by the key itself walks the whole primary key for every payment.

-- [empenhos]
SELECT EXTRACT(DAY FROM VW.DTPAG) DIA,
VW.NEMPG, DP.DATAE, DD.CATEC, DD.PROJATIV,
DP.VENCI, VW.DTPAG, VW.CODIF,
DF.NOME, VW.VAPAG, DP.SUBEM, DP.PROC,
(SELECT FIRST 1 CONTA FROM CHEQORD WHERE CHEQORD.ORDPG=VW.ORDPG ORDER BY CHEQORD.CHEQORD + 0) AS CONTA
FROM VIEWVAPAG_ORDPG(:ini,:fim) VW
INNER JOIN DESPES DP ON DP.PKEMP = VW.PKEMP
INNER JOIN DESDIS DD ON DD.FICHA = VW.FICHA
INNER JOIN DESFOR DF ON DF.CODIF = VW.CODIF
ORDER BY 1,2
