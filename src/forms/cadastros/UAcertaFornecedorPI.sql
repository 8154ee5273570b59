-- Suppliers and the reference month of their sending (TfrmAcertaFornecedorPI).

-- [fornecedores]
SELECT * FROM SAGRES_FORNECEDOR ORDER BY REF, NOME

-- The filter: %1 holds the conditions typed ("porDocumento", "porNome").
-- [filtrados]
SELECT * FROM SAGRES_FORNECEDOR WHERE NOT REF IS NULL %1 ORDER BY REF, NOME

-- [porDocumento]
AND CPFCNPJ LIKE :CPF

-- %1: the name without case and accents.
-- [porNome]
AND %1 LIKE :NOME
