-- Schema KELDA_PCP: production planning: batches, pallets. Its objects arrive with the subsystems that use them.

-- Printing: production batches. A batch fed an order-item batch (ID_ITEM_PEDIDO_LOTE) and was produced
-- under the S.I.F. number CODIGO_SIF; the printing layouts write the document that covered it.
CREATE TABLE KELDA_PCP.LOTE_ENTRADA (
  ID_LOTE_ENTRADA      NUMBER(10) NOT NULL,
  ID_ITEM_PEDIDO_LOTE  NUMBER(10),
  CODIGO_SIF           VARCHAR2(10),
  DATA_PRODUCAO        DATE,
  DATA_VALIDADE        DATE,
  TIPO_DOCUMENTO       VARCHAR2(1),
  NUMERO_DOCUMENTO     NUMBER(10),
  CONSTRAINT PK_LOTE_ENTRADA PRIMARY KEY (ID_LOTE_ENTRADA)
);

CREATE INDEX KELDA_PCP.IX_LOTE_ENTRADA_ITEM ON KELDA_PCP.LOTE_ENTRADA (ID_ITEM_PEDIDO_LOTE);

-- The host's document numbers (NUMERO_DOCUMENTO): one per print, never drawn twice, in the order prints draw
-- them.
CREATE SEQUENCE KELDA_PCP.SQ_NUMERO_DOCUMENTO START WITH 1 NOCACHE;

-- Receiving: a batch made from a received box (ID_ITEM_RECEPCAO_PRODUTO) or for a production order
-- (ID_TABELA_PCP); LIBERADO 1 once released. A batch of a received box has no order-item batch.
ALTER TABLE KELDA_PCP.LOTE_ENTRADA ADD (
  ID_ITEM_RECEPCAO_PRODUTO  NUMBER(10),
  ID_TABELA_PCP             NUMBER(10),
  LIBERADO                  NUMBER(1) DEFAULT 0
);

CREATE INDEX KELDA_PCP.IX_LOTE_ENTRADA_RECEPCAO ON KELDA_PCP.LOTE_ENTRADA (ID_ITEM_RECEPCAO_PRODUTO);

-- The company's production parameters: the stock movement type of each kind of reception, the movement type
-- of imported receptions, whether pallets read on expedition are taken apart, and the mask of the traceability
-- code (null: the S.I.F., the date and four "Ø").
CREATE TABLE KELDA_PCP.PARAMETROS (
  CODIGO_EMPRESA                  NUMBER(5) NOT NULL,
  RECEPCAO_ENTRADA                NUMBER(10),
  RECEPCAO_TRANSFERENCIA_EXP      NUMBER(10),
  RECEPCAO_DEVOLUCAO              NUMBER(10),
  RECEPCAO_COMPRA_PRODUTOS        NUMBER(10),
  RECEPCAO_CANCELAMENTO_NFE       NUMBER(10),
  RECEPCAO_IMPORTACAO_PRODUTO     NUMBER(10),
  DESMONTAR_PALLET_LER_ETQ_EXP    NUMBER(1) DEFAULT 0,
  MASCARA_CODIGO_RASTREABILIDADE  VARCHAR2(30),
  CONSTRAINT PK_PARAMETROS PRIMARY KEY (CODIGO_EMPRESA)
);

-- Production orders ("OP"), open while DATA_ENCERRAMENTO is null.
CREATE TABLE KELDA_PCP.TABELA_PCP (
  ID_TABELA_PCP      NUMBER(10) NOT NULL,
  CODIGO_EMPRESA     NUMBER(5) NOT NULL,
  DESCRICAO          VARCHAR2(100),
  DATA_ENCERRAMENTO  DATE,
  CONSTRAINT PK_TABELA_PCP PRIMARY KEY (ID_TABELA_PCP)
);

-- Pallet models (TIPO "P" for reception pallets) with their volumes per pallet, tares and label layouts.
CREATE TABLE KELDA_PCP.MODELO_PALLET (
  ID_MODELO_PALLET   NUMBER(10) NOT NULL,
  DESCRICAO          VARCHAR2(100),
  TIPO               VARCHAR2(1) DEFAULT 'P',
  QUANTIDADE_PADRAO  NUMBER(10),
  QUANTIDADE_MINIMA  NUMBER(10),
  QUANTIDADE_MAXIMA  NUMBER(10),
  CODIGO_CLIENTE     NUMBER(10),
  TARA_PALLET        NUMBER(15,3) DEFAULT 0,
  TARA_RACK          NUMBER(15,3) DEFAULT 0,
  TARA_STRETCH       NUMBER(15,3) DEFAULT 0,
  TARA_CANTONEIRA    NUMBER(15,3) DEFAULT 0,
  DESMONTAR_PALLET   NUMBER(1) DEFAULT 0,
  ID_LAYOUT_PALLET   NUMBER(10),
  ID_LAYOUT_CAIXA    NUMBER(10),
  CONSTRAINT PK_MODELO_PALLET PRIMARY KEY (ID_MODELO_PALLET)
);

-- Pallets; SITUACAO "I" open (being filled), ORIGEM "E" generated for a reception.
CREATE TABLE KELDA_PCP.PALLET (
  ID_PALLET             NUMBER(10) NOT NULL,
  SEQUENCIAL_PRODUTO    NUMBER(10),
  DATA_ABERTURA         DATE,
  USUARIO_ABERTURA      VARCHAR2(30),
  SITUACAO              VARCHAR2(1),
  CODIGO_CLIENTE        NUMBER(10),
  ID_CAMARA             NUMBER(10),
  ID_DESTINO_ABATE      NUMBER(10),
  DESMONTAR_AUTOMATICO  NUMBER(1),
  TIPO                  VARCHAR2(1),
  TARA_PALLET           NUMBER(15,3),
  TARA_RACK             NUMBER(15,3),
  TARA_STRECH           NUMBER(15,3),
  TARA_CANTONEIRA       NUMBER(15,3),
  ORIGEM                VARCHAR2(1),
  NOME_TERMINAL         VARCHAR2(60),
  QUANTIDADE_MINIMA     NUMBER(10),
  QUANTIDADE_MAXIMA     NUMBER(10),
  QUANTIDADE_PADRAO     NUMBER(10),
  ID_LAYOUT_EXP_PALLET  NUMBER(10),
  ID_LAYOUT_EXP_CAIXA   NUMBER(10),
  CODIGO_ALMOXARIFADO   NUMBER(10),
  CONSTRAINT PK_PALLET PRIMARY KEY (ID_PALLET)
);

CREATE SEQUENCE KELDA_PCP.SQ_PALLET START WITH 1000;

-- Traced items of a receiving order: TIPO_RASTREABILIDADE "A" one row per slaughtered piece, "P" one row per
-- finished-product batch; ORIGEM "M" typed, "I" imported from a spreadsheet.
CREATE TABLE KELDA_PCP.RECEPCAO_ITEM_RASTREADO (
  ID_RECEPCAO_ITEM_RASTREADO     NUMBER(10) NOT NULL,
  ID_RECEPCAO_PRODUTO            NUMBER(10) NOT NULL,
  SEQUENCIA_ABATE                NUMBER(10),
  BANDA                          NUMBER(1),
  DIA                            VARCHAR2(20),
  SEQUENCIAL_PRODUTO             NUMBER(10),
  SIF                            NUMBER(6),
  DATA_ABATE                     DATE,
  ID_ESPECIE                     NUMBER(10),
  SEXO                           VARCHAR2(1),
  ID_IDADE                       NUMBER(10),
  VALOR_PH                       NUMBER(5,2),
  ID_RACA                        NUMBER(10),
  MATURACAO_SANITARIA            NUMBER(5),
  RESULTADO_CLASSIFICACAO        VARCHAR2(30),
  MOTIVO_DESCLASSIFICACAO        VARCHAR2(10),
  ORIGEM                         VARCHAR2(1) DEFAULT 'M',
  TIPO                           VARCHAR2(5),
  DOCUMENTO                      VARCHAR2(30),
  LOTE                           VARCHAR2(30),
  DATA_PRODUCAO                  DATE,
  DATA_VALIDADE                  DATE,
  QUANTIDADE                     NUMBER(15,3),
  PESO                           NUMBER(15,3),
  ID_CONSISTENCIA_ITEM_RECEPCAO  NUMBER(10),
  CONSTRAINT PK_RECEPCAO_ITEM_RASTREADO PRIMARY KEY (ID_RECEPCAO_ITEM_RASTREADO)
);

CREATE SEQUENCE KELDA_PCP.SQ_RECEPCAO_ITEM_RASTREADO START WITH 1000;
CREATE INDEX KELDA_PCP.IX_ITEM_RASTREADO_RECEPCAO ON KELDA_PCP.RECEPCAO_ITEM_RASTREADO (ID_RECEPCAO_PRODUTO);
