-- Statement of the budget supplements and reductions (TC-10). The period is
-- the report's month of the exercise (the whole year: the year itself),
-- :INICIO_MES to :FIM_MES; the year runs from :INICIO_EXERCICIO to :FIM_MES.
-- Reductions come positive.

-- [relatorio]
select desdis.poder, p.nome as nomepoder,
       desdis.poder || desdis.orgao orgao, o.nome as nomeorgao,
       desdis.codlo, u.nome as nomeunidade,
       x.ficha, desdis.catec, c.nome as Categoria,
       (select sum(a.valor) from desald a where a.valor > 0 and a.dtlan between :INICIO_MES and :FIM_MES and a.ficha = x.ficha) SuplePosPer,
       (select sum(b.valor) * -1 from desald b where b.valor < 0 and b.dtlan between :INICIO_MES and :FIM_MES and b.ficha = x.ficha) SupleNegPer,
       (select sum(c.valor) from desald c where c.valor > 0 and c.dtlan between :INICIO_EXERCICIO and :FIM_MES and c.ficha = x.ficha) SuplePosAtu,
       (select sum(d.valor) * -1 from desald d where d.valor < 0 and d.dtlan between :INICIO_EXERCICIO and :FIM_MES and d.ficha = x.ficha) SupleNegAtu
from desald x
inner join desdis on desdis.ficha = x.ficha
inner join tabpoder p on p.poder = desdis.poder
inner join taborgao o on o.orgao = desdis.orgao and o.poder = desdis.poder
inner join tabunidade u on u.codlo = desdis.codlo
inner join tabcatec c on c.catec = desdis.catec
  and x.dtlan between :INICIO_EXERCICIO and :FIM_MES
group by desdis.poder, p.nome, desdis.orgao, o.nome,
         desdis.codlo, u.nome,
         x.ficha, desdis.catec, c.nome
order by desdis.codlo, x.ficha
