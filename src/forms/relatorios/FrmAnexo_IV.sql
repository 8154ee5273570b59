-- Statements of the extra-budgetary trial balance (TC-04). Each section
-- starts with "-- [name]"; :INICIO and :FIM are the period.

-- [analitico]
select distinct condia.balco, condia.titco from condia inner join desdis on desdis.balco=condia.balco and desdis.extra='S'

-- [anterior]
select condia.balco, condia.titco, cast(sum(credi) as Numeric(14,2)) as Credito,
cast(sum(debit) as Numeric(14,2)) as Debito
from condia
where condia.datae < :Inicio
group by condia.balco, condia.titco

-- [movimento]
select condia.balco, condia.titco,
sum(cast(credi as Numeric(14,2))) as Inscricao,
sum(cast(debit as Numeric(14,2))) as Baixa
from condia
where  condia.datae >= :Inicio and condia.datae <= :Fim
group by condia.balco, condia.titco
