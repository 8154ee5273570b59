-- Statements of the expense trial balance (TC-06): one row per budget record
-- with a functional code and a category, and sixteen measures keyed by FICHA,
-- read in one pass per table. The month is the report's month of the
-- exercise (the whole year: the year itself); :INICIO_MES and
-- :FIM_MES are its first and last day, :INICIO_EXERCICIO the first day of the
-- exercise. "Up to the month" runs from :INICIO_EXERCICIO to :FIM_MES,
-- "before it" from :INICIO_EXERCICIO to the day before :INICIO_MES. Sums taken
-- only on budget records flagged EXTRA = 'N' are made per record and kept
-- when its record is flagged so. The commitments are grouped by "ficha + 0":
-- grouped by the column itself, the engine walks the table through the index
-- on FICHA one record at a time instead of reading it in order and sorting.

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

-- [alteracoes]
select ficha,
       cast(sum(case when valor > 0 and dtlan < :INICIO_MES then valor end) as numeric(14,2)) as SuplePosAnt,
       cast(sum(case when valor < 0 and dtlan < :INICIO_MES then valor end) as numeric(14,2)) as SupleNegAnt,
       cast(sum(case when valor > 0 and dtlan >= :INICIO_MES then valor end) as numeric(14,2)) as SuplePosMes,
       cast(sum(case when valor < 0 and dtlan >= :INICIO_MES then valor end) as numeric(14,2)) as SupleNegMes
from desald
where dtlan between :INICIO_EXERCICIO and :FIM_MES
group by ficha

-- [empenhos]
select e.ficha, e.EmpMes, e.EmpAcu, e.EmpAnuMes, e.EmpAnuAcu,
       case when dd.extra = 'N' then e.EmpPagMes end as EmpPagMes,
       case when dd.extra = 'N' then e.EmpPagAcu end as EmpPagAcu,
       e.EmpLiqMes, e.EmpLiqAcu
from (select ficha + 0 as ficha,
             cast(sum(case when datae between :INICIO_MES and :FIM_MES and vadem > 0 then vadem end) as numeric(14,2)) as EmpMes,
             cast(sum(case when datae between :INICIO_EXERCICIO and :FIM_MES and vadem > 0 then vadem end) as numeric(14,2)) as EmpAcu,
             cast(sum(case when datae between :INICIO_MES and :FIM_MES and vadem < 0 then vadem end) as numeric(14,2)) as EmpAnuMes,
             cast(sum(case when datae between :INICIO_EXERCICIO and :FIM_MES and vadem < 0 then vadem end) as numeric(14,2)) as EmpAnuAcu,
             cast(sum(case when dtpag between :INICIO_MES and :FIM_MES and subem = 0 then vapag end) as numeric(14,2)) as EmpPagMes,
             cast(sum(case when dtpag between :INICIO_EXERCICIO and :FIM_MES and subem = 0 then vapag end) as numeric(14,2)) as EmpPagAcu,
             cast(sum(case when dtliq between :INICIO_MES and :FIM_MES then vadem end) as numeric(14,2)) as EmpLiqMes,
             cast(sum(case when dtliq between :INICIO_EXERCICIO and :FIM_MES then vadem end) as numeric(14,2)) as EmpLiqAcu
      from despes
      where datae between :INICIO_EXERCICIO and :FIM_MES
         or dtpag between :INICIO_EXERCICIO and :FIM_MES
         or dtliq between :INICIO_EXERCICIO and :FIM_MES
      group by 1) e
left join desdis dd on dd.ficha = e.ficha

-- [parcelas]
select p.ficha,
       case when dd.extra = 'N' then p.SubPagMes end as SubPagMes,
       case when dd.extra = 'N' then p.SubPagAcu end as SubPagAcu,
       p.SubLiqMes, p.SubLiqAcu
from (select dp.ficha,
             cast(sum(case when ds.dtpag between :INICIO_MES and :FIM_MES then ds.vapag end) as numeric(14,2)) as SubPagMes,
             cast(sum(case when ds.dtpag between :INICIO_EXERCICIO and :FIM_MES then ds.vapag end) as numeric(14,2)) as SubPagAcu,
             cast(sum(case when ds.datae between :INICIO_MES and :FIM_MES and dp.dtliq is null then ds.vadem end) as numeric(14,2)) as SubLiqMes,
             cast(sum(case when ds.datae between :INICIO_EXERCICIO and :FIM_MES and dp.dtliq is null then ds.vadem end) as numeric(14,2)) as SubLiqAcu
      from dessub ds
      inner join despes dp on dp.pkemp = ds.pkemp
      where ds.dtpag between :INICIO_EXERCICIO and :FIM_MES
         or ds.datae between :INICIO_EXERCICIO and :FIM_MES
      group by dp.ficha) p
left join desdis dd on dd.ficha = p.ficha
