/*
 * Each statement is kept as an array of text lines (or, for the files of an import, one string)
 * whose values are named bind parameters such as :ID_IMPORTACAO_PRODUTO. The tables chain from the
 * import (IMPORTACAO_PRODUTO) to its files by ID_IMPORTACAO_PRODUTO, and from each file to its
 * items by ID_IMPORTACAO_PRODUTO_ARQUIVO, and most statements walk that chain. The list's marked
 * CRITERIO-IMPORTADO blocks are switched on or off by name before it is opened, so one text serves
 * a single import or all of them. A status of 'C' marks a cancelled import, which the box checks
 * skip.
 */
#pragma once
// The SQL of the supplier-file import: the import list and its update statements, the import screen's
// queries, the statements every file parser shares (product and box rules, file and item inserts) and those
// of processing. Every value is a bound parameter.

namespace kelda::importacao_produto {

// The import list: one import (the block CRITERIO-IMPORTADO on) or every import of the company, each once per
// document number of its items. The documents are read a file at a time, distinct in the file's index (one step
// an item of it, no sort), and with one import given only its files are read (the block holds it three times).
// clang-format off
inline constexpr const char* SqlLista[] = {
    "SELECT X.*",
    "  FROM (SELECT IP.ID_IMPORTACAO_PRODUTO, IP.DATA_CRIACAO, IP.DATA_IMPORTACAO, IP.USUARIO_CRIACAO,",
    "               IP.USUARIO_PROCESSAMENTO, IP.CODIGO_EMPRESA, IP.CODIGO_FORNECEDOR, IP.SEQUENCIAL_ROMANEIO,",
    "               IT.NUMERO_DOCUMENTO, IT.SERIE, IP.STATUS, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,",
    "               F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR, IP.LAYOUT, IP.ID_LAYOUT_ARQUIVO_EXP_REC, IP.ORIGEM",
    "          FROM KELDA_VEN.IMPORTACAO_PRODUTO IP, KELDA_FIS.EMPRESA E, KELDA_MAT.FORNECEDOR F,",
    "               (SELECT DISTINCT IPA.ID_IMPORTACAO_PRODUTO, IPI.NUMERO_DOCUMENTO, IPI.SERIE",
    "                  FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA,",
    "                       (SELECT DISTINCT ID_IMPORTACAO_PRODUTO_ARQUIVO, NUMERO_DOCUMENTO, SERIE",
    "                          FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM",
    "                         /*CRITERIO-IMPORTADO(I)*/",
    "                         WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO IN",
    "                               (SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO",
    "                                 WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO)",
    "                         /*CRITERIO-IMPORTADO(F)*/) IPI",
    "                 WHERE IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO",
    "                 /*CRITERIO-IMPORTADO(I)*/ AND IPA.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO",
    "                 /*CRITERIO-IMPORTADO(F)*/) IT",
    "         WHERE IP.CODIGO_EMPRESA = E.CODIGO_EMPRESA",
    "           AND IP.CODIGO_FORNECEDOR = F.CODIGO_FORNECEDOR",
    "           AND IP.ID_IMPORTACAO_PRODUTO = IT.ID_IMPORTACAO_PRODUTO(+)",
    "           AND IP.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, IP.CODIGO_EMPRESA, :CODIGO_EMPRESA)",
    "           AND KELDA.PERMISSAO_EMPRESA(IP.CODIGO_EMPRESA) = 1",
    "           /*CRITERIO-IMPORTADO(I)*/ AND IP.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO /*CRITERIO-IMPORTADO(F)*/",
    "           AND ((:PENDENTES = 1 AND IP.STATUS = 'P') OR (:IMPORTADOS = 1 AND IP.STATUS = 'I') OR",
    "                (:DIVERGENTES = 1 AND IP.STATUS = 'D') OR (:CANCELADOS = 1 AND IP.STATUS = 'C'))) X",
    " WHERE 1 = 1",
    "/* Clausula WHERE */",
    "/* Clausula ORDER BY */",
    " ORDER BY X.ID_IMPORTACAO_PRODUTO DESC",
};

// The columns of IMPORTACAO_PRODUTO that the list screen writes back, in the order its insert,
// value and set lists are built, each bound under its own name. The joined columns the list also
// reads (document, series and the company and supplier names) are left out, so they are never
// written to the table.
inline constexpr const char* ColunasGravadas[] = {
    "ID_IMPORTACAO_PRODUTO", "DATA_CRIACAO", "DATA_IMPORTACAO", "USUARIO_CRIACAO", "USUARIO_PROCESSAMENTO",
    "CODIGO_EMPRESA", "CODIGO_FORNECEDOR", "SEQUENCIAL_ROMANEIO", "STATUS", "LAYOUT", "ID_LAYOUT_ARQUIVO_EXP_REC",
    "ORIGEM",
};

// Lists the companies the user's permission function allows, plus a row 0 labelled as all, which
// the list reads as no company filter through its DECODE(:CODIGO_EMPRESA, 0, ...). ORDER BY 2
// sorts by the label. Each label starts with the code padded to two digits in brackets, such as
// (00) and (07), so codes up to 99 come in code order with row 0 first.
inline constexpr const char* SqlEmpresa[] = {
    "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, 'FM09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL",
    "  FROM KELDA_FIS.EMPRESA",
    " WHERE KELDA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA) = 1",
    "UNION ALL",
    "SELECT 0 CODIGO_EMPRESA, '(' || TO_CHAR(0, 'FM09') || ') ' || '< Todas >' RAZAO_SOCIAL",
    "  FROM DUAL",
    " ORDER BY 2",
};

// Removes a romaneio by its sequential. The list screen's cancel runs it only after the import row
// has been saved without that romaneio.
inline constexpr const char* SqlDeleteRomaneio[] = {
    "DELETE FROM KELDA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
};

// ---- the import screen ----------------------------------------------------------------------------------

inline constexpr const char* SqlTransacao[] = {"select 1 from dual"};

// Turns a layout into a type from 0 to 7, trying the WHEN branches in order. Internal layouts are
// matched by exact description first, so an internal layout whose description matches none falls
// through to its FORMATO. FORMATO 'P' and 'E' both give 5, a layout matching no branch gives a
// null type, and an unknown id returns no row.
inline constexpr const char* SqlTipoLayout[] = {
    "SELECT L.ID_LAYOUT_ARQUIVO_EXP_REC,",
    "       CASE WHEN L.USO_INTERNO = 1 AND L.DESCRICAO = 'Morvelin ERP' THEN 0",
    "            WHEN L.USO_INTERNO = 1 AND L.DESCRICAO = 'CSV' THEN 1",
    "            WHEN L.USO_INTERNO = 1 AND L.DESCRICAO = 'TXT - 218 Posições' THEN 2",
    "            WHEN L.USO_INTERNO = 1 AND L.DESCRICAO = 'TXT - 251 Posições' THEN 3",
    "            WHEN L.FORMATO = 'J' THEN 4",
    "            WHEN L.FORMATO IN ('P', 'E') THEN 5",
    "            WHEN L.FORMATO = 'T' THEN 6",
    "            WHEN L.FORMATO = 'F' THEN 7",
    "       END TIPO_LAYOUT",
    "  FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC L",
    " WHERE L.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT",
};

// Reads every item of every file of one import, with its file name. The outer join to PRODUTO
// keeps items whose SEQUENCIAL_PRODUTO is null or unmatched; those come back with a null code and
// description.
inline constexpr const char* SqlItensImportados[] = {
    "SELECT IPI.ID_IMPORTACAO_PRODUTO_ITEM, IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO, IPI.ID_CONSISTENCIA_ITEM_RECEPCAO,",
    "       IPI.CODIGO_PRODUTO_ARQUIVO, IPI.SEQUENCIAL_PRODUTO, IPI.SEQUENCIA_PESAGEM, IPI.NUMERO_CAIXA,",
    "       IPI.DATA_PRODUCAO, IPI.DATA_VALIDADE, IPI.QUANTIDADE, IPI.PESO_BRUTO, IPI.PESO_LIQUIDO, IPI.TARA_INTERNA,",
    "       IPI.TARA_EXTERNA, IPI.TARA_TOTAL, IPI.SERIE, IPI.NUMERO_DOCUMENTO, IPI.CODIGO_SIF, IPI.ID_PALLET,",
    "       IPI.TARA_PALLET, IPI.TARA_RACK, IPI.TARA_STRECH, IPI.TARA_CANTONEIRA, IPI.BANDA, IPI.SEQUENCIA_ABATE,",
    "       IPI.DATA_ABATE, IPI.ID_ESPECIE, IPI.SEXO, IPI.ID_IDADE, IPI.DIA, IPI.ID_REGISTRO_ABATE,",
    "       IPI.CNPJ_FORNECEDOR, IPA.NOME_ARQUIVO, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO",
    "  FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM IPI, KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA, KELDA_VEN.PRODUTO PR",
    " WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO",
    "   AND IPI.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO(+)",
    "   AND IPA.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO",
};

// The placeholder row of the in-memory inconsistency grid; its cache is never applied.
inline constexpr const char* SqlInconsistencia[] = {
    "SELECT 0 ID_IMPORTACAO_PRODUTO_ARQUIVO, CAST(NULL AS VARCHAR2(60)) ARQUIVO, 0 LINHA,",
    "       CAST(NULL AS VARCHAR2(10)) POSICAO, CAST(NULL AS VARCHAR2(30)) CONTEUDO, CAST(NULL AS VARCHAR2(500)) ERRO",
    "  FROM DUAL",
};

// Sets who created an import and when, from bound values. An unknown id updates no row.
inline constexpr const char* SqlAtualizaDadosRecepcao[] = {
    "UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET USUARIO_CRIACAO = :USUARIO_CRIACAO, DATA_CRIACAO = :DATA_CRIACAO",
    " WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO",
};

// Returns the id only when the layout exists, so an empty result means an unknown layout.
inline constexpr const char* SqlLayoutArquivo[] = {
    "select id_layout_arquivo_exp_rec from kelda_ven.layout_arquivo_exp_rec where id_layout_arquivo_exp_rec = "
    ":id_layout_exp_rec",
};

// Reads the layout registered on the supplier. The column may be null, and an unknown supplier
// gives no row.
inline constexpr const char* SqlLayoutFornecedor[] = {
    "select id_layout_arquivo_exp_rec from kelda_mat.fornecedor where codigo_fornecedor = :cod_fornecedor",
};

inline constexpr const char* SqlCabecalhoEmpresa[] = {
    "select codigo_empresa, razao_social from kelda_fis.empresa where codigo_empresa = :cod_empresa",
};
// The supplier's name falls back to the trade name when the company name is null.
inline constexpr const char* SqlCabecalhoFornecedor[] = {
    "select codigo_fornecedor, id_entidade, nvl(razao_social, nome_fantasia) nome from kelda_mat.fornecedor where "
    "codigo_fornecedor = :cod_fornecedor",
};
inline constexpr const char* SqlCabecalhoLayout[] = {
    "select id_layout_arquivo_exp_rec, descricao from kelda_ven.layout_arquivo_exp_rec where "
    "id_layout_arquivo_exp_rec = :id_layout_exp_rec",
};

// Unlike its neighbours, this is a single string rather than an array of lines: each file of one
// import, with its name.
inline constexpr const char* SqlArquivosImportacao =
    "SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO, NOME_ARQUIVO FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO "
    "WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO";

// Runs as one PL/SQL block, so both deletes happen in a single execution with one bound file id.
// The items go first, so no item is left pointing at a file already removed.
inline constexpr const char* SqlRemoveArquivo[] = {
    "BEGIN",
    "  DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID_IMPORTACAO_PRODUTO_ARQUIVO;",
    "  DELETE FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID_IMPORTACAO_PRODUTO_ARQUIVO;",
    "END;",
};

// ---- the parsers' rules and writes ----------------------------------------------------------------------

inline constexpr const char* SqlProduto[] = {
    "SELECT /*PRG# 0000*/ PR.SEQUENCIAL_PRODUTO",
    "  FROM KELDA_VEN.PRODUTO PR, KELDA_MAT.MATERIAL M, KELDA_MAT.MATERIAL_FORNECEDOR MF",
    " WHERE PR.CODIGO_MATERIAL = M.CODIGO_MATERIAL",
    "   AND M.CODIGO_MATERIAL = MF.CODIGO_MATERIAL",
    "   AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
    "   AND MF.CODIGO_MATERIAL_FORNECEDOR = :CODIGO_MATERIAL_FORNECEDOR",
};

// The ERP format's slaughter block: the supplier of the CNPJ registered for integration, and its own species
// and age codes mapped.
inline constexpr const char* SqlFornecedorIntegracao[] = {
    "select f.codigo_fornecedor, f.razao_social from kelda_ven.fornecedor_integracao fi, kelda_mat.fornecedor f",
    " where fi.cnpj = f.cgc and f.cgc = :cnpj",
};
// Returns a row only when the file's species code is mapped for the integration supplier of that
// CNPJ; an empty result means the code is not mapped. Only the supplier's code and name come back.
inline constexpr const char* SqlEspecieIntegracao[] = {
    "select f.codigo_fornecedor, f.razao_social from kelda_pec.especie_gado_integra ei,",
    "       kelda_ven.fornecedor_integracao fi, kelda_mat.fornecedor f",
    " where ei.id_fornecedor_integracao = fi.id_fornecedor_integracao and fi.cnpj = f.cgc and f.cgc = :cnpj",
    "   and ei.id_especie_gado_origem = :id_especie_gado_origem",
};
// The same rule for the age code, through the age mapping table (its alias ei is reused).
inline constexpr const char* SqlIdadeIntegracao[] = {
    "select f.codigo_fornecedor, f.razao_social from kelda_pec.idade_integra ei,",
    "       kelda_ven.fornecedor_integracao fi, kelda_mat.fornecedor f",
    " where ei.id_fornecedor_integracao = fi.id_fornecedor_integracao and fi.cnpj = f.cgc and f.cgc = :cnpj",
    "   and ei.id_idade_origem = :id_idade_origem",
};

// Returns the name of each file, in an import that is not cancelled, that already holds the box.
// There is one row per item found, so a box stored twice gives two rows. Unless the supplier
// filter below is appended, the rule spans every supplier.
inline constexpr const char* SqlCaixaImportada[] = {
    "SELECT IPA.NOME_ARQUIVO",
    "  FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM IPI, KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA,",
    "       KELDA_VEN.IMPORTACAO_PRODUTO IP",
    " WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO",
    "   AND IP.ID_IMPORTACAO_PRODUTO = IPA.ID_IMPORTACAO_PRODUTO",
    "   AND IP.STATUS <> 'C'",
    "   AND IPI.NUMERO_CAIXA = :NUMERO_CAIXA",
};
// The layout-driven parsers' box rule adds the supplier.
inline constexpr const char* SqlFiltroFornecedorCaixa = "   AND IP.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR";
// The same rule for many boxes at once: the boxes found, each with the file it is stored in. The list of
// bound boxes (IN (:CAIXA_0, ...)) and the supplier filter follow.
inline constexpr const char* SqlCaixasImportadas[] = {
    "SELECT IPI.NUMERO_CAIXA, IPA.NOME_ARQUIVO",
    "  FROM KELDA_VEN.IMPORTACAO_PRODUTO_ITEM IPI, KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA,",
    "       KELDA_VEN.IMPORTACAO_PRODUTO IP",
    " WHERE IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO",
    "   AND IP.ID_IMPORTACAO_PRODUTO = IPA.ID_IMPORTACAO_PRODUTO",
    "   AND IP.STATUS <> 'C'",
};

// Stores one file of an import with its whole content in ARQUIVO. The caller supplies the file id
// as well as the import's.
inline constexpr const char* SqlInsereArquivo[] = {
    "INSERT INTO KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO (ID_IMPORTACAO_PRODUTO_ARQUIVO, ID_IMPORTACAO_PRODUTO,",
    "       NOME_ARQUIVO, ID_LAYOUT_ARQUIVO_EXP_REC, ARQUIVO)",
    "VALUES (:ID_IMPORTACAO_PRODUTO_ARQUIVO, :ID_IMPORTACAO_PRODUTO, :NOME_ARQUIVO, :ID_LAYOUT_ARQUIVO_EXP_REC,",
    "        :ARQUIVO)",
};

// ---- processing -------------------------------------------------------------------------------------------

inline constexpr const char* SqlParametroMovimento[] = {
    "SELECT TM.CODIGO_TIPO_MOVIMENTACAO, TM.ESPECIE_RELACIONADA",
    "  FROM KELDA_PCP.PARAMETROS P, KELDA_MAT.TIPO_MOVIMENTACAO TM",
    " WHERE P.RECEPCAO_IMPORTACAO_PRODUTO = TM.CODIGO_TIPO_MOVIMENTACAO",
    "   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
};

// Reads one company parameter; there is no row when the company has no PARAMETROS row.
inline constexpr const char* SqlDesmontarPallet[] = {
    "select p.desmontar_pallet_ler_etq_exp from kelda_pcp.parametros p where p.codigo_empresa = :codigo_empresa",
};

// Creates the romaneio of a processed import with only its sequential and company bound. Both
// dates are the server's day, with the time cut off by TRUNC, and every other column takes the
// fixed value listed.
inline constexpr const char* SqlInsereRomaneio[] = {
    "INSERT INTO KELDA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, DATA_SAIDA, FRETE, KM_FINAL,",
    "       KM_INICIAL, VALE, EXPEDIDO, SOBRA, EM_EXPEDICAO, IMPRESSO_FATURAMENTO, IMPRESSO_ESTOQUE, NAO_POSSUI_BO,",
    "       NAO_POSSUI_CHEQUE, LIBERADO, VALOR_FRETE, PAGAR_DESCARGA, PAGAR_ENTREGA, DESPESA_ADICIONAL_FRETE,",
    "       EXPEDICAO_PALM)",
    "VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, TRUNC(SYSDATE), TRUNC(SYSDATE), 'D', 0, 0, 0, 1, 0, 0, 0, 0, 0,",
    "        0, 1, 0, 0, 0, 0, 0)",
};

// Links one item to the consistency row created for it. SqlDesfazImportacao clears these links
// again.
inline constexpr const char* SqlLigaConsistencia[] = {
    "UPDATE KELDA_VEN.IMPORTACAO_PRODUTO_ITEM SET ID_CONSISTENCIA_ITEM_RECEPCAO = :ID_CONSISTENCIA_ITEM_RECEPCAO",
    " WHERE ID_IMPORTACAO_PRODUTO_ITEM = :ID_IMPORTACAO_PRODUTO_ITEM",
};

// The import row taken for the processing's transaction: the write waits for any other session's transaction,
// and the row is read as stored once it is held.
inline constexpr const char* SqlTomaImportacao[] = {
    "UPDATE KELDA_VEN.IMPORTACAO_PRODUTO SET STATUS = STATUS",
    " WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO",
};
// When the import has no files, COUNT gives 0 and NVL turns the null SUM into 0, so that case
// reads (0, 0). Files 7 and 9 read (2, 16).
inline constexpr const char* SqlArquivosDaImportacao[] = {
    "SELECT COUNT(*), NVL(SUM(ID_IMPORTACAO_PRODUTO_ARQUIVO), 0) FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO",
    " WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO",
};
// Reads the import's status and romaneio as stored at the moment of the read.
inline constexpr const char* SqlImportacaoGravada[] = {
    "SELECT STATUS, SEQUENCIAL_ROMANEIO FROM KELDA_VEN.IMPORTACAO_PRODUTO",
    " WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO",
};

// A box of the import that another item of the same supplier holds, in an import that is not cancelled (another
// one, or this one twice): imports read at the same time may each have accepted it.
inline constexpr const char* SqlCaixaRepetida[] = {
    "SELECT MEU.NUMERO_CAIXA, IPA.NOME_ARQUIVO",
    "  FROM KELDA_VEN.IMPORTACAO_PRODUTO MI, KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO MA,",
    "       KELDA_VEN.IMPORTACAO_PRODUTO_ITEM MEU, KELDA_VEN.IMPORTACAO_PRODUTO_ITEM IPI,",
    "       KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA, KELDA_VEN.IMPORTACAO_PRODUTO IP",
    " WHERE MI.ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO",
    "   AND MA.ID_IMPORTACAO_PRODUTO = MI.ID_IMPORTACAO_PRODUTO",
    "   AND MEU.ID_IMPORTACAO_PRODUTO_ARQUIVO = MA.ID_IMPORTACAO_PRODUTO_ARQUIVO",
    "   AND IPI.NUMERO_CAIXA = MEU.NUMERO_CAIXA",
    "   AND IPI.ID_IMPORTACAO_PRODUTO_ITEM <> MEU.ID_IMPORTACAO_PRODUTO_ITEM",
    "   AND IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO",
    "   AND IP.ID_IMPORTACAO_PRODUTO = IPA.ID_IMPORTACAO_PRODUTO",
    "   AND IP.STATUS <> 'C'",
    "   AND IP.CODIGO_FORNECEDOR = MI.CODIGO_FORNECEDOR",
    "   AND ROWNUM = 1",
};

// The same for the boxes of one file just written: each box another file holds, with the first such file's name.
inline constexpr const char* SqlCaixaRepetidaArquivo[] = {
    "SELECT MEU.NUMERO_CAIXA, MIN(IPA.NOME_ARQUIVO)",
    "  FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO MA, KELDA_VEN.IMPORTACAO_PRODUTO MI,",
    "       KELDA_VEN.IMPORTACAO_PRODUTO_ITEM MEU, KELDA_VEN.IMPORTACAO_PRODUTO_ITEM IPI,",
    "       KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO IPA, KELDA_VEN.IMPORTACAO_PRODUTO IP",
    " WHERE MA.ID_IMPORTACAO_PRODUTO_ARQUIVO = :ID_IMPORTACAO_PRODUTO_ARQUIVO",
    "   AND MI.ID_IMPORTACAO_PRODUTO = MA.ID_IMPORTACAO_PRODUTO",
    "   AND MEU.ID_IMPORTACAO_PRODUTO_ARQUIVO = MA.ID_IMPORTACAO_PRODUTO_ARQUIVO",
    "   AND IPI.NUMERO_CAIXA = MEU.NUMERO_CAIXA",
    "   AND IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO <> MA.ID_IMPORTACAO_PRODUTO_ARQUIVO",
    "   AND IPA.ID_IMPORTACAO_PRODUTO_ARQUIVO = IPI.ID_IMPORTACAO_PRODUTO_ARQUIVO",
    "   AND IP.ID_IMPORTACAO_PRODUTO = IPA.ID_IMPORTACAO_PRODUTO",
    "   AND IP.STATUS <> 'C'",
    "   AND IP.CODIGO_FORNECEDOR = MI.CODIGO_FORNECEDOR",
    " GROUP BY MEU.NUMERO_CAIXA",
};

// Finds the receptions whose romaneio number matches; none, one or several rows may come back.
inline constexpr const char* SqlRecepcaoRomaneio[] = {
    "SELECT R.ID_RECEPCAO_PRODUTO, R.DATA_RECEPCAO FROM KELDA_VEN.RECEPCAO_PRODUTO R",
    " WHERE R.NUMERO_ROMANEIO = :NUMERO_ROMANEIO",
};

// Undoes processing in one block. The items of all the import's files lose their consistency link
// first, then the romaneio's consistency rows are deleted, so no item is left linked to a removed
// row. The caller binds both ids.
inline constexpr const char* SqlDesfazImportacao[] = {
    "BEGIN",
    "  UPDATE KELDA_VEN.IMPORTACAO_PRODUTO_ITEM SET ID_CONSISTENCIA_ITEM_RECEPCAO = NULL",
    "   WHERE ID_IMPORTACAO_PRODUTO_ARQUIVO IN (SELECT ID_IMPORTACAO_PRODUTO_ARQUIVO",
    "                                             FROM KELDA_VEN.IMPORTACAO_PRODUTO_ARQUIVO",
    "                                            WHERE ID_IMPORTACAO_PRODUTO = :ID_IMPORTACAO_PRODUTO);",
    "  DELETE FROM KELDA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO;",
    "END;",
};
// clang-format on

} // namespace kelda::importacao_produto
