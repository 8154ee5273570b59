-- Statement of the additional credits (TC-16): supplements up to the month
-- row :MES, by month, kind and decree.

-- [analitico]
select paramorc.lei, paramorc.dtlei, desald.decreto,
       extract(month from desald.dtlan) as Mes, desald.ie, desald.valor,
       desald.ficha, desdis.dotac, desald.dtlan
from paramorc, desald
left join desdis on desald.ficha = desdis.ficha
where extract(month from desald.dtlan) <= :MES
  and desald.valor > 0
order by 4, 5, 3
