-- Schema KELDA_PCP: production planning: batches, pallets. Its objects arrive with the subsystems that use them.

-- Printing: production batches. A batch fed an order-item batch (ID_ITEM_PEDIDO_LOTE) and was produced
-- under the S.I.F. number CODIGO_SIF; the printing layouts write the document that covered it.
CREATE TABLE KELDA_PCP.LOTE_ENTRADA (
  ID_LOTE_ENTRADA      NUMBER(10) NOT NULL,
  ID_ITEM_PEDIDO_LOTE  NUMBER(10) NOT NULL,
  CODIGO_SIF           VARCHAR2(10),
  DATA_PRODUCAO        DATE,
  DATA_VALIDADE        DATE,
  TIPO_DOCUMENTO       VARCHAR2(1),
  NUMERO_DOCUMENTO     NUMBER(10),
  CONSTRAINT PK_LOTE_ENTRADA PRIMARY KEY (ID_LOTE_ENTRADA)
);

CREATE INDEX KELDA_PCP.IX_LOTE_ENTRADA_ITEM ON KELDA_PCP.LOTE_ENTRADA (ID_ITEM_PEDIDO_LOTE);
