#pragma once
// The file layouts of expedition and reception (KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC and its fields
// KELDA_VEN.LAYOUT_EXP_REC_CAMPOS): the format codes and their texts, the texts derived from a layout row, the
// attributes a reader derives from a field's mask, and the SQL of the list, the field editor, the copy and
// the layout report. Every value is a bound parameter.

#include <array>
#include <string>
#include <string_view>

namespace kelda::layout_arquivo {

// A physical format: its code and the text every choice list shows for it, at the list's index.
struct TFormatoLayout {
  char Codigo;
  const char* Descricao;
};
inline constexpr std::array<TFormatoLayout, 6> FormatosLayout{{
    {'T', "Texto delimitado por vírgula"},
    {'P', "Texto delimitado por ponto e vírgula"},
    {'F', "Texto Fixo"},
    {'J', "JSON"},
    {'E', "Excel"},
    {'I', "Texto delimitado por Pipe (|)"},
}};

// The code at a choice list's index; "" for no choice (or an index outside the list).
constexpr std::string_view CodigoFormato(int indice) {
  if (indice < 0 || indice >= static_cast<int>(FormatosLayout.size()))
    return {};
  return {&FormatosLayout[static_cast<std::size_t>(indice)].Codigo, 1};
}

// clang-format off

// The texts derived from a layout row of alias ER (one line of a statement each).
inline constexpr const char* SqlDescTipo =
    "       CASE WHEN ER.EXPEDICAO = 1 AND ER.RECEPCAO = 0 THEN 'Expedição'\n"
    "            WHEN ER.EXPEDICAO = 0 AND ER.RECEPCAO = 1 THEN 'Recepção'\n"
    "            WHEN ER.EXPEDICAO = 1 AND ER.RECEPCAO = 1 THEN 'Expedição/Recepção' END DESC_TIPO,";
inline constexpr const char* SqlDescFormato =
    "       DECODE(ER.FORMATO, 'T', 'Texto delimitado por vírgula', 'P', 'Texto delimitado por ponto e vírgula',\n"
    "                          'F', 'Texto Fixo', 'J', 'JSON', 'E', 'Excel',\n"
    "                          'I', 'Texto delimitado por Pipe (|)') DESC_FORMATO,";
inline constexpr const char* SqlDescUsoInterno = "       DECODE(ER.USO_INTERNO, 1, 'Sim', 0, 'Não') DESC_USO_INTERNO";

// The attributes a reader derives from the mask LC.FORMATO of a field row (alias LC): its width, the
// characters it takes in a line of fixed positions, and its kind by the mask without its digits
// (KELDA.SO_CARACTER; null counts as "0"). An empty mask is a STRING of width 0.
inline constexpr const char* SqlAtributosMascara =
    "       CASE WHEN INSTR(LC.FORMATO, 'HH24') > 0 AND INSTR(LC.FORMATO, ':') > 0 THEN 8\n"
    "            WHEN INSTR(LC.FORMATO, 'HH24') > 0 THEN 6\n"
    "            ELSE NVL(LENGTH(LC.FORMATO), 0) END TAMANHO,\n"
    "       CASE WHEN INSTR(LC.FORMATO, 'HH24') > 0 AND INSTR(LC.FORMATO, ':') > 0 THEN 8\n"
    "            WHEN INSTR(LC.FORMATO, 'HH24') > 0 THEN 6\n"
    "            ELSE NVL(LENGTH(REPLACE(REPLACE(LC.FORMATO, ',', ''), '.', '')), 0) END QTDE_FIXO,\n"
    "       CASE WHEN NVL(KELDA.SO_CARACTER(LC.FORMATO), '0') IN ('.', ',') THEN 'REAL'\n"
    "            WHEN INSTR(NVL(KELDA.SO_CARACTER(LC.FORMATO), '0'), 'Y') > 0 THEN 'DATA'\n"
    "            ELSE 'STRING' END TIPO_FORMATO";

// The list: the layouts active (1) or inactive (0).
inline constexpr const char* SqlLista[] = {
    "SELECT ER.ID_LAYOUT_ARQUIVO_EXP_REC,",
    "       ER.DESCRICAO,",
    "       ER.EXPEDICAO,",
    "       ER.RECEPCAO,",
    "       ER.FORMATO,",
    "       ER.ATIVO,",
    "       ER.USO_INTERNO,",
    SqlDescTipo,
    SqlDescFormato,
    SqlDescUsoInterno,
    "  FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC ER",
    " WHERE ER.ATIVO = :PARAMETRO",
    " ORDER BY ER.ID_LAYOUT_ARQUIVO_EXP_REC",
};

inline constexpr const char* SqlInsereLayout =
    "INSERT INTO KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC\n"
    "  (ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, RECEPCAO, FORMATO, ATIVO, USO_INTERNO)\n"
    "VALUES\n"
    "  (:ID_LAYOUT_ARQUIVO_EXP_REC, :DESCRICAO, :EXPEDICAO, :RECEPCAO, :FORMATO, :ATIVO, 0)";
inline constexpr const char* SqlAlteraLayout =
    "UPDATE KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC\n"
    "   SET DESCRICAO = :DESCRICAO,\n"
    "       EXPEDICAO = :EXPEDICAO,\n"
    "       RECEPCAO = :RECEPCAO,\n"
    "       FORMATO = :FORMATO,\n"
    "       ATIVO = :ATIVO\n"
    " WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :OLD_ID_LAYOUT_ARQUIVO_EXP_REC";
inline constexpr const char* SqlExcluiLayout =
    "DELETE FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :OLD_ID_LAYOUT_ARQUIVO_EXP_REC";

// The layout report: one row per field the view knows, in file order; a pipe layout has no format text.
inline constexpr const char* SqlRelatorioLayout[] = {
    "SELECT ER.DESCRICAO DESCRICAO_LAYOUT,",
    "       ER.EXPEDICAO TIPO_EXPEDICAO,",
    "       ER.RECEPCAO TIPO_RECPCAO,",
    "       DECODE(ER.FORMATO, 'T', 'Texto delimitado por vírgula', 'P', 'Texto delimitado por ponto e vírgula',",
    "                          'F', 'Texto Fixo', 'J', 'JSON', 'E', 'Excel') DESC_FORMATO,",
    "       CD.DESCRICAO DESCRICAO_CAMPO,",
    "       LC.FORMATO FORMATACAO_CAMPO,",
    "       TRIM(USER) USUARIO",
    "  FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS LC,",
    "       KELDA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP CD,",
    "       KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC ER",
    " WHERE LC.CAMPO = CD.CAMPO",
    "   AND LC.ID_LAYOUT_ARQUIVO_EXP_REC = ER.ID_LAYOUT_ARQUIVO_EXP_REC",
    "   AND ER.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT",
    " ORDER BY LC.ORDEM, LC.ID_LAYOUT_EXP_REC_CAMPOS",
};

// ---- the field editor ------------------------------------------------------------------------------------

inline constexpr const char* SqlCamposDisponiveis[] = {
    "SELECT CD.DESCRICAO, CD.CAMPO, CD.FORMATO_PADRAO",
    "  FROM KELDA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP CD",
    " ORDER BY CD.DESCRICAO",
};

// A mask is shown only where it may be edited: fields the view lets change, every field of a layout of fixed
// positions, and an internal layout's (read-only there).
inline constexpr const char* SqlCamposSelecionados[] = {
    "SELECT LC.ID_LAYOUT_EXP_REC_CAMPOS,",
    "       LC.CAMPO,",
    "       CASE WHEN CD.PERMITE_EDICAO = 'S' OR ER.FORMATO = 'F' OR ER.USO_INTERNO = 1 THEN LC.FORMATO END FORMATO,",
    "       LC.ORDEM,",
    "       CD.DESCRICAO,",
    "       CD.PERMITE_EDICAO",
    "  FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS LC,",
    "       KELDA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP CD,",
    "       KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC ER",
    " WHERE LC.CAMPO = CD.CAMPO",
    "   AND LC.ID_LAYOUT_ARQUIVO_EXP_REC = ER.ID_LAYOUT_ARQUIVO_EXP_REC",
    "   AND LC.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT",
    " ORDER BY LC.ORDEM, LC.ID_LAYOUT_EXP_REC_CAMPOS",
};

// A hidden mask comes back empty and unchanged: the stored one stays.
inline constexpr const char* SqlAlteraCampo =
    "UPDATE KELDA_VEN.LAYOUT_EXP_REC_CAMPOS\n"
    "   SET FORMATO = CASE WHEN :OLD_FORMATO IS NULL AND :FORMATO IS NULL THEN FORMATO ELSE :FORMATO END,\n"
    "       ORDEM = :ORDEM\n"
    " WHERE ID_LAYOUT_EXP_REC_CAMPOS = :OLD_ID_LAYOUT_EXP_REC_CAMPOS";
// The grid neither inserts nor deletes: fields come and go through the transfer buttons.
inline constexpr const char* SqlSemOperacao = "/* campos inseridos e excluidos pelos botoes de transferencia */";

inline constexpr const char* SqlLayoutSemCampos[] = {
    "SELECT 1",
    "  FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS LC, KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC ER",
    " WHERE LC.ID_LAYOUT_ARQUIVO_EXP_REC = ER.ID_LAYOUT_ARQUIVO_EXP_REC",
    "   AND ER.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_ARQUIVO_EXP_REC",
};
inline constexpr const char* SqlProximaOrdem[] = {
    "SELECT NVL(MAX(LC.ORDEM)+1,0) ORDEM",
    "  FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS LC, KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC ER",
    " WHERE LC.ID_LAYOUT_ARQUIVO_EXP_REC = ER.ID_LAYOUT_ARQUIVO_EXP_REC",
    "   AND ER.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT_ARQUIVO_EXP_REC",
};
inline constexpr const char* SqlInsereCampo[] = {
    "INSERT INTO KELDA_VEN.LAYOUT_EXP_REC_CAMPOS",
    "  (ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM)",
    "VALUES",
    "  (:ID_LAYOUT_EXP_REC_CAMPOS, :ID_LAYOUT_ARQUIVO_EXP_REC, :CAMPO, :FORMATO, :ORDEM)",
};
inline constexpr const char* SqlExcluiCampo[] = {
    "DELETE FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS WHERE ID_LAYOUT_EXP_REC_CAMPOS = :ID_LAYOUT",
};
inline constexpr const char* SqlExcluiCamposLayout[] = {
    "DELETE FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT",
};

// ---- the copy dialog -------------------------------------------------------------------------------------

// The lookup of the origin (the dialog adds its search condition).
inline constexpr const char* SqlPesquisaLayout =
    "SELECT ER.ID_LAYOUT_ARQUIVO_EXP_REC \"ID\", ER.DESCRICAO \"Descrição\", "
    "CASE WHEN ER.EXPEDICAO = 1 AND ER.RECEPCAO = 0 THEN 'Expedição' "
    "WHEN ER.EXPEDICAO = 0 AND ER.RECEPCAO = 1 THEN 'Recepção' "
    "WHEN ER.EXPEDICAO = 1 AND ER.RECEPCAO = 1 THEN 'Expedição/Recepção' END \"Tipo\", "
    "DECODE(ER.FORMATO, 'T', 'Texto delimitado por vírgula', 'P', 'Texto delimitado por ponto e vírgula', "
    "'F', 'Texto Fixo', 'J', 'JSON', 'E', 'Excel', 'I', 'Texto delimitado por Pipe (|)') \"Formato\", "
    "DECODE(ER.ATIVO, 1, 'Sim', 0, 'Não') \"Ativo\", DECODE(ER.USO_INTERNO, 1, 'Sim', 0, 'Não') \"Uso Interno\" "
    "FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC ER";

inline constexpr const char* SqlCopiaLayout[] = {
    "BEGIN",
    "  kelda_ven.pkg_layout_arquivo_exp_rec.copiarlayoutarquivo(:p_id_layout_arquivo_exp_rec,",
    "                                                           :p_descricao_layout_destino,",
    "                                                           :p_formato);",
    "END;",
};

// clang-format on

} // namespace kelda::layout_arquivo
