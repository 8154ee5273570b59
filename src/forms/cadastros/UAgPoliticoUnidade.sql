-- Managers and orderers by budget unit (TFrmAgPoliticoUnidade): the same
-- screen over QUIVA_GESTOR and QUIVA_ORDENADOR; %1 is the screen's table.

-- [termos]
SELECT * FROM (SELECT DISTINCT X.CODIGO, X.CODIGO_AG, A.CPF, A.NOME, X.UNIDADE, T.NOME AS NOME_UNIDADE, X.DTINI, X.DTFIM FROM %1 X INNER JOIN QUIVA_AGENTEPOLITICO A ON A.CODIGO = X.CODIGO_AG LEFT JOIN TABUNIDADE T ON T.CODLO = X.UNIDADE)

-- [excluiTodos]
DELETE FROM %1

-- What "Excluir Todos" takes away: every row, listed or not.
-- [contaTodos]
SELECT COUNT(*) FROM %1

-- [agente]
SELECT CODIGO, CPF, NOME FROM QUIVA_AGENTEPOLITICO WHERE CODIGO = :CODIGO

-- The unit whose code is the text, else the first whose code begins with it.
-- [unidade]
SELECT DISTINCT CODLO, NOME, CASE WHEN CODLO = CAST(:EXATO AS VARCHAR(100)) THEN 0 ELSE 1 END AS ORDEM FROM TABUNIDADE WHERE COALESCE(PODER, '') <> '99' AND CODLO LIKE CAST(:PREFIXO AS VARCHAR(101)) ORDER BY 3, 1
