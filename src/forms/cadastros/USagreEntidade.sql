-- Entities related to their court unit code (TFSagreEntidade). The save
-- clears the entity's lock dates, writes the rows and restores them, all in
-- one transaction; the entity is bound as :E.

-- [entidades]
select * from TABEMPRESA

-- [leTravas]
select trava, travadiario from tabempresa where empresa = :E

-- [limpaTravas]
update tabempresa set travadiario = Null, trava = Null where empresa = :E

-- [escreveTravas]
update tabempresa set trava = :T, travadiario = :D where empresa = :E
