-- Schema KELDA_RH: human resources. Its objects arrive with the subsystems that use them.

-- Receiving: the employees (drivers of returns).
CREATE TABLE KELDA_RH.FUNCIONARIO (
  CODIGO_FUNCIONARIO  NUMBER(10) NOT NULL,
  NOME                VARCHAR2(100),
  CONSTRAINT PK_FUNCIONARIO PRIMARY KEY (CODIGO_FUNCIONARIO)
);
