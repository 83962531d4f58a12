// The built-in readers run without the import screen: what they find goes to a destination of the test's own.
#include "platform/classes/owned.h"
#include "platform/db/client_dataset.h"
#include "platform/sys/c_locale.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "receiving/import/formats/U_FormatoArquivo.h"
#include "receiving/import/formats/U_ImportacaoArquivoLayout.h"

#include "../../../fixtures/arquivos_fornecedor.h"
#include "../../../fixtures/host_locale.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kelda {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using TLinhaGrade = std::tuple<int, std::string, std::string, std::string>;

class TDestinoTeste : public TDestinoLeitura {
public:
  // Rows are appended in call order, so ElementsAre checks both which rows a reader raised and the
  // order it raised them in.
  void Inconsistencia(int Linha, const std::string& Posicao, const std::string& Conteudo,
                      const std::string& Mensagem) override {
    Grade.emplace_back(Linha, Posicao, Conteudo, Mensagem);
  }
  // Any recorded row counts, so once the first Inconsistencia arrives this stays true for the rest
  // of this destination's life.
  bool GerouInconsistencia() const override { return !Grade.empty(); }
  // Logs the box as searched and as shown, joined by '|', before answering. A box counts as
  // imported only when its searched form is a key of Gravadas; the message quotes the shown form
  // and falls back to the searched one when the shown text is empty. The int argument is not used.
  std::optional<std::string> CaixaJaImportada(const std::string& Caixa, int, const std::string& Mostrada) override {
    CaixasPedidas.push_back(Caixa + "|" + Mostrada);
    if (Gravadas.count(Caixa) == 0)
      return std::nullopt;
    return "gravada: " + (Mostrada.empty() ? Caixa : Mostrada);
  }
  // An unknown code gives Null, which the readers report as a "Cód. Produto" row; "PIC10" is known
  // from the start and maps to 7.
  Variant ProdutoFornecedor(const std::string& Codigo) override {
    auto p = Produtos.find(Codigo);
    return p == Produtos.end() ? Variant::Null() : Variant(p->second);
  }
  // Every question is logged before the answer, so Mapeamentos shows how often the reader asked,
  // not only what it was told.
  bool FornecedorIntegracao(const std::string& Cnpj) override {
    Mapeamentos.push_back("fornecedor " + Cnpj);
    return Integrados.count(Cnpj) > 0;
  }
  // The species is cut to int both in the log and in the lookup, so a 10.0 read from the file
  // matches the pair {CNPJ, 10}.
  bool EspecieIntegracao(const std::string& Cnpj, double Especie) override {
    Mapeamentos.push_back("especie " + Cnpj + " " + std::to_string(static_cast<int>(Especie)));
    return Especies.count({Cnpj, static_cast<int>(Especie)}) > 0;
  }
  // Works as EspecieIntegracao does, against Idades.
  bool IdadeIntegracao(const std::string& Cnpj, double Idade) override {
    Mapeamentos.push_back("idade " + Cnpj + " " + std::to_string(static_cast<int>(Idade)));
    return Idades.count({Cnpj, static_cast<int>(Idade)}) > 0;
  }
  // Logs text and mask, then decodes only the DD, MM and YYYY places. A place missing from the
  // mask, or digits TextoInteiro refuses, gives -1, which TryEncodeDate rejects. The same happens
  // for a day the month lacks, so the reader sees the throw below.
  TDateTime DataMascara(const std::string& Texto, const std::string& Mascara) override {
    DatasPedidas.push_back(Texto + "|" + Mascara);
    // The mask's DD, MM and YYYY places; the database's refusal when they hold no date.
    auto parte = [&](const char* chave) -> int {
      // Each place's offset and width in the mask are cut from the text at the same offset. This
      // assumes the text lines up with the mask character for character; a text ending inside a
      // place yields fewer digits.
      const std::size_t i = Mascara.find(chave);
      const std::string digitos = i == std::string::npos ? "" : Texto.substr(i, std::string(chave).size());
      return !digitos.empty() && TextoInteiro(digitos) ? std::stoi(digitos) : -1;
    };
    TDateTime data;
    if (!TryEncodeDate(parte("YYYY"), parte("MM"), parte("DD"), data))
      throw Exception("ORA-01839: date not valid for month specified");
    return data;
  }
  // Structure errors land here, apart from Grade; the structure tests expect one row in Grade and
  // one entry here for the same fault.
  void ErroEstrutura(const std::string& Mensagem) override { Dialogos.push_back(Mensagem); }
  // Each call builds a fresh dataset and stores it in Leitura, so a reader gets an empty one for
  // each reading. The reference stays usable only while Leitura keeps that dataset.
  TClientDataSet& NovaLeitura() override {
    Leitura = MakeOwned<TClientDataSet>(nullptr);
    return *Leitura;
  }

  std::vector<TLinhaGrade> Grade;
  std::vector<std::string> Dialogos;
  std::vector<std::string> CaixasPedidas;
  // Keys are box numbers in the form the reader searches them; the values are never read by
  // CaixaJaImportada.
  std::map<std::string, std::string> Gravadas;
  // Preloaded so that tests using "PIC10" get sequential 7 without any setup.
  std::map<std::string, int> Produtos{{"PIC10", 7}};
  // The integration register: the CNPJs, and the species and age codes mapped for each.
  std::set<std::string> Integrados;
  std::set<std::pair<std::string, int>> Especies;
  std::set<std::pair<std::string, int>> Idades;
  // The order of the integration questions, used to prove that a repeated CNPJ, species or age is
  // not asked again.
  std::vector<std::string> Mapeamentos;
  std::vector<std::string> DatasPedidas;
  Owned<TClientDataSet> Leitura;
};

// A 251-position line: blanks but for the box number at 179 to 203.
std::string Linha251SoCaixa(const std::string& caixa) {
  // Index 178 is zero-based, so the box starts at position 179. A 25-character box fills 179 to
  // 203, while "12345" fills 179 to 183 and leaves the rest blank. The length stays 251 as long as
  // the box fits.
  std::string linha(251, ' ');
  linha.replace(178, caixa.size(), caixa);
  return linha;
}

// A structure fault must give exactly one Grade row, one dialog and an EAbort. For CSV, the row's
// message carries a leading blank that the dialog's lacks, and both comparisons are exact.
TEST(FormatosSemTela, AStructureErrorIsOneRowItsOwnDialogAndTheStop) {
  TDestinoTeste destino;
  auto csv = NovoFormatoCSV(destino);
  // Every test calls IniciaTexto with the whole text, or its first line, before any Estrutura or
  // Conteudo.
  csv->IniciaTexto("sem separador");
  EXPECT_THROW(csv->Estrutura(3, "sem separador"), EAbort);
  EXPECT_THAT(destino.Grade,
              ElementsAre(TLinhaGrade{3, "Padrão", "", " Layout fora do Padrão. Náo encontrado Delimitador \";\" "}));
  EXPECT_THAT(destino.Dialogos, ElementsAre("Layout fora do Padrão. Náo encontrado Delimitador \";\" "));

  TDestinoTeste curto;
  auto fixo = NovoFormato251Posicoes(curto);
  fixo->IniciaTexto("curta");
  // A 5-character line against the 251 format reports the whole span "1 a 251" with empty content.
  EXPECT_THROW(fixo->Estrutura(1, "curta"), EAbort);
  EXPECT_THAT(curto.Grade,
              ElementsAre(TLinhaGrade{1, "1 a 251", "", "Não possui a quantidade mínima de caracteres necessários."}));
  EXPECT_THAT(curto.Dialogos, ElementsAre("Não possui a quantidade mínima de caracteres necessários."));
}

TEST(FormatosSemTela, AnAccentedTextIsMeasuredInCharactersAnAsciiOneInBytes) {
  // 251 characters, one of them two bytes long: the line has the right length only when counted in characters.
  std::string linha = Linha251SoCaixa("12345");
  linha.replace(0, 1, "é");
  // 251 characters with one two-byte letter is 252 bytes, which proves the reader below counts
  // characters.
  ASSERT_EQ(linha.size(), 252u);
  TDestinoTeste destino;
  auto formato = NovoFormato251Posicoes(destino);
  formato->IniciaTexto(linha);
  EXPECT_NO_THROW(formato->Estrutura(1, linha));
  EXPECT_THAT(destino.Grade, IsEmpty());

  // The same bytes in a text of ASCII alone would be 252 characters: the text read decides, not the line.
  std::string ascii = Linha251SoCaixa("12345") + " ";
  // The destination is reused, and its Dialogos holds only this reader's message because the first
  // reader raised none.
  auto outro = NovoFormato251Posicoes(destino);
  outro->IniciaTexto(ascii);
  EXPECT_THROW(outro->Estrutura(1, ascii), EAbort);
  EXPECT_THAT(destino.Dialogos, ElementsAre("Excedeu a quantidade máxima de caracteres permitidos."));
}

// The 251 reader searches the box without its leading zeros ("12345", the Gravadas key) but shows
// and reports it padded as in the file, at "179 a 203".
TEST(FormatosSemTela, TheBoxRuleIsAskedForTheBoxAsSearchedAndAnswersWithItAsTheFileWritesIt) {
  TDestinoTeste destino;
  destino.Gravadas = {{"12345", "A.TXT"}};
  const std::string linha = Linha251SoCaixa("0000000000000000000012345");
  auto formato = NovoFormato251Posicoes(destino);
  formato->IniciaTexto(linha);
  // The content pass can run without Estrutura; the row carries the line number passed in, here 4.
  formato->Conteudo(4, linha);
  EXPECT_THAT(destino.CaixasPedidas, ElementsAre("12345|0000000000000000000012345"));
  EXPECT_THAT(destino.Grade,
              Contains(TLinhaGrade{4, "179 a 203", "0000000000000000000012345", "gravada: 0000000000000000000012345"}));
}

TEST(FormatosSemTela, TheContentPassRecordsEveryRowAndTheItemCarriesTheProductFound) {
  TDestinoTeste destino;
  // Ten fields; the good line's 20 and 22 differ by the tare of 2 expected below.
  const std::string boa = "0000012345;PIC10;01122026;01012027;20;1;1;22;1;123";
  const std::string ruim = "0000012346;XYZ;00000000;01012027;20;1;1;22;1;123";
  auto csv = NovoFormatoCSV(destino);
  csv->IniciaTexto(boa + "\r\n" + ruim);
  csv->Conteudo(0, boa);
  EXPECT_THAT(destino.Grade, IsEmpty());
  // Rows carry the number passed to Conteudo, 1 here. The bad product is reported before the
  // production date of zeros, in field order.
  csv->Conteudo(1, ruim);
  EXPECT_THAT(destino.Grade, ElementsAre(TLinhaGrade{1, "Cód. Produto", "XYZ", MensagemProduto("XYZ", 1)},
                                         TLinhaGrade{1, "Data Produção", "00000000", "Data Produção não informado"}));

  TItemImportado item;
  csv->Item(0, boa, item);
  EXPECT_EQ(item[TColunaItem::NUMERO_CAIXA].AsString(), "0000012345");
  EXPECT_EQ(item[TColunaItem::SEQUENCIAL_PRODUTO].AsInteger(), 7);
  EXPECT_DOUBLE_EQ(item[TColunaItem::TARA_TOTAL].AsFloat(), 2);
  // Null or empty is what an absent column looks like in TItemImportado.
  EXPECT_TRUE(item[TColunaItem::SERIE].IsNullOrEmpty()) << "the CSV format gives no series";
}

TEST(FormatosSemTela, TheErpSlaughterBlockAsksTheMappingsOnlyWhenTheyChangeAndTheItemCarriesIt) {
  using namespace testing_fornecedor;
  TDestinoTeste destino;
  // The ERP product code is the padded form, not the "01001" the 218 format uses.
  destino.Produtos["000000001001"] = 5;
  destino.Integrados = {"56789012000143"};
  destino.Especies = {{"56789012000143", 10}};
  destino.Idades = {{"56789012000143", 24}, {"67890123000154", 24}};
  TCaixa a;
  // b repeats a's CNPJ, species and age with another box; c changes the box and the CNPJ, so only
  // c makes the reader ask again.
  TCaixa b = a;
  b.caixa = "0000000002";
  TCaixa c = a;
  c.caixa = "0000000003";
  c.cnpj = "67890123000154";
  const std::vector<std::string> linhas = {LinhaERP(a, 447), LinhaERP(b, 447), LinhaERP(c, 447)};
  auto erp = NovoFormatoLayoutERP(destino);
  erp->IniciaTexto(linhas[0]);
  // Lines are numbered from 1, with Estrutura before Conteudo on each, the order the reader
  // expects.
  for (int i = 0; i < 3; ++i) {
    erp->Estrutura(i + 1, linhas[static_cast<std::size_t>(i)]);
    erp->Conteudo(i + 1, linhas[static_cast<std::size_t>(i)]);
  }
  // The second line repeats the first's CNPJ, species and age: nothing is asked again for it.
  EXPECT_THAT(destino.Mapeamentos,
              ElementsAre("fornecedor 56789012000143", "especie 56789012000143 10", "idade 56789012000143 24",
                          "fornecedor 67890123000154", "especie 67890123000154 10", "idade 67890123000154 24"));
  // For c, the CNPJ is not in Integrados and species 10 is mapped only for the first CNPJ, so both
  // rows appear. The age question is still asked, yet age 24 is mapped for c's CNPJ and raises no
  // row. The fields are reported at "434 a 447" and "390 a 398".
  const std::string tela = TelaFornecedorIntegracao;
  EXPECT_THAT(destino.Grade, ElementsAre(TLinhaGrade{3, "434 a 447", "67890123000154",
                                                     "Fornecedor não localizado em Fornecedor Integração - " + tela},
                                         TLinhaGrade{3, "390 a 398", "000000010",
                                                     "Espécie não parametrizada em Fornecedor Integração - " + tela}));

  TItemImportado item;
  // Item takes the same line number that Conteudo used for this line.
  erp->Item(1, linhas[0], item);
  EXPECT_EQ(item[TColunaItem::SEQUENCIAL_PRODUTO].AsInteger(), 5);
  EXPECT_EQ(item[TColunaItem::NUMERO_CAIXA].AsString(), "0000000001");
  EXPECT_DOUBLE_EQ(item[TColunaItem::PESO_LIQUIDO].AsFloat(), 20);
  EXPECT_DOUBLE_EQ(item[TColunaItem::TARA_TOTAL].AsFloat(), 0.6);
  EXPECT_EQ(item[TColunaItem::ID_ESPECIE].AsInt64(), 10);
  EXPECT_EQ(item[TColunaItem::ID_IDADE].AsInt64(), 24);
  EXPECT_EQ(item[TColunaItem::CNPJ_FORNECEDOR].AsString(), "56789012000143");
  EXPECT_EQ(item[TColunaItem::DIA].AsString(), "DIA0000000000001");

  // A 376-character line has no slaughter block: nothing is mapped and its columns stay Null.
  TDestinoTeste curta;
  curta.Produtos["000000001001"] = 5;
  auto outro = NovoFormatoLayoutERP(curta);
  // With no length given, LinhaERP builds the short layout, so the reader never reaches the
  // slaughter fields.
  const std::string linha = LinhaERP(a);
  outro->IniciaTexto(linha);
  outro->Conteudo(1, linha);
  EXPECT_THAT(curta.Grade, IsEmpty());
  EXPECT_THAT(curta.Mapeamentos, IsEmpty());
  TItemImportado semAbate;
  outro->Item(1, linha, semAbate);
  EXPECT_TRUE(semAbate[TColunaItem::ID_ESPECIE].IsNullOrEmpty());
}

// A layout of the test's own: each field's item column, mask, kind and the widths the mask gives.
TLayoutLeitura LayoutTeste(const std::string& formato,
                           const std::vector<std::tuple<TColunaItem, std::string, std::string>>& campos) {
  // The layout's Id is what LayoutArquivo returns, as the delimited test checks with 901.
  TLayoutLeitura layout{.Id = 901, .Formato = formato, .Campos = {}};
  for (const auto& [coluna, mascara, tipo] : campos) {
    TCampoLayout& c = layout.Campos.emplace_back();
    c.CampoLayout = NomeColunaItem(coluna);
    c.Coluna = coluna;
    // Ordem is taken after emplace_back, so fields are numbered from 1 in the order given.
    c.Ordem = static_cast<int>(layout.Campos.size());
    c.Formato = mascara;
    // Tamanho counts the whole mask while QtdeFixo leaves out '.' and ','. "000000.000" gives 10
    // and 9, "000,000" gives 7 and 6, and "DD/MM/YYYY" gives 10 and 10, since '/' is kept.
    c.Tamanho = static_cast<int>(mascara.size());
    c.QtdeFixo =
        static_cast<int>(std::count_if(mascara.begin(), mascara.end(), [](char x) { return x != '.' && x != ','; }));
    c.TipoFormato = tipo;
    c.QtdCampo = 1;
  }
  return layout;
}

using C = TColunaItem;
// Five fields in line order: box, product, production date, net weight, and quantity (typed STRING
// despite its numeric mask).
const std::vector<std::tuple<TColunaItem, std::string, std::string>> CamposTeste = {
    {C::NUMERO_CAIXA, "XXXXXXXXXX", "STRING"},
    {C::CODIGO_PRODUTO_ARQUIVO, "XXXXX", "STRING"},
    {C::DATA_PRODUCAO, "DD/MM/YYYY", "DATA"},
    {C::PESO_LIQUIDO, "000000.000", "REAL"},
    {C::QUANTIDADE, "000000", "STRING"}};

TEST(FormatosSemTela, DelimitedLayoutsReadByTheMaskTheirDestinationReadsDatesBy) {
  // The ';' run uses layout letter "P" and the ',' run uses "T"; the separator itself is passed to
  // NovoFormatoDelimitado.
  for (const char separador : {';', ','}) {
    SCOPED_TRACE(std::string(1, separador));
    const std::string s(1, separador);
    TDestinoTeste destino;
    // The key keeps its zeros, so the delimited reader must search the box as written, unlike the
    // 251 reader.
    destino.Gravadas = {{"0000000009", "A.TXT"}};
    auto formato = NovoFormatoDelimitado(destino, LayoutTeste(separador == ';' ? "P" : "T", CamposTeste), separador);
    const std::vector<std::string> linhas = {"0000000001" + s + "PIC10" + s + "05/12/2026" + s + "20.5" + s + "3",
                                             "0000000009" + s + "XYZ" + s + "06/12/2026" + s + "1" + s + "1"};
    formato->IniciaTexto(linhas[0]);
    for (int i = 0; i < 2; ++i) {
      // Lines are numbered from 0 here; the second line's rows therefore carry 1.
      formato->Estrutura(i, linhas[static_cast<std::size_t>(i)]);
      formato->Conteudo(i, linhas[static_cast<std::size_t>(i)]);
    }
    // One date question per line, in line order, each with the field's own mask.
    EXPECT_THAT(destino.DatasPedidas, ElementsAre("05/12/2026|DD/MM/YYYY", "06/12/2026|DD/MM/YYYY"));
    EXPECT_THAT(destino.Grade, ElementsAre(TLinhaGrade{1, "Número Caixa", "0000000009", "gravada: 0000000009"},
                                           TLinhaGrade{1, "Cód. Produto", "XYZ", MensagemProduto("XYZ", 1)}));

    // A file with a row stores nothing; the first line alone is written as read.
    TDestinoTeste boa;
    // A "P" layout reads the ','-separated line too, so the separator argument, not the layout
    // letter, splits the line.
    auto outro = NovoFormatoDelimitado(boa, LayoutTeste("P", CamposTeste), separador);
    outro->IniciaTexto(linhas[0]);
    outro->Conteudo(0, linhas[0]);
    TItemImportado item;
    outro->Item(0, linhas[0], item);
    EXPECT_EQ(item[C::NUMERO_CAIXA].AsString(), "0000000001");
    EXPECT_EQ(item[C::SEQUENCIAL_PRODUTO].AsInteger(), 7);
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", item[C::DATA_PRODUCAO].AsDateTime()), "05/12/2026");
    EXPECT_DOUBLE_EQ(item[C::PESO_LIQUIDO].AsFloat(), 20.5);
    // A STRING-typed quantity still comes out as the number 3.
    EXPECT_DOUBLE_EQ(item[C::QUANTIDADE].AsFloat(), 3);
    EXPECT_EQ(outro->LayoutArquivo().AsInteger(), 901);

    // A date the destination does not read ends the text reader, naming the line and the field.
    TDestinoTeste ruim;
    // The production date has a day its month lacks, so DataMascara throws.
    auto terceiro = NovoFormatoDelimitado(ruim, LayoutTeste("P", CamposTeste), separador);
    const std::string errada = "0000000002" + s + "PIC10" + s + "31/02/2026" + s + "1" + s + "1";
    terceiro->IniciaTexto(errada);
    try {
      terceiro->Conteudo(4, errada);
      ADD_FAILURE() << "a date the destination refuses was taken";
    } catch (const Exception& e) {
      // The line reader wraps the refusal in header advice and a cancellation line, joined by
      // '\r', naming the field by its column name, its mask and the line number passed in (4).
      EXPECT_EQ(e.Message, "Falha ao importar o arquivo. Verifique se o arquivo possui cabeçalho!\rErro: O valor "
                           "'31/02/2026' do campo DATA_PRODUCAO não é uma data válida (DD/MM/YYYY), linha do arquivo "
                           "número: 4\rProcessamento Cancelado !");
    }
  }
}

// A date's year fits its mask only with as many digits as the mask's year asks (RR and RRRR take two or four).
TEST(FormatosSemTela, AYearShorterThanItsMaskDoesNotFitIt) {
  // Each case pairs a text, a mask and whether the year fits. A mask without a year, such as
  // HH24:MI, fits; a quoted literal such as "T" is stepped over, while the year before it still
  // needs four digits.
  const struct {
    const char* Texto;
    const char* Mascara;
    bool Cabe;
  } casos[] = {
      {"15/12/2026", "DD/MM/YYYY", true},   {"15/12/26", "DD/MM/YYYY", false},   {"151226", "DDMMYYYY", false},
      {"15122026", "DDMMYYYY", true},       {"15/12/026", "DD/MM/YYYY", false},  {"14/01", "DD/MM/YYYY", false},
      {"15/12/26", "DD/MM/YY", true},       {"15/12/26", "DD/MM/RRRR", true},    {"15/12/2026", "DD/MM/RRRR", true},
      {"15/12/026", "DD/MM/RRRR", false},   {"26-12-15", "YYYY-MM-DD", false},   {"2026-12-15", "YYYY-MM-DD", true},
      {"15 DEC 2026", "DD MON YYYY", true}, {"15 DEC 26", "DD MON YYYY", false}, {"12:30", "HH24:MI", true},
      {"2026T10", "YYYY\"T\"HH24", true},   {"26T10", "YYYY\"T\"HH24", false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(std::string(caso.Texto) + " " + caso.Mascara);
    EXPECT_EQ(AnoCompletoMascara(caso.Texto, caso.Mascara), caso.Cabe);
  }
}

TEST(FormatosSemTela, FixedLayoutsCutByTheMasksAndAskTheDestinationForDates) {
  TDestinoTeste destino;
  // Fields are cut one after another by their masks; "DDMMYYYY" has no separators, so its 8
  // characters go whole to DataMascara.
  auto formato = NovoFormatoFixo(destino, LayoutTeste("F", {{C::NUMERO_CAIXA, "XXXXXXXXXX", "STRING"},
                                                            {C::CODIGO_PRODUTO_ARQUIVO, "XXXXX", "STRING"},
                                                            {C::DATA_PRODUCAO, "DDMMYYYY", "DATA"},
                                                            {C::PESO_LIQUIDO, "000000.000", "REAL"},
                                                            {C::TARA_EXTERNA, "000.000", "REAL"}}));
  // Nine digits for the weight written without its point; the line ends before the tare.
  const std::vector<std::string> linhas = {"0000077001PIC1001122026000020500000510",
                                           "0000077002PIC1002122026000020.500"};
  formato->IniciaTexto(linhas[0]);
  for (int i = 0; i < 2; ++i)
    formato->Conteudo(i, linhas[static_cast<std::size_t>(i)]);
  EXPECT_THAT(destino.Grade, IsEmpty());
  // The dates are asked exactly as cut, showing that the fixed cut does not reformat them.
  EXPECT_THAT(destino.DatasPedidas, ElementsAre("01122026|DDMMYYYY", "02122026|DDMMYYYY"));
  TItemImportado primeiro;
  formato->Item(0, linhas[0], primeiro);
  // "000020500" is the weight mask's 9 digits without the point, read as 20.500. The second line
  // writes "000020.500", the mask's full 10, and reads the same.
  EXPECT_DOUBLE_EQ(primeiro[C::PESO_LIQUIDO].AsFloat(), 20.5);
  // "000510" against "000.000" reads as 0.51.
  EXPECT_DOUBLE_EQ(primeiro[C::TARA_EXTERNA].AsFloat(), 0.51);
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", primeiro[C::DATA_PRODUCAO].AsDateTime()), "01/12/2026");
  TItemImportado segundo;
  formato->Item(1, linhas[1], segundo);
  EXPECT_EQ(segundo[C::NUMERO_CAIXA].AsString(), "0000077002");
  EXPECT_DOUBLE_EQ(segundo[C::PESO_LIQUIDO].AsFloat(), 20.5);
  // The second line ends before the tare, which then reads as 0 rather than failing.
  EXPECT_DOUBLE_EQ(segundo[C::TARA_EXTERNA].AsFloat(), 0);
}

TEST(FormatosSemTela, JsonChecksItsObjectsInOneStepEachAndReadsThemByPosition) {
  const auto campos = LayoutTeste("J", {{C::NUMERO_CAIXA, "XXXXXXXXXX", "STRING"},
                                        {C::CODIGO_PRODUTO_ARQUIVO, "XXXXX", "STRING"},
                                        {C::DATA_PRODUCAO, "DD/MM/YYYY", "DATA"}});
  TDestinoTeste destino;
  auto json = NovoFormatoJSON(destino, campos);
  const std::string texto =
      R"([{"c": "CX1", "p": "PIC10", "d": "05/12/2026"}, {"x": "CX2", "y": "PIC10", "z": "06/12/2026"}])";
  json->IniciaTexto(texto);
  int passos = 0;
  // EstruturaTexto returns the number of objects and calls the step callback once per object.
  ASSERT_EQ(json->EstruturaTexto(texto, [&] { ++passos; }), 2);
  EXPECT_EQ(passos, 2);
  for (int i = 0; i < 2; ++i)
    json->Conteudo(json->PrimeiraLinha() + i, "");
  EXPECT_THAT(destino.Grade, IsEmpty());
  EXPECT_THAT(destino.DatasPedidas, ElementsAre("05/12/2026|DD/MM/YYYY", "06/12/2026|DD/MM/YYYY"));
  TItemImportado item;
  json->Item(json->PrimeiraLinha() + 1, "", item);
  // The same object is read twice into one item; the checks see the item as the last call left it.
  json->Item(json->PrimeiraLinha() + 1, "", item);
  EXPECT_EQ(item[C::NUMERO_CAIXA].AsString(), "CX2"); // by position, whatever the members' names
  EXPECT_EQ(item[C::SEQUENCIAL_PRODUTO].AsInteger(), 7);

  // The second object has a member too few: one step for the first, then the structure's row, dialog and stop.
  TDestinoTeste curto;
  auto outro = NovoFormatoJSON(curto, campos);
  const std::string falta = R"([{"c": "CX1", "p": "PIC10", "d": "05/12/2026"}, {"c": "CX2", "p": "PIC10"}])";
  passos = 0;
  // The first object passes and takes its step; the second, one member short, raises the structure
  // dialog and EAbort before its step.
  EXPECT_THROW(outro->EstruturaTexto(falta, [&] { ++passos; }), EAbort);
  EXPECT_EQ(passos, 1);
  EXPECT_THAT(curto.Dialogos, ElementsAre("Layout fora do Padrão. Quantidade de Campos Fora do Layout."));

  // A date the destination does not read names the object and the field, without the header advice.
  TDestinoTeste ruim;
  auto terceiro = NovoFormatoJSON(ruim, campos);
  const std::string errada = R"([{"c": "CX1", "p": "PIC10", "d": "31/02/2026"}])";
  // The structure pass must run before Conteudo, since it is what makes the objects available to
  // read by position.
  terceiro->EstruturaTexto(errada, [] {});
  try {
    terceiro->Conteudo(terceiro->PrimeiraLinha(), "");
    ADD_FAILURE() << "a date the destination refuses was taken";
  } catch (const EFalhaRegistro&) {
    ADD_FAILURE() << "the JSON reader's refusal leaves the progress as it is";
  } catch (const Exception& e) {
    // The object at PrimeiraLinha() is named number 1, and the message lacks the line readers'
    // header advice and cancellation text.
    EXPECT_EQ(e.Message, "O valor '31/02/2026' do campo DATA_PRODUCAO não é uma data válida (DD/MM/YYYY), objeto do "
                         "arquivo número: 1");
  }
}

TEST(FormatosSemTela, The218FormatChecksNetAgainstGrossAndTakesSeriesAndDocumentFromTheOrder) {
  using namespace testing_fornecedor;
  TDestinoTeste destino;
  destino.Produtos["01001"] = 8;
  TCaixa pesado;
  pesado.produto = "01001";
  // A net of 21358 over a gross of 21000 makes the 218 reader report the gross at "158 a 162 e 168
  // a 172".
  pesado.liquido = 21358;
  pesado.bruto = 21000;
  TCaixa bom = pesado;
  bom.caixa = "0000000002";
  bom.liquido = 21000;
  bom.bruto = 21358;
  // The two numbers given here come back in every item as the series and the document number.
  auto formato = NovoFormato218Posicoes(destino, 1, 45871);
  const std::vector<std::string> linhas = {Linha218(pesado), Linha218(bom)};
  formato->IniciaTexto(linhas[0]);
  for (int i = 0; i < 2; ++i) {
    formato->Estrutura(i + 1, linhas[static_cast<std::size_t>(i)]);
    formato->Conteudo(i + 1, linhas[static_cast<std::size_t>(i)]);
  }
  EXPECT_THAT(destino.Grade,
              ElementsAre(TLinhaGrade{1, "158 a 162 e 168 a 172", "21000", "Peso Liquido maior que o Peso Bruto"}));
  TItemImportado item;
  formato->Item(2, linhas[1], item);
  EXPECT_EQ(item[C::SEQUENCIAL_PRODUTO].AsInteger(), 8);
  // The weighing sequence is the line number passed to Item.
  EXPECT_EQ(item[C::SEQUENCIA_PESAGEM].AsInteger(), 2); // the line
  EXPECT_DOUBLE_EQ(item[C::SERIE].AsFloat(), 1);
  EXPECT_DOUBLE_EQ(item[C::NUMERO_DOCUMENTO].AsFloat(), 45871);
  // The good box's gross of 21358 less its net of 21000 is 358, which the item holds as 0.358.
  EXPECT_DOUBLE_EQ(item[C::TARA_EXTERNA].AsFloat(), 0.358);
  EXPECT_DOUBLE_EQ(item[C::QUANTIDADE].AsFloat(), 1);

  TDestinoTeste curto;
  auto outro = NovoFormato218Posicoes(curto, 1, 45871);
  // One character short of 218 is enough to abort with the minimum-length dialog.
  const std::string linha = linhas[1].substr(0, 217);
  outro->IniciaTexto(linha);
  EXPECT_THROW(outro->Estrutura(1, linha), EAbort);
  EXPECT_THAT(curto.Dialogos, ElementsAre("Não possui a quantidade mínima de caracteres necessários."));
}

// An accented letter is one character in Windows-1252 (one byte) and in UTF-8 (two or three): either way the
// line's separators are counted and its fields cut at them, never a byte short.
TEST(FormatosSemTela, AccentedLinesKeepTheirSeparatorsAndFieldsInEitherEncoding) {
  struct Caso {
    const char* Nome;
    std::string Produto;
  } casos[] = {
      {"Windows-1252", "PI\xC7"
                       "A"}, // "PIÇA"
      {"UTF-8", "PI\xC3\x87"
                "A"}, // "PIÇA"
      {"UTF-8, three bytes", "PI\xE2\x82\xAC"
                             "A"},         // a euro sign
      {"several", "\xC1\xC9\xCD\xD3\xDA"}, // five accented Windows-1252 letters
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    TDestinoTeste destino;
    // Products are keyed by the raw bytes, so a match shows the code was cut out unchanged.
    destino.Produtos[caso.Produto] = 9;
    const std::string linha = "0000012345;" + caso.Produto + ";01122026;01012027;20;1;1;22;3;123";
    auto csv = NovoFormatoCSV(destino);
    csv->IniciaTexto(linha);
    EXPECT_NO_THROW(csv->Estrutura(0, linha));
    csv->Conteudo(0, linha);
    EXPECT_THAT(destino.Grade, IsEmpty());
    TItemImportado item;
    csv->Item(0, linha, item);
    EXPECT_EQ(item[TColunaItem::CODIGO_PRODUTO_ARQUIVO].AsString(), caso.Produto);
    EXPECT_EQ(item[TColunaItem::SEQUENCIAL_PRODUTO].AsInteger(), 9);
    EXPECT_DOUBLE_EQ(item[TColunaItem::QUANTIDADE].AsFloat(), 3);
    EXPECT_EQ(item[TColunaItem::CODIGO_SIF].AsString(), "123");

    // One separator too many is still found after the accent.
    TDestinoTeste excesso;
    auto outro = NovoFormatoCSV(excesso);
    outro->IniciaTexto(linha + ";");
    // The CSV line has 9 separators; a tenth aborts, and the dialog states the 9 needed.
    EXPECT_THROW(outro->Estrutura(0, linha + ";"), EAbort);
    EXPECT_THAT(excesso.Dialogos,
                ElementsAre(::testing::HasSubstr("Quantidade de Delimitador Superior ao Necessários (9)")));
  }
  // The field helpers count in characters: the second field follows the accented first.
  for (const std::string& texto : {std::string("\xC9;b;c"), std::string("\xC3\x89;b;c")}) {
    // The one-byte and the two-byte first letter give the same results, so positions count
    // characters. A third separator does not exist and gives 0.
    EXPECT_EQ(PosicaoDelimitador(1, texto, ";"), 2);
    EXPECT_EQ(PosicaoDelimitador(2, texto, ";"), 2);
    EXPECT_EQ(PosicaoDelimitador(3, texto, ";"), 0);
    std::string campo;
    ExtraiCampo(2, texto, ";", campo);
    EXPECT_EQ(campo, "b");
    ExtraiCampo(3, texto, ";", campo);
    EXPECT_EQ(campo, "c");
  }
}

// Every reader finds the same in the file whatever locale the host's process runs in: each format read under C,
// pt_BR.UTF-8 and de_DE.UTF-8 (a decimal comma) gives the same rows, dates asked and items, value for value.
TEST(FormatosSemTela, EveryFormatReadsTheSameWhateverTheHostsLocale) {
  using namespace testing_fornecedor;
  TCaixa a;
  a.produto = "PIC10";
  a.liquido = 20150;
  a.bruto = 20780;
  TCaixa b = a;
  b.caixa = "0000000002";
  b.liquido = 19855;
  b.bruto = 20485;
  b.quantidade = 2500;
  // Each reader has a factory, so every run of le builds a fresh reader on a fresh destination.
  struct Leitura {
    const char* Nome;
    std::function<std::unique_ptr<TFormatoArquivo>(TDestinoLeitura&)> Formato;
    std::vector<std::string> Linhas; // one text for a format read whole
  };
  // The fixed layout's tare mask uses a comma and the JSON layout puts the weight before the date.
  // The inputs mix forms: a weight with and without its point, a comma tare, a JSON number and a
  // JSON string.
  const auto delimitado = LayoutTeste("P", {{C::NUMERO_CAIXA, "XXXXXXXXXX", "STRING"},
                                            {C::CODIGO_PRODUTO_ARQUIVO, "XXXXX", "STRING"},
                                            {C::DATA_PRODUCAO, "DD/MM/YYYY", "DATA"},
                                            {C::PESO_LIQUIDO, "000000.000", "REAL"},
                                            {C::PESO_BRUTO, "000000.000", "REAL"},
                                            {C::QUANTIDADE, "000000", "STRING"}});
  const auto fixo = LayoutTeste("F", {{C::NUMERO_CAIXA, "XXXXXXXXXX", "STRING"},
                                      {C::CODIGO_PRODUTO_ARQUIVO, "XXXXX", "STRING"},
                                      {C::DATA_PRODUCAO, "DDMMYYYY", "DATA"},
                                      {C::PESO_LIQUIDO, "000000.000", "REAL"},
                                      {C::TARA_EXTERNA, "000,000", "REAL"}});
  const auto json = LayoutTeste("J", {{C::NUMERO_CAIXA, "XXXXXXXXXX", "STRING"},
                                      {C::CODIGO_PRODUTO_ARQUIVO, "XXXXX", "STRING"},
                                      {C::PESO_LIQUIDO, "000000.000", "REAL"},
                                      {C::DATA_PRODUCAO, "DD/MM/YYYY", "DATA"}});
  const std::vector<Leitura> leituras = {
      {"ERP", [](TDestinoLeitura& d) { return NovoFormatoLayoutERP(d); }, {LinhaERP(a), LinhaERP(b)}},
      {"ERP 447", [](TDestinoLeitura& d) { return NovoFormatoLayoutERP(d); }, {LinhaERP(a, 447), LinhaERP(b, 447)}},
      {"218", [](TDestinoLeitura& d) { return NovoFormato218Posicoes(d, 1, 45871); }, {Linha218(a), Linha218(b)}},
      {"251", [](TDestinoLeitura& d) { return NovoFormato251Posicoes(d); }, {Linha251(a), Linha251(b)}},
      {"CSV", [](TDestinoLeitura& d) { return NovoFormatoCSV(d); }, {LinhaCSV(a), LinhaCSV(b)}},
      {"delimited",
       [&](TDestinoLeitura& d) { return NovoFormatoDelimitado(d, delimitado, ';'); },
       {"0000000001;PIC10;05/12/2026;20.150;20.780;3", "0000000002;PIC10;06/12/2026;19.855;20.485;1"}},
      {"fixed",
       [&](TDestinoLeitura& d) { return NovoFormatoFixo(d, fixo); },
       {"0000000001PIC1001122026000020.150000,510", "0000000002PIC1002122026000019855000510"}},
      {"JSON",
       [&](TDestinoLeitura& d) { return NovoFormatoJSON(d, json); },
       {R"([{"c": "0000000001", "p": "PIC10", "w": 20.15, "d": "05/12/2026"},)"
        R"( {"c": "0000000002", "p": "PIC10", "w": "19.855", "d": "06/12/2026"}])"}},
  };
  // What every reader found, as text: the rows, the dates asked, and each item's every column.
  auto le = [&] {
    std::string lido;
    for (const Leitura& l : leituras) {
      TDestinoTeste destino;
      destino.Produtos["000000001001"] = 5;
      destino.Integrados = {"56789012000143"};
      destino.Especies = {{"56789012000143", 10}};
      destino.Idades = {{"56789012000143", 24}};
      auto formato = l.Formato(destino);
      std::string texto;
      for (const std::string& linha : l.Linhas)
        texto += linha + "\r\n";
      formato->IniciaTexto(texto);
      // A non-negative count means the format reads the text whole, like JSON, and its records are
      // addressed from PrimeiraLinha() with empty line texts. A negative one means it is read line
      // by line, numbered from 1, with Estrutura before Conteudo.
      const int registros = formato->EstruturaTexto(texto, [] {});
      const int n = registros >= 0 ? registros : static_cast<int>(l.Linhas.size());
      const int primeira = registros >= 0 ? formato->PrimeiraLinha() : 1;
      auto linha = [&](int i) { return registros >= 0 ? std::string() : l.Linhas[static_cast<std::size_t>(i)]; };
      for (int i = 0; i < n; ++i) {
        if (registros < 0)
          formato->Estrutura(primeira + i, linha(i));
        formato->Conteudo(primeira + i, linha(i));
      }
      lido += std::string("== ") + l.Nome + "\n";
      for (const auto& [numero, posicao, conteudo, mensagem] : destino.Grade)
        lido += std::to_string(numero) + " " + posicao + " " + conteudo + " " + mensagem + "\n";
      for (const std::string& data : destino.DatasPedidas)
        lido += data + "\n";
      for (int i = 0; i < n; ++i) {
        TItemImportado item;
        formato->Item(primeira + i, linha(i), item);
        // Numbers print with 17 significant digits, so even a last-bit difference in a parsed
        // value changes the text compared below.
        for (const Variant& v : item.Valores)
          lido += (v.IsNullOrEmpty() ? std::string("-")
                   : v.IsNumeric()   ? CFormatDouble(v.AsFloat(), std::chars_format::general, 17)
                                     : v.AsString()) +
                  "|";
        lido += "\n";
      }
    }
    return lido;
  };
  const std::string c = le();
  // 20.15 as a double prints as 20.149999999999999 with 17 digits, the proof that the C run read
  // it as 20.15.
  EXPECT_NE(c.find("|20.149999999999999|"), std::string::npos) << c; // 20.15 read as itself
  for (const char* locale : {"pt_BR.UTF-8", "de_DE.UTF-8"}) {
    SCOPED_TRACE(locale);
    std::string lido;
    // InLocale returns false when the locale cannot be set, and the message names the script that
    // installs it.
    EXPECT_TRUE(testing_locale::InLocale(locale, [&] { lido = le(); })) << "scripts/install-deps makes the locale";
    // The whole text of rows, dates and item columns must match the C run exactly.
    EXPECT_EQ(lido, c);
  }
}

} // namespace

} // namespace kelda
