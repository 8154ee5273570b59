-- Statements of the expense realised by economic category (TC-05): rows by
-- budget unit and category and eleven measures keyed by CODLO and CATEC.
-- The month is the report's month of the exercise (the whole year: the year
-- itself); :INICIO_MES and :FIM_MES are its first and last day,
-- :INICIO_EXERCICIO the first day of the exercise. "Up to the month" runs
-- from :INICIO_EXERCICIO to :FIM_MES, "before it" from :INICIO_EXERCICIO to
-- the day before :INICIO_MES. Every measure sums budget records only
-- (EXTRA = 'N'), as the rows are: an extra-budgetary record of the same unit
-- and category (a carried-over commitment, its cancellation) is no budget
-- expense of the exercise.

-- [contas]
select dd.codlo, dd.poder, tp.nome nomepoder, dd.poder || dd.orgao orgao, tg.nome nomeorgao,
       tu.nome nomeunidade, dd.catec, tc.nome nomecatec, sum(dd.dotac) dotac
from desdis dd
inner join tabpoder tp on tp.poder = dd.poder
inner join taborgao tg on tg.orgao = dd.orgao and tg.poder = dd.poder
inner join tabunidade tu on tu.codlo = dd.codlo
left join tabcatec tc on tc.catec = dd.catec
where dd.extra <> 'S'
group by dd.codlo, dd.poder, tp.nome, dd.orgao, tg.nome, tu.nome, dd.catec, tc.nome
order by dd.codlo, dd.catec

-- [suplementado_anterior]
select desdis.codlo, desdis.catec, sum(desald.valor) as SuplePosAnt
from desald inner join desdis on desdis.ficha = desald.ficha
where desald.valor > 0 and desald.dtlan >= :INICIO_EXERCICIO and desald.dtlan < :INICIO_MES
  and desdis.extra = 'N'
group by desdis.codlo, desdis.catec

-- [reduzido_anterior]
select desdis.codlo, desdis.catec, sum(desald.valor) as SupleNegAnt
from desald inner join desdis on desdis.ficha = desald.ficha
where desald.valor < 0 and desald.dtlan >= :INICIO_EXERCICIO and desald.dtlan < :INICIO_MES
  and desdis.extra = 'N'
group by desdis.codlo, desdis.catec

-- [suplementado_mes]
select desdis.codlo, desdis.catec, sum(desald.valor) as SuplePosMes
from desald inner join desdis on desdis.ficha = desald.ficha
where desald.valor > 0 and desald.dtlan between :INICIO_MES and :FIM_MES and desdis.extra = 'N'
group by desdis.codlo, desdis.catec

-- [reduzido_mes]
select desdis.codlo, desdis.catec, sum(desald.valor) as SupleNegMes
from desald inner join desdis on desdis.ficha = desald.ficha
where desald.valor < 0 and desald.dtlan between :INICIO_MES and :FIM_MES and desdis.extra = 'N'
group by desdis.codlo, desdis.catec

-- [empenhado_mes]
select codlo, dp.catec, sum(vadem) as EmpMes
from despes dp inner join desdis dd on dd.ficha = dp.ficha
where dp.datae between :INICIO_MES and :FIM_MES and dd.extra = 'N' and vadem <> 0 and NOT tpem = 'RD'
  and nempg not in (select nempg from despes where tpem = 'RD')
group by codlo, dp.catec

-- [empenhado_acumulado]
select codlo, dp.catec, sum(vadem) as EmpAcu
from despes dp inner join desdis dd on dd.ficha = dp.ficha
where dp.datae between :INICIO_EXERCICIO and :FIM_MES and dd.extra = 'N' and vadem <> 0 and NOT tpem = 'RD'
  and nempg not in (select nempg from despes where tpem = 'RD')
group by codlo, dp.catec

-- [pago_mes]
select codlo, dp.catec, sum(vapag) as EmpPagMes
from despes dp inner join desdis dd on dp.ficha = dd.ficha
where dp.dtpag between :INICIO_MES and :FIM_MES and dp.subem = 0 and dd.extra = 'N'
group by codlo, dp.catec

-- [pago_acumulado]
select codlo, dp.catec, sum(vapag) as EmpPagAcu
from despes dp inner join desdis dd on dp.ficha = dd.ficha
where dp.dtpag between :INICIO_EXERCICIO and :FIM_MES and dp.subem = 0 and dd.extra = 'N'
group by codlo, dp.catec

-- [pago_parcelas_mes]
select dd.codlo, dd.catec, sum(ds.vapag) as SubPagMes
from dessub ds inner join despes dp on ds.pkemp = dp.pkemp
inner join desdis dd on dp.ficha = dd.ficha
where ds.dtpag between :INICIO_MES and :FIM_MES and dd.extra = 'N'
group by dd.codlo, dd.catec

-- [pago_parcelas_acumulado]
select dd.codlo, dd.catec, sum(ds.vapag) as SubPagAcu
from dessub ds inner join despes dp on dp.pkemp = ds.pkemp
inner join desdis dd on dd.ficha = dp.ficha
where ds.dtpag between :INICIO_EXERCICIO and :FIM_MES and dd.extra = 'N'
group by dd.codlo, dd.catec

-- [reservado]
-- (its sum is named after the look-up it answers, "Valor Reservado")
select codlo, dp.catec, sum(vadem) as EmpReserva
from despes dp inner join desdis dd on dd.ficha = dp.ficha
where dp.datae between :INICIO_EXERCICIO and :FIM_MES and dd.extra = 'N' and vadem <> 0 and TPEM = 'RD'
  and nempg in (select nempg from despes where tpem = 'RD')
group by codlo, dp.catec
