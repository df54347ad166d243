-- Tables and columns the sales-order module reads and writes, for test and
-- demo databases. The suite's production database holds these and more.
-- Party keys are CNPJ/CPF digits as text. Flags are one-character texts.
-- Columns stay nullable so fixtures can fill only what they need.
-- Money is DECIMAL to the cent, unit prices and quantities to four places, percentages
-- to three, so that sums are exact; the module reads DOUBLE columns of older databases
-- the same way.

-- ---------------------------------------------------------------- orders

CREATE TABLE pedido_venda_cabecalho (
  id INT NOT NULL AUTO_INCREMENT,
  codigo VARCHAR(255),               -- creation key, finds the new id after insert
  data DATETIME,
  representacao VARCHAR(255),
  cliente VARCHAR(255),
  status VARCHAR(255),
  geracaocomissao INT NOT NULL DEFAULT 0,  -- counts commission generations; their write guards them
  obs VARCHAR(1000),
  data_prev_faturamento DATETIME,
  data_prev_entrega DATETIME,
  data_prog_embarque DATETIME,
  fornecedor_frete VARCHAR(255),
  ciffob VARCHAR(255),
  tipotransporte INT,                -- tipodefrete.id
  valorfrete DECIMAL(15,2),
  tipoformadepagamento VARCHAR(255),
  tipopag VARCHAR(255),
  formapagxml VARCHAR(255),
  infendentreganfe VARCHAR(255),
  emailboleto VARCHAR(255),
  nomecontato VARCHAR(255),
  telefonecontato VARCHAR(255),
  emailxml VARCHAR(255),
  entrega_endereco VARCHAR(255),
  entrega_bairro VARCHAR(255),
  entrega_cep VARCHAR(255),
  entrega_cidade VARCHAR(255),
  entrega_estado VARCHAR(255),
  entrega_cmun VARCHAR(255),
  entrega_cpais VARCHAR(255),
  entrega_xpais VARCHAR(255),
  localdeestoque INT,                -- fabricalocaldeestoque.Id
  semcomissao VARCHAR(255),
  comcertificacao VARCHAR(255),
  evento INT,
  doc1 INT,
  doc2 INT,
  doc3 INT,
  doc4 INT,
  doc5 INT,
  receberavista INT,                 -- receber.id of the advance-payment receivable
  Autorizafinaceiro VARCHAR(255),
  autorizafinaceiroemb VARCHAR(255),
  valorcomissao DECIMAL(15,2),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE pedido_venda_itens (
  id INT NOT NULL AUTO_INCREMENT,
  codigocabecalho INT,               -- pedido_venda_cabecalho.id
  codigoitem INT,                    -- fabricamanutprodutoproduzidoeinsumos.id
  descricao VARCHAR(255),
  tipocfop VARCHAR(255),             -- movestoque_conf.descricao
  cfop VARCHAR(255),
  qtd DECIMAL(15,4),
  qtdautorizada DECIMAL(15,4),
  valor DECIMAL(15,4),
  valorsolicitado DECIMAL(15,4),
  valorautorizado DECIMAL(15,4),
  descontoitemsolicitado DECIMAL(15,2),
  descontoitemautorizado DECIMAL(15,2),
  comissao DECIMAL(9,3),
  obsitem VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE pedido_venda_formadepagamento (
  id INT NOT NULL AUTO_INCREMENT,
  codigocabecalho INT,
  dias INT,
  data DATETIME,
  valor DECIMAL(15,2),
  xbase VARCHAR(255),
  tipodesc INT,
  desconto DECIMAL(15,2),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per commission payable instalment and order it pays for.
CREATE TABLE pedido_venda_pag_comissao (
  id INT NOT NULL AUTO_INCREMENT,
  codigopagar VARCHAR(255),          -- pagar.numerodocumento
  codigopedido INT,
  data DATETIME,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Additional-field definitions for orders, clients and documents.
CREATE TABLE camposadcionais (
  codigo INT NOT NULL AUTO_INCREMENT,
  atributo VARCHAR(255),
  tabela VARCHAR(255),
  tipodados VARCHAR(255),
  obrigatorio VARCHAR(255),
  PRIMARY KEY (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE camposadcionais_pedido_rep (
  codigo INT NOT NULL AUTO_INCREMENT,
  codigoatributo INT,
  codigoobjeto INT,                  -- order id
  valor VARCHAR(255),
  obsnfe VARCHAR(255),
  PRIMARY KEY (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE camposadcionais_documentos (
  codigo INT NOT NULL AUTO_INCREMENT,
  codigoatributo INT,
  codigoobjeto INT,                  -- documentos_controle.id
  valor VARCHAR(255),
  PRIMARY KEY (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Allowed values of a selection field.
CREATE TABLE campo_adicional_complemento (
  id INT NOT NULL AUTO_INCREMENT,
  ligacampoad INT,                   -- camposadcionais.codigo
  valor VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE movestoque_conf (
  id INT NOT NULL AUTO_INCREMENT,
  descricao VARCHAR(255),
  pedido VARCHAR(255),
  entsai VARCHAR(255),
  cfoprelacionado TEXT,              -- list of CFOP codes, can be long
  cfop_estado VARCHAR(255),
  cfop_fora_estado VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE fabricalocaldeestoque (
  Id INT NOT NULL AUTO_INCREMENT,
  descricaopedido VARCHAR(255),
  visualizarpedido VARCHAR(255),
  PRIMARY KEY (Id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE tipodefrete (
  id INT NOT NULL AUTO_INCREMENT,
  descricao VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- --------------------------------------------------------------- parties

-- Suppliers, carriers and representatives. Several rows may share one
-- cnpjcpf (the login takes the first), so the key is a surrogate.
CREATE TABLE fornecedor (
  id INT NOT NULL AUTO_INCREMENT,
  cnpjcpf VARCHAR(255),
  rs VARCHAR(255),
  fantasia VARCHAR(255),
  senha VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE cliente (
  cnpjcpf VARCHAR(255) NOT NULL,
  rs VARCHAR(255),
  fantasia VARCHAR(255),
  status VARCHAR(255),
  orgao VARCHAR(255),
  ufemissao VARCHAR(255),
  ie VARCHAR(255),
  im VARCHAR(255),
  cnae VARCHAR(255),
  crt VARCHAR(255),
  endereco VARCHAR(255),
  numero VARCHAR(255),
  bairro VARCHAR(255),
  cep VARCHAR(255),
  cidade VARCHAR(255),
  estado VARCHAR(255),
  cmun VARCHAR(255),
  cpais VARCHAR(255),
  xpais VARCHAR(255),
  contato VARCHAR(255),
  email VARCHAR(255),
  tel VARCHAR(255),
  obs VARCHAR(255),
  limite DECIMAL(15,2),
  tipocrediario VARCHAR(255),
  diavencimento VARCHAR(255),
  formapagamento VARCHAR(255),
  responsavellegal VARCHAR(255),
  rg VARCHAR(255),
  cpf VARCHAR(255),
  doc1 INT,
  doc2 INT,
  doc3 INT,
  doc4 INT,
  doc5 INT,
  doc6 INT,
  doc7 INT,
  doc8 INT,
  doc9 INT,
  PRIMARY KEY (cnpjcpf)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Client pre-registrations. Every statement works on "the rows" of a
-- cnpjcpf and two users may save the same one at once, so cnpjcpf is
-- not unique here.
CREATE TABLE cliente_precadastro (
  id INT NOT NULL AUTO_INCREMENT,
  cnpjcpf VARCHAR(255),
  rs VARCHAR(255),
  fantasia VARCHAR(255),
  status VARCHAR(255),               -- 1 pending, 2 registered
  orgao VARCHAR(255),
  ufemissao VARCHAR(255),
  ie VARCHAR(255),
  im VARCHAR(255),
  cnae VARCHAR(255),
  crt VARCHAR(255),
  endereco VARCHAR(255),
  numero VARCHAR(255),
  bairro VARCHAR(255),
  cep VARCHAR(255),
  cidade VARCHAR(255),
  estado VARCHAR(255),
  cmun VARCHAR(255),
  cpais VARCHAR(255),
  xpais VARCHAR(255),
  contato VARCHAR(255),
  email VARCHAR(255),
  tel VARCHAR(255),
  obs VARCHAR(255),
  limite DECIMAL(15,2),                     -- suggested by the representative
  tipocrediario VARCHAR(255),
  diavencimento VARCHAR(255),
  formapagamento VARCHAR(255),
  responsavellegal VARCHAR(255),
  rg VARCHAR(255),
  cpf VARCHAR(255),
  doc1 INT,
  doc2 INT,
  doc3 INT,
  doc4 INT,
  doc5 INT,
  doc6 INT,
  doc7 INT,
  doc8 INT,
  doc9 INT,
  Validadoc VARCHAR(255),
  limiteauto DECIMAL(15,2),                 -- authorised by the office
  justificativadecredito VARCHAR(255),
  usuario VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Clients of one group, in either direction.
CREATE TABLE cliente_associacao (
  id INT NOT NULL AUTO_INCREMENT,
  associado1 VARCHAR(255),
  associado2 VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Clients a representative serves.
CREATE TABLE ligafornecedorcli (
  id INT NOT NULL AUTO_INCREMENT,
  forne VARCHAR(255),
  cli VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Carriers a representative may use.
CREATE TABLE ligafornecedorfor (
  id INT NOT NULL AUTO_INCREMENT,
  forne VARCHAR(255),
  cli VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ------------------------------------------------------------- catalogue

CREATE TABLE fabricamanutprodutoproduzidoeinsumos (
  id INT NOT NULL AUTO_INCREMENT,
  codigofabrica VARCHAR(255),
  descricao VARCHAR(255),
  pvenda DECIMAL(15,4),
  comissaovendedor DECIMAL(9,3),
  verpedido VARCHAR(255),
  desativado VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Commission of a product for one representative.
CREATE TABLE fabricaprodutocomissao (
  id INT NOT NULL AUTO_INCREMENT,
  produto INT,
  fornecedor VARCHAR(255),
  comissao DECIMAL(9,3),
  status VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- --------------------------------------------------------------- finance

CREATE TABLE receber (
  id INT NOT NULL AUTO_INCREMENT,
  cliente VARCHAR(255),
  status VARCHAR(1),                 -- A open, B settled, C cancelled
  valor DECIMAL(15,2),
  valorpago DECIMAL(15,2),
  dataemissao DATETIME,
  datavencimento DATETIME,
  datapagamento DATETIME,
  datacompensacao DATETIME,
  datalancamento DATETIME,
  nota INT,
  serie INT,
  planodeconta VARCHAR(255),
  centrodecusto VARCHAR(255),
  numerodocumento VARCHAR(255),
  parcela VARCHAR(255),
  bancopagamento INT,                -- conta.codigo
  multa DECIMAL(15,2),
  jurosmes DECIMAL(15,3),
  valorporcentagemjuros VARCHAR(255),
  valorporcentagemmulta VARCHAR(255),
  descricao VARCHAR(255),
  graudeprioridade INT,
  localdb VARCHAR(255),
  codigobarras VARCHAR(255),
  NFexNFCe VARCHAR(255),
  doc1 INT,
  doc2 INT,
  doc3 INT,
  doc4 INT,
  doc5 INT,
  doc6 INT,
  doc7 INT,
  doc8 INT,
  doc9 INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE pagar (
  id INT NOT NULL AUTO_INCREMENT,
  numerodocumento VARCHAR(255),      -- commission batch key + instalment number
  parcela VARCHAR(255),
  fornecedor VARCHAR(255),
  valor DECIMAL(15,2),
  valorpago DECIMAL(15,2),
  desconto DECIMAL(15,2),
  multa DECIMAL(15,2),
  jurosmes DECIMAL(15,3),
  valorporcentagemjuros VARCHAR(255),
  valorporcentagemmulta VARCHAR(255),
  status VARCHAR(255),
  situacao VARCHAR(255),
  datavencimento DATETIME,
  datapagamento DATETIME,
  dataemissao DATETIME,
  datalancamento DATETIME,
  datacompensacao DATETIME,
  dataprogramada DATETIME,
  competencia VARCHAR(255),
  descricao VARCHAR(255),
  planodeconta VARCHAR(255),
  centrodecusto VARCHAR(255),
  bancopagamento INT,
  formapagamento VARCHAR(255),
  banco VARCHAR(255),
  agencia VARCHAR(255),
  digitoagencia VARCHAR(255),
  conta VARCHAR(255),
  digito VARCHAR(255),
  nome VARCHAR(255),
  cnpjcpfforma VARCHAR(255),
  numerodocumentopagar VARCHAR(255),
  pedido VARCHAR(255),
  serie INT,
  nota INT,
  nfexnfce VARCHAR(255),
  codigobarras VARCHAR(255),
  cobrancajudicial VARCHAR(255),
  diascobjud INT,
  graudeprioridade INT,
  localdb VARCHAR(255),
  doc1 INT,
  doc2 INT,
  doc3 INT,
  doc4 INT,
  doc5 INT,
  doc6 INT,
  doc7 INT,
  doc8 INT,
  doc9 INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Electronic invoices, written by the suite's invoicing.
CREATE TABLE nfe (
  codigo INT NOT NULL AUTO_INCREMENT,
  pedido INT,                        -- pedido_venda_cabecalho.id
  cliente VARCHAR(255),
  fantasiacliente VARCHAR(255),
  nota INT,
  serie INT,
  data DATETIME,
  dataemissao DATETIME,
  chave VARCHAR(255),
  nprot VARCHAR(255),                -- set = authorised
  protcanc VARCHAR(255),             -- set = cancelled
  xml LONGTEXT,
  xmlCANC LONGTEXT,
  cc1 VARCHAR(255),
  cc2 VARCHAR(255),
  cc3 VARCHAR(255),
  cc4 VARCHAR(255),
  cc5 VARCHAR(255),
  cc6 VARCHAR(255),
  cc7 VARCHAR(255),
  cc8 VARCHAR(255),
  xmlc1 LONGTEXT,
  xmlc2 LONGTEXT,
  xmlc3 LONGTEXT,
  xmlc4 LONGTEXT,
  xmlc5 LONGTEXT,
  xmlc6 LONGTEXT,
  xmlc7 LONGTEXT,
  xmlc8 LONGTEXT,
  PRIMARY KEY (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE nfeproduto (
  id INT NOT NULL AUTO_INCREMENT,
  codigonfe INT,                     -- nfe.codigo
  coditem INT,                       -- product id
  qtd DECIMAL(15,4),                        -- invoiced quantity
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Chart of accounts. A code may appear more than once (the first row
-- decides), so codigo is not the key.
CREATE TABLE planodecontas (
  id INT NOT NULL AUTO_INCREMENT,
  codigo VARCHAR(255),               -- dotted, three digits per part
  descricao VARCHAR(255),
  encadeamento VARCHAR(255),
  dc VARCHAR(255),
  bcpr VARCHAR(255),                 -- X = blocked for postings
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Cost centres, laid out like the chart of accounts.
CREATE TABLE centrodecusto (
  id INT NOT NULL AUTO_INCREMENT,
  codigo VARCHAR(255),
  descricao VARCHAR(255),
  encadeamento VARCHAR(255),
  dc VARCHAR(255),
  bcpr VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Bank accounts.
CREATE TABLE conta (
  codigo INT NOT NULL AUTO_INCREMENT,
  descricao VARCHAR(255),
  PRIMARY KEY (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ------------------------------------------------------------- documents

-- One row per stored document. The module picks the next id itself
-- (greatest id + 1), so the key is not generated.
CREATE TABLE documentos_controle (
  id INT NOT NULL,
  descricao VARCHAR(255),
  datadoc DATETIME,
  datacadastro DATETIME,
  datasolicitacao DATETIME,
  datasolicitante DATETIME,
  solicitantest VARCHAR(255),        -- N, S once the requester confirmed
  solicitante VARCHAR(255),
  numerodocumento VARCHAR(255),
  tipopagamento VARCHAR(255),
  beneficiario VARCHAR(255),
  banco VARCHAR(255),
  agencia VARCHAR(255),
  conta VARCHAR(255),
  justificativa VARCHAR(255),
  comautorizacao VARCHAR(255),
  stautoriza VARCHAR(255),
  datavencimento DATETIME,
  valor DECIMAL(15,2),
  obs VARCHAR(255),
  planodeconta VARCHAR(255),
  centrodecusto VARCHAR(255),
  usuario VARCHAR(255),
  fornecedor VARCHAR(300),           -- the manager's field takes 300 characters
  cliente VARCHAR(255),
  extencao VARCHAR(255),
  st VARCHAR(255),                   -- N no file yet, E file sent
  tamanho BIGINT,
  vinculo VARCHAR(255),              -- X = referred to by some record
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Who may view a document. No row means everybody may.
CREATE TABLE documentos_usuario_permissao (
  id INT NOT NULL AUTO_INCREMENT,
  documento INT,
  usuario VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Approvers of a document's payment request.
CREATE TABLE documentos_usuario_autorizacao (
  id INT NOT NULL AUTO_INCREMENT,
  documento INT,
  usuario VARCHAR(255),
  nivel VARCHAR(255),                -- NIVEL1 or NIVEL2
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Purchase requests, read only to know which documents are in use.
CREATE TABLE compras_solicitacao_cabecalho (
  id INT NOT NULL AUTO_INCREMENT,
  doc1 INT,
  doc2 INT,
  doc3 INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ------------------------------------------------------------ laboratory

-- Quality certificate of an order item.
CREATE TABLE laboratoriolaudo (
  id INT NOT NULL AUTO_INCREMENT,
  descricao VARCHAR(255),
  data DATETIME,
  dataemissao DATETIME,
  cd VARCHAR(255),                   -- request code: login + timestamp
  dataproducao DATETIME,
  status VARCHAR(255),               -- C = cancelled
  numerolaudo VARCHAR(255),
  usuario VARCHAR(255),
  lote VARCHAR(255),
  validade INT,                      -- days
  itempedido INT,                    -- pedido_venda_itens.id
  lacres VARCHAR(255),
  embalagem VARCHAR(255),
  cliente VARCHAR(255),
  produto INT,
  adtivacao VARCHAR(255),
  numerodocumento INT,               -- laboratorio_tipodoc.id
  codresp VARCHAR(255),              -- usuario.login of the quality responsible
  desresp VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Result lines of a certificate.
CREATE TABLE laboratorioobjetolaudo (
  id INT NOT NULL AUTO_INCREMENT,
  idlaudo INT,
  codigoitenslaudo INT,              -- laboratorioanalises.codigo
  descricao VARCHAR(255),
  valor VARCHAR(255),
  status VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE laboratorioanalises (
  codigo INT NOT NULL AUTO_INCREMENT,
  parametros VARCHAR(255),
  limites VARCHAR(255),
  metodologia VARCHAR(255),
  PRIMARY KEY (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Manufacturing dates of a certificate.
CREATE TABLE laboratorio_ligadatafabricacao (
  id INT NOT NULL AUTO_INCREMENT,
  codigolaudo INT,
  datafabri DATETIME,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Controlled-document header printed on certificates.
CREATE TABLE laboratorio_tipodoc (
  id INT NOT NULL AUTO_INCREMENT,
  numerodoc VARCHAR(255),
  codigodoc VARCHAR(255),
  datadoc DATETIME,
  revisao VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------- system

-- The company running the suite. Reports use the first row.
CREATE TABLE empresa (
  id INT NOT NULL AUTO_INCREMENT,
  Rs VARCHAR(255),
  fantasia VARCHAR(255),
  cnpjcpf VARCHAR(255),
  endereco VARCHAR(255),
  bairro VARCHAR(255),
  cidade VARCHAR(255),
  estado VARCHAR(255),
  tel VARCHAR(255),
  email VARCHAR(255),
  site VARCHAR(255),
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE usuario (
  login VARCHAR(255) NOT NULL,
  nome VARCHAR(255),
  arqassinatura LONGBLOB,            -- signature picture for certificates
  PRIMARY KEY (login)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Grants of users (1528 and 1529: payment approvers).
CREATE TABLE niveldeacesso (
  id INT NOT NULL AUTO_INCREMENT,
  login VARCHAR(255),
  codigoautorizacao INT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Site settings, read by numeric code.
CREATE TABLE mconfig (
  codigo INT NOT NULL,
  valor VARCHAR(255),
  PRIMARY KEY (codigo)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Order log.
CREATE TABLE log_pedido_venda (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,  -- a cluster refuses tables without a key
  documento VARCHAR(255),            -- order id
  data DATETIME,
  tipo VARCHAR(255),
  usuario VARCHAR(255),
  descricao TEXT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Client log, same layout as the order log.
CREATE TABLE log_cliente (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,  -- a cluster refuses tables without a key
  documento VARCHAR(255),            -- client cnpjcpf
  data DATETIME,
  tipo VARCHAR(255),
  usuario VARCHAR(255),
  descricao TEXT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- General log of the suite. data is the workstation's date and time as text.
CREATE TABLE log (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,  -- a cluster refuses tables without a key
  descricao TEXT,
  usuario VARCHAR(255),
  data VARCHAR(255),
  base VARCHAR(255),
  programa VARCHAR(255)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
