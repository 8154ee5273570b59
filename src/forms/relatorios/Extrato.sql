-- Bank statement: account and bank (a code or "%"), the period, the fixed
-- kind "A", the ordering letter and the discount filter are bound; the join
-- clause chosen by the screen follows the statement.

-- [movimento]
SELECT A.*, C.AGENCIA  FROM EXTRATO(:CONTA,:BANCO,:DTINI,:DTFIM,'A',:ORDEM,:FILTRA) A
