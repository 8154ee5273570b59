-- Sums of the annex of resources tied to health and education (TC 217 XVI)
-- for the period :INI to :FIM, each table read once, per resource source
-- (FONRO), national source of the sheet (FONTE_STN) and, for expense, kind
-- of the sheet (TIPO: 'FM' Fundeb 60 %, 'FO' Fundeb 40 %); each line of the
-- court's lists adds up the sums of its sources. The sums join the source
-- table (FONRO) as the blocks always did, so a code registered more than once
-- counts once per registration. "folha_c" takes the budget sheets and those
-- without the EXTRA flag, "folha_p" only the sheets flagged 'N'. The
-- liquidations and payments take their sheet through the views' own FICHA,
-- the commitment's (each view already joins it).

-- [fontes]
select distinct fonro from fonro where fonro is not null

-- [origens]
-- The sources the exercise's sheets relate to a national source, whatever
-- their movement: the lines they stand for are listed.
select distinct y.fonro, y.fonte_stn, y.tipo
from desdis y
inner join fonro x on x.fonro = y.fonro
where y.fonte_stn is not null
union
select distinct y.fonro, y.fonte_stn, cast(null as varchar(2))
from recdis y
inner join fonro x on x.fonro = y.fonro
where y.fonte_stn is not null

-- [receitas]
-- Revenue of budget sheets (and sheets without the flag), per source,
-- national source and revenue code without its dots (a revenue sheet has no
-- kind).
select x.fonro, y.fonte_stn, cast(null as varchar(2)) as tipo, replace(y.codre, '.', '') as codigo,
       sum(z.varec) as valor
from receit z
inner join recdis y on y.ficha = z.ficha
inner join fonro x on x.fonro = y.fonro
where coalesce(y.extra, 'N') = 'N' and z.dtlan between :INI and :FIM
group by 1, 2, 4

-- [empenhado]
select x.fonro, y.fonte_stn, y.tipo,
       sum(case when coalesce(y.extra, 'N') = 'N' then z.vadem end) as folha_c,
       sum(case when y.extra = 'N' then z.vadem end) as folha_p
from despes z
inner join desdis y on y.ficha = z.ficha
inner join fonro x on x.fonro = y.fonro
where z.datae between :INI and :FIM
group by 1, 2, 3

-- [liquidado]
select x.fonro, y.fonte_stn, y.tipo,
       sum(case when coalesce(y.extra, 'N') = 'N' then v.vadem end) as folha_c,
       sum(case when y.extra = 'N' then v.vadem end) as folha_p
from viewliq v
inner join desdis y on y.ficha = v.ficha
inner join fonro x on x.fonro = y.fonro
where v.datae between :INI and :FIM
group by 1, 2, 3

-- [pago]
select x.fonro, y.fonte_stn, y.tipo,
       sum(case when coalesce(y.extra, 'N') = 'N' then v.vapag end) as folha_c,
       sum(case when y.extra = 'N' then v.vapag end) as folha_p
from viewvapag v
inner join desdis y on y.ficha = v.ficha
inner join fonro x on x.fonro = y.fonro
where v.dtpag between :INI and :FIM
group by 1, 2, 3
