-- Brings a database made before the module ran on a cluster to db/schema.sql's shape.
-- Every step is skipped where it was done before, so it may run on any database, again
-- and again; the suite's other programs keep working, since only columns and indexes are
-- added.

-- The commission generation's guard: its batches write this counter on their orders.
ALTER TABLE pedido_venda_cabecalho
  ADD COLUMN IF NOT EXISTS geracaocomissao INT NOT NULL DEFAULT 0 AFTER status;

-- A key on each log (a cluster under wsrep_mode=REQUIRED_PRIMARY_KEY refuses tables
-- without one). The existing rows are numbered in the order they were stored.
ALTER TABLE log_pedido_venda ADD COLUMN IF NOT EXISTS id INT NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST;
ALTER TABLE log_cliente ADD COLUMN IF NOT EXISTS id INT NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST;
ALTER TABLE log ADD COLUMN IF NOT EXISTS id INT NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST;

-- The order list by commission date finds the payments' invoices from these indexes alone.
-- They begin with the columns of ix_receber_status_datapagamento and ix_nfe_nota_serie,
-- which a database administrator may drop once no other program names them in a hint.
CREATE INDEX IF NOT EXISTS ix_receber_status_datapagamento_paid
  ON receber (status, datapagamento, planodeconta, nota, serie, cliente);
CREATE INDEX IF NOT EXISTS ix_nfe_nota_serie_cliente_pedido ON nfe (nota, serie, cliente, pedido);
