-- Statements of the evolution and execution of the budget (TC-11): the
-- budget records and six measures keyed by FICHA. The month is the report's
-- month of the exercise (the whole year: the year itself); :INICIO_MES and
-- :FIM_MES are its first and last day, :INICIO_EXERCICIO the first day of
-- the exercise. "Up to the month" runs from :INICIO_EXERCICIO to :FIM_MES,
-- "before it" from :INICIO_EXERCICIO to the day before :INICIO_MES.

-- [contas]
select P.PODER, P.NOME NOMEPODER,
       O.PODER || O.ORGAO ORGAO, O.NOME NOMEORGAO,
       U.CODLO, U.NOME NOMEUNIDADE,
       D.FUNCAO, D.PROJATIV, D.FICHA,
       D.CFPRO, D.SUBFUNCAO, D.PROGRAMA,
       D.CATEC, D.DOTAC
from DESDIS D
INNER JOIN TABPODER P ON P.PODER = D.PODER
INNER JOIN TABORGAO O ON O.ORGAO = D.ORGAO AND O.PODER = D.PODER
INNER JOIN TABUNIDADE U ON U.CODLO = D.CODLO
WHERE D.CFPRO IS NOT NULL
ORDER BY D.CODLO, D.CFPRO, D.CATEC

-- [empenhado_mes]
select dp.ficha, sum(dp.vadem) as EmpMes from despes dp
inner join desdis dd on dd.ficha = dp.ficha
where dp.datae between :INICIO_MES and :FIM_MES and dd.extra <> 'S'
group by dp.ficha

-- [empenhado_acumulado]
select dp.ficha, sum(dp.vadem) as EmpAcu from despes dp
inner join desdis dd on dd.ficha = dp.ficha
where dp.datae between :INICIO_EXERCICIO and :FIM_MES and dd.extra <> 'S'
group by dp.ficha

-- [pago_mes]
select vw.ficha, sum(vw.vapag) EmpPagMes from viewvapag vw
inner join desdis dd on dd.ficha = vw.ficha
where vw.dtpag between :INICIO_MES and :FIM_MES and dd.extra <> 'S'
group by vw.ficha

-- [pago_acumulado]
select vw.ficha, sum(vw.vapag) EmpPagAcu from viewvapag vw
inner join desdis dd on dd.ficha = vw.ficha
where vw.dtpag between :INICIO_EXERCICIO and :FIM_MES and dd.extra <> 'S'
group by vw.ficha

-- [alteracoes_anteriores]
select ficha, sum(valor) as SupleAnt from desald where dtlan >= :INICIO_EXERCICIO and dtlan < :INICIO_MES group by ficha

-- [alteracoes_mes]
select ficha, sum(valor) as SupleMes from desald where dtlan between :INICIO_MES and :FIM_MES group by ficha
