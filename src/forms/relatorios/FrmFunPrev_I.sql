-- Statements of the pension fund's budget execution: its revenue (by
-- revenue code) and expense (by economic category) of the period (:INI to
-- :FIM) and up to its end, summed in one pass over each table. "Up to the
-- end" runs from :INICIO_EXERCICIO, the exercise's first day. Both read the
-- fund's budget records only (EXTRA = 'N'; a revenue record without the mark
-- counts as budget, as the revenue annexes read it): a commitment carried
-- over from the year before sits on an extra-budgetary record of the fund
-- and is no expense of the exercise, nor is its cancellation.

-- [receita]
select recdis.codre as codigo, sum(case when receit.dtlan >= :INI then receit.varec end) as mes,
       sum(receit.varec) as acumulado
from receit inner join recdis on recdis.ficha = receit.ficha
where receit.dtlan >= :INICIO_EXERCICIO and receit.dtlan <= :FIM
  and recdis.tipo = 'PR' and coalesce(recdis.extra, 'N') = 'N'
group by recdis.codre

-- [despesa]
select desdis.catec as codigo, sum(case when despes.datae >= :INI then despes.vadem end) as mes,
       sum(despes.vadem) as acumulado
from despes inner join desdis on desdis.ficha = despes.ficha
where despes.datae >= :INICIO_EXERCICIO and despes.datae <= :FIM
  and desdis.tipo = 'PR' and desdis.extra = 'N'
group by desdis.catec
