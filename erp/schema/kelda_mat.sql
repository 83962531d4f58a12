-- Schema KELDA_MAT: materials: suppliers, incoming invoices. Its objects arrive with the subsystems that use them.

-- Printing: outgoing invoices of the orders (SITUACAO "G" generated, "I" printed).
CREATE TABLE KELDA_MAT.NOTA_SAIDA (
  SEQUENCIAL_NOTA_SAIDA  NUMBER(10) NOT NULL,
  CODIGO_EMPRESA         NUMBER(5) NOT NULL,
  NOTA_SAIDA             NUMBER(10),
  SERIE                  VARCHAR2(3),
  CODIGO_CLIENTE         NUMBER(10),
  SEQUENCIAL_PEDIDO      NUMBER(10),
  SEQUENCIAL_ROMANEIO    NUMBER(10),
  DATA_EMISSAO           DATE,
  MARCA                  VARCHAR2(60),
  SITUACAO               VARCHAR2(1),
  CONSTRAINT PK_NOTA_SAIDA PRIMARY KEY (SEQUENCIAL_NOTA_SAIDA)
);
