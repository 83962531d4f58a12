-- Schema KELDA_FIS: companies and fiscal records.

CREATE TABLE KELDA_FIS.EMPRESA (
  CODIGO_EMPRESA     NUMBER(5) NOT NULL,
  RAZAO_SOCIAL       VARCHAR2(100) NOT NULL,
  CGC                VARCHAR2(18),
  CIDADE             VARCHAR2(60),
  UF                 CHAR(2),
  SIF                NUMBER(6),
  LOGOTIPO           BLOB,
  CONSTRAINT PK_EMPRESA PRIMARY KEY (CODIGO_EMPRESA)
);

-- Errors of the online accounting posting, recorded by PKG_INCONSISTENCIA_CONTABIL for the workstation
-- that met them.
CREATE GLOBAL TEMPORARY TABLE KELDA_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CODIGO_EMPRESA  NUMBER(5),
  DATA            DATE,
  CHAVE           VARCHAR2(100),
  ESPECIE         VARCHAR2(20),
  DOCUMENTO       VARCHAR2(40),
  DESCRICAO_ERRO  VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

-- The errors a posting met and has not yet recorded: grava_inconsistencia moves them to the table above,
-- zera_inconsistencia discards them.
CREATE GLOBAL TEMPORARY TABLE KELDA_FIS.INCONSISTENCIA_PENDENTE (
  CODIGO_EMPRESA  NUMBER(5),
  DATA            DATE,
  CHAVE           VARCHAR2(100),
  ESPECIE         VARCHAR2(20),
  DOCUMENTO       VARCHAR2(40),
  DESCRICAO_ERRO  VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

-- Printing: what the certificates print of the issuing company.
ALTER TABLE KELDA_FIS.EMPRESA ADD (
  NOME_FANTASIA           VARCHAR2(60),
  ENDERECO                VARCHAR2(100),
  NUMERO                  VARCHAR2(10),
  ESTABELECIMENTO_ORIGEM  VARCHAR2(100)
);

-- Receiving: the company's assets (the vehicles of returns among them).
CREATE TABLE KELDA_FIS.BEM (
  CODIGO_BEM  NUMBER(10) NOT NULL,
  DESCRICAO   VARCHAR2(100),
  CONSTRAINT PK_BEM PRIMARY KEY (CODIGO_BEM)
);
