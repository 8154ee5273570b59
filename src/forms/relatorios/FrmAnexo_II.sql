-- Statements of the revenue trial balance (TC-02): one row per classification
-- level of the revenue records (levels 1 to 7; equal rows of two levels print
-- once) over the period :INICIO to :FIM, the collection up to the month from
-- 1 January. :VINGRUPO and :VINCODIGO narrow the records to one link when not
-- empty.

-- [contas]
select a.n1 nivel, a.nome1 nome, sum(a.orcada_atual) previsto, sum(a.mes) mes, sum(a.atual) atual
from receita_nivel(:INICIO, :FIM) a
inner join recdis on recdis.ficha = a.ficha
where a.n1 is not null
  and (coalesce(cast(:VINGRUPO as varchar(3)), '') = '' or recdis.vingrupo = :VINGRUPO)
  and (coalesce(cast(:VINCODIGO as varchar(3)), '') = '' or recdis.vincodigo = :VINCODIGO)
group by a.n1, a.nome1
union
select a.n2, a.nome2, sum(a.orcada_atual), sum(a.mes), sum(a.atual)
from receita_nivel(:INICIO, :FIM) a
inner join recdis on recdis.ficha = a.ficha
where a.n2 is not null
  and (coalesce(cast(:VINGRUPO as varchar(3)), '') = '' or recdis.vingrupo = :VINGRUPO)
  and (coalesce(cast(:VINCODIGO as varchar(3)), '') = '' or recdis.vincodigo = :VINCODIGO)
group by a.n2, a.nome2
union
select a.n3, a.nome3, sum(a.orcada_atual), sum(a.mes), sum(a.atual)
from receita_nivel(:INICIO, :FIM) a
inner join recdis on recdis.ficha = a.ficha
where not a.n3 is null
  and (coalesce(cast(:VINGRUPO as varchar(3)), '') = '' or recdis.vingrupo = :VINGRUPO)
  and (coalesce(cast(:VINCODIGO as varchar(3)), '') = '' or recdis.vincodigo = :VINCODIGO)
group by a.n3, a.nome3
union
select a.n4, a.nome4, sum(a.orcada_atual), sum(a.mes), sum(a.atual)
from receita_nivel(:INICIO, :FIM) a
inner join recdis on recdis.ficha = a.ficha
where not a.n4 is null
  and (coalesce(cast(:VINGRUPO as varchar(3)), '') = '' or recdis.vingrupo = :VINGRUPO)
  and (coalesce(cast(:VINCODIGO as varchar(3)), '') = '' or recdis.vincodigo = :VINCODIGO)
group by a.n4, a.nome4
union
select a.n5, a.nome5, sum(a.orcada_atual), sum(a.mes), sum(a.atual)
from receita_nivel(:INICIO, :FIM) a
inner join recdis on recdis.ficha = a.ficha
where not a.n5 is null
  and (coalesce(cast(:VINGRUPO as varchar(3)), '') = '' or recdis.vingrupo = :VINGRUPO)
  and (coalesce(cast(:VINCODIGO as varchar(3)), '') = '' or recdis.vincodigo = :VINCODIGO)
group by a.n5, a.nome5
union
select a.n6, a.nome6, sum(a.orcada_atual), sum(a.mes), sum(a.atual)
from receita_nivel(:INICIO, :FIM) a
inner join recdis on recdis.ficha = a.ficha
where not a.n6 is null
  and (coalesce(cast(:VINGRUPO as varchar(3)), '') = '' or recdis.vingrupo = :VINGRUPO)
  and (coalesce(cast(:VINCODIGO as varchar(3)), '') = '' or recdis.vincodigo = :VINCODIGO)
group by a.n6, a.nome6
union
select a.n7, a.nome7, sum(a.orcada_atual), sum(a.mes), sum(a.atual)
from receita_nivel(:INICIO, :FIM) a
inner join recdis on recdis.ficha = a.ficha
where not a.n7 is null
  and (coalesce(cast(:VINGRUPO as varchar(3)), '') = '' or recdis.vingrupo = :VINGRUPO)
  and (coalesce(cast(:VINCODIGO as varchar(3)), '') = '' or recdis.vincodigo = :VINCODIGO)
group by a.n7, a.nome7
order by 1

-- [totais]
-- (every revenue record once)
select sum(a.orcada_atual) previsto, sum(a.mes) mes, sum(a.atual) atual
from receita_nivel(:INICIO, :FIM) a
inner join recdis on recdis.ficha = a.ficha
where a.n7 is not null
  and (coalesce(cast(:VINGRUPO as varchar(3)), '') = '' or recdis.vingrupo = :VINGRUPO)
  and (coalesce(cast(:VINCODIGO as varchar(3)), '') = '' or recdis.vincodigo = :VINCODIGO)
