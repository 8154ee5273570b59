-- Import of the court's tables from workbooks (TfrmImportaXLS).

-- The installation's exercise.
-- [instalacao]
SELECT TABEMPRESA.TIPO, CADCLI.CLNT1, CADCLI.MEXER FROM CADCLI INNER JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA
