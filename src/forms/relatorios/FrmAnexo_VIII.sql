-- Statements of the comparison of forecast and collected revenue (TC-08): one
-- row per classification level over the period :INICIO to :FIM, the
-- collection up to the month from 1 January.

-- [receitas]
select n1 nivel, nome1 nome, sum(orcada_atual) previsto,
       sum(mes) mes, sum(atual) atual
from receita_nivel(:INICIO, :FIM)
group by n1, nome1
union
select n2, nome2, sum(orcada_atual), sum(mes), sum(atual)
from receita_nivel(:INICIO, :FIM)
group by n2, nome2
union
select n3, nome3, sum(orcada_atual), sum(mes), sum(atual)
from receita_nivel(:INICIO, :FIM)
where not n3 is null
group by n3, nome3
union
select n4, nome4, sum(orcada_atual), sum(mes), sum(atual)
from receita_nivel(:INICIO, :FIM)
where not n4 is null
group by n4, nome4
union
select n5, nome5, sum(orcada_atual), sum(mes), sum(atual)
from receita_nivel(:INICIO, :FIM)
where not n5 is null
group by n5, nome5
union
select n6, nome6, sum(orcada_atual), sum(mes), sum(atual)
from receita_nivel(:INICIO, :FIM)
group by n6, nome6
union
select n7, nome7, sum(orcada_atual), sum(mes), sum(atual)
from receita_nivel(:INICIO, :FIM)
group by n7, nome7
order by 1

-- [totais]
select sum(orcada_atual) previsto, sum(mes) mes, sum(atual) atual
from receita_nivel(:INICIO, :FIM)
