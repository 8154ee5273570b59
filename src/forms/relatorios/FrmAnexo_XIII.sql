-- Statement of the payments of the period, one line per payment order with
-- its object, account and cheque (TC-13). :INI and :FIM are the period; the
-- account and cheque are the earliest cheque's.

-- [empenhos]
select v.dtpag, v.vapag, o.produ, f.nome,v.ordpg,(select first 1(conta) from cheqord where cheqord.ordpg=v.ordpg order by cheqord.cheqord) conta, (select first 1(cheqn) from cheqord where cheqord.ordpg=v.ordpg order by cheqord.cheqord) cheqn
from viewvapag_ordpg(:ini,:fim) v
inner join ordpag o on o.ordpg = v.ordpg
inner join desfor f on f.codif = o.codif
order by 1,5,6
