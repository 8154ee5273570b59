-- Extra-budget revenues, expenses and deductions related to the court's
-- codes (TFM9); the relationship statements are RelacionamentoTabelas.sql's.

-- The entities of the choice box, when the screen has a connection of its own.
-- [entidades]
select * from tabempresa order by empresa ascending
