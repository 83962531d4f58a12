-- Schema KELDA_FRO: fleet: vehicles and equipment. Its objects arrive with the subsystems that use them.

-- Printing: the vehicles of the loads.
CREATE TABLE KELDA_FRO.EQUIPAMENTO (
  CODIGO_EQUIPAMENTO  NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(100),
  PLACA               VARCHAR2(10),
  CONSTRAINT PK_EQUIPAMENTO PRIMARY KEY (CODIGO_EQUIPAMENTO)
);

-- Receiving: the plate and state of a vehicle (ATIVO_INATIVO "A" active) as the receiving screens read them.
ALTER TABLE KELDA_FRO.EQUIPAMENTO ADD (
  NUMERO_PLACA   VARCHAR2(10),
  ATIVO_INATIVO  VARCHAR2(1) DEFAULT 'A'
);
