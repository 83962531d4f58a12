/*
 * Imports slaughter traceability items from a spreadsheet into KELDA_PCP.RECEPCAO_ITEM_RASTREADO
 * for one receiving order, marking each inserted row with ORIGEM 'I'. The import button checks the
 * header and the Seq/Banda option, asks for the file and picks a reader from an environment
 * setting. ImportaPlanilha then checks the title row, runs every data row through ImportaLinha
 * inside one transaction, and stores the file with the user and server time on the order. Short
 * lookups translate the sheet's codes and descriptions into keys, where 0 or an empty string means
 * not found. The cell checks name the line and column of a refused value.
 */
#include "receiving/traceability/U_OrdemRecebimentoDetalheRastreabilidadeImportacao.h"

#include "framework/U_RotinasBanco.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/scope.h"
#include "platform/sys/spreadsheet.h"
#include "platform/sys/strutils.h"
#include "platform/sys/system.h"
#include "platform/sys/textfile.h"
#include "platform/sys/typed_number.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "receiving/traceability/U_OrdemRecebimentoDetalheRastreabilidade.h"

#include <initializer_list>

namespace kelda {

namespace {

// One statement with named parameters on a short-lived query; the first row's first column.
Variant Consulta(std::initializer_list<const char*> linhas,
                 std::initializer_list<std::pair<const char*, Variant>> valores) {
  // Parameters are set by name before Open; an empty result gives Null, which Numero turns into 0.
  auto query = NovaConsulta(linhas);
  for (const auto& [nome, valor] : valores)
    query->ParamByName(nome)->SetValue(valor);
  query->Open();
  return query->IsEmpty() ? Variant::Null() : query->Fields(0)->Value();
}

// Callers read the 0 of a null as none counted or not found, so a register whose key is 0 looks
// the same as a missing one.
double Numero(const Variant& valor) {
  return valor.IsNullOrEmpty() ? 0 : valor.AsFloat();
}

// What the item's columns hold (KELDA_PCP.RECEPCAO_ITEM_RASTREADO): digits before the decimal separator and
// decimals of a number, or characters of a text. A cell that does not fit is refused by its line and column
// before the insert, where the database would name neither.
struct TLimiteCelula {
  // Coluna is 1-based in the sheet. A Caracteres above 0 makes it a text limit, and the numeric
  // limits are then ignored.
  int Coluna;
  int Inteiros = 0;
  int Decimais = 0;
  int Caracteres = 0;
};
// Columns not listed here get no size check; their numbers are still parsed by NumeroCelula. For
// example, VALOR_PH allows 3 integer digits and 2 decimals: 123,45 passes and 1234 is refused.
inline constexpr TLimiteCelula LimitesPlanilhaRastreados[] = {
    {.Coluna = 1, .Inteiros = 10},               // SEQUENCIA_ABATE NUMBER(10)
    {.Coluna = 4, .Inteiros = 6},                // SIF NUMBER(6)
    {.Coluna = 8, .Inteiros = 3, .Decimais = 2}, // VALOR_PH NUMBER(5,2)
    {.Coluna = 11, .Caracteres = 20},            // DIA VARCHAR2(20)
    {.Coluna = 12, .Inteiros = 5},               // MATURACAO_SANITARIA NUMBER(5)
};

std::string Posicao(int Linha, int Coluna) {
  return ", linha do arquivo número: " + std::to_string(Linha) + ", coluna " + std::to_string(Coluna) + " (" +
         TitulosPlanilhaRastreados[static_cast<std::size_t>(Coluna - 1)] + ")";
}

// A number of the sheet, read with the format settings as the Part reads it; a cell that is none is refused by
// its line and column.
double NumeroCelula(const std::string& Texto, int Linha, int Coluna) {
  double valor = 0;
  // The parse follows the current format settings, so the decimal separator expected depends on
  // the machine's locale.
  if (!TryStrToFloat(Texto, valor))
    throw Exception("Valor " + Texto + " não é um número válido" + Posicao(Linha, Coluna));
  return valor;
}

// The number must keep within the column's decimals and digits: the column would round what has more decimals
// (a sequence 10,4 stored as 10, beside the 10 it was checked against), and refuse what has more digits.
void VerificaLimite(const TLimiteCelula& Limite, const std::string& Texto, int Linha) {
  if (Limite.Caracteres > 0) {
    // Counts UTF-8 characters rather than bytes, so an accented letter counts as one toward the 20
    // of DIA.
    if (Utf8Length(Texto) > static_cast<std::size_t>(Limite.Caracteres))
      throw Exception("Texto " + Texto + " maior que o permitido (" + std::to_string(Limite.Caracteres) +
                      " caracteres)" + Posicao(Linha, Limite.Coluna));
    return;
  }
  // The text is parsed first, so a cell that is not a number is reported as such before any limit
  // check.
  const double valor = NumeroCelula(Texto, Linha, Limite.Coluna);
  // Decimals are checked before digits. With Decimais 0, "10,4" has 1 decimal place and is refused
  // as not an integer; for VALOR_PH, "1234" passes the decimals check and then fails on 4 integer
  // digits against 3.
  if (DecimalPlaces(valor) > Limite.Decimais)
    throw Exception("Valor " + Texto +
                    (Limite.Decimais == 0 ? std::string(" não é um número inteiro")
                                          : " com mais de " + std::to_string(Limite.Decimais) + " casas decimais") +
                    Posicao(Linha, Limite.Coluna));
  if (IntegerDigits(valor) > Limite.Inteiros)
    throw Exception("Valor " + Texto + " maior que o permitido (" + std::to_string(Limite.Inteiros) +
                    (Limite.Decimais > 0 ? " dígitos inteiros)" : " dígitos)") + Posicao(Linha, Limite.Coluna));
}

double DataCelula(const std::string& Texto, int Linha) {
  TDateTime valor = 0;
  // The position is fixed at column 5, the slaughter date, which is the only column this is called
  // for.
  if (!TryStrToDateTime(Texto, valor))
    throw Exception("Data " + Texto + " não é uma data válida" + Posicao(Linha, 5));
  return valor;
}

// A cell whose value the file does not give as the spreadsheet program shows it: an error value, or a formula
// saved without its result. Refused by line and column, before anything of the row is looked at.
void VerificaCelula(const TSpreadsheet& Planilha, int Linha, int Coluna) {
  // Only the Value state lets the cell through; the other two states throw.
  switch (Planilha.State(Linha, Coluna)) {
  case TCellState::Value:
    return;
  case TCellState::Error:
    // The spreadsheet's own error text from Cell is shown to the clerk.
    throw Exception("A célula tem o erro " + Planilha.Cell(Linha, Coluna) + " da planilha" + Posicao(Linha, Coluna));
  case TCellState::NoResult:
    throw Exception("A fórmula da célula foi salva sem o seu resultado (abra a planilha no programa de planilhas e "
                    "salve-a de novo)" +
                    Posicao(Linha, Coluna));
  }
}

} // namespace

bool PossuiItensImportados(const Variant& IdRecepcaoProduto) {
  // Counts only the imported rows (ORIGEM 'I') of the order; a count above zero makes the import
  // ask whether to overwrite them.
  return Numero(Consulta({"SELECT COUNT(RI.ORIGEM) QTD_IMPORTADOS", "  FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO RI",
                          " WHERE RI.ORIGEM = 'I'", "   AND RI.ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO"},
                         {{"ID_RECEPCAO_PRODUTO", IdRecepcaoProduto}})) > 0;
}

void ExcluiItensImportados(const Variant& IdRecepcaoProduto) {
  // Rows of any other origin stay. This runs inside the import's transaction, so a refused file
  // leaves the old imported rows in place.
  auto query = NovaConsulta({"DELETE FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO", " WHERE ORIGEM = 'I'",
                             "   AND ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO"});
  query->ParamByName("ID_RECEPCAO_PRODUTO")->SetValue(IdRecepcaoProduto);
  query->ExecSQL();
}

bool SequenciaJaImportada(const Variant& Sequencia, const Variant& IdRecepcaoProduto) {
  // Looks only at rows of origin 'I' of this order; a count above zero refuses the row's sequence.
  return Numero(Consulta({"SELECT COUNT(*) QUANTIDADE", "  FROM KELDA_PCP.RECEPCAO_ITEM_RASTREADO",
                          " WHERE ORIGEM = 'I'", "   AND SEQUENCIA_ABATE = :SEQUENCIA_ABATE",
                          "   AND ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO"},
                         {{"SEQUENCIA_ABATE", Sequencia}, {"ID_RECEPCAO_PRODUTO", IdRecepcaoProduto}})) > 0;
}

double RetornaSequencialProduto(const std::string& Codigo) {
  // Matches the code case-insensitively, and only among products classified 'CCO'. A product that
  // is not found gives 0.
  return Numero(Consulta({"SELECT SEQUENCIAL_PRODUTO", "  FROM KELDA_VEN.PRODUTO",
                          " WHERE Upper(CODIGO_PRODUTO) = Upper(:CODIGO_PRODUTO)", "   AND TIPO_CLASSIFICACAO = 'CCO'"},
                         {{"CODIGO_PRODUTO", Variant(Codigo)}}));
}

double RetornaIdEspecie(const std::string& Descricao) {
  // Matches the description case-insensitively; 0 when not found, which the chave lambda in
  // ImportaLinha refuses.
  return Numero(Consulta(
      {"SELECT ID_ESPECIE_GADO", "  FROM KELDA_PEC.ESPECIE_GADO", " WHERE Upper(DESCRICAO) = Upper(:DESCRICAO)"},
      {{"DESCRICAO", Variant(Descricao)}}));
}

double RetornaIdIdade(const std::string& Descricao) {
  return Numero(Consulta({"SELECT ID_IDADE", "  FROM KELDA_PEC.IDADE", " WHERE Upper(DESCRICAO) = Upper(:DESCRICAO)"},
                         {{"DESCRICAO", Variant(Descricao)}}));
}

double RetornaIdRaca(const std::string& Descricao) {
  return Numero(Consulta({"SELECT ID_RACA", "  FROM KELDA_PEC.RACA", " WHERE Upper(DESCRICAO) = Upper(:DESCRICAO)"},
                         {{"DESCRICAO", Variant(Descricao)}}));
}

std::string RetornaSiglaDesclassificacao(const std::string& Descricao) {
  // Only active reasons are matched. Not found gives an empty string, which ImportaLinha refuses.
  const Variant sigla = Consulta({"SELECT SIGLA", "  FROM KELDA_PEC.MOTIVO_DESCLASSIFICACAO",
                                  " WHERE Upper(DESCRICAO) = Upper(:DESCRICAO)", "   AND ATIVO = 1"},
                                 {{"DESCRICAO", Variant(Descricao)}});
  return sigla.IsNullOrEmpty() ? std::string() : sigla.AsString();
}

void GravaArquivoRastreados(const std::string& Arquivo, const Variant& IdRecepcaoProduto) {
  // Stores the whole file as a blob, with the database user and the server's time. It runs inside
  // the import's transaction, after the last row.
  auto query = NovaConsulta({"UPDATE KELDA_VEN.RECEPCAO_PRODUTO", "   SET ARQUIVO_RASTREADOS = :ARQUIVO_RASTREADOS,",
                             "       USUARIO_IMPORTACAO_RASTREADOS = :USUARIO_IMPORTACAO_RASTREADOS,",
                             "       DATA_IMPORTACAO_RASTREADOS = :DATA_IMPORTACAO_RASTREADOS",
                             " WHERE ID_RECEPCAO_PRODUTO = :ID_RECEPCAO_PRODUTO"});
  query->ParamByName("ARQUIVO_RASTREADOS")->SetAsBlob(ReadFileBytes(Arquivo));
  query->ParamByName("USUARIO_IMPORTACAO_RASTREADOS")->SetAsString(UsuarioBanco());
  query->ParamByName("DATA_IMPORTACAO_RASTREADOS")->SetAsDateTime(DataHoraServidor());
  query->ParamByName("ID_RECEPCAO_PRODUTO")->SetValue(IdRecepcaoProduto);
  query->ExecSQL();
}

// ---- the import button and the two readers --------------------------------------------------------------------

std::string TOrdemRecebimentoDetalheRastreabilidade::RetornaSoftwarePlanilha() {
  // The value is trimmed and compared without case. Anything other than the two names, including
  // an unset variable, falls back to Excel.
  const std::string software = Trim(GetEnvironmentVariable(ConfiguracaoSoftwarePlanilha));
  if (SameText(software, "OpenOffice"))
    return "OpenOffice";
  if (SameText(software, "NENHUM"))
    return "NENHUM";
  return "Excel";
}

void TOrdemRecebimentoDetalheRastreabilidade::Btn_ImportaExcelClick(TObject*) {
  GravaCabecalhoEmEdicao();
  // Abort raises a silent exception, so only the message shown here reaches the clerk.
  if (!UtilizaSequenciaPecaBanda()) {
    MessageDlg("O campo Identificar peça por Seq/Banda deve estar marcado. Por favor, verifique!", mtError, {mbOK});
    Abort();
  }
  // ReabreRastreabilidade runs whether the import is declined, finishes or throws, so the grid
  // always reloads.
  TryFinally(
      [&] {
        if (MessageDlg("Deseja fazer a Importação dos Itens de Rastreabilidade de Abate?", mtConfirmation, mbYesNo) !=
            mrYes)
          return;
        if (!Dlg_ImportaExcel->Execute())
          return;
        const std::string software = RetornaSoftwarePlanilha();
        if (software == "NENHUM") {
          Application->MessageBox("Não existe nenhum Software necessário para importar a Planilha!\r"
                                  "Verifique a instalação do Microsoft Office ou OpenOffice",
                                  ".:: Advertência ::.", MB_OK | MB_ICONERROR);
          return;
        }
        // The order's key is read after the header was saved at the start.
        const Variant ordem = FHost.Cabecalho->FieldByName("ID_RECEPCAO_PRODUTO")->Value();
        if (software == "Excel")
          ImportaPlanilhaExcel(Dlg_ImportaExcel->FileName, ordem);
        else
          ImportaPlanilhaOpenOffice(Dlg_ImportaExcel->FileName, ordem);
      },
      [&] { ReabreRastreabilidade(); });
}

void TOrdemRecebimentoDetalheRastreabilidade::ImportaPlanilhaExcel(const std::string& Arquivo,
                                                                   const Variant& IdRecepcaoProduto) {
  ImportaPlanilha(Arquivo, IdRecepcaoProduto, TLeitorPlanilha::Excel);
}

void TOrdemRecebimentoDetalheRastreabilidade::ImportaPlanilhaOpenOffice(const std::string& Arquivo,
                                                                        const Variant& IdRecepcaoProduto) {
  ImportaPlanilha(Arquivo, IdRecepcaoProduto, TLeitorPlanilha::OpenOffice);
}

void TOrdemRecebimentoDetalheRastreabilidade::ImportaPlanilha(const std::string& Arquivo,
                                                              const Variant& IdRecepcaoProduto,
                                                              TLeitorPlanilha Leitor) {
  // The earlier imported rows go inside the import's transaction, so a refused file leaves them in place.
  const bool sobrepor = PossuiItensImportados(IdRecepcaoProduto);
  // Declining the overwrite stops the import before the file is loaded.
  if (sobrepor && MessageDlg("Deseja sobrepor informações do Grid?", mtConfirmation, mbYesNo) != mrYes)
    Abort();

  // Excel reads the first worksheet, OpenOffice the active one; the columns past the layout's are never read.
  const TSpreadsheet planilha =
      TSpreadsheet::Load(Arquivo, Leitor == TLeitorPlanilha::Excel ? TSheetChoice::First : TSheetChoice::Active,
                         static_cast<int>(TitulosPlanilhaRastreados.size()));
  // Row 1 must hold the layout's titles in order, compared without case. The first mismatch
  // reloads the grid and aborts.
  for (std::size_t coluna = 0; coluna < TitulosPlanilhaRastreados.size(); ++coluna)
    if (UpperCase(planilha.Cell(1, static_cast<int>(coluna) + 1)) != UpperCase(TitulosPlanilhaRastreados[coluna])) {
      MessageDlg("Arquivo \"" + Arquivo + "\" está fora do padrão, verifique as colunas.", mtError, {mbOK});
      ReabreRastreabilidade();
      Abort();
    }

  // The query is opened only to reach its database. The transaction is started, committed and
  // rolled back only when none was already open; otherwise the outer caller decides its fate.
  Q_Transacao->Open();
  TDatabase* banco = Q_Transacao->Database();
  const bool propria = !banco->InTransaction();
  if (propria)
    banco->StartTransaction();
  // Both queries are closed on success as well as on failure.
  const auto fecha = [&] {
    Q_Transacao->Close();
    Q_ImportaItens->Close();
  };
  // The second lambda runs when the first fails: it rolls back its own transaction and closes the
  // queries.
  UndoOnFailure(
      [&] {
        if (sobrepor)
          ExcluiItensImportados(IdRecepcaoProduto);
        const TField* sifCabecalho = FHost.Cabecalho->FieldByName("SIF");
        // A null header SIF becomes 0. It fills the SIF of every row whose SIF cell is empty.
        const double sifOrdem = sifCabecalho->IsNull() ? 0 : sifCabecalho->AsFloat();
        // Row 1 holds the titles, so data starts at row 2.
        for (int linha = 2; linha <= planilha.RowCount(); ++linha) {
          if (Leitor == TLeitorPlanilha::OpenOffice) {
            bool vazia = true;
            // For the OpenOffice reader, the first row whose 13 cells are all blank values ends
            // the import. A blank-looking cell in an error or no-result state keeps the row, and
            // that row is then refused. The Excel reader reads up to RowCount, so a blank row
            // within it is refused for its missing sequence.
            for (int coluna = 1; coluna <= 13 && vazia; ++coluna)
              vazia = Trim(planilha.Cell(linha, coluna)).empty() && planilha.State(linha, coluna) == TCellState::Value;
            if (vazia)
              break;
          }
          try {
            ImportaLinha(planilha, linha, Leitor == TLeitorPlanilha::Excel, IdRecepcaoProduto, sifOrdem);
          } catch (const EAbort&) {
            throw;
          } catch (const EDatabaseError& e) {
            // The database names no cell: the line at least tells the clerk where to look.
            throw Exception("Falha ao realizar a Importação dos Itens Rastreados.\rErro: " + e.Message +
                            "\rLinha do arquivo número: " + std::to_string(linha));
          } catch (const Exception& e) {
            // Most row checks already put the line in their message; this one only adds the
            // header.
            throw Exception("Falha ao realizar a Importação dos Itens Rastreados.\rErro: " + e.Message);
          }
        }
        // Runs only after every row was inserted, so a refused file stores no blob.
        GravaArquivoRastreados(Arquivo, IdRecepcaoProduto);
        if (propria)
          banco->Commit();
      },
      [&] {
        if (propria && banco->InTransaction())
          banco->Rollback();
        fecha();
      });
  fecha();
}

// The checks run in a fixed order: cell states for all columns, then the required sequence, then
// the column limits, and only then lookups and parameters. A row is refused as a whole before its
// insert.
void TOrdemRecebimentoDetalheRastreabilidade::ImportaLinha(const TSpreadsheet& Planilha, int Linha, bool Excel,
                                                           const Variant& IdRecepcaoProduto, double SifOrdem) {
  const std::string numeroLinha = std::to_string(Linha);
  const auto texto = [&](int coluna) { return Planilha.Cell(Linha, coluna); };
  const auto vazio = [&](int coluna) { return Trim(texto(coluna)).empty(); };
  const auto parametro = [this](const char* nome, const Variant& valor) {
    Q_ImportaItens->ParamByName(nome)->SetValue(valor);
  };
  // An empty cell stores null: no value of an earlier row or use may stay in its parameter.
  const auto numero = [&](const char* nome, int coluna) {
    // An empty cell sets Null explicitly, so no value from an earlier row stays in the reused
    // query's parameter.
    parametro(nome, vazio(coluna) ? Variant::Null() : Variant(NumeroCelula(texto(coluna), Linha, coluna)));
  };
  const auto chave = [&](const char* nome, int coluna, double (*busca)(const std::string&), const std::string& erro) {
    if (vazio(coluna)) {
      parametro(nome, Variant::Null());
      return;
    }
    const double valor = busca(texto(coluna));
    // The lookups return 0 for not found, so an unknown description is refused with its text.
    if (valor == 0)
      throw Exception(erro + texto(coluna) + " inválida ou não cadastrada no Morvelin");
    parametro(nome, Variant(valor));
  };

  for (int coluna = 1; coluna <= static_cast<int>(TitulosPlanilhaRastreados.size()); ++coluna)
    VerificaCelula(Planilha, Linha, coluna);
  if (vazio(1))
    throw Exception("Campo Obrigatório, informe a sequência, linha do arquivo número: " + numeroLinha);
  for (const TLimiteCelula& limite : LimitesPlanilhaRastreados)
    if (!vazio(limite.Coluna))
      VerificaLimite(limite, texto(limite.Coluna), Linha);
  const double sequencia = NumeroCelula(texto(1), Linha, 1);
  // A sequence already stored as an imported row of this order refuses the row.
  if (SequenciaJaImportada(Variant(sequencia), IdRecepcaoProduto))
    throw Exception("Campo sequencial " + texto(1) + " não pode ser repetido, linha do arquivo número: " + numeroLinha);
  parametro("SEQUENCIA_ABATE", Variant(sequencia));

  if (vazio(2))
    parametro("BANDA", Variant::Null());
  else if (texto(2) != "1" && texto(2) != "2")
    throw Exception(
        (Excel ? "Banda inválida, linha do arquivo número: " : "Banda inválida para a linha do arquivo número: ") +
        numeroLinha);
  else
    parametro("BANDA", Variant(NumeroCelula(texto(2), Linha, 2)));

  if (vazio(3)) {
    parametro("SEQUENCIAL_PRODUTO", Variant::Null());
  } else {
    const double produto = RetornaSequencialProduto(texto(3));
    if (produto == 0)
      throw Exception("Produto " + texto(3) + " inválido ou não cadastrado no Morvelin");
    parametro("SEQUENCIAL_PRODUTO", Variant(produto));
  }

  // The SIF is never null: an empty cell takes the header's SIF, which may be 0.
  const double sif = vazio(4) ? SifOrdem : NumeroCelula(texto(4), Linha, 4);
  parametro("SIF", Variant(sif));
  if (vazio(5))
    parametro("DATA_ABATE", Variant::Null());
  else
    Q_ImportaItens->ParamByName("DATA_ABATE")->SetAsDateTime(DataCelula(texto(5), Linha));
  chave("ID_ESPECIE", 6, RetornaIdEspecie, "Espécie ");
  chave("ID_IDADE", 7, RetornaIdIdade, "Idade ");
  numero("VALOR_PH", 8);
  chave("ID_RACA", 9, RetornaIdRaca, "Raça ");
  if (vazio(10)) {
    parametro("SEXO", Variant::Null());
  } else {
    // Lower case is accepted: "f" is stored as "F".
    const std::string sexo = UpperCase(texto(10));
    if (sexo != "F" && sexo != "M")
      throw Exception("Sexo inválido, deve ser F ou M");
    parametro("SEXO", Variant(sexo));
  }
  // The text is stored as written in the cell; its length was already checked against 20
  // characters.
  parametro("DIA", vazio(11) ? Variant::Null() : Variant(texto(11)));
  numero("MATURACAO_SANITARIA", 12);
  if (vazio(13)) {
    parametro("MOTIVO_DESCLASSIFICACAO", Variant::Null());
  } else {
    // The description is looked up, but the reason's SIGLA is what gets stored.
    const std::string sigla = RetornaSiglaDesclassificacao(texto(13));
    if (sigla.empty())
      throw Exception("Desclassificação " + texto(13) + " inválida ou não cadastrada no Morvelin");
    parametro("MOTIVO_DESCLASSIFICACAO", Variant(sigla));
  }

  // Each row takes a new key from the database sequence.
  parametro("ID_RECEPCAO_ITEM_RASTREADO", Variant(ProximoSequencial("kelda_pcp.sq_recepcao_item_rastreado")));
  parametro("ID_RECEPCAO_PRODUTO", IdRecepcaoProduto);
  // The 'I' origin is what the count, delete and duplicate checks above select on.
  parametro("ORIGEM", Variant("I"));
  // A database error raised by this insert is caught in ImportaPlanilha, which adds the line
  // number to its message.
  Q_ImportaItens->ExecSQL();
}

} // namespace kelda
