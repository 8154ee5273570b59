-- Statements of the financial trial balance (TC-01). Each section starts
-- with "-- [name]". #FILTRO# is replaced by the row's condition (its account
-- patterns bound as parameters); :INICIO, :FIM and :MES are parameters.

-- [diario_periodo]
select Cast(sum(debit) as Numeric(14,2)) as Deb, Cast(sum(credi) as Numeric(14,2)) as Cre
from condia where datae >= :INICIO and datae <= :FIM and (#FILTRO#) and (ie <> '36')

-- [diario_saldo_anterior]
select Cast(sum(debit) as Numeric(14,2)) as Deb, Cast(sum(credi) as Numeric(14,2)) as Cre
from condia where datae < :INICIO and (#FILTRO#)

-- [diario_saldo_seguinte]
select Cast(sum(debit) as Numeric(14,2)) as Deb, Cast(sum(credi) as Numeric(14,2)) as Cre
from condia where datae <= :FIM and (#FILTRO#)

-- [empenhado_no_mes]
SELECT SUM(CAST(DP.VADEM AS NUMERIC(14,2))) AS NOMES FROM DESPES DP
INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA
WHERE DD.EXTRA = 'N' AND EXTRACT(MONTH FROM DP.DATAE) = :MES

-- [pago_no_mes_sem_parcela]
SELECT SUM(CAST(DP.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESPES DP
INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA
WHERE DP.SUBEM = 0 AND DD.EXTRA = 'N' AND EXTRACT(MONTH FROM DP.DTPAG) = :MES
  AND EXTRACT(MONTH FROM DP.DATAE) = :MES

-- [pago_no_mes_parcelas]
SELECT SUM(CAST(DS.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESSUB DS
INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP
INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA
WHERE DD.EXTRA = 'N' AND EXTRACT(MONTH FROM DS.DTPAG) = :MES AND EXTRACT(MONTH FROM DP.DATAE) = :MES

-- [pago_de_meses_anteriores_sem_parcela]
SELECT SUM(CAST(DP.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESPES DP
INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA
WHERE DP.SUBEM = 0 AND (DD.EXTRA = 'N') AND EXTRACT(MONTH FROM DP.DTPAG) = :MES
  AND EXTRACT(MONTH FROM DP.DATAE) < :MES

-- [pago_de_meses_anteriores_parcelas]
SELECT SUM(CAST(DS.VAPAG AS NUMERIC(14,2))) AS NOMES FROM DESSUB DS
INNER JOIN DESPES DP ON DP.PKEMP = DS.PKEMP
INNER JOIN DESDIS DD ON DD.FICHA = DP.FICHA
WHERE DD.EXTRA = 'N' AND EXTRACT(MONTH FROM DS.DTPAG) = :MES AND EXTRACT(MONTH FROM DS.DATAE) < :MES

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
