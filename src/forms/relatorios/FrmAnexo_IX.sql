-- Statements of the comparison of authorised and realised expense (TC-09):
-- one row per budget record and five measures keyed by FICHA, all up to the
-- cut-off date :DATA.

-- [analitico]
select dd.Poder org, x.nome as Orgao,
       dd.Poder || dd.Orgao unid, o.nome as Unidade,
       dd.codlo, l.nome as Local,
       dd.cfpro, p.nome as ProjAtiv,
       dd.catec, c.nome as Categoria,
       dd.ficha, dd.dotac,
       a.nome as Acao
from desdis dd
left join tabcatec c on dd.catec = c.catec
left join tabprojativ p on dd.projativ = p.projativ
left join tabunidade l on dd.codlo = l.codlo
left join taborgao o on dd.orgao = o.orgao and dd.poder = o.poder
left join tabpoder x on dd.poder = x.poder
left join tabacao a on dd.acao = a.acao and a.projativ = dd.projativ
where (not cfpro is null) or (not cfpro = '')
order by dd.codlo, dd.cfpro, dd.catec

-- [realizada]
select ficha, sum(vadem) as Realizada
from despes
where datae <= :DATA
group by ficha

-- [orcamentario_mais]
-- (sums named after the look-ups they answer)
select desdis.ficha, sum(valor) as OrcaMais
from desald
left join desdis on desald.ficha = desdis.ficha
where desdis.dotac <> 0 and desald.valor > 0 and desald.dtlan <= :DATA
group by desdis.ficha

-- [orcamentario_menos]
select desdis.ficha, sum(valor) as OrcaMenos
from desald
left join desdis on desald.ficha = desdis.ficha
where desdis.dotac <> 0 and desald.valor < 0 and desald.dtlan <= :DATA
group by desdis.ficha

-- [extra_mais]
select desdis.ficha, sum(valor) as ExtraMais
from desald
left join desdis on desald.ficha = desdis.ficha
where desdis.dotac = 0 and desald.valor > 0 and desald.dtlan <= :DATA
group by desdis.ficha

-- [extra_menos]
select desdis.ficha, sum(valor) as ExtraMenos
from desald
left join desdis on desald.ficha = desdis.ficha
where desdis.dotac = 0 and desald.valor < 0 and desald.dtlan <= :DATA
group by desdis.ficha
