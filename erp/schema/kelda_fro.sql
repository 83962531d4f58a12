-- Schema KELDA_FRO: fleet: vehicles and equipment. Its objects arrive with the subsystems that use them.

-- Printing: the vehicles of the loads.
CREATE TABLE KELDA_FRO.EQUIPAMENTO (
  CODIGO_EQUIPAMENTO  NUMBER(10) NOT NULL,
  DESCRICAO           VARCHAR2(100),
  PLACA               VARCHAR2(10),
  CONSTRAINT PK_EQUIPAMENTO PRIMARY KEY (CODIGO_EQUIPAMENTO)
);
