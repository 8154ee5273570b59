-- Statements of the financial trial balance (TC-01). Each section starts
-- with "-- [name]"; :INICIO and :FIM are the period (a month chosen is its
-- first to its last day). The commitments to pay also read :MES_INICIAL and
-- :MES_FINAL, the months of the period's first and last day, each written
-- year * 100 + month (202403), and :INICIO_EXERCICIO, the first day of the
-- exercise.
-- The budget variant reads the diary once, summed per account code and
-- part: 0 in the period, 2 in it as a closing entry (kind '36') or of no
-- kind, and 1 before it, for the balance codes only (those starting with
-- :SALDOS, the only rows that print what came before the period); its rows
-- add up the codes their patterns match (prefixes, or whole six-character
-- codes, which no trailing blank can follow in the six-character column).
-- The commitments to pay are two passes: commitments, and instalments paid
-- in the period. The rows are found by their month, written
-- "EXTRACT(YEAR FROM d) * 100 + EXTRACT(MONTH FROM d)", the key of the
-- indexes IX_DESPES_MES_DATAE, IX_DESPES_MES_DTPAG and IX_DESSUB_MES_DTPAG,
-- so that only the period's months are read, and then taken by their dates.
-- A payment is of a commitment of the period or of one dated before it in
-- the exercise by the date of its commitment, whether it was paid whole or
-- by instalments. The function and group variants read the period's
-- receipts and payments once, summed per budget record, and the cash
-- movements per account (before the period and up to its end); their rows
-- add up the records or accounts they take.

-- [diario_por_conta]
select balco,
  case when datae < :INICIO then 1 when ie <> '36' then 0 else 2 end as trecho,
  sum(debit) as deb, sum(credi) as cre
from condia where datae <= :FIM and (datae >= :INICIO or balco starting with :SALDOS)
group by 1, 2

-- [empenhos_a_pagar]
SELECT
  SUM(CASE WHEN DP.DATAE BETWEEN :INICIO AND :FIM
           THEN CAST(DP.VADEM AS NUMERIC(14,2)) END) AS EMPENHADO_NO_PERIODO,
  SUM(CASE WHEN DP.SUBEM = 0 AND DP.DTPAG BETWEEN :INICIO AND :FIM AND DP.DATAE BETWEEN :INICIO AND :FIM
           THEN CAST(DP.VAPAG AS NUMERIC(14,2)) END) AS PAGO_NO_PERIODO,
  SUM(CASE WHEN DP.SUBEM = 0 AND DP.DTPAG BETWEEN :INICIO AND :FIM
                AND DP.DATAE >= :INICIO_EXERCICIO AND DP.DATAE < :INICIO
           THEN CAST(DP.VAPAG AS NUMERIC(14,2)) END) AS PAGO_DE_ANTES
FROM DESPES DP
WHERE (EXTRACT(YEAR FROM DP.DATAE) * 100 + EXTRACT(MONTH FROM DP.DATAE) BETWEEN :MES_INICIAL AND :MES_FINAL
       OR (DP.SUBEM = 0 AND EXTRACT(YEAR FROM DP.DTPAG) * 100 + EXTRACT(MONTH FROM DP.DTPAG) BETWEEN :MES_INICIAL AND :MES_FINAL))
  AND EXISTS (SELECT 1 FROM DESDIS DD WHERE DD.FICHA = DP.FICHA AND DD.EXTRA = 'N')

-- [parcelas_a_pagar]
SELECT
  SUM(CASE WHEN DP.DATAE BETWEEN :INICIO AND :FIM
           THEN CAST(DS.VAPAG AS NUMERIC(14,2)) END) AS PAGO_NO_PERIODO,
  SUM(CASE WHEN DP.DATAE >= :INICIO_EXERCICIO AND DP.DATAE < :INICIO
           THEN CAST(DS.VAPAG AS NUMERIC(14,2)) END) AS PAGO_DE_ANTES
FROM DESSUB DS
INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP
INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA
WHERE DD.EXTRA = 'N'
  AND EXTRACT(YEAR FROM DS.DTPAG) * 100 + EXTRACT(MONTH FROM DS.DTPAG) BETWEEN :MES_INICIAL AND :MES_FINAL
  AND DS.DTPAG BETWEEN :INICIO AND :FIM

-- [caixa_por_conta]
select descon.balco,
  sum(case when ordcai.dtlan < :INICIO then ordcai.credi end) as credito_anterior,
  sum(case when ordcai.dtlan < :INICIO then ordcai.debit end) as debito_anterior,
  sum(ordcai.credi) as credito_seguinte, sum(ordcai.debit) as debito_seguinte
from ORDCAI inner join descon on descon.conta = ordcai.conta
where ordcai.dtlan <= :FIM
group by descon.balco

-- [receita_por_ficha]
select recdis.ficha, recdis.codre, recdis.extra, sum(varec) as valor
from receit inner join recdis on recdis.ficha = receit.ficha
where receit.dtlan >= :INICIO and receit.dtlan <= :FIM
group by recdis.ficha, recdis.codre, recdis.extra

-- [despesa_por_ficha]
select desdis.ficha, desdis.extra, desdis.funcao, desdis.grupo, sum(a.vapag) as valor
from viewvapag a inner join desdis on desdis.ficha = a.ficha
where a.dtpag >= :INICIO and a.dtpag <= :FIM
group by desdis.ficha, desdis.extra, desdis.funcao, desdis.grupo

-- [receitas_extra]
select distinct recdis.ficha, rectab.nomre from recdis
inner join receit on receit.ficha = recdis.ficha
inner join rectab on rectab.codre = recdis.codre
where receit.dtlan >= :INICIO and receit.dtlan <= :FIM AND RECDIS.EXTRA = 'S'

-- [funcoes]
select distinct tabfuncao.funcao, tabfuncao.nome from tabfuncao

-- [grupos]
select distinct tabGRUPO.GRUPO, tabGRUPO.nome from tabGRUPO WHERE GRUPO <> '0'

-- [despesas_extra]
-- (a record without a budget unit, as the deposits withheld are, is named
-- after its account)
select distinct desdis.ficha,
  coalesce(tabunidade.nome, (select max(conpla.titco) from conpla where conpla.balco = desdis.balco)) as nome
from desdis
left join tabunidade on tabunidade.codlo = desdis.codlo
inner join viewvapag on viewvapag.ficha = desdis.ficha
where viewvapag.dtpag >= :INICIO and viewvapag.dtpag <= :FIM AND DESDIS.EXTRA = 'S'
