-- Statements of the collection goals by bimester (TC-03): the goals of PREREC
-- by revenue code, the collection of the bimester :INICIO to :FIM and of the
-- year up to :FIM looked up by code among the first two revenue levels, and
-- the summary of the bimesters up to the chosen one.

-- [contas]
select prerec.codre, nomre, total as Previsto,
       (vjaneiro + vfevereiro + vmarco + vabril + vmaio + vjunho + vjulho + vagosto + vsetembro + voutubro + vnovembro + vdezembro) as MetaAno,
       (vjaneiro + vfevereiro) as Bim1,
       (vmarco + vabril) as Bim2,
       (vmaio + vjunho) as Bim3,
       (vjulho + vagosto) as Bim4,
       (vsetembro + voutubro) as Bim5,
       (vnovembro + vdezembro) as Bim6,
       cast(0 as float) as ArrecBim,
       cast(0 as float) as ArrecAno
from prerec
inner join rectab on rectab.codre = prerec.codre
order by prerec.codre

-- [arrecadado]
-- (sums named after the look-ups they answer)
select n1 codre, sum(mes) ArrecBim, sum(atual) ArrecAno
from receita_nivel(:INICIO, :FIM)
group by n1, nome1
union
select n2, sum(mes), sum(atual)
from receita_nivel(:INICIO, :FIM)
group by n2, nome2

-- [resumo_bimestre]
-- One bimester of the summary: %1 its number, %2 its goal months, %3 and %4
-- its first and last day ('mm/dd/yyyy').
select '%1º Bimestre' Bimestre,
       (select sum(%2) from prerec) as MetaBim1,
       (select sum(varec) from receit inner join recdis on recdis.ficha = receit.ficha
        where dtlan >= '%3' and dtlan <= '%4' and extra = 'N') as ArrecBim1
from paramorc
