// The "TXT - 251 Posições" fixed-width format: lines of exactly 251 characters; box numbers are searched and
// stored without their leading zeros.
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "receiving/import/formats/U_FormatoArquivo.h"

namespace kelda {

namespace {

using C = TColunaItem;

// Estrutura accepts a line only at exactly this length.
constexpr int TamanhoLinha = 251;

// A trimmed field counts as given when it is non-empty and differs from its zero string.
bool Informado(const std::string& t, const char* zeros) {
  return !t.empty() && t != zeros;
}

class TFormato251Posicoes : public TFormatoArquivo {
public:
  using TFormatoArquivo::TFormatoArquivo;

  bool ExtensaoValida(const std::string& extensao) const override { return extensao == ".TXT"; }
  const char* PosicaoCaixa() const override { return "179 a 203"; }

  // Any other length stops the file; the message depends on the direction: 250 characters gives
  // the minimum message, 252 the maximum one.
  void Estrutura(int linha, const std::string& texto) override {
    const int tamanho = Tamanho(texto);
    if (tamanho == TamanhoLinha)
      return;
    ParaTamanho(linha, "1 a 251",
                tamanho < TamanhoLinha ? "Não possui a quantidade mínima de caracteres necessários."
                                       : "Excedeu a quantidade máxima de caracteres permitidos.");
  }

  // Rows follow the order of the checks. The box's missing-field row comes first, then its
  // duplicate row, then the other fields.
  void Conteudo(int linha, const std::string& l) override {
    auto exige = [&](int posicao, int tamanho, const char* zeros, const char* texto, const char* erro) {
      return Exige(linha, TrechoLimpo(l, posicao, tamanho), zeros, texto, erro);
    };
    const std::string caixa = exige(179, 25, "000000000000", "179 a 203", "Número da Caixa não informado");
    // The box is checked without its leading zeros, the same form Item stores: "0000012345" is
    // looked up as "12345". The message still shows the box as the file writes it.
    VerificaCaixa(linha, RemoveZerosEsquerda(caixa), "179 a 203", caixa);
    exige(50, 8, "00000000", "50 a 57", "Data Produção não informado");
    VerificaProduto(linha, exige(34, 12, "000000000000", "34 a 45", "Código do Produto não informado"), "34 a 45");
    exige(82, 6, "000000", "82 a 87", "Peso Líquido não informado");
    exige(138, 3, "000", "138 a 140", "Quantidade não informada ou deve ser maior do que ZERO");
    exige(58, 8, "00000000", "58 a 65", "Data Validade não informada");
    exige(7, 6, "000000", "7 a 12", "Número Documento não informado");
    // The series is only required to be non-blank; "000" passes.
    if (TrechoLimpo(l, 4, 3).empty())
      Destino.Inconsistencia(linha, "4 a 6", "", "Série Nota não informado");
    // The tare is the internal plus external tare, in thousandths. When that sum is zero, a given
    // net weight sets it instead. A row is recorded only when the value is still zero.
    double tara = 0;
    if (Informado(TrechoLimpo(l, 88, 6), "000000") || Informado(TrechoLimpo(l, 94, 6), "000000"))
      tara =
          Milesimos(NumeroColuna(C::TARA_INTERNA, Trecho(l, 88, 6)) + NumeroColuna(C::TARA_EXTERNA, Trecho(l, 94, 6)));
    if (tara == 0 && Informado(TrechoLimpo(l, 82, 6), "000000"))
      tara = Milesimos(NumeroColuna(C::PESO_LIQUIDO, Trecho(l, 82, 6)));
    if (tara == 0)
      Destino.Inconsistencia(linha, "88 a 93 e 94 a 99", TrechoLimpo(l, 88, 6) + "e" + TrechoLimpo(l, 94, 6),
                             "Soma de Tara Embalagem com Tara Total ficando zerada");
  }

  // The line number is not used. Weighing sequence and gross weight stay Null, so they are written
  // as NULL.
  void Item(int, const std::string& l, TItemImportado& item) override {
    const std::string produto = TrechoLimpo(l, 34, 12);
    // The tares are summed before scaling, so TARA_TOTAL equals the two scaled tares together.
    const double embalagem = NumeroColuna(C::TARA_INTERNA, Trecho(l, 88, 6));
    const double caixa = NumeroColuna(C::TARA_EXTERNA, Trecho(l, 94, 6));
    item[C::CODIGO_PRODUTO_ARQUIVO] = Variant(produto);
    item[C::SEQUENCIAL_PRODUTO] = Destino.ProdutoFornecedor(produto);
    item[C::NUMERO_CAIXA] = Variant(RemoveZerosEsquerda(TrechoLimpo(l, 179, 25)));
    item[C::DATA_PRODUCAO] = Variant::FromDateTime(DataColuna(C::DATA_PRODUCAO, Trecho(l, 50, 8)));
    item[C::DATA_VALIDADE] = Variant::FromDateTime(DataColuna(C::DATA_VALIDADE, Trecho(l, 58, 8)));
    // Three implied decimals, as the files already stored were read.
    item[C::QUANTIDADE] = Variant(Milesimos(NumeroColuna(C::QUANTIDADE, Trecho(l, 138, 3))));
    item[C::PESO_LIQUIDO] = Variant(Milesimos(NumeroColuna(C::PESO_LIQUIDO, Trecho(l, 82, 6))));
    item[C::TARA_INTERNA] = Variant(Milesimos(embalagem));
    item[C::TARA_EXTERNA] = Variant(Milesimos(caixa));
    item[C::TARA_TOTAL] = Variant(Milesimos(embalagem + caixa));
    // Series and document are read as exact integers. Text that is no integer raises
    // ECampoInvalido.
    item[C::SERIE] = Variant(InteiroColuna(C::SERIE, Trecho(l, 4, 3)));
    item[C::NUMERO_DOCUMENTO] = Variant(InteiroColuna(C::NUMERO_DOCUMENTO, Trecho(l, 7, 6)));
  }
};

} // namespace

std::unique_ptr<TFormatoArquivo> NovoFormato251Posicoes(TDestinoLeitura& Destino) {
  return std::make_unique<TFormato251Posicoes>(Destino);
}

} // namespace kelda
