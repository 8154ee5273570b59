-- Technicians responsible for the sending (TFrmTecnicoResponsavel): the list
-- with the kind's name; the screen adds its condition and order.

-- [tecnicos]
SELECT CODIGO, CPF, NOME, TRIM(CASE TIPO WHEN '1' THEN 'CONTADOR' WHEN '2' THEN 'TÉCNICO DE CONTABILIDADE' END) AS TIPO FROM QUIVA_RESPOSANVEL
