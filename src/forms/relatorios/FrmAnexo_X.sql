-- Statement of the budget supplements and reductions (TC-10). :MES is the
-- month row (13: the whole year). Reductions come positive.

-- [relatorio]
select desdis.poder, p.nome as nomepoder,
       desdis.poder || desdis.orgao orgao, o.nome as nomeorgao,
       desdis.codlo, u.nome as nomeunidade,
       x.ficha, desdis.catec, c.nome as Categoria,
       (select sum(a.valor) from desald a where a.valor > 0 and extract(month from a.dtlan) = :MES and a.ficha = x.ficha) SuplePosPer,
       (select sum(b.valor) * -1 from desald b where b.valor < 0 and extract(month from b.dtlan) = :MES and b.ficha = x.ficha) SupleNegPer,
       (select sum(c.valor) from desald c where c.valor > 0 and extract(month from c.dtlan) <= :MES and c.ficha = x.ficha) SuplePosAtu,
       (select sum(d.valor) * -1 from desald d where d.valor < 0 and extract(month from d.dtlan) <= :MES and d.ficha = x.ficha) SupleNegAtu
from desald x
inner join desdis on desdis.ficha = x.ficha
inner join tabpoder p on p.poder = desdis.poder
inner join taborgao o on o.orgao = desdis.orgao and o.poder = desdis.poder
inner join tabunidade u on u.codlo = desdis.codlo
inner join tabcatec c on c.catec = desdis.catec
  and extract(month from x.dtlan) <= :MES
group by desdis.poder, p.nome, desdis.orgao, o.nome,
         desdis.codlo, u.nome,
         x.ficha, desdis.catec, c.nome
order by desdis.codlo, x.ficha
