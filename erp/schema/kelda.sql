-- Schema KELDA: the ERP's frame. Session-private tables are global temporary tables: each session sees
-- only its own rows.

-- Connection parameters the host leaves for the plug-in ("*BDE*" rows), read and deleted at connection.
CREATE GLOBAL TEMPORARY TABLE KELDA.KELDA_SESSION (
  NAME    VARCHAR2(100) NOT NULL,
  N_VALUE NUMBER,
  C_VALUE VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

-- The single-row configuration of the installation.
CREATE TABLE KELDA.CONFIG_KELDA (
  ID_CONFIG_KELDA          NUMBER(1) DEFAULT 1 NOT NULL,
  CALCULO_FATURAMENTO      VARCHAR2(20),
  TIPO_DOCUMENTO_RECEPCAO  VARCHAR2(10),
  CODIGO_PAIS_EMPRESA      NUMBER(5),
  CONSTRAINT PK_CONFIG_KELDA PRIMARY KEY (ID_CONFIG_KELDA),
  CONSTRAINT CK_CONFIG_KELDA_UNICA CHECK (ID_CONFIG_KELDA = 1)
);

-- Key lists passed between the host and the plug-in: list 0 holds the orders of the current print, list 99
-- the receiving-order forms' own selections. A row fills CHAVE and one of the other three columns.
CREATE GLOBAL TEMPORARY TABLE KELDA.CLAUSULA_IN (
  CHAVE    NUMBER(10) NOT NULL,
  NUMERO   NUMBER,
  DATA     DATE,
  CARACTER VARCHAR2(4000)
) ON COMMIT PRESERVE ROWS;

CREATE INDEX KELDA.IX_CLAUSULA_IN_CHAVE ON KELDA.CLAUSULA_IN (CHAVE);

-- An installation always has its configuration row.
INSERT INTO KELDA.CONFIG_KELDA (ID_CONFIG_KELDA) VALUES (1);

-- The companies each user of the ERP may work in (what KELDA.PERMISSAO_EMPRESA answers): a row for each user and
-- company, or one without a company for a user who works in every company. A user without a row works in none.
CREATE TABLE KELDA.USUARIO_EMPRESA (
  USUARIO         VARCHAR2(30) NOT NULL,
  CODIGO_EMPRESA  NUMBER(5)
);

CREATE INDEX KELDA.IX_USUARIO_EMPRESA ON KELDA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA);

-- The ERP's own user works in every company.
INSERT INTO KELDA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KELDA', NULL);

-- Receiving: every label read or received by the library, when the company's parameter asks for it.
CREATE TABLE KELDA.LOG_LEITURA_ETIQUETA (
  ID_LOG_LEITURA_ETIQUETA  NUMBER(10) NOT NULL,
  USUARIO                  VARCHAR2(30),
  DATA                     DATE,
  TERMINAL                 VARCHAR2(60),
  CODBAR                   VARCHAR2(200),
  CHAVE                    VARCHAR2(100),
  PROCESSO                 VARCHAR2(30),
  CONSTRAINT PK_LOG_LEITURA_ETIQUETA PRIMARY KEY (ID_LOG_LEITURA_ETIQUETA)
);

CREATE SEQUENCE KELDA.SQ_LOG_LEITURA_ETIQUETA START WITH 1;
