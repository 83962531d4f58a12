/*
 * Holds the SQL statements of the receiving-order detail form as namespace-scope constants, so the
 * form's code binds parameters and reads result columns by the names given here. Most statements
 * are arrays of string literals with named binds such as :id_recepcao_produto, and the PL/SQL
 * blocks among them insert received boxes, log label reads, pass boxes to a package procedure and
 * delete boxes. The look-up strings are single fragments instead, to which the caller appends a
 * company or entity code and sometimes a further fragment. Because they are inline constexpr in a
 * header, each name has one definition across every file that includes it.
 */
#pragma once
// The SQL of the receiving-order detail form: its lists, the read-consistency and closing-conference views,
// the pre-receiving report, the expected labels and reception destinations that closing reads, and the blocks
// of the state actions. One literal a line: each statement reads as it is sent.

namespace kelda::ordem_recebimento_detalhe {

// clang-format off
inline constexpr const char* SqlTipoOrdem[] = {
    "SELECT CODIGO, DESCRICAO",
    "  FROM KELDA_VEN.V_TIPO_ORDEM_RECEBIMENTO",
    " ORDER BY CODIGO"};

// Builds the two pallet options from literals on DUAL, so no table is read and the list is fixed.
// Oracle takes a UNION's column names from its first branch, so the first SELECT's CODIGO and
// DESCRICAO aliases name the result. A new option needs another UNION ALL branch with the same two
// columns in the same order.
inline constexpr const char* SqlTipoPallet[] = {
    "SELECT 'M' CODIGO, 'Gerar Pallet conforme Modelo' DESCRICAO FROM DUAL",
    "UNION ALL",
    "SELECT 'E' CODIGO, 'Exigir Leitura de Etiqueta Pallet' DESCRICAO FROM DUAL"};

// Lists every pallet model with no filter, sorted by description for display. ID_MODELO_PALLET is
// the key column, and DESCRICAO is the text a user picks by.
inline constexpr const char* SqlModeloPallet[] = {
    "SELECT ID_MODELO_PALLET, DESCRICAO",
    "  FROM KELDA_PCP.MODELO_PALLET",
    " ORDER BY DESCRICAO"};

// Same pattern as SqlTipoPallet: two literal rows, 'A' and 'P', with the first branch naming the
// columns. The codes are fixed in the SQL, so a stored value other than these two has no
// description in this list.
inline constexpr const char* SqlTipoRastreabilidade[] = {
    "SELECT 'A' CODIGO, 'Abate' DESCRICAO FROM DUAL",
    "UNION ALL",
    "SELECT 'P' CODIGO, 'Produto Acabado' DESCRICAO FROM DUAL"};

// Per product: what the document's expected labels announce and what the reader has read of the products the
// order programs for the reader.
inline constexpr const char* SqlConsistenciaLeitura[] = {
    "SELECT X.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO_FATURAMENTO,",
    "       SUM(X.PESO_CONS) PESO_CONS, SUM(X.QUANTIDADE_CONS) QUANTIDADE_CONS,",
    "       SUM(X.PESO_REC) PESO_REC, SUM(X.QUANTIDADE_REC) QUANTIDADE_REC",
    "  FROM (SELECT C.SEQUENCIAL_PRODUTO, NVL(C.PESO, 0) PESO_CONS, NVL(C.QUANTIDADE, 1) QUANTIDADE_CONS,",
    "               0 PESO_REC, 0 QUANTIDADE_REC",
    "          FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO C",
    "         WHERE C.NUMERO_DOCUMENTO = :numero_documento",
    "           AND C.SERIE = :serie",
    "        UNION ALL",
    "        SELECT I.SEQUENCIAL_PRODUTO, 0, 0, NVL(I.PESO, 0), NVL(I.QUANTIDADE, 1)",
    "          FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO I, KELDA_VEN.RECEPCAO_PRODUTO RP",
    "         WHERE RP.ID_RECEPCAO_PRODUTO = I.ID_RECEPCAO_PRODUTO",
    "           AND I.ID_RECEPCAO_PRODUTO = :id_recepcao_produto",
    "           AND RP.TIPO_RECEPCAO <> 'D'",
    "           AND I.SEQUENCIAL_PRODUTO IN (SELECT IP.SEQUENCIAL_PRODUTO",
    "                                          FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO IP",
    "                                         WHERE IP.ID_RECEPCAO_PRODUTO = I.ID_RECEPCAO_PRODUTO",
    "                                           AND IP.FORMA_ENTRADA = 'L')) X,",
    "       KELDA_VEN.PRODUTO P",
    " WHERE P.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO",
    " GROUP BY X.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO_FATURAMENTO",
    " ORDER BY P.DESCRICAO_FATURAMENTO"};

// Per product, entry form, destination and address: what was programmed (the document's expected labels of
// programmed products, and for a return the bulletin's items) against what was received (the order's boxes,
// and for a return the returns record's items).
inline constexpr const char* SqlConferenciaFechamento[] = {
    "SELECT X.ID_RECEPCAO_PRODUTO, X.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO,",
    "       DECODE(X.FORMA_ENTRADA, 'L', 'Leitor', 'B', 'Balança', 'P', 'Peso Padrão', 'Manual') DESCRICAO_FORMA_ENTRADA,",
    "       X.ID_DESTINO_RECEPCAO_PRODUTO, D.DESCRICAO DESCRICAO_DESTINO, D.CODIGO_DESTINO,",
    "       X.DESCRICAO_CAMARA_ENDERECO, P.CODIGO_UNIDADE_MEDIDA UNIDADE,",
    "       SUM(X.PESO_PROGRAMADO) PESO_PROGRAMADO, SUM(X.QUANTIDADE_PROGRAMADA) QUANTIDADE_PROGRAMADA,",
    "       SUM(X.PESO) PESO, SUM(X.QUANTIDADE) QUANTIDADE, SUM(X.PESO_ITEM) PESO_ITEM",
    "  FROM (SELECT I.ID_RECEPCAO_PRODUTO, I.SEQUENCIAL_PRODUTO, I.FORMA_ENTRADA, I.ID_DESTINO_RECEPCAO_PRODUTO,",
    "               C.DESCRICAO DESCRICAO_CAMARA_ENDERECO, 0 PESO_PROGRAMADO, 0 QUANTIDADE_PROGRAMADA,",
    "               SUM(NVL(I.PESO, 0)) PESO,",
    "               CASE WHEN NVL(PR.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 1 THEN SUM(NVL(I.QUANTIDADE, 0))",
    "                    ELSE COUNT(*) END QUANTIDADE,",
    "               SUM(NVL(I.PESO, 0)) / CASE WHEN SUM(NVL(I.QUANTIDADE, 0)) = 0 THEN 1",
    "                                          ELSE SUM(NVL(I.QUANTIDADE, 0)) END PESO_ITEM",
    "          FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO I",
    "          JOIN KELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
    "          LEFT JOIN KELDA_VEN.DESTINO_RECEPCAO_PRODUTO DI",
    "            ON DI.ID_DESTINO_RECEPCAO_PRODUTO = I.ID_DESTINO_RECEPCAO_PRODUTO",
    "          LEFT JOIN KELDA_MAT.CAMARA C ON C.ID_CAMARA = DI.ID_CAMARA",
    "         WHERE I.ID_RECEPCAO_PRODUTO = :id_recepcao_produto",
    "         GROUP BY I.ID_RECEPCAO_PRODUTO, I.SEQUENCIAL_PRODUTO, I.FORMA_ENTRADA, I.ID_DESTINO_RECEPCAO_PRODUTO,",
    "                  C.DESCRICAO, PR.APURACAO_QUANTIDADE_EXPEDIDA",
    "        UNION ALL",
    "        SELECT IP.ID_RECEPCAO_PRODUTO, IP.SEQUENCIAL_PRODUTO, IP.FORMA_ENTRADA, IP.ID_DESTINO_RECEPCAO_PRODUTO,",
    "               CASE WHEN IP.ID_TABELA_PCP IS NOT NULL THEN 'OP ' || IP.ID_TABELA_PCP ELSE C.DESCRICAO END,",
    "               SUM(NVL(CI.PESO, 0)),",
    "               CASE WHEN NVL(PR.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 1 THEN SUM(NVL(CI.QUANTIDADE, 0))",
    "                    ELSE COUNT(*) END,",
    "               0, 0, 0",
    "          FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO CI",
    "          JOIN KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO IP",
    "            ON IP.SEQUENCIAL_PRODUTO = CI.SEQUENCIAL_PRODUTO AND IP.ID_RECEPCAO_PRODUTO = :id_recepcao_produto",
    "          JOIN KELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = CI.SEQUENCIAL_PRODUTO",
    "          LEFT JOIN KELDA_VEN.DESTINO_RECEPCAO_PRODUTO DI",
    "            ON DI.ID_DESTINO_RECEPCAO_PRODUTO = IP.ID_DESTINO_RECEPCAO_PRODUTO",
    "          LEFT JOIN KELDA_MAT.CAMARA C ON C.ID_CAMARA = DI.ID_CAMARA",
    "         WHERE CI.NUMERO_DOCUMENTO = :numero_documento",
    "           AND CI.SERIE = :serie",
    "         GROUP BY IP.ID_RECEPCAO_PRODUTO, IP.SEQUENCIAL_PRODUTO, IP.FORMA_ENTRADA, IP.ID_DESTINO_RECEPCAO_PRODUTO,",
    "                  IP.ID_TABELA_PCP, C.DESCRICAO, PR.APURACAO_QUANTIDADE_EXPEDIDA",
    "        UNION ALL",
    "        SELECT IP.ID_RECEPCAO_PRODUTO, IP.SEQUENCIAL_PRODUTO, IP.FORMA_ENTRADA, IP.ID_DESTINO_RECEPCAO_PRODUTO,",
    "               CASE WHEN IP.ID_TABELA_PCP IS NOT NULL THEN 'OP ' || IP.ID_TABELA_PCP ELSE C.DESCRICAO END,",
    "               NVL((SELECT SUM(NVL(BI.PESO, 0))",
    "                      FROM KELDA_VEN.LOTE_DEVOLUCAO LD, KELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI",
    "                     WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = LD.ID_BOLETIM_OCORRENCIA_DEV",
    "                       AND LD.ID_RECEPCAO_PRODUTO = IP.ID_RECEPCAO_PRODUTO",
    "                       AND BI.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO), 0),",
    "               CASE WHEN NVL(PR.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 1",
    "                    THEN NVL((SELECT SUM(NVL(BI.QUANTIDADE, 0))",
    "                                FROM KELDA_VEN.LOTE_DEVOLUCAO LD, KELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI",
    "                               WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = LD.ID_BOLETIM_OCORRENCIA_DEV",
    "                                 AND LD.ID_RECEPCAO_PRODUTO = IP.ID_RECEPCAO_PRODUTO",
    "                                 AND BI.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO), NVL(IP.QUANTIDADE_PROGRAMADA, 0))",
    "                    ELSE (SELECT COUNT(*)",
    "                            FROM KELDA_VEN.LOTE_DEVOLUCAO LD, KELDA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI",
    "                           WHERE BI.ID_BOLETIM_OCORRENCIA_DEV = LD.ID_BOLETIM_OCORRENCIA_DEV",
    "                             AND LD.ID_RECEPCAO_PRODUTO = IP.ID_RECEPCAO_PRODUTO",
    "                             AND BI.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO) END,",
    "               NVL((SELECT SUM(NVL(IL.PESO, 0))",
    "                      FROM KELDA_VEN.LOTE_DEVOLUCAO LD, KELDA_VEN.ITEM_LOTE_DEVOLUCAO IL",
    "                     WHERE IL.ID_LOTE_DEVOLUCAO = LD.ID_LOTE_DEVOLUCAO",
    "                       AND LD.ID_RECEPCAO_PRODUTO = IP.ID_RECEPCAO_PRODUTO",
    "                       AND IL.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO), 0),",
    "               CASE WHEN NVL(PR.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 1",
    "                    THEN NVL((SELECT SUM(NVL(IL.QUANTIDADE, 0))",
    "                                FROM KELDA_VEN.LOTE_DEVOLUCAO LD, KELDA_VEN.ITEM_LOTE_DEVOLUCAO IL",
    "                               WHERE IL.ID_LOTE_DEVOLUCAO = LD.ID_LOTE_DEVOLUCAO",
    "                                 AND LD.ID_RECEPCAO_PRODUTO = IP.ID_RECEPCAO_PRODUTO",
    "                                 AND IL.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO), 0)",
    "                    ELSE (SELECT COUNT(*)",
    "                            FROM KELDA_VEN.LOTE_DEVOLUCAO LD, KELDA_VEN.ITEM_LOTE_DEVOLUCAO IL",
    "                           WHERE IL.ID_LOTE_DEVOLUCAO = LD.ID_LOTE_DEVOLUCAO",
    "                             AND LD.ID_RECEPCAO_PRODUTO = IP.ID_RECEPCAO_PRODUTO",
    "                             AND IL.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO) END,",
    "               0",
    "          FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO IP",
    "          JOIN KELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
    "          LEFT JOIN KELDA_VEN.DESTINO_RECEPCAO_PRODUTO DI",
    "            ON DI.ID_DESTINO_RECEPCAO_PRODUTO = IP.ID_DESTINO_RECEPCAO_PRODUTO",
    "          LEFT JOIN KELDA_MAT.CAMARA C ON C.ID_CAMARA = DI.ID_CAMARA",
    "         WHERE IP.ID_RECEPCAO_PRODUTO = :id_recepcao_produto) X",
    "  JOIN KELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = X.SEQUENCIAL_PRODUTO",
    "  LEFT JOIN KELDA_VEN.DESTINO_RECEPCAO_PRODUTO D ON D.ID_DESTINO_RECEPCAO_PRODUTO = X.ID_DESTINO_RECEPCAO_PRODUTO",
    " GROUP BY X.ID_RECEPCAO_PRODUTO, X.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO, P.DESCRICAO_FATURAMENTO, X.FORMA_ENTRADA,",
    "          X.ID_DESTINO_RECEPCAO_PRODUTO, D.DESCRICAO, D.CODIGO_DESTINO, X.DESCRICAO_CAMARA_ENDERECO,",
    "          P.CODIGO_UNIDADE_MEDIDA",
    " ORDER BY DESCRICAO_PRODUTO"};

// The pre-receiving report: the order's sender, document, carrier and plate, and one row per programmed product.
inline constexpr const char* SqlRelatorio[] = {
    "SELECT RP.ID_RECEPCAO_PRODUTO,",
    "       E.CODIGO_ENTIDADE || ' - ' || E.NOME REMETENTE,",
    "       NVL(RP.NUMERO_NOTA_ENTRADA, RP.NUMERO_ROMANEIO) ||",
    "         CASE WHEN RP.SERIE IS NOT NULL THEN ' - ' || RP.SERIE END DOCUMENTO,",
    "       CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NOT NULL",
    "            THEN T.SEQUENCIAL_TRANSPORTADORA || ' - ' || T.RAZAO_SOCIAL END TRANSPORTADORA,",
    "       RP.PLACA_VEICULO, P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO",
    "  FROM KELDA_VEN.RECEPCAO_PRODUTO RP",
    "  JOIN KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO IP ON IP.ID_RECEPCAO_PRODUTO = RP.ID_RECEPCAO_PRODUTO",
    "  JOIN KELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
    "  LEFT JOIN KELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = RP.ID_ENTIDADE",
    "  LEFT JOIN KELDA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = RP.SEQUENCIAL_TRANSPORTADORA",
    " WHERE RP.ID_RECEPCAO_PRODUTO = :id_recepcao_produto",
    " ORDER BY P.CODIGO_PRODUTO"};

// Every expected label of the order's document with its product and, by the box number, the order's
// received box (ID_ITEM_RECEBIDO is that box's own key).
inline constexpr const char* SqlItemRecepcao[] = {
    "SELECT CI.*, P.CODIGO_PRODUTO, P.DESCRICAO_FATURAMENTO,",
    "       P.CODIGO_PRODUTO || ' - ' || P.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO,",
    "       CASE WHEN (SELECT COUNT(*) FROM KELDA_VEN.COMPOSICAO CO",
    "                   WHERE CO.SEQUENCIAL_PRODUTO = CI.SEQUENCIAL_PRODUTO) > 0 THEN 1 ELSE 0 END POSSUI_COMPOSICAO,",
    "       IRP.QUANTIDADE QUANTIDADE_RECEPCAO, IRP.PESO PESO_RECEPCAO, IRP.ID_RECEPCAO_PRODUTO, IRP.ID_IDIOMA,",
    "       IRP.NUMERO_LOTE, IRP.INCOMPLETA, IRP.ID_RECEPCAO_ITEM_RASTREADO, IRP.ID_ITEM_RECEPCAO_PRODUTO ID_ITEM_RECEBIDO,",
    "       CASE WHEN RI.ID_RECEPCAO_ITEM_RASTREADO IS NULL THEN NULL",
    "            WHEN PP.MASCARA_CODIGO_RASTREABILIDADE IS NULL",
    "            THEN LPAD(RI.SIF, 4, '0') || TO_CHAR(NVL(RI.DATA_ABATE, RI.DATA_PRODUCAO), 'DDMMYY') || 'ØØØØ'",
    "            ELSE KELDA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE(CI.CODIGO_EMPRESA_DESTINO, RI.SIF,",
    "                   NVL(RI.DATA_ABATE, RI.DATA_PRODUCAO), 0) END RASTREABILIDADE",
    "  FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO CI",
    "  JOIN KELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = CI.SEQUENCIAL_PRODUTO",
    "  LEFT JOIN KELDA_VEN.ITEM_RECEPCAO_PRODUTO IRP",
    "    ON IRP.NUMERO_CAIXA = CI.NUMERO_CAIXA AND IRP.ID_RECEPCAO_PRODUTO = :id_recepcao_produto",
    "  LEFT JOIN KELDA_PCP.RECEPCAO_ITEM_RASTREADO RI ON RI.ID_RECEPCAO_ITEM_RASTREADO = IRP.ID_RECEPCAO_ITEM_RASTREADO",
    "  LEFT JOIN KELDA_PCP.PARAMETROS PP ON PP.CODIGO_EMPRESA = CI.CODIGO_EMPRESA_DESTINO",
    " WHERE CI.NUMERO_DOCUMENTO = :numero_documento",
    "   AND CI.SERIE = :serie",
    " ORDER BY CI.SEQUENCIAL_PRODUTO, CI.NUMERO_CAIXA"};

// The order's reception destinations for an entry form and date: those of its programmed items (of one
// product unless :sequencial_produto is 0) and of its entry forms.
inline constexpr const char* SqlDestinoRecepcao[] = {
    "SELECT X.*, COUNT(*) OVER () TOTAL_DESTINOS",
    "  FROM (SELECT D.ID_DESTINO_RECEPCAO_PRODUTO,",
    "               CASE WHEN D.TIPO_ESTOQUE = 'P' THEN 'OP ' || IP.ID_TABELA_PCP",
    "                    ELSE NVL(C.DESCRICAO, D.DESCRICAO) END DESCRICAO_ESTOQUE,",
    "               D.TIPO_ESTOQUE, IP.ID_TABELA_PCP, IP.GANCHEIRA, IP.IMPRIMIR_ETIQUETA,",
    "               CASE WHEN NVL(IP.GANCHEIRA, 0) = 1 THEN IP.QUANTIDADE_GANCHEIRA ELSE 1 END QUANTIDADE_GANCHEIRA,",
    "               D.ID_ENDERECO_ALMOXARIFADO, D.ID_CAMARA, D.ATUALIZA_ESTOQUE",
    "          FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO IP",
    "          JOIN KELDA_VEN.RECEPCAO_PRODUTO RP ON RP.ID_RECEPCAO_PRODUTO = IP.ID_RECEPCAO_PRODUTO",
    "          JOIN KELDA_VEN.DESTINO_RECEPCAO_PRODUTO D",
    "            ON D.ID_DESTINO_RECEPCAO_PRODUTO = IP.ID_DESTINO_RECEPCAO_PRODUTO",
    "          LEFT JOIN KELDA_MAT.CAMARA C ON C.ID_CAMARA = D.ID_CAMARA",
    "         WHERE IP.ID_RECEPCAO_PRODUTO = :id_recepcao_produto",
    "           AND IP.FORMA_ENTRADA = :forma_entrada",
    "           AND TRUNC(NVL(IP.DATA_RECEPCAO, RP.DATA_RECEPCAO)) = TRUNC(:data_recepcao)",
    "           AND (:sequencial_produto = 0 OR IP.SEQUENCIAL_PRODUTO = :sequencial_produto)",
    "        UNION",
    "        SELECT D.ID_DESTINO_RECEPCAO_PRODUTO,",
    "               CASE WHEN D.TIPO_ESTOQUE = 'P' THEN 'OP ' || FE.ID_TABELA_PCP",
    "                    ELSE NVL(C.DESCRICAO, D.DESCRICAO) END,",
    "               D.TIPO_ESTOQUE, FE.ID_TABELA_PCP, FE.GANCHEIRA, FE.IMPRIMIR_ETIQUETA,",
    "               CASE WHEN NVL(FE.GANCHEIRA, 0) = 1 THEN FE.QUANTIDADE_GANCHEIRA ELSE 1 END,",
    "               D.ID_ENDERECO_ALMOXARIFADO, D.ID_CAMARA, D.ATUALIZA_ESTOQUE",
    "          FROM KELDA_VEN.RECEPCAO_FORMA_ENTRADA FE",
    "          JOIN KELDA_VEN.DESTINO_RECEPCAO_PRODUTO D",
    "            ON D.ID_DESTINO_RECEPCAO_PRODUTO = FE.ID_DESTINO_RECEPCAO_PRODUTO",
    "          LEFT JOIN KELDA_MAT.CAMARA C ON C.ID_CAMARA = D.ID_CAMARA",
    "         WHERE FE.ID_RECEPCAO_PRODUTO = :id_recepcao_produto",
    "           AND FE.FORMA_ENTRADA = :forma_entrada) X",
    " ORDER BY X.DESCRICAO_ESTOQUE"};

// Binds :CODIGO to an entity code. Both joins are LEFT, so an entity that is neither supplier nor
// client still yields one row, with every column null. ORGAO_SANITARIO becomes the literal 'SIF'
// only when a SIF number exists and no organ is stored; otherwise it is the stored organ, which
// may be null. CNPJ prefers the supplier's CGC and falls back to the client's. An entity with
// several supplier or client rows yields one row per combination.
inline constexpr const char* SqlDadosSanitarios[] = {
    "SELECT F.SIF, CASE WHEN F.SIF IS NOT NULL AND F.ORGAO_SANITARIO IS NULL THEN 'SIF' ELSE F.ORGAO_SANITARIO END",
    "       ORGAO_SANITARIO, NVL(F.CGC, C.CGC) CNPJ",
    "  FROM KELDA_VEN.ENTIDADE E",
    "  LEFT JOIN KELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = E.ID_ENTIDADE",
    "  LEFT JOIN KELDA_FIN.CLIENTE C ON C.ID_ENTIDADE = E.ID_ENTIDADE",
    " WHERE E.CODIGO_ENTIDADE = :CODIGO"};

// Counts the order's programmed items whose product has PALETIZACAO_OBRIGATORIA set to 1. NVL
// makes a null flag count as 0, that is, not required. COUNT returns exactly one row even for an
// unknown order, so QUANTIDADE is 0 rather than missing; any value above 0 means at least one
// programmed product demands a pallet.
inline constexpr const char* SqlPaletizacaoObrigatoria[] = {
    "SELECT COUNT(*) QUANTIDADE",
    "  FROM KELDA_VEN.PRODUTO P, KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO IP",
    " WHERE IP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO",
    "   AND IP.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO",
    "   AND NVL(P.PALETIZACAO_OBRIGATORIA, 0) = 1"};

// Reads no table and returns one row holding 1, so its result carries no data about the order.
inline constexpr const char* SqlTransacao[] = {"select 1 from dual"};

// One received box from an expected label; the caller's transaction holds it.
inline constexpr const char* SqlInsereItemRecepcao[] = {
    "BEGIN",
    "  INSERT INTO KELDA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO, ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO,",
    "         NUMERO_CAIXA, QUANTIDADE, PESO, TARA_TOTAL, TARA_EMBALAGEM, TARA_CAIXA, CODIGO_ALMOXARIFADO,",
    "         FORMA_ENTRADA, USUARIO, DATA_PRODUCAO, DATA_ABATE, DATA_VALIDADE, ID_DESTINO_RECEPCAO_PRODUTO, SIF,",
    "         NUMERO_NOTA_ENTRADA, NOME_TERMINAL, DATA_RECEPCIONADA)",
    "  VALUES (:ID_ITEM_RECEPCAO_PRODUTO, :ID_RECEPCAO_PRODUTO, :SEQUENCIAL_PRODUTO, :NUMERO_CAIXA, :QUANTIDADE,",
    "          :PESO, :TARA_TOTAL, :TARA_EMBALAGEM, :TARA_CAIXA, :CODIGO_ALMOXARIFADO, :FORMA_ENTRADA, :USUARIO,",
    "          :DATA_PRODUCAO, :DATA_ABATE, :DATA_VALIDADE, :ID_DESTINO_RECEPCAO_PRODUTO, :SIF,",
    "          :NUMERO_NOTA_ENTRADA, :NOME_TERMINAL, :DATA_RECEPCIONADA);",
    "END;"};

// Only the terminal, barcode, key and process are bound. The key comes from the sequence, the user
// from TRIM(USER) (the database session's user), and the date from the server's SYSDATE, so the
// client's clock plays no part.
inline constexpr const char* SqlLogLeituraEtiqueta[] = {
    "BEGIN",
    "  INSERT INTO KELDA.LOG_LEITURA_ETIQUETA (ID_LOG_LEITURA_ETIQUETA, USUARIO, DATA, TERMINAL, CODBAR, CHAVE,",
    "         PROCESSO)",
    "  VALUES (KELDA.SQ_LOG_LEITURA_ETIQUETA.NEXTVAL, TRIM(USER), SYSDATE, :TERMINAL, :CODBAR, :CHAVE, :PROCESSO);",
    "END;"};

// Visits every received box of the order with the bound box number and hands each key to the
// package procedure. When no box matches, the loop runs zero times and raises nothing. It reads
// the same ITEM_RECEPCAO_PRODUTO rows that SqlExcluiItemRecepcao deletes, so it finds them only if
// it runs before that delete.
inline constexpr const char* SqlEstornaConsumo[] = {
    "BEGIN",
    "  FOR R IN (SELECT ID_ITEM_RECEPCAO_PRODUTO FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO",
    "             WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO AND NUMERO_CAIXA = :NUMERO_CAIXA) LOOP",
    "    KELDA_PCP.PKG_LOTE_ENTRADA.ESTORNA_CONSUMO_OORDEM_CARGMTO(R.ID_ITEM_RECEPCAO_PRODUTO);",
    "  END LOOP;",
    "END;"};

// The order's received box of that number goes, and for a return order the returns record's item of that
// number.
inline constexpr const char* SqlExcluiItemRecepcao[] = {
    "BEGIN",
    "  KELDA.PKG_KELDA.SET_EMPRESA(:CODIGO_EMPRESA);",
    "  DELETE FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO",
    "   WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO AND NUMERO_CAIXA = :NUMERO_CAIXA;",
    "  IF :TIPO_RECEPCAO = 'D' THEN",
    "    DELETE FROM KELDA_VEN.ITEM_LOTE_DEVOLUCAO",
    "     WHERE ID_ITEM_LOTE_DEVOLUCAO IN (SELECT IL.ID_ITEM_LOTE_DEVOLUCAO",
    "                                        FROM KELDA_VEN.ITEM_LOTE_DEVOLUCAO IL, KELDA_VEN.LOTE_DEVOLUCAO LD",
    "                                       WHERE IL.ID_LOTE_DEVOLUCAO = LD.ID_LOTE_DEVOLUCAO",
    "                                         AND LD.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO",
    "                                         AND IL.NUMERO_CAIXA = :NUMERO_CAIXA);",
    "  END IF;",
    "END;"};

// Returns one row whose R is 'E' when no LOTE_ENTRADA row points at any received box of the order,
// and 'D' otherwise. For example, an order with three boxes, one of them referenced by a lot,
// gives 'D'. An order with no boxes counts 0 and gives 'E'.
inline constexpr const char* SqlModoEncerramento[] = {
    "SELECT CASE WHEN COUNT(*) = 0 THEN 'E' ELSE 'D' END R",
    "  FROM KELDA_PCP.LOTE_ENTRADA LE",
    " WHERE LE.ID_ITEM_RECEPCAO_PRODUTO IN (SELECT I.ID_ITEM_RECEPCAO_PRODUTO",
    "                                         FROM KELDA_VEN.ITEM_RECEPCAO_PRODUTO I",
    "                                        WHERE I.ID_RECEPCAO_PRODUTO = :id_recepcao_produto)"};

// Returns one row per programmed item of the order for that product, and none when the product is
// not programmed. Callers should therefore test for an empty result, since a product programmed
// twice yields two rows.
inline constexpr const char* SqlProdutoProgramado[] = {
    "select 1 from kelda_ven.recepcao_item_programado rip",
    " where rip.id_recepcao_produto = :id_recepcao_produto and rip.sequencial_produto = :sequencial_produto"};

// The order's traced rows, for the release's check of their products.
inline constexpr const char* SqlProdutosRastreados[] = {
    "SELECT R.SEQUENCIAL_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO",
    "  FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO R",
    "  JOIN KELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = R.SEQUENCIAL_PRODUTO",
    " WHERE R.ID_RECEPCAO_PRODUTO = :id_recepcao_produto",
    " ORDER BY R.SEQUENCIA_ABATE, R.BANDA, P.CODIGO_PRODUTO"};

// Returns a single row from DUAL with three independent counts: the order's programmed items, its
// entry-form rows (aliased NAO_PROGRAMADOS) and its traced rows. The same named bind serves all
// three subqueries. An unknown order gives 0, 0 and 0, not an empty result.
inline constexpr const char* SqlContaItens[] = {
    "SELECT (SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO",
    "         WHERE ID_RECEPCAO_PRODUTO = :id_recepcao_produto) PROGRAMADOS,",
    "       (SELECT COUNT(*) FROM KELDA_VEN.RECEPCAO_FORMA_ENTRADA",
    "         WHERE ID_RECEPCAO_PRODUTO = :id_recepcao_produto) NAO_PROGRAMADOS,",
    "       (SELECT COUNT(*) FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO",
    "         WHERE ID_RECEPCAO_PRODUTO = :id_recepcao_produto) RASTREADOS",
    "  FROM DUAL"};

// The inner join through FORNECEDOR means an entity not registered as a supplier returns no row at
// all. Callers must handle that empty result before reading the reception form or the two layout
// ids, any of which may still be null on a row that exists.
inline constexpr const char* SqlFornecedor[] = {
    "SELECT F.FORMA_RECEPCAO_PROD_MAT, F.ID_LAYOUT_ARQUIVO_EXP_REC, F.ID_LAYOUT_ETIQUETA_TERCEIROS",
    "  FROM KELDA_MAT.FORNECEDOR F, KELDA_VEN.ENTIDADE E",
    " WHERE F.ID_ENTIDADE = E.ID_ENTIDADE",
    "   AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE"};

// COUNT(1) always returns one row, so EXISTE_ITEM is 0 when the import has no files and the file
// count otherwise. A null :id_importacao_produto matches nothing and gives 0.
inline constexpr const char* SqlArquivosImportacao[] = {
    "select count(1) existe_item from kelda_ven.importacao_produto_arquivo",
    " where id_importacao_produto = :id_importacao_produto"};

// The left join keeps the order's row when it has no import. In that case ID_IMPORTACAO_PRODUTO is
// null and STATUS falls back to 'P' through NVL. A 'P' therefore comes both from an import whose
// status is null and from no import at all, and only the id tells them apart.
inline constexpr const char* SqlArquivoImportado[] = {
    "select rp.id_importacao_produto, nvl(ip.status, 'P') status",
    "  from kelda_ven.recepcao_produto rp",
    "  left join kelda_ven.importacao_produto ip on ip.id_importacao_produto = rp.id_importacao_produto",
    " where rp.id_recepcao_produto = :id_recepcao_produto"};

// Merges the order's programmed items and entry-form rows with UNION ALL and counts those whose
// entry form is 'L'. Duplicates are kept, so 2 programmed reader items plus 1 reader entry form
// give 3. COUNT returns one row, and 0 means no line of the order is entered by reader.
inline constexpr const char* SqlItensLeitor[] = {
    "SELECT COUNT(*) QUANTIDADE",
    "  FROM (SELECT FORMA_ENTRADA FROM KELDA_VEN.RECEPCAO_ITEM_PROGRAMADO WHERE ID_RECEPCAO_PRODUTO = :id_recepcao_produto",
    "        UNION ALL",
    "        SELECT FORMA_ENTRADA FROM KELDA_VEN.RECEPCAO_FORMA_ENTRADA WHERE ID_RECEPCAO_PRODUTO = :id_recepcao_produto)",
    " WHERE FORMA_ENTRADA = 'L'"};

// Follows the chain from expected label to import item, to import file, to import, and keeps the
// labels of the document and series that came from this entity's import and are not yet tied to a
// received box (ID_ITEM_RECEPCAO_PRODUTO null). It yields one row per such label, so an empty
// result means every imported label is already received.
inline constexpr const char* SqlEtiquetasImportadas[] = {
    "SELECT 1",
    "  FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO IR, KELDA_VEN.IMPORTACAO_PRODUTO_ITEM II,",
    "       KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IA, KELDA_VEN.IMPORTACAO_PRODUTO IP",
    " WHERE II.ID_CONSISTENCIA_ITEM_RECEPCAO = IR.ID_CONSISTENCIA_ITEM_RECEPCAO",
    "   AND IA.ID_IMPORTACAO_PRODUTO_ARQUIVO = II.ID_IMPORTACAO_PRODUTO_ARQUIVO",
    "   AND IP.ID_IMPORTACAO_PRODUTO = IA.ID_IMPORTACAO_PRODUTO",
    "   AND IR.NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO",
    "   AND IR.SERIE = :SERIE",
    "   AND IR.ID_ITEM_RECEPCAO_PRODUTO IS NULL",
    "   AND IP.CODIGO_FORNECEDOR = :CODIGO_ENTIDADE"};

// Yields a row only when all three hold: the layout lists the field, the field appears in
// V_ETIQUETA_TERCEIROS_CAMPOS, and the layout's header row exists. An empty result means the field
// cannot be used with that layout, whichever of the three conditions failed.
inline constexpr const char* SqlCampoEtiqueta[] = {
    "SELECT 1",
    "  FROM KELDA_VEN.LAYOUT_ETIQUETA_TERC_CAMPOS TC",
    " WHERE TC.ID_LAYOUT_ETIQUETA_TERCEIROS = :ID_LAYOUT",
    "   AND TC.CAMPO = :CAMPO",
    "   AND EXISTS (SELECT 1 FROM KELDA_VEN.V_ETIQUETA_TERCEIROS_CAMPOS V WHERE V.CAMPO = TC.CAMPO)",
    "   AND EXISTS (SELECT 1 FROM KELDA_VEN.LAYOUT_ETIQUETA_TERCEIROS L",
    "                WHERE L.ID_LAYOUT_ETIQUETA_TERCEIROS = TC.ID_LAYOUT_ETIQUETA_TERCEIROS)"};

// ---- look-ups (the dialog adds its search condition to the statement) ---------------------------------------

inline constexpr const char* SqlPesquisaEntidade =
    "SELECT REPLACE(REPLACE(REPLACE(V.CPF_CNPJ, '.', ''), '-', ''), '/', '') \"CPF/CNPJ\", "
    "V.CODIGO_ENTIDADE \"Código\", V.NOME \"Razão Social\", V.FANTASIA \"Fantasia\" "
    "FROM KELDA_VEN.V_ENTIDADE V "
    "WHERE V.ID_ENTIDADE IN (SELECT R.ID_ENTIDADE FROM KELDA_VEN.RELACIONAMENTO_ENTIDADE R, KELDA_VEN.TIPO_ENTIDADE T "
    "WHERE T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE AND T.CODIGO_TIPO_ENTIDADE IN (1, 3))";
// Followed by the list form's company.
inline constexpr const char* SqlPesquisaAlmoxarifado =
    "SELECT NOME \"Nome\", CODIGO_ALMOXARIFADO \"Código\" FROM KELDA_MAT.V_ALMOXARIFADO WHERE CODIGO_EMPRESA = ";
// Lists only carriers whose entity appears in V_ENTIDADE, unlike
// SqlPesquisaTransportadoraDevolucao, which reads TRANSPORTADORA alone. The quoted aliases keep
// their case, accents and spaces as column names.
inline constexpr const char* SqlPesquisaTransportadora =
    "SELECT T.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\" "
    "FROM KELDA_VEN.TRANSPORTADORA T, KELDA_VEN.V_ENTIDADE E WHERE E.ID_ENTIDADE = T.ID_ENTIDADE";
// Offers only destinations of type 'P' that are active, and a null ATIVO counts as active through
// NVL. The exit check SqlHabilitacao applies the same active rule but no type filter, so a code
// typed in by hand is accepted for any type while the look-up shows type 'P' only.
inline constexpr const char* SqlPesquisaHabilitacao =
    "SELECT DESCRICAO \"Descrição\", ID_DESTINO_ABATE \"Código\" FROM KELDA_PEC.DESTINO_ABATE "
    "WHERE TIPO_DESTINO = 'P' AND NVL(ATIVO, 1) = 1";
// Approved, open purchase orders of the order's supplier or of its branches: the entity code follows each part.
inline constexpr const char* SqlPesquisaOrdemCompra =
    "SELECT NUMERO_ORDEM \"Ordem Compra\", ANO_ORDEM_COMPRA \"Ano\", NUMERO_ORDEM_COMPRA \"Número\", "
    "DATA_EMISSAO \"Data Emissão\", ROWID || '' \"ROWID\" FROM KELDA_MAT.ORDEM_COMPRA "
    "WHERE APROVADO = 'S' AND DATA_BAIXA IS NULL AND (CODIGO_FORNECEDOR = ";
// Adds the orders of every supplier whose CGC_MATRIZ equals the CGC of the supplier whose code
// follows, so a branch's orders appear. It leaves two parentheses open, and SqlPesquisaOrdemCompra
// leaves one, so after both codes three ")" must close the statement before anything else is
// added.
inline constexpr const char* SqlPesquisaOrdemCompraMatriz =
    " OR CODIGO_FORNECEDOR IN (SELECT F.CODIGO_FORNECEDOR FROM KELDA_MAT.FORNECEDOR F "
    "WHERE F.CGC_MATRIZ = (SELECT M.CGC FROM KELDA_MAT.FORNECEDOR M WHERE M.CODIGO_FORNECEDOR = ";
// Takes the text produced by the look-up's ROWID || '' column as :ROWID_ORDEM and reads the chosen
// order's year and number back. If the row is gone, no row returns.
inline constexpr const char* SqlOrdemCompraPorRowid[] = {
    "select ano_ordem_compra, numero_ordem_compra from kelda_mat.ordem_compra where rowid = :ROWID_ORDEM"};

// Followed by the order's company and the tail.
inline constexpr const char* SqlPesquisaBoletim =
    "/*PRG# 8352*/ SELECT B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\", B.SEQUENCIAL_PEDIDO \"Pedido\", "
    "B.CODIGO_CLIENTE \"Cliente\", C.RAZAO_SOCIAL \"Razão Social\", C.NOME_FANTAZIA \"Fantasia\" "
    "FROM KELDA_VEN.BOLETIM_OCORRENCIA_DEV B, KELDA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = B.CODIGO_CLIENTE "
    "AND B.CODIGO_EMPRESA = ";
// Appended after the company code. It keeps bulletins that generate a physical reception and that
// no LOTE_DEVOLUCAO refers to yet, so once an order creates the bulletin's returns lot, the
// bulletin leaves this list. SqlBoletim does not apply the lot condition and returns the lot id
// instead.
inline constexpr const char* SqlPesquisaBoletimSemRecepcao =
    " AND B.GERA_RECEPCAO_FISICA = 1 AND NOT EXISTS (SELECT 1 FROM KELDA_VEN.LOTE_DEVOLUCAO LD "
    "WHERE LD.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV)";
// Lists every client of KELDA_FIN.CLIENTE with no condition of its own, so any narrowing comes
// from the dialog's search condition.
inline constexpr const char* SqlPesquisaCliente =
    "/*PRG# 8352*/ SELECT CODIGO_CLIENTE \"Código\", RAZAO_SOCIAL \"Razão Social\", NOME_FANTAZIA \"Fantasia\" "
    "FROM KELDA_FIN.CLIENTE";
// Lists every row of KELDA_RH.FUNCIONARIO. Nothing in the statement filters by role or status, so
// any employee can be chosen.
inline constexpr const char* SqlPesquisaMotorista =
    "/*PRG# 8352*/ SELECT NOME \"Nome\", CODIGO_FUNCIONARIO \"Código\" FROM KELDA_RH.FUNCIONARIO";
// Reads TRANSPORTADORA alone, so a carrier with no entity in V_ENTIDADE appears here but not in
// SqlPesquisaTransportadora.
inline constexpr const char* SqlPesquisaTransportadoraDevolucao =
    "/*PRG# 8352*/ SELECT RAZAO_SOCIAL \"Razão Social\", SEQUENCIAL_TRANSPORTADORA \"Código\" "
    "FROM KELDA_VEN.TRANSPORTADORA";
// Shows only equipment with ATIVO_INATIVO = 'A'. The left joins give a null driver when the
// equipment has no parameter row. DISTINCT removes only rows that are identical in all four
// columns, so equipment with parameter rows naming different drivers is listed once per driver.
// The description is cut to 30 characters, the same as in SqlVeiculo.
inline constexpr const char* SqlPesquisaVeiculo =
    "/*PRG# 8352*/ SELECT DISTINCT SUBSTR(KELDA_FRO.DESCRICAO_EQUIPAMENTO(E.CODIGO_EQUIPAMENTO), 1, 30) "
    "\"Descrição\", E.CODIGO_EQUIPAMENTO \"Código\", E.NUMERO_PLACA \"Placa\", F.NOME \"Motorista\" "
    "FROM KELDA_FRO.EQUIPAMENTO E LEFT JOIN KELDA_VEN.PARAMETRO_EQUIPAMENTO P ON P.CODIGO_EQUIPAMENTO = "
    "E.CODIGO_EQUIPAMENTO LEFT JOIN KELDA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = P.CODIGO_MOTORISTA "
    "WHERE E.ATIVO_INATIVO = 'A'";

// ---- exit checks ------------------------------------------------------------------------------------------

inline constexpr const char* SqlHabilitacao[] = {
    "SELECT DESCRICAO FROM KELDA_PEC.DESTINO_ABATE",
    " WHERE ID_DESTINO_ABATE = :ID_DESTINO_ABATE AND NVL(ATIVO, 1) = 1"};

// Both the stored CPF_CNPJ and the bound document pass through KELDA.SO_NUMERO, so they are
// compared in the same form whatever punctuation was typed. Several entities can share a document,
// and ordering by code makes the first row the lowest code.
inline constexpr const char* SqlEntidadePorDocumento[] = {
    "SELECT CODIGO_ENTIDADE FROM KELDA_VEN.ENTIDADE",
    " WHERE KELDA.SO_NUMERO(CPF_CNPJ) = KELDA.SO_NUMERO(:DOCUMENTO)",
    " ORDER BY CODIGO_ENTIDADE"};

// The entry invoices of a number issued by the entity, as supplier or client, of any company.
inline constexpr const char* SqlNotasEntradaDaChave[] = {
    "SELECT N.SERIE, N.SITUACAO, NVL(CN.POSSUI_RECEPCAO_FISICA, 0) POSSUI_RECEPCAO_FISICA, P.RECEPCAO_FISICA",
    "  FROM KELDA_MAT.NOTA_ENTRADA N",
    "  LEFT JOIN KELDA_MAT.CATEGORIA_NOTA_ENTRADA CN",
    "    ON CN.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
    "  LEFT JOIN KELDA_MAT.NOTA_ENTRADA_PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
    " WHERE N.NOTA_ENTRADA = :NOTA_ENTRADA",
    "   AND NVL(N.CODIGO_FORNECEDOR, N.CODIGO_CLIENTE) IN (",
    "       SELECT F.CODIGO_FORNECEDOR FROM KELDA_VEN.ENTIDADE E, KELDA_MAT.FORNECEDOR F",
    "        WHERE F.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE",
    "       UNION",
    "       SELECT C.CODIGO_CLIENTE FROM KELDA_VEN.ENTIDADE E, KELDA_FIN.CLIENTE C",
    "        WHERE C.ID_ENTIDADE = E.ID_ENTIDADE AND E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE)",
    " ORDER BY N.SITUACAO"};

// The company's own exit invoice that an NF-e cancellation brings back: cancelled, or authorised or denied
// when the plant receives before cancelling.
inline constexpr const char* SqlNotaSaidaCancelamento[] = {
    "SELECT NS.NOTA_SAIDA, NS.SERIE, NS.SEQUENCIAL_NOTA_SAIDA",
    "  FROM KELDA_MAT.NOTA_SAIDA NS",
    " WHERE ((:EXIGE_AUTORIZADA = 0 AND NS.SITUACAO = 'C') OR (:EXIGE_AUTORIZADA = 1 AND NS.SITUACAO IN ('I', 'R')))",
    "   AND LPAD(NS.SERIE, 3, '0') = LPAD(:SERIE, 3, '0')",
    "   AND NS.NOTA_SAIDA = :NOTA_SAIDA",
    "   AND NS.CODIGO_EMPRESA IN (SELECT EM.CODIGO_EMPRESA FROM KELDA_FIS.EMPRESA EM",
    "                              WHERE EM.CGC = (SELECT E.CPF_CNPJ FROM KELDA_VEN.ENTIDADE E",
    "                                               WHERE E.CODIGO_ENTIDADE = :CODIGO_ENTIDADE))"};

// Returns the company's bulletin only when it generates a physical reception. The inner joins also
// drop it when its order or that order's category is missing. DESC_BOLETIM_OCORRENCIA reads
// "Pedido: <order> - Integral" for OPERACAO 'I' and "- Parcial" for any other value, null
// included. ID_LOTE_DEVOLUCAO is null before a lot exists, a bulletin with two lots returns two
// rows, and REFATURAMENTO defaults to 0.
inline constexpr const char* SqlBoletim[] = {
    "SELECT 'Pedido: ' || BO.SEQUENCIAL_PEDIDO || ' - ' || DECODE(BO.OPERACAO, 'I', 'Integral', 'Parcial')",
    "         DESC_BOLETIM_OCORRENCIA,",
    "       BO.CODIGO_CLIENTE, BO.SEQUENCIAL_PEDIDO, BO.SEQUENCIAL_NOTA_ENTRADA, LD.ID_LOTE_DEVOLUCAO,",
    "       NVL(CP.REFATURAMENTO, 0) REFATURAMENTO",
    "  FROM KELDA_VEN.BOLETIM_OCORRENCIA_DEV BO",
    "  JOIN KELDA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = BO.SEQUENCIAL_PEDIDO",
    "  JOIN KELDA_VEN.CATEGORIA_PEDIDO CP ON CP.CODIGO_CATEGORIA_PEDIDO = P.CODIGO_CATEGORIA_PEDIDO",
    "  LEFT JOIN KELDA_VEN.LOTE_DEVOLUCAO LD ON LD.ID_BOLETIM_OCORRENCIA_DEV = BO.ID_BOLETIM_OCORRENCIA_DEV",
    " WHERE BO.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV",
    "   AND BO.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    "   AND BO.GERA_RECEPCAO_FISICA = 1"};

// Takes the SEQUENCIAL_NOTA_ENTRADA that SqlBoletim returns and reads that entry invoice's number,
// species and series. A bulletin with no invoice binds null and gets no row.
inline constexpr const char* SqlNotaDevolucao[] = {
    "/*PRG# 8352*/ SELECT NOTA_ENTRADA, ESPECIE, SERIE FROM KELDA_MAT.NOTA_ENTRADA",
    " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"};

// Reads one equipment by code and returns ATIVO_INATIVO without filtering on it, unlike
// SqlPesquisaVeiculo, so the caller must check for 'A' itself. The description is cut to 30
// characters, the same as in the look-up, so both show the same text.
inline constexpr const char* SqlVeiculo[] = {
    "/*PRG# 8352*/ SELECT SUBSTR(KELDA_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO), 1, 30) DESCRICAO,",
    "       NUMERO_PLACA, ATIVO_INATIVO",
    "  FROM KELDA_FRO.EQUIPAMENTO",
    " WHERE CODIGO_EQUIPAMENTO = :CODIGO_EQUIPAMENTO"};
// The company's reception parameters as the item views read them, with the order's type ("C" when empty).
inline constexpr const char* SqlParametrosItem[] = {
    "SELECT SOLICITA_PLACA_RECEPCAO, PALLETIZA_AUTOMATICO_RECEPCAO, ID_PALLET_RECEPCAO_PRODUTO,",
    "       ID_LAYOUT_TESTEIRA_RECEPCAO, ID_LAYOUT_TENDAL_RECEPCAO, UTILIZA_DATA_ABATE_RECEPCAO,",
    "       UTILIZA_DATA_VALIDADE_RECEPCAO, UTILIZA_NUMERO_LOTE_RECEPCAO, OBRIGA_DATA_VALIDADE_RECEPCAO,",
    "       OBRIGA_NUMERO_LOTE_RECEPCAO, OBRIGA_SIF_COMPRA_PRODUTOS, SOLICITA_SIF_COMPRA_PRODUTOS,",
    "       UTILIZA_LEITURA_ETQ_FORNECEDOR, TARA_RECEPCAO, ARREDONDA_PESO_GANCHEIRA, CONFIRMAR_PESO_TRANSFERENCIA,",
    "       OBRIG_INF_TRANSP_RECEPCAO, UTILIZA_ALMOX_PADRAO_RECEPCAO, ALMOXARIFADO_PADRAO_RECEPCAO,",
    "       VALIDA_DOC_REC_TRANSF_PRODUTO, UTILIZA_TRANSF_PROD_RASTREADO,",
    "       NVL(:TIPO_RECEPCAO, 'C') TIPO_RECEPCAO",
    "  FROM KELDA_VEN.PARAMETROS",
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"};

// clang-format on

} // namespace kelda::ordem_recebimento_detalhe
