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

-- Receiving: a client's entity, and the two columns the receiving screens read (CGC, the client's CNPJ or CPF
-- as registered, and NOME_FANTAZIA, its trade name); the printing screens read CGC_CPF and NOME_FANTASIA.
ALTER TABLE KELDA_FIN.CLIENTE ADD (
  ID_ENTIDADE    NUMBER(10),
  CGC            VARCHAR2(18),
  NOME_FANTAZIA  VARCHAR2(60)
);
