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

-- Figures the order list shows for each order, kept as the items, commission links,
-- invoices and receivables are written, by whichever program writes them: the triggers
-- below recompute an order's figures from its rows in the writing transaction, so that the
-- list reads them instead of summing every listed order's rows at each refresh. Receivables
-- are kept per account, since the list leaves out the one its configuration names.
CREATE TABLE IF NOT EXISTS pedido_venda_totais (
  pedido INT NOT NULL,
  totproduto DECIMAL(65,10),         -- items' net total
  comissao DECIMAL(65,15),           -- items' commission
  pagar INT NOT NULL DEFAULT 0,      -- commission payables
  PRIMARY KEY (pedido)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- An order's receivables on its one account beside its other figures, so that the list
-- reads a single row for most orders; the list sums the per-account rows below only for an
-- order with receivables on several accounts.
ALTER TABLE pedido_venda_totais
  ADD COLUMN IF NOT EXISTS contas INT NOT NULL DEFAULT 0,  -- accounts with receivables
  ADD COLUMN IF NOT EXISTS planodeconta VARCHAR(255),      -- the one account; these figures are its
  ADD COLUMN IF NOT EXISTS aberto DECIMAL(65,10),
  ADD COLUMN IF NOT EXISTS baixado DECIMAL(65,10),
  ADD COLUMN IF NOT EXISTS pagamento DATETIME;
-- Its authorised invoices, a repeated invoice row once, and the one's columns when it has
-- one: the list joins the invoices only for an order with several.
ALTER TABLE pedido_venda_totais
  ADD COLUMN IF NOT EXISTS notas INT NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS nota INT,
  ADD COLUMN IF NOT EXISTS serie INT,
  ADD COLUMN IF NOT EXISTS dataemissao DATETIME;

CREATE TABLE IF NOT EXISTS pedido_venda_totais_receber (
  pedido INT NOT NULL,
  planodeconta VARCHAR(255) NOT NULL,
  aberto DECIMAL(65,10),             -- open receivables
  baixado DECIMAL(65,10),            -- paid receivables
  pagamento DATETIME,                -- the latest payment
  PRIMARY KEY (pedido, planodeconta),
  KEY ix_pedido_venda_totais_receber_pagamento (pagamento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The earliest due date of each client's open receivables per account, which the list's
-- overdue flag compares with its limit instead of searching the receivables. A receivable
-- without an account is kept apart (sem_conta), since only the associates' flag counts it.
-- A row stays, its date null, once the client has no open receivable on that account left.
CREATE TABLE IF NOT EXISTS pedido_venda_totais_vencimento (
  cliente VARCHAR(255) NOT NULL,
  sem_conta TINYINT NOT NULL,        -- 1: the receivables without an account
  planodeconta VARCHAR(255) NOT NULL,
  vencimento DATETIME,               -- the earliest due date of the open receivables
  PRIMARY KEY (cliente, sem_conta, planodeconta)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Each authorised invoice of an order, a repeated invoice row once, under the key of its
-- first row: the list joins them, in the order they were stored, for an order with several
-- and where its filter reads the invoices.
CREATE TABLE IF NOT EXISTS pedido_venda_totais_nota (
  pedido INT NOT NULL,
  codigo INT NOT NULL,               -- nfe.codigo
  nota INT,
  serie INT,
  dataemissao DATETIME,
  PRIMARY KEY (pedido, codigo),
  KEY ix_pedido_venda_totais_nota_nota (nota),
  KEY ix_pedido_venda_totais_nota_dataemissao (dataemissao)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Each registered client once, with the columns the list shows and what its overdue flag
-- compares with the limit: the earliest due date of its open receivables on an account,
-- that account, and the earliest on the other accounts, so that the one the configuration
-- leaves out is left out without a search; and the earliest of its registered associates'
-- open receivables on any account.
CREATE TABLE IF NOT EXISTS pedido_venda_totais_cliente (
  cliente VARCHAR(255) NOT NULL,     -- cliente.cnpjcpf
  rs VARCHAR(255),
  estado VARCHAR(255),
  vencimento DATETIME,
  conta VARCHAR(255),
  vencimento_outra DATETIME,
  vencimento_associados DATETIME,
  PRIMARY KEY (cliente)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DELIMITER //

-- Each procedure writes nothing for a row of no order (a null key), which has no kept row.
CREATE OR REPLACE PROCEDURE pedido_venda_refaz_itens(IN p INT) MODIFIES SQL DATA
BEGIN
  IF p IS NOT NULL THEN
    INSERT INTO pedido_venda_totais (pedido, totproduto, comissao)
    SELECT p, SUM(COALESCE(i.qtdautorizada * i.valorautorizado, 0) - COALESCE(i.descontoitemautorizado, 0)),
           SUM((COALESCE(i.qtdautorizada * i.valorautorizado, 0) - COALESCE(i.descontoitemautorizado, 0))
               * COALESCE(i.comissao, 0)) / 100
      FROM pedido_venda_itens i WHERE i.codigocabecalho = p
    ON DUPLICATE KEY UPDATE totproduto = VALUES(totproduto), comissao = VALUES(comissao);
  END IF;
END//

CREATE OR REPLACE PROCEDURE pedido_venda_refaz_pagar(IN p INT) MODIFIES SQL DATA
BEGIN
  IF p IS NOT NULL THEN
    INSERT INTO pedido_venda_totais (pedido, pagar)
    SELECT p, COUNT(*) FROM pedido_venda_pag_comissao pc WHERE pc.codigopedido = p
    ON DUPLICATE KEY UPDATE pagar = VALUES(pagar);
  END IF;
END//

CREATE OR REPLACE PROCEDURE pedido_venda_refaz_notas(IN p INT) MODIFIES SQL DATA
BEGIN
  IF p IS NOT NULL THEN
    -- The order's kept row first, so that writers of one order's invoices wait for each
    -- other there instead of deadlocking on the gap the deleted rows leave.
    INSERT INTO pedido_venda_totais (pedido) VALUES (p) ON DUPLICATE KEY UPDATE pedido = pedido;
    DELETE FROM pedido_venda_totais_nota WHERE pedido = p;
    INSERT INTO pedido_venda_totais_nota (pedido, codigo, nota, serie, dataemissao)
    SELECT p, n.codigo, n.nota, n.serie, n.dataemissao
      FROM nfe n WHERE n.pedido = p AND n.nprot <> '' AND (n.protcanc IS NULL OR n.protcanc = '')
       AND NOT EXISTS (SELECT 1 FROM nfe d WHERE d.pedido = p AND d.codigo < n.codigo AND d.nota <=> n.nota
                        AND d.serie <=> n.serie AND d.dataemissao + 0 <=> n.dataemissao + 0
                        AND d.nprot <> '' AND (d.protcanc IS NULL OR d.protcanc = ''));
    UPDATE pedido_venda_totais t,
           (SELECT COUNT(*) AS notas, IF(COUNT(*) = 1, MIN(kn.nota), NULL) AS nota,
                   IF(COUNT(*) = 1, MIN(kn.serie), NULL) AS serie, IF(COUNT(*) = 1, MIN(kn.dataemissao), NULL) AS dataemissao
              FROM pedido_venda_totais_nota kn WHERE kn.pedido = p) k
       SET t.notas = k.notas, t.nota = k.nota, t.serie = k.serie, t.dataemissao = k.dataemissao
     WHERE t.pedido = p;
  END IF;
END//

-- Each receivable once per order, though the order holds its invoice in several rows.
CREATE OR REPLACE PROCEDURE pedido_venda_refaz_receber(IN p INT) MODIFIES SQL DATA
BEGIN
  DELETE FROM pedido_venda_totais_receber WHERE pedido = p;
  INSERT INTO pedido_venda_totais_receber (pedido, planodeconta, aberto, baixado, pagamento)
  SELECT rn.pedido, r.planodeconta, SUM(CASE WHEN r.status = 'A' THEN r.valor END),
         SUM(CASE WHEN r.status = 'B' THEN r.valorpago END), MAX(CASE WHEN r.status = 'B' THEN r.datapagamento END)
    FROM nfe rn JOIN receber r ON r.nota = rn.nota AND r.serie = rn.serie AND r.cliente = rn.cliente
   WHERE rn.pedido = p AND r.planodeconta IS NOT NULL AND r.status IN ('A', 'B')
     AND NOT EXISTS (SELECT 1 FROM nfe d WHERE d.pedido = rn.pedido AND d.nota = rn.nota AND d.serie = rn.serie
                      AND d.cliente = rn.cliente AND d.codigo < rn.codigo)
   GROUP BY rn.pedido, r.planodeconta;
  IF p IS NOT NULL THEN
    INSERT INTO pedido_venda_totais (pedido, contas, planodeconta, aberto, baixado, pagamento)
    SELECT p, COUNT(*), IF(COUNT(*) = 1, MIN(kr.planodeconta), NULL), IF(COUNT(*) = 1, MIN(kr.aberto), NULL),
           IF(COUNT(*) = 1, MIN(kr.baixado), NULL), IF(COUNT(*) = 1, MIN(kr.pagamento), NULL)
      FROM pedido_venda_totais_receber kr WHERE kr.pedido = p
    ON DUPLICATE KEY UPDATE contas = VALUES(contas), planodeconta = VALUES(planodeconta), aberto = VALUES(aberto),
                            baixado = VALUES(baixado), pagamento = VALUES(pagamento);
  END IF;
END//

-- The orders an invoice's receivables count for, whose kept receivables they change.
CREATE OR REPLACE PROCEDURE pedido_venda_refaz_receber_nota(IN p_nota INT, IN p_serie INT, IN c VARCHAR(255))
MODIFIES SQL DATA
BEGIN
  FOR o IN (SELECT DISTINCT n.pedido FROM nfe n WHERE n.nota = p_nota AND n.serie = p_serie AND n.cliente = c) DO
    CALL pedido_venda_refaz_receber(o.pedido);
  END FOR;
END//

-- A client's flag dates from the kept due dates: its own, on the accounts, and its
-- registered associates', on any. Nothing for a client that is not registered.
CREATE OR REPLACE PROCEDURE pedido_venda_refaz_cliente_datas(IN c VARCHAR(255)) MODIFIES SQL DATA
BEGIN
  DECLARE primeira_data DATETIME;
  DECLARE primeira_conta VARCHAR(255);
  SELECT MIN(v.vencimento) INTO primeira_data FROM pedido_venda_totais_vencimento v
   WHERE v.cliente = c AND v.sem_conta = 0;
  SELECT MIN(v.planodeconta) INTO primeira_conta FROM pedido_venda_totais_vencimento v
   WHERE v.cliente = c AND v.sem_conta = 0 AND v.vencimento = primeira_data;
  UPDATE pedido_venda_totais_cliente k
     SET k.vencimento = primeira_data, k.conta = primeira_conta,
         k.vencimento_outra = (SELECT MIN(v.vencimento) FROM pedido_venda_totais_vencimento v
                                WHERE v.cliente = c AND v.sem_conta = 0 AND v.planodeconta <> primeira_conta),
         k.vencimento_associados = (SELECT MIN(v.vencimento)
                                      FROM (SELECT a.associado2 AS associado FROM cliente_associacao a WHERE a.associado1 = c
                                            UNION ALL SELECT a.associado1 FROM cliente_associacao a WHERE a.associado2 = c) s
                                      JOIN cliente ac ON ac.cnpjcpf = s.associado
                                      JOIN pedido_venda_totais_vencimento v ON v.cliente = s.associado)
   WHERE k.cliente = c;
END//

-- A client's flag dates and those of its associates, which its own due dates and its
-- registration count for. Their rows are locked in key order first, so that writers for
-- two associates wait for each other instead of deadlocking.
CREATE OR REPLACE PROCEDURE pedido_venda_refaz_cliente(IN c VARCHAR(255)) MODIFIES SQL DATA
BEGIN
  DECLARE travado VARCHAR(255);
  IF c IS NOT NULL THEN
    FOR g IN (SELECT c AS cliente UNION SELECT a.associado2 FROM cliente_associacao a WHERE a.associado1 = c
              UNION SELECT a.associado1 FROM cliente_associacao a WHERE a.associado2 = c ORDER BY cliente) DO
      SELECT MIN(k.cliente) INTO travado FROM pedido_venda_totais_cliente k WHERE k.cliente = g.cliente FOR UPDATE;
    END FOR;
    FOR g IN (SELECT c AS cliente UNION SELECT a.associado2 FROM cliente_associacao a WHERE a.associado1 = c
              UNION SELECT a.associado1 FROM cliente_associacao a WHERE a.associado2 = c) DO
      CALL pedido_venda_refaz_cliente_datas(g.cliente);
    END FOR;
  END IF;
END//

-- Updated in place, so that writers of one client's receivables wait for each other on its
-- row instead of deadlocking on the gap a deleted row leaves.
CREATE OR REPLACE PROCEDURE pedido_venda_refaz_vencimento(IN c VARCHAR(255), IN conta VARCHAR(255)) MODIFIES SQL DATA
BEGIN
  IF c IS NOT NULL THEN
    INSERT INTO pedido_venda_totais_vencimento (cliente, sem_conta, planodeconta, vencimento)
    SELECT c, conta IS NULL, COALESCE(conta, ''), MIN(r.datavencimento) FROM receber r
     WHERE r.cliente = c AND r.status = 'A' AND r.planodeconta <=> conta
    ON DUPLICATE KEY UPDATE vencimento = VALUES(vencimento);
    CALL pedido_venda_refaz_cliente(c);
  END IF;
END//

CREATE OR REPLACE TRIGGER pedido_venda_totais_itens_ai AFTER INSERT ON pedido_venda_itens FOR EACH ROW
  CALL pedido_venda_refaz_itens(NEW.codigocabecalho)//
CREATE OR REPLACE TRIGGER pedido_venda_totais_itens_au AFTER UPDATE ON pedido_venda_itens FOR EACH ROW
BEGIN
  CALL pedido_venda_refaz_itens(NEW.codigocabecalho);
  IF NOT OLD.codigocabecalho <=> NEW.codigocabecalho THEN
    CALL pedido_venda_refaz_itens(OLD.codigocabecalho);
  END IF;
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_itens_ad AFTER DELETE ON pedido_venda_itens FOR EACH ROW
  CALL pedido_venda_refaz_itens(OLD.codigocabecalho)//

CREATE OR REPLACE TRIGGER pedido_venda_totais_pagar_ai AFTER INSERT ON pedido_venda_pag_comissao FOR EACH ROW
  CALL pedido_venda_refaz_pagar(NEW.codigopedido)//
CREATE OR REPLACE TRIGGER pedido_venda_totais_pagar_au AFTER UPDATE ON pedido_venda_pag_comissao FOR EACH ROW
BEGIN
  IF NOT OLD.codigopedido <=> NEW.codigopedido THEN
    CALL pedido_venda_refaz_pagar(NEW.codigopedido);
    CALL pedido_venda_refaz_pagar(OLD.codigopedido);
  END IF;
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_pagar_ad AFTER DELETE ON pedido_venda_pag_comissao FOR EACH ROW
  CALL pedido_venda_refaz_pagar(OLD.codigopedido)//

CREATE OR REPLACE TRIGGER pedido_venda_totais_nfe_ai AFTER INSERT ON nfe FOR EACH ROW
BEGIN
  CALL pedido_venda_refaz_receber(NEW.pedido);
  CALL pedido_venda_refaz_notas(NEW.pedido);
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_nfe_au AFTER UPDATE ON nfe FOR EACH ROW
BEGIN
  IF NOT (OLD.pedido <=> NEW.pedido AND OLD.nota <=> NEW.nota AND OLD.serie <=> NEW.serie
          AND OLD.cliente <=> NEW.cliente AND OLD.codigo <=> NEW.codigo) THEN
    CALL pedido_venda_refaz_receber(NEW.pedido);
    CALL pedido_venda_refaz_receber(OLD.pedido);
  END IF;
  IF NOT (OLD.pedido <=> NEW.pedido AND OLD.nota <=> NEW.nota AND OLD.serie <=> NEW.serie
          AND OLD.dataemissao <=> NEW.dataemissao AND OLD.codigo <=> NEW.codigo AND OLD.nprot <=> NEW.nprot
          AND OLD.protcanc <=> NEW.protcanc) THEN
    CALL pedido_venda_refaz_notas(NEW.pedido);
    CALL pedido_venda_refaz_notas(OLD.pedido);
  END IF;
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_nfe_ad AFTER DELETE ON nfe FOR EACH ROW
BEGIN
  CALL pedido_venda_refaz_receber(OLD.pedido);
  CALL pedido_venda_refaz_notas(OLD.pedido);
END//

CREATE OR REPLACE TRIGGER pedido_venda_totais_receber_ai AFTER INSERT ON receber FOR EACH ROW
BEGIN
  CALL pedido_venda_refaz_vencimento(NEW.cliente, NEW.planodeconta);
  CALL pedido_venda_refaz_receber_nota(NEW.nota, NEW.serie, NEW.cliente);
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_receber_au AFTER UPDATE ON receber FOR EACH ROW
BEGIN
  IF NOT (OLD.cliente <=> NEW.cliente AND OLD.planodeconta <=> NEW.planodeconta AND OLD.status <=> NEW.status
          AND OLD.datavencimento <=> NEW.datavencimento) THEN
    CALL pedido_venda_refaz_vencimento(NEW.cliente, NEW.planodeconta);
    CALL pedido_venda_refaz_vencimento(OLD.cliente, OLD.planodeconta);
  END IF;
  IF NOT (OLD.nota <=> NEW.nota AND OLD.serie <=> NEW.serie AND OLD.cliente <=> NEW.cliente
          AND OLD.status <=> NEW.status AND OLD.valor <=> NEW.valor AND OLD.valorpago <=> NEW.valorpago
          AND OLD.datapagamento <=> NEW.datapagamento AND OLD.planodeconta <=> NEW.planodeconta) THEN
    CALL pedido_venda_refaz_receber_nota(NEW.nota, NEW.serie, NEW.cliente);
    IF NOT (OLD.nota <=> NEW.nota AND OLD.serie <=> NEW.serie AND OLD.cliente <=> NEW.cliente) THEN
      CALL pedido_venda_refaz_receber_nota(OLD.nota, OLD.serie, OLD.cliente);
    END IF;
  END IF;
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_receber_ad AFTER DELETE ON receber FOR EACH ROW
BEGIN
  CALL pedido_venda_refaz_vencimento(OLD.cliente, OLD.planodeconta);
  CALL pedido_venda_refaz_receber_nota(OLD.nota, OLD.serie, OLD.cliente);
END//

CREATE OR REPLACE TRIGGER pedido_venda_totais_cliente_ai AFTER INSERT ON cliente FOR EACH ROW
BEGIN
  INSERT INTO pedido_venda_totais_cliente (cliente, rs, estado) VALUES (NEW.cnpjcpf, NEW.rs, NEW.estado)
  ON DUPLICATE KEY UPDATE rs = NEW.rs, estado = NEW.estado;
  CALL pedido_venda_refaz_cliente(NEW.cnpjcpf);
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_cliente_au AFTER UPDATE ON cliente FOR EACH ROW
BEGIN
  IF NOT OLD.cnpjcpf <=> NEW.cnpjcpf THEN
    DELETE FROM pedido_venda_totais_cliente WHERE cliente = OLD.cnpjcpf;
    INSERT INTO pedido_venda_totais_cliente (cliente, rs, estado) VALUES (NEW.cnpjcpf, NEW.rs, NEW.estado)
    ON DUPLICATE KEY UPDATE rs = NEW.rs, estado = NEW.estado;
    CALL pedido_venda_refaz_cliente(OLD.cnpjcpf);
    CALL pedido_venda_refaz_cliente(NEW.cnpjcpf);
  ELSEIF NOT (OLD.rs <=> NEW.rs AND OLD.estado <=> NEW.estado) THEN
    UPDATE pedido_venda_totais_cliente SET rs = NEW.rs, estado = NEW.estado WHERE cliente = NEW.cnpjcpf;
  END IF;
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_cliente_ad AFTER DELETE ON cliente FOR EACH ROW
BEGIN
  DELETE FROM pedido_venda_totais_cliente WHERE cliente = OLD.cnpjcpf;
  CALL pedido_venda_refaz_cliente(OLD.cnpjcpf);
END//

CREATE OR REPLACE TRIGGER pedido_venda_totais_associacao_ai AFTER INSERT ON cliente_associacao FOR EACH ROW
BEGIN
  CALL pedido_venda_refaz_cliente(NEW.associado1);
  CALL pedido_venda_refaz_cliente(NEW.associado2);
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_associacao_au AFTER UPDATE ON cliente_associacao FOR EACH ROW
BEGIN
  IF NOT (OLD.associado1 <=> NEW.associado1 AND OLD.associado2 <=> NEW.associado2) THEN
    CALL pedido_venda_refaz_cliente(OLD.associado1);
    CALL pedido_venda_refaz_cliente(OLD.associado2);
    CALL pedido_venda_refaz_cliente(NEW.associado1);
    CALL pedido_venda_refaz_cliente(NEW.associado2);
  END IF;
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_associacao_ad AFTER DELETE ON cliente_associacao FOR EACH ROW
BEGIN
  CALL pedido_venda_refaz_cliente(OLD.associado1);
  CALL pedido_venda_refaz_cliente(OLD.associado2);
END//

DELIMITER ;

-- The kept figures computed afresh from the rows, in one transaction, so that a list read
-- meanwhile sees them either before or after.
START TRANSACTION;
DELETE FROM pedido_venda_totais;
INSERT INTO pedido_venda_totais (pedido, totproduto, comissao)
SELECT i.codigocabecalho, SUM(COALESCE(i.qtdautorizada * i.valorautorizado, 0) - COALESCE(i.descontoitemautorizado, 0)),
       SUM((COALESCE(i.qtdautorizada * i.valorautorizado, 0) - COALESCE(i.descontoitemautorizado, 0))
           * COALESCE(i.comissao, 0)) / 100
  FROM pedido_venda_itens i WHERE i.codigocabecalho IS NOT NULL GROUP BY i.codigocabecalho;
INSERT INTO pedido_venda_totais (pedido, pagar)
SELECT pc.codigopedido, COUNT(*) FROM pedido_venda_pag_comissao pc WHERE pc.codigopedido IS NOT NULL
 GROUP BY pc.codigopedido
ON DUPLICATE KEY UPDATE pagar = VALUES(pagar);
DELETE FROM pedido_venda_totais_receber;
INSERT INTO pedido_venda_totais_receber (pedido, planodeconta, aberto, baixado, pagamento)
SELECT rn.pedido, r.planodeconta, SUM(CASE WHEN r.status = 'A' THEN r.valor END),
       SUM(CASE WHEN r.status = 'B' THEN r.valorpago END), MAX(CASE WHEN r.status = 'B' THEN r.datapagamento END)
  FROM nfe rn JOIN receber r ON r.nota = rn.nota AND r.serie = rn.serie AND r.cliente = rn.cliente
 WHERE rn.pedido IS NOT NULL AND r.planodeconta IS NOT NULL AND r.status IN ('A', 'B')
   AND NOT EXISTS (SELECT 1 FROM nfe d WHERE d.pedido = rn.pedido AND d.nota = rn.nota AND d.serie = rn.serie
                    AND d.cliente = rn.cliente AND d.codigo < rn.codigo)
 GROUP BY rn.pedido, r.planodeconta;
INSERT INTO pedido_venda_totais (pedido, contas, planodeconta, aberto, baixado, pagamento)
SELECT kr.pedido, COUNT(*), IF(COUNT(*) = 1, MIN(kr.planodeconta), NULL), IF(COUNT(*) = 1, MIN(kr.aberto), NULL),
       IF(COUNT(*) = 1, MIN(kr.baixado), NULL), IF(COUNT(*) = 1, MIN(kr.pagamento), NULL)
  FROM pedido_venda_totais_receber kr GROUP BY kr.pedido
ON DUPLICATE KEY UPDATE contas = VALUES(contas), planodeconta = VALUES(planodeconta), aberto = VALUES(aberto),
                        baixado = VALUES(baixado), pagamento = VALUES(pagamento);
DELETE FROM pedido_venda_totais_nota;
INSERT INTO pedido_venda_totais_nota (pedido, codigo, nota, serie, dataemissao)
SELECT n.pedido, n.codigo, n.nota, n.serie, n.dataemissao
  FROM nfe n WHERE n.pedido IS NOT NULL AND n.nprot <> '' AND (n.protcanc IS NULL OR n.protcanc = '')
   AND NOT EXISTS (SELECT 1 FROM nfe d WHERE d.pedido = n.pedido AND d.codigo < n.codigo AND d.nota <=> n.nota
                    AND d.serie <=> n.serie AND d.dataemissao + 0 <=> n.dataemissao + 0
                    AND d.nprot <> '' AND (d.protcanc IS NULL OR d.protcanc = ''));
INSERT INTO pedido_venda_totais (pedido, notas, nota, serie, dataemissao)
SELECT kn.pedido, COUNT(*), IF(COUNT(*) = 1, MIN(kn.nota), NULL), IF(COUNT(*) = 1, MIN(kn.serie), NULL),
       IF(COUNT(*) = 1, MIN(kn.dataemissao), NULL)
  FROM pedido_venda_totais_nota kn GROUP BY kn.pedido
ON DUPLICATE KEY UPDATE notas = VALUES(notas), nota = VALUES(nota), serie = VALUES(serie),
                        dataemissao = VALUES(dataemissao);
DELETE FROM pedido_venda_totais_vencimento;
INSERT INTO pedido_venda_totais_vencimento (cliente, sem_conta, planodeconta, vencimento)
SELECT r.cliente, r.planodeconta IS NULL, COALESCE(r.planodeconta, ''), MIN(r.datavencimento) FROM receber r
 WHERE r.cliente IS NOT NULL AND r.status = 'A'
 GROUP BY r.cliente, r.planodeconta IS NULL, COALESCE(r.planodeconta, '');
DELETE FROM pedido_venda_totais_cliente;
INSERT INTO pedido_venda_totais_cliente (cliente, rs, estado) SELECT cnpjcpf, rs, estado FROM cliente;
DELIMITER //
BEGIN NOT ATOMIC
  FOR c IN (SELECT v.cliente FROM pedido_venda_totais_vencimento v JOIN cliente kc ON kc.cnpjcpf = v.cliente
             WHERE v.vencimento IS NOT NULL
            UNION SELECT a.associado1 FROM cliente_associacao a JOIN cliente kc ON kc.cnpjcpf = a.associado1
             WHERE a.associado2 IS NOT NULL
            UNION SELECT a.associado2 FROM cliente_associacao a JOIN cliente kc ON kc.cnpjcpf = a.associado2
             WHERE a.associado1 IS NOT NULL) DO
    CALL pedido_venda_refaz_cliente_datas(c.cliente);
  END FOR;
END//
DELIMITER ;
COMMIT;

-- The mark the order list reads the kept figures by, set once the triggers keep them: a
-- database where this script stopped short lists by summing the rows.
ALTER TABLE pedido_venda_totais COMMENT = 'kept by the triggers of db/upgrade.sql';
ALTER TABLE pedido_venda_totais_receber COMMENT = 'kept by the triggers of db/upgrade.sql';
ALTER TABLE pedido_venda_totais_vencimento COMMENT = 'kept by the triggers of db/upgrade.sql';
ALTER TABLE pedido_venda_totais_nota COMMENT = 'kept by the triggers of db/upgrade.sql';
ALTER TABLE pedido_venda_totais_cliente COMMENT = 'kept by the triggers of db/upgrade.sql';
