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
-- below keep an order's figures in the writing transaction (items and payables added and
-- taken away; invoices, and receivables from a copy of their own, summed again), so that the
-- list reads them instead of summing every listed order's rows at
-- each refresh. Receivables are kept per account, since the list leaves out the one its
-- configuration names.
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
-- Its items, whose shares the triggers add and take away in place.
ALTER TABLE pedido_venda_totais ADD COLUMN IF NOT EXISTS itens INT NOT NULL DEFAULT 0;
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

-- The open and settled receivables' columns the kept figures are computed from, copied by key
-- as they are written: a trigger that read them from the receivables would wait for the rows
-- that other writing statements hold, while those wait for its turn below.
CREATE TABLE IF NOT EXISTS pedido_venda_totais_titulo (
  receber INT NOT NULL,              -- receber.id
  cliente VARCHAR(255) NOT NULL,
  status VARCHAR(1) NOT NULL,        -- A or B
  planodeconta VARCHAR(255),
  vencimento DATETIME,
  nota INT,
  serie INT,
  valor DECIMAL(15,2),
  valorpago DECIMAL(15,2),
  pagamento DATETIME,
  PRIMARY KEY (receber),
  KEY ix_pedido_venda_totais_titulo_cliente (cliente, status, vencimento),
  KEY ix_pedido_venda_totais_titulo_nota (nota, serie, cliente)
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

-- Where the writers of a client's receivables, and of its associates' and its registration,
-- take turns before they read or write its kept rows (a row per client, made on its first
-- write): each takes the rows of the clients it recomputes in key order, so that two of them
-- wait for each other instead of deadlocking on the rows the other has written.
CREATE TABLE IF NOT EXISTS pedido_venda_totais_vez (
  cliente VARCHAR(255) NOT NULL,
  PRIMARY KEY (cliente)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DELIMITER //

-- Each procedure writes nothing for a row of no order (a null key), which has no kept row.

-- An item's share of its order's figures, added (sinal 1) or taken away (-1), and a commission
-- payable counted or not: the order's kept row is changed in place, by key, so that writers of
-- one order wait for each other on it instead of deadlocking over each other's rows, as a
-- trigger that summed the order's rows again would.
CREATE OR REPLACE PROCEDURE pedido_venda_soma_item(IN p INT, IN sinal INT, IN qtd DECIMAL(15,4), IN valor DECIMAL(15,4),
                                                   IN desconto DECIMAL(15,2), IN percentual DECIMAL(9,3))
MODIFIES SQL DATA
BEGIN
  DECLARE liquido DECIMAL(65,10) DEFAULT COALESCE(qtd * valor, 0) - COALESCE(desconto, 0);
  DECLARE comissao_item DECIMAL(65,15) DEFAULT liquido * COALESCE(percentual, 0) * 0.01;
  IF p IS NOT NULL AND sinal > 0 THEN
    INSERT INTO pedido_venda_totais (pedido, itens, totproduto, comissao) VALUES (p, 1, liquido, comissao_item)
    ON DUPLICATE KEY UPDATE totproduto = COALESCE(totproduto, 0) + liquido, comissao = COALESCE(comissao, 0) + comissao_item,
                            itens = itens + 1;
  ELSEIF p IS NOT NULL THEN
    -- An order without items has no total, as SQL's sum of no rows.
    UPDATE pedido_venda_totais
       SET totproduto = IF(itens = 1, NULL, totproduto - liquido), comissao = IF(itens = 1, NULL, comissao - comissao_item),
           itens = itens - 1
     WHERE pedido = p;
  END IF;
END//

CREATE OR REPLACE PROCEDURE pedido_venda_conta_pagar(IN p INT, IN sinal INT) MODIFIES SQL DATA
BEGIN
  IF p IS NOT NULL AND sinal > 0 THEN
    INSERT INTO pedido_venda_totais (pedido, pagar) VALUES (p, 1) ON DUPLICATE KEY UPDATE pagar = pagar + 1;
  ELSEIF p IS NOT NULL THEN
    UPDATE pedido_venda_totais SET pagar = pagar - 1 WHERE pedido = p;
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
         SUM(CASE WHEN r.status = 'B' THEN r.valorpago END), MAX(CASE WHEN r.status = 'B' THEN r.pagamento END)
    FROM nfe rn JOIN pedido_venda_totais_titulo r ON r.nota = rn.nota AND r.serie = rn.serie AND r.cliente = rn.cliente
   WHERE rn.pedido = p AND r.planodeconta IS NOT NULL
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

-- A client's flag dates from the open receivables' copies: its own, on an account, and its
-- registered associates', on any. Nothing for a client that is not registered. Read with
-- locks, so that the latest rows count: the caller has the turn of everyone who writes them.
CREATE OR REPLACE PROCEDURE pedido_venda_refaz_cliente_datas(IN c VARCHAR(255)) MODIFIES SQL DATA
BEGIN
  DECLARE primeira_data, outra_data, data_associado, data_associados DATETIME;
  DECLARE primeira_conta VARCHAR(255);
  IF EXISTS (SELECT 1 FROM pedido_venda_totais_cliente k WHERE k.cliente = c) THEN
    SELECT MIN(a.vencimento) INTO primeira_data FROM pedido_venda_totais_titulo a
     WHERE a.cliente = c AND a.status = 'A' AND a.planodeconta IS NOT NULL LOCK IN SHARE MODE;
    SELECT MIN(a.planodeconta) INTO primeira_conta FROM pedido_venda_totais_titulo a
     WHERE a.cliente = c AND a.status = 'A' AND a.planodeconta IS NOT NULL AND a.vencimento = primeira_data
      LOCK IN SHARE MODE;
    SELECT MIN(a.vencimento) INTO outra_data FROM pedido_venda_totais_titulo a
     WHERE a.cliente = c AND a.status = 'A' AND a.planodeconta <> primeira_conta LOCK IN SHARE MODE;
    FOR s IN (SELECT ac.cnpjcpf AS associado
                FROM (SELECT a.associado2 AS associado FROM cliente_associacao a WHERE a.associado1 = c
                      UNION ALL SELECT a.associado1 FROM cliente_associacao a WHERE a.associado2 = c) g
                JOIN cliente ac ON ac.cnpjcpf = g.associado) DO
      SELECT MIN(a.vencimento) INTO data_associado FROM pedido_venda_totais_titulo a
       WHERE a.cliente = s.associado AND a.status = 'A' LOCK IN SHARE MODE;
      IF data_associados IS NULL OR data_associado < data_associados THEN
        SET data_associados = data_associado;
      END IF;
    END FOR;
    UPDATE pedido_venda_totais_cliente k
       SET k.vencimento = primeira_data, k.conta = primeira_conta, k.vencimento_outra = outra_data,
           k.vencimento_associados = data_associados
     WHERE k.cliente = c;
  END IF;
END//

-- The turn of two clients (either may be null) and of their associates, in key order.
CREATE OR REPLACE PROCEDURE pedido_venda_aguarda_clientes(IN c1 VARCHAR(255), IN c2 VARCHAR(255)) MODIFIES SQL DATA
BEGIN
  FOR g IN (SELECT c1 AS cliente UNION SELECT c2
            UNION SELECT a.associado2 FROM cliente_associacao a WHERE a.associado1 IN (c1, c2)
            UNION SELECT a.associado1 FROM cliente_associacao a WHERE a.associado2 IN (c1, c2) ORDER BY cliente) DO
    IF g.cliente IS NOT NULL THEN
      INSERT INTO pedido_venda_totais_vez (cliente) VALUES (g.cliente) ON DUPLICATE KEY UPDATE cliente = cliente;
    END IF;
  END FOR;
END//

-- A client's flag dates and those of its associates, which its own due dates and its
-- registration count for. The caller has their turn.
CREATE OR REPLACE PROCEDURE pedido_venda_refaz_cliente(IN c VARCHAR(255)) MODIFIES SQL DATA
BEGIN
  IF c IS NOT NULL THEN
    FOR g IN (SELECT c AS cliente UNION SELECT a.associado2 FROM cliente_associacao a WHERE a.associado1 = c
              UNION SELECT a.associado1 FROM cliente_associacao a WHERE a.associado2 = c) DO
      CALL pedido_venda_refaz_cliente_datas(g.cliente);
    END FOR;
  END IF;
END//

-- A receivable's copy, by its key: gone, then again while it is open or settled.
CREATE OR REPLACE PROCEDURE pedido_venda_refaz_titulo(IN velho INT, IN novo INT, IN c VARCHAR(255), IN situacao VARCHAR(1),
                                                     IN conta VARCHAR(255), IN vence DATETIME, IN p_nota INT,
                                                     IN p_serie INT, IN p_valor DECIMAL(15,2), IN pago DECIMAL(15,2),
                                                     IN pago_em DATETIME) MODIFIES SQL DATA
BEGIN
  DELETE FROM pedido_venda_totais_titulo WHERE receber = velho;
  IF c IS NOT NULL AND situacao IN ('A', 'B') THEN
    INSERT INTO pedido_venda_totais_titulo (receber, cliente, status, planodeconta, vencimento, nota, serie, valor,
                                            valorpago, pagamento)
    VALUES (novo, c, situacao, conta, vence, p_nota, p_serie, p_valor, pago, pago_em);
  END IF;
END//

CREATE OR REPLACE TRIGGER pedido_venda_totais_itens_ai AFTER INSERT ON pedido_venda_itens FOR EACH ROW
  CALL pedido_venda_soma_item(NEW.codigocabecalho, 1, NEW.qtdautorizada, NEW.valorautorizado,
                              NEW.descontoitemautorizado, NEW.comissao)//
CREATE OR REPLACE TRIGGER pedido_venda_totais_itens_au AFTER UPDATE ON pedido_venda_itens FOR EACH ROW
BEGIN
  IF NOT (OLD.codigocabecalho <=> NEW.codigocabecalho AND OLD.qtdautorizada <=> NEW.qtdautorizada
          AND OLD.valorautorizado <=> NEW.valorautorizado AND OLD.descontoitemautorizado <=> NEW.descontoitemautorizado
          AND OLD.comissao <=> NEW.comissao) THEN
    CALL pedido_venda_soma_item(OLD.codigocabecalho, -1, OLD.qtdautorizada, OLD.valorautorizado,
                                OLD.descontoitemautorizado, OLD.comissao);
    CALL pedido_venda_soma_item(NEW.codigocabecalho, 1, NEW.qtdautorizada, NEW.valorautorizado,
                                NEW.descontoitemautorizado, NEW.comissao);
  END IF;
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_itens_ad AFTER DELETE ON pedido_venda_itens FOR EACH ROW
  CALL pedido_venda_soma_item(OLD.codigocabecalho, -1, OLD.qtdautorizada, OLD.valorautorizado,
                              OLD.descontoitemautorizado, OLD.comissao)//

CREATE OR REPLACE TRIGGER pedido_venda_totais_pagar_ai AFTER INSERT ON pedido_venda_pag_comissao FOR EACH ROW
  CALL pedido_venda_conta_pagar(NEW.codigopedido, 1)//
CREATE OR REPLACE TRIGGER pedido_venda_totais_pagar_au AFTER UPDATE ON pedido_venda_pag_comissao FOR EACH ROW
BEGIN
  IF NOT OLD.codigopedido <=> NEW.codigopedido THEN
    CALL pedido_venda_conta_pagar(OLD.codigopedido, -1);
    CALL pedido_venda_conta_pagar(NEW.codigopedido, 1);
  END IF;
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_pagar_ad AFTER DELETE ON pedido_venda_pag_comissao FOR EACH ROW
  CALL pedido_venda_conta_pagar(OLD.codigopedido, -1)//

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

-- The client's turn first, then its receivable's copy, then what the copy counts for.
CREATE OR REPLACE TRIGGER pedido_venda_totais_receber_ai AFTER INSERT ON receber FOR EACH ROW
BEGIN
  CALL pedido_venda_aguarda_clientes(NEW.cliente, NULL);
  CALL pedido_venda_refaz_titulo(NULL, NEW.id, NEW.cliente, NEW.status, NEW.planodeconta, NEW.datavencimento, NEW.nota,
                                 NEW.serie, NEW.valor, NEW.valorpago, NEW.datapagamento);
  CALL pedido_venda_refaz_cliente(NEW.cliente);
  CALL pedido_venda_refaz_receber_nota(NEW.nota, NEW.serie, NEW.cliente);
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_receber_au AFTER UPDATE ON receber FOR EACH ROW
BEGIN
  DECLARE datas BOOLEAN DEFAULT NOT (OLD.id <=> NEW.id AND OLD.cliente <=> NEW.cliente
                                     AND OLD.planodeconta <=> NEW.planodeconta AND OLD.status <=> NEW.status
                                     AND OLD.datavencimento <=> NEW.datavencimento);
  DECLARE somas BOOLEAN DEFAULT NOT (OLD.id <=> NEW.id AND OLD.nota <=> NEW.nota AND OLD.serie <=> NEW.serie
                                     AND OLD.cliente <=> NEW.cliente AND OLD.status <=> NEW.status
                                     AND OLD.valor <=> NEW.valor AND OLD.valorpago <=> NEW.valorpago
                                     AND OLD.datapagamento <=> NEW.datapagamento AND OLD.planodeconta <=> NEW.planodeconta);
  IF datas OR somas THEN
    CALL pedido_venda_aguarda_clientes(OLD.cliente, NEW.cliente);
    CALL pedido_venda_refaz_titulo(OLD.id, NEW.id, NEW.cliente, NEW.status, NEW.planodeconta, NEW.datavencimento,
                                   NEW.nota, NEW.serie, NEW.valor, NEW.valorpago, NEW.datapagamento);
  END IF;
  IF datas THEN
    CALL pedido_venda_refaz_cliente(NEW.cliente);
    IF NOT OLD.cliente <=> NEW.cliente THEN
      CALL pedido_venda_refaz_cliente(OLD.cliente);
    END IF;
  END IF;
  IF somas THEN
    CALL pedido_venda_refaz_receber_nota(NEW.nota, NEW.serie, NEW.cliente);
    IF NOT (OLD.nota <=> NEW.nota AND OLD.serie <=> NEW.serie AND OLD.cliente <=> NEW.cliente) THEN
      CALL pedido_venda_refaz_receber_nota(OLD.nota, OLD.serie, OLD.cliente);
    END IF;
  END IF;
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_receber_ad AFTER DELETE ON receber FOR EACH ROW
BEGIN
  CALL pedido_venda_aguarda_clientes(OLD.cliente, NULL);
  CALL pedido_venda_refaz_titulo(OLD.id, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
  CALL pedido_venda_refaz_cliente(OLD.cliente);
  CALL pedido_venda_refaz_receber_nota(OLD.nota, OLD.serie, OLD.cliente);
END//

CREATE OR REPLACE TRIGGER pedido_venda_totais_cliente_ai AFTER INSERT ON cliente FOR EACH ROW
BEGIN
  CALL pedido_venda_aguarda_clientes(NEW.cnpjcpf, NULL);
  INSERT INTO pedido_venda_totais_cliente (cliente, rs, estado) VALUES (NEW.cnpjcpf, NEW.rs, NEW.estado)
  ON DUPLICATE KEY UPDATE rs = NEW.rs, estado = NEW.estado;
  CALL pedido_venda_refaz_cliente(NEW.cnpjcpf);
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_cliente_au AFTER UPDATE ON cliente FOR EACH ROW
BEGIN
  IF NOT OLD.cnpjcpf <=> NEW.cnpjcpf THEN
    CALL pedido_venda_aguarda_clientes(OLD.cnpjcpf, NEW.cnpjcpf);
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
  CALL pedido_venda_aguarda_clientes(OLD.cnpjcpf, NULL);
  DELETE FROM pedido_venda_totais_cliente WHERE cliente = OLD.cnpjcpf;
  CALL pedido_venda_refaz_cliente(OLD.cnpjcpf);
END//

CREATE OR REPLACE TRIGGER pedido_venda_totais_associacao_ai AFTER INSERT ON cliente_associacao FOR EACH ROW
BEGIN
  CALL pedido_venda_aguarda_clientes(NEW.associado1, NEW.associado2);
  CALL pedido_venda_refaz_cliente(NEW.associado1);
  CALL pedido_venda_refaz_cliente(NEW.associado2);
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_associacao_au AFTER UPDATE ON cliente_associacao FOR EACH ROW
BEGIN
  IF NOT (OLD.associado1 <=> NEW.associado1 AND OLD.associado2 <=> NEW.associado2) THEN
    CALL pedido_venda_aguarda_clientes(OLD.associado1, OLD.associado2);
    CALL pedido_venda_aguarda_clientes(NEW.associado1, NEW.associado2);
    CALL pedido_venda_refaz_cliente(OLD.associado1);
    CALL pedido_venda_refaz_cliente(OLD.associado2);
    CALL pedido_venda_refaz_cliente(NEW.associado1);
    CALL pedido_venda_refaz_cliente(NEW.associado2);
  END IF;
END//
CREATE OR REPLACE TRIGGER pedido_venda_totais_associacao_ad AFTER DELETE ON cliente_associacao FOR EACH ROW
BEGIN
  CALL pedido_venda_aguarda_clientes(OLD.associado1, OLD.associado2);
  CALL pedido_venda_refaz_cliente(OLD.associado1);
  CALL pedido_venda_refaz_cliente(OLD.associado2);
END//

DELIMITER ;

-- Kept before the copy of the receivables and the figures added in place; gone silently from
-- a database that never had them.
SET SESSION sql_notes = 0;
DROP PROCEDURE IF EXISTS pedido_venda_refaz_itens;
DROP PROCEDURE IF EXISTS pedido_venda_refaz_pagar;
DROP PROCEDURE IF EXISTS pedido_venda_refaz_vencimento;
DROP TABLE IF EXISTS pedido_venda_totais_vencimento;
SET SESSION sql_notes = 1;

-- The kept figures computed afresh from the rows, in one transaction, so that a list read
-- meanwhile sees them either before or after.
START TRANSACTION;
DELETE FROM pedido_venda_totais;
INSERT INTO pedido_venda_totais (pedido, itens, totproduto, comissao)
SELECT i.codigocabecalho, COUNT(*),
       SUM(COALESCE(i.qtdautorizada * i.valorautorizado, 0) - COALESCE(i.descontoitemautorizado, 0)),
       SUM((COALESCE(i.qtdautorizada * i.valorautorizado, 0) - COALESCE(i.descontoitemautorizado, 0))
           * COALESCE(i.comissao, 0)) * 0.01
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
DELETE FROM pedido_venda_totais_titulo;
INSERT INTO pedido_venda_totais_titulo (receber, cliente, status, planodeconta, vencimento, nota, serie, valor, valorpago,
                                        pagamento)
SELECT r.id, r.cliente, r.status, r.planodeconta, r.datavencimento, r.nota, r.serie, r.valor, r.valorpago, r.datapagamento
  FROM receber r WHERE r.cliente IS NOT NULL AND r.status IN ('A', 'B');
DELETE FROM pedido_venda_totais_cliente;
INSERT INTO pedido_venda_totais_cliente (cliente, rs, estado) SELECT cnpjcpf, rs, estado FROM cliente;
DELIMITER //
BEGIN NOT ATOMIC
  FOR c IN (SELECT a.cliente FROM pedido_venda_totais_titulo a JOIN cliente kc ON kc.cnpjcpf = a.cliente
             WHERE a.status = 'A' AND a.vencimento IS NOT NULL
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
ALTER TABLE pedido_venda_totais_titulo COMMENT = 'kept by the triggers of db/upgrade.sql';
ALTER TABLE pedido_venda_totais_nota COMMENT = 'kept by the triggers of db/upgrade.sql';
ALTER TABLE pedido_venda_totais_cliente COMMENT = 'kept by the triggers of db/upgrade.sql';
