-- Schema KELDA_FIN: finance: clients. Its objects arrive with the subsystems that use them.

-- Printing: the clients, consignees of the certificates and guides.
CREATE TABLE KELDA_FIN.CLIENTE (
  CODIGO_CLIENTE  NUMBER(10) NOT NULL,
  RAZAO_SOCIAL    VARCHAR2(100) NOT NULL,
  NOME_FANTASIA   VARCHAR2(60),
  CGC_CPF         VARCHAR2(18),
  ENDERECO        VARCHAR2(100),
  NUMERO          VARCHAR2(10),
  CIDADE          VARCHAR2(60),
  UF              CHAR(2),
  CONSTRAINT PK_CLIENTE PRIMARY KEY (CODIGO_CLIENTE)
);
