-- Statements of the expense trial balance (TC-06): one row per budget record
-- with a functional code and a category, and sixteen measures keyed by FICHA.
-- :MES is the month row (13: the whole year).

-- [contas]
select dd.codlo, dd.poder, po.nome nomepoder, dd.poder || dd.orgao orgao, og.nome nomeorgao, dd.unidade, un.nome nomeunidade,
       dd.funcao, dd.projativ, dd.ficha, dd.cfpro, dd.subfuncao, dd.programa, dd.catec, cast(dd.dotac as numeric(14,2)) dotac,
       pa.nome projetoatividade, tc.nome categoria
from desdis dd
inner join tabpoder po on po.poder = dd.poder
inner join taborgao og on og.orgao = dd.orgao and og.poder = dd.poder
inner join tabunidade un on un.codlo = dd.codlo
inner join tabprojativ pa on pa.projativ = dd.projativ
left join tabcatec tc on tc.catec = dd.catec
where not dd.cfpro is null
  and not dd.catec is null
order by dd.codlo, dd.cfpro, dd.catec

-- [suplementado_anterior]
select ficha, cast(sum(valor) as numeric(14,2)) as SuplePosAnt
from desald
where valor > 0 and extract(month from dtlan) < :MES
group by ficha

-- [reduzido_anterior]
select ficha, cast(sum(valor) as numeric(14,2)) as SupleNegAnt
from desald
where valor < 0 and extract(month from dtlan) < :MES
group by ficha

-- [suplementado_mes]
select ficha, cast(sum(valor) as numeric(14,2)) as SuplePosMes
from desald
where valor > 0 and extract(month from dtlan) = :MES
group by ficha

-- [reduzido_mes]
select ficha, cast(sum(valor) as numeric(14,2)) as SupleNegMes
from desald
where valor < 0 and extract(month from dtlan) = :MES
group by ficha

-- [empenhado_mes]
select ficha, cast(sum(vadem) as numeric(14,2)) as EmpMes
from despes
where extract(month from datae) = :MES and vadem > 0
group by ficha

-- [empenhado_acumulado]
select ficha, cast(sum(vadem) as numeric(14,2)) as EmpAcu
from despes
where extract(month from datae) <= :MES and vadem > 0
group by ficha

-- [anulado_mes]
select ficha, cast(sum(vadem) as numeric(14,2)) as EmpAnuMes
from despes
where extract(month from datae) = :MES and vadem < 0
group by ficha

-- [anulado_acumulado]
select ficha, cast(sum(vadem) as numeric(14,2)) as EmpAnuAcu
from despes
where extract(month from datae) <= :MES and vadem < 0
group by ficha

-- [pago_mes]
select dp.ficha, cast(sum(dp.vapag) as numeric(14,2)) as EmpPagMes
from despes dp
left join desdis dd on dp.ficha = dd.ficha
where extract(month from dp.dtpag) = :MES and dp.subem = 0 and dd.extra = 'N'
group by dp.ficha

-- [pago_acumulado]
select dp.ficha, cast(sum(dp.vapag) as numeric(14,2)) as EmpPagAcu
from despes dp
left join desdis dd on dp.ficha = dd.ficha
where extract(month from dp.dtpag) <= :MES and dp.subem = 0 and dd.extra = 'N'
group by dp.ficha

-- [pago_parcelas_mes]
select dp.ficha, cast(sum(ds.vapag) as numeric(14,2)) as SubPagMes
from dessub ds
inner join despes dp on dp.pkemp = ds.pkemp
inner join desdis dd on dd.ficha = dp.ficha
where extract(month from ds.dtpag) = :MES and dd.extra = 'N'
group by dp.ficha

-- [pago_parcelas_acumulado]
select dp.ficha, cast(sum(ds.vapag) as numeric(14,2)) as SubPagAcu
from dessub ds
inner join despes dp on dp.pkemp = ds.pkemp
inner join desdis dd on dd.ficha = dp.ficha
where extract(month from ds.dtpag) <= :MES and dd.extra = 'N'
group by dp.ficha

-- [parcelas_liquidadas_mes]
-- (sums named after the look-ups they answer)
select dp.ficha, cast(sum(ds.vadem) as numeric(14,2)) as SubLiqMes
from dessub ds
inner join despes dp on dp.pkemp = ds.pkemp
where extract(month from ds.datae) = :MES and dp.dtliq is null
group by dp.ficha

-- [liquidado_mes]
select ficha, cast(sum(vadem) as numeric(14,2)) as EmpLiqMes
from despes
where extract(month from dtliq) = :MES
group by ficha

-- [liquidado_acumulado]
select ficha, cast(sum(vadem) as numeric(14,2)) as EmpLiqAcu
from despes
where extract(month from dtliq) <= :MES
group by ficha

-- [parcelas_liquidadas_acumulado]
select dp.ficha, cast(sum(ds.vadem) as numeric(14,2)) as SubLiqAcu
from dessub ds
inner join despes dp on dp.pkemp = ds.pkemp
where extract(month from ds.datae) <= :MES and dp.dtliq is null
group by dp.ficha
