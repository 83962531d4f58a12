-- The demo plant: one meat-processing group with two companies, each plant under its own S.I.F. number.

UPDATE KELDA.CONFIG_KELDA SET CALCULO_FATURAMENTO = 'METODO_A', TIPO_DOCUMENTO_RECEPCAO = 'NF',
       CODIGO_PAIS_EMPRESA = 1058;

INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF, SIF)
VALUES (1, 'Frigorífico Vale do Taquari Ltda', '12.345.678/0001-95', 'Lajeado', 'RS', 1234);

INSERT INTO KELDA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, CIDADE, UF, SIF)
VALUES (2, 'Frigorífico Vale do Taquari Ltda - Filial Estrela', '12.345.678/0002-76', 'Estrela', 'RS', 4321);

INSERT INTO KELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA)
VALUES (1, 'Frigorífico Vale do Taquari Ltda', '12.345.678/0001-95', 1);

INSERT INTO KELDA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, ATIVA)
VALUES (2, 'Frigorífico Vale do Taquari Ltda - Filial Estrela', '12.345.678/0002-76', 1);
