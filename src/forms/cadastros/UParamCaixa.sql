-- The cash accounts' chart code of the installation (TFrmParamCaixa): the
-- installation row, QUIVACAIXA edited and written back.

-- [instalacao]
select * from cadcli
