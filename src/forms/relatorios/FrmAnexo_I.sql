-- Statements of the financial trial balance (TC-01). Each section starts
-- with "-- [name]". #FILTRO# is replaced by the row's condition (its values
-- bound as parameters); :INICIO, :FIM and :MES are parameters.
-- The budget variant reads the diary once, summed per account code over the
-- period (closing entries, kind '36', left out), before it and up to its end;
-- its rows add up the codes their patterns match. The commitments to pay
-- are two passes: commitments, and instalments paid in the month.

-- [diario_por_conta]
select balco,
  sum(case when datae >= :INICIO and ie <> '36' then debit end) as deb_periodo,
  sum(case when datae >= :INICIO and ie <> '36' then credi end) as cre_periodo,
  sum(case when datae < :INICIO then debit end) as deb_anterior,
  sum(case when datae < :INICIO then credi end) as cre_anterior,
  sum(debit) as deb_seguinte,
  sum(credi) as cre_seguinte
from condia where datae <= :FIM
group by balco

-- [empenhos_a_pagar]
SELECT
  SUM(CASE WHEN EXTRACT(MONTH FROM DP.DATAE) = :MES THEN CAST(DP.VADEM AS NUMERIC(14,2)) END) AS EMPENHADO_NO_MES,
  SUM(CASE WHEN DP.SUBEM = 0 AND EXTRACT(MONTH FROM DP.DTPAG) = :MES AND EXTRACT(MONTH FROM DP.DATAE) = :MES
           THEN CAST(DP.VAPAG AS NUMERIC(14,2)) END) AS PAGO_NO_MES,
  SUM(CASE WHEN DP.SUBEM = 0 AND EXTRACT(MONTH FROM DP.DTPAG) = :MES AND EXTRACT(MONTH FROM DP.DATAE) < :MES
           THEN CAST(DP.VAPAG AS NUMERIC(14,2)) END) AS PAGO_DE_MESES_ANTERIORES
FROM DESPES DP
INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA
WHERE DD.EXTRA = 'N'

-- [parcelas_a_pagar]
SELECT
  SUM(CASE WHEN EXTRACT(MONTH FROM DP.DATAE) = :MES THEN CAST(DS.VAPAG AS NUMERIC(14,2)) END) AS PAGO_NO_MES,
  SUM(CASE WHEN EXTRACT(MONTH FROM DS.DATAE) < :MES THEN CAST(DS.VAPAG AS NUMERIC(14,2)) END) AS PAGO_DE_MESES_ANTERIORES
FROM DESSUB DS
INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP
INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA
WHERE DD.EXTRA = 'N' AND EXTRACT(MONTH FROM DS.DTPAG) = :MES

-- [caixa_saldo_anterior]
select Cast(coalesce(sum(ordcai.CREDI), 0) - coalesce(SUM(ordcai.DEBIT), 0) as Numeric(14,2)) as valor
from ORDCAI inner join descon on descon.conta = ordcai.conta where ordcai.dtlan < :INICIO and #FILTRO#

-- [caixa_saldo_seguinte]
select Cast(coalesce(sum(ordcai.CREDI), 0) - coalesce(SUM(ordcai.DEBIT), 0) as Numeric(14,2)) as valor
from ORDCAI inner join descon on descon.conta = ordcai.conta where ordcai.dtlan <= :FIM and #FILTRO#

-- [receita]
select Cast(sum(varec) as Numeric(14,2)) as valor from receit
inner join recdis on recdis.ficha = receit.ficha
where receit.dtlan >= :INICIO and receit.dtlan <= :FIM and #FILTRO#

-- [despesa]
select Cast(sum(a.vapag) as Numeric(14,2)) as valor from viewvapag a
inner join desdis on desdis.ficha = a.ficha
where a.dtpag >= :INICIO and a.dtpag <= :FIM and #FILTRO#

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
select distinct desdis.ficha, tabunidade.nome from desdis
inner join tabunidade on tabunidade.codlo = desdis.codlo
inner join viewvapag on viewvapag.ficha = desdis.ficha
where viewvapag.dtpag >= :INICIO and viewvapag.dtpag <= :FIM AND DESDIS.EXTRA = 'S'
