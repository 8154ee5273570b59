-- Statement of the payments of the period, one line per payment order with
-- its object, account and cheque (TC-13). :INI and :FIM are the period; the
-- account and cheque are the earliest cheque's. The cheques are ordered by an
-- expression of their key: the database reads the order's few cheques by
-- IX_CHEQORD_ORDPG and sorts them, where ordering by the key itself walks the
-- whole primary key for every payment.

-- [empenhos]
select v.dtpag, v.vapag, o.produ, f.nome,v.ordpg,(select first 1(conta) from cheqord where cheqord.ordpg=v.ordpg order by cheqord.cheqord + 0) conta, (select first 1(cheqn) from cheqord where cheqord.ordpg=v.ordpg order by cheqord.cheqord + 0) cheqn
from viewvapag_ordpg(:ini,:fim) v
inner join ordpag o on o.ordpg = v.ordpg
inner join desfor f on f.codif = o.codif
order by 1,5,6
