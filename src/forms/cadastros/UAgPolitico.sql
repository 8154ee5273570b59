-- Political agents (TFrmAgPolitico and the agent picker): the list with the
-- kind's name; the screens add their condition and order.

-- [agentes]
SELECT CODIGO, CPF, NOME, TRIM(CASE TIPO WHEN '1' THEN 'PREFEITO' WHEN '2' THEN 'VICE-PREFEITO' WHEN '3' THEN 'VEREADOR' WHEN '4' THEN 'VEREADOR-PRESIDENTE' WHEN '5' THEN 'SECRETARIO MUNICIPAL' WHEN '6' THEN 'OUTROS' END) AS TIPO FROM QUIVA_AGENTEPOLITICO
