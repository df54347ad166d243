-- Advice to the suite's database administrator: the indexes the sales-order
-- module's queries rely on. Tests and benchmarks load them too.

-- Order list filters (date, representative, client, status) and the
-- cancellation of stale orders at start (status + planned shipment date).
CREATE INDEX ix_pedido_venda_cabecalho_data ON pedido_venda_cabecalho (data);
CREATE INDEX ix_pedido_venda_cabecalho_representacao_data ON pedido_venda_cabecalho (representacao, data);
CREATE INDEX ix_pedido_venda_cabecalho_cliente ON pedido_venda_cabecalho (cliente);
CREATE INDEX ix_pedido_venda_cabecalho_status_data_prog_embarque ON pedido_venda_cabecalho (status, data_prog_embarque);
CREATE INDEX ix_pedido_venda_cabecalho_data_prog_embarque ON pedido_venda_cabecalho (data_prog_embarque);

-- Order save: finding the new row again by its creation key.
CREATE INDEX ix_pedido_venda_cabecalho_codigo ON pedido_venda_cabecalho (codigo);

-- Items, instalments and commission links of an order (list joins,
-- order form, authorisation, prints).
CREATE INDEX ix_pedido_venda_formadepagamento_codigocabecalho ON pedido_venda_formadepagamento (codigocabecalho);
CREATE INDEX ix_pedido_venda_pag_comissao_codigopedido ON pedido_venda_pag_comissao (codigopedido);
-- Items of an order; the list's item totals are read from it without visiting the rows.
CREATE INDEX ix_pedido_venda_itens_totais ON pedido_venda_itens (codigocabecalho, qtdautorizada, valorautorizado, descontoitemautorizado, comissao);

-- Commission payables of an order: link to pagar by document number.
CREATE INDEX ix_pedido_venda_pag_comissao_codigopagar ON pedido_venda_pag_comissao (codigopagar);
CREATE INDEX ix_pagar_numerodocumento ON pagar (numerodocumento);

-- Receivables of an invoice (order list, commission, commission report); the
-- list's receivable figures are read from the index without visiting the rows.
CREATE INDEX ix_receber_nota_serie_cliente_figures ON receber (nota, serie, cliente, status, planodeconta, valor, valorpago, datapagamento);
-- Overdue and open instalments of a client group; the list's overdue flag,
-- which also compares the account, is read from the index alone.
CREATE INDEX ix_receber_cliente_status_datavencimento_planodeconta ON receber (cliente, status, datavencimento, planodeconta);
-- The order list by the date of the latest payment starts from the payments of the range,
-- and finds their invoices from the index alone.
CREATE INDEX ix_receber_status_datapagamento_paid ON receber (status, datapagamento, planodeconta, nota, serie, cliente);
-- The read-back of the advance-payment receivable.
CREATE INDEX ix_receber_numerodocumento ON receber (numerodocumento);

-- Invoices of an order (with the keys that pair them with their receivables),
-- invoice printing by number and series, invoiced quantity of an item; the orders of the
-- payments of a range.
CREATE INDEX ix_nfe_pedido_nota_serie_cliente ON nfe (pedido, nota, serie, cliente);
CREATE INDEX ix_nfe_nota_serie_cliente_pedido ON nfe (nota, serie, cliente, pedido);
-- The order list by invoice issue date starts from the invoices of the range.
CREATE INDEX ix_nfe_dataemissao ON nfe (dataemissao);
CREATE INDEX ix_nfeproduto_codigonfe_coditem ON nfeproduto (codigonfe, coditem);

-- Client groups, looked up from both sides.
CREATE INDEX ix_cliente_associacao_associado1 ON cliente_associacao (associado1);
CREATE INDEX ix_cliente_associacao_associado2 ON cliente_associacao (associado2);

-- A representative's clients and carriers.
CREATE INDEX ix_ligafornecedorcli_forne_cli ON ligafornecedorcli (forne, cli);
CREATE INDEX ix_ligafornecedorfor_forne_cli ON ligafornecedorfor (forne, cli);

-- Login and every name look-up of a supplier, carrier or representative.
CREATE INDEX ix_fornecedor_cnpjcpf ON fornecedor (cnpjcpf);

-- Pre-registration list by status and look-ups by CNPJ/CPF.
CREATE INDEX ix_cliente_precadastro_cnpjcpf ON cliente_precadastro (cnpjcpf);
CREATE INDEX ix_cliente_precadastro_status_rs ON cliente_precadastro (status, rs);
-- A representative's own pre-registrations, in list order.
CREATE INDEX ix_cliente_precadastro_usuario_status_rs ON cliente_precadastro (usuario, status, rs);

-- Account and cost-centre descriptions by code.
CREATE INDEX ix_planodecontas_codigo ON planodecontas (codigo);
CREATE INDEX ix_centrodecusto_codigo ON centrodecusto (codigo);

-- Representative-specific commission of a product.
CREATE INDEX ix_fabricaprodutocomissao_produto_fornecedor ON fabricaprodutocomissao (produto, fornecedor);

-- Additional fields of an order or a document, and the allowed values of
-- a selection field.
CREATE INDEX ix_camposadcionais_tabela ON camposadcionais (tabela);
CREATE INDEX ix_camposadcionais_pedido_rep_codigoobjeto_codigoatributo ON camposadcionais_pedido_rep (codigoobjeto, codigoatributo);
CREATE INDEX ix_camposadcionais_documentos_codigoobjeto_codigoatributo ON camposadcionais_documentos (codigoobjeto, codigoatributo);
CREATE INDEX ix_campo_adicional_complemento_ligacampoad ON campo_adicional_complemento (ligacampoad);

-- Logs by order or client.
CREATE INDEX ix_log_pedido_venda_documento ON log_pedido_venda (documento);
CREATE INDEX ix_log_cliente_documento ON log_cliente (documento);

-- Viewing rights and approvers of a document, document search by date.
CREATE INDEX ix_documentos_usuario_permissao_documento_usuario ON documentos_usuario_permissao (documento, usuario);
CREATE INDEX ix_documentos_usuario_autorizacao_documento_usuario ON documentos_usuario_autorizacao (documento, usuario);
CREATE INDEX ix_documentos_controle_datadoc ON documentos_controle (datadoc);

-- Approver candidates by grant code.
CREATE INDEX ix_niveldeacesso_codigoautorizacao_login ON niveldeacesso (codigoautorizacao, login);

-- Certificates of an order item, their results and manufacturing dates.
CREATE INDEX ix_laboratoriolaudo_itempedido ON laboratoriolaudo (itempedido);
CREATE INDEX ix_laboratorioobjetolaudo_idlaudo ON laboratorioobjetolaudo (idlaudo);
CREATE INDEX ix_laboratorio_ligadatafabricacao_codigolaudo ON laboratorio_ligadatafabricacao (codigolaudo);
