-- Funding sources related to the court's resource-source codes (TFFonte):
-- the rows the grid edits; the provider writes FONCODIGOTCE back.

-- [fontes]
select * from FONCODIGO
