-- Accounts of the accounting plan and their date of inclusion in the court's
-- sending (TfrmContaContabilPI); CONTA joins the account and the entity.

-- [contas]
SELECT DISTINCT EMPRESA, BALCO, TITCO, D_C, DT_INSERIR, CAST(TRIM(BALCO) || LPAD(EMPRESA, 2, '0') AS VARCHAR(18)) AS CONTA FROM CONPLA_ZUNK
