-- Bank accounts and their date of inclusion in the court's sending
-- (TfrmContaCorrentePI). PK_DESCON is read with the list so a saved row is
-- found by its own key.

-- [contas]
SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, E.NOME, C.PK_DESCON FROM DESCON C INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA order by C.CONTA

-- [contasDaEntidade]
SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, E.NOME, C.PK_DESCON FROM DESCON C INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA WHERE C.EMPRESA = :EMPRESA order by C.CONTA

-- [entidades]
select EMPRESA, NOME from tabempresa order by empresa
