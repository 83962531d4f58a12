// The built-in CSV format: ten fields separated by semicolons, numbers with their decimals in the
// workstation's notation, lines counted from 0.
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "receiving/import/formats/U_FormatoArquivo.h"

namespace kelda {

namespace {

using C = TColunaItem;

// Nine semicolons make the ten fields. Estrutura requires exactly that count.
constexpr int Delimitadores = 9;

// The byte offset after the k-th delimiter, found by searching k times the text after the one found before;
// a search that finds nothing adds nothing. Offsets stay in bytes: a character position of Pos taken as a
// byte count would cut an accented text short.
std::size_t OffsetOcorrencia(int k, std::string_view texto, std::string_view delimitador) {
  std::size_t offset = 0;
  // A search that misses leaves the offset unchanged, so each later search misses too. For "a;b"
  // and k = 2 the result is 2, the start of "b".
  for (int i = 0; i < k; ++i) {
    const std::size_t achado = texto.find(delimitador, offset);
    if (achado != std::string_view::npos)
      offset = achado + delimitador.size();
  }
  return offset;
}

class TFormatoCSV : public TFormatoArquivo {
public:
  using TFormatoArquivo::TFormatoArquivo;

  bool ExtensaoValida(const std::string& extensao) const override { return extensao == ".CSV"; }
  // Lines are numbered from 0, so LocalRegistro names record i as line i.
  int PrimeiraLinha() const override { return 0; }

  // The three checks run in order: any semicolon, then a ninth one, then no tenth. A line with 8
  // semicolons stops with the second message; one with 10 stops with the third.
  void Estrutura(int linha, const std::string& texto) override {
    const std::string n = std::to_string(Delimitadores);
    if (Pos(";", texto) == 0)
      ParaEstrutura(linha, " Layout fora do Padrão. Náo encontrado Delimitador \";\" ",
                    "Layout fora do Padrão. Náo encontrado Delimitador \";\" ");
    // PosicaoDelimitador answers 0 when fewer than nine semicolons exist.
    if (PosicaoDelimitador(Delimitadores, texto, ";") == 0)
      ParaEstrutura(linha, " Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (" + n + ") ",
                    "Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (" + n + ")");
    if (PosicaoDelimitador(Delimitadores + 1, texto, ";") > 0)
      ParaEstrutura(linha, " Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (" + n + ") ",
                    "Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (" + n + ") ");
  }

  // Fields are taken by index from 0. Each row's position is the field's label, not a character
  // range.
  void Conteudo(int linha, const std::string& l) override {
    auto exige = [&](int indice, const char* zeros, const char* posicao, const char* erro) {
      return Exige(linha, Trim(CampoCSV(indice, l)), zeros, posicao, erro);
    };
    VerificaCaixa(linha, exige(0, "0000000000", "Número Caixa", "Número da Caixa não informado"), "Número Caixa");
    VerificaProduto(linha, exige(1, "000000000000", "Cód. Produto", "Código do Produto não informado"), "Cód. Produto");
    exige(2, "00000000", "Data Produção", "Data Produção não informado");
    exige(3, "00000000", "61 a 68", "Data Validade não informada");
    exige(4, "000000", "Peso Líquido", "Peso Líquido não informado");
    exige(7, "000000", "Peso Bruto", "Peso Bruto não informado");
    exige(8, "000000", "Quantidade Peças", "Quantidade não informada ou deve ser maior do que ZERO");
    double tara = NumeroColuna(C::TARA_INTERNA, CampoCSV(5, l)) + NumeroColuna(C::TARA_EXTERNA, CampoCSV(6, l));
    if (tara == 0)
      tara = NumeroColuna(C::PESO_BRUTO, CampoCSV(7, l)) * 0.001 - NumeroColuna(C::PESO_LIQUIDO, CampoCSV(4, l));
    // A zero tare records no row when the gross and net texts are equal.
    if (tara == 0 && Trim(CampoCSV(7, l)) != Trim(CampoCSV(4, l)))
      Destino.Inconsistencia(linha, "Emb. Primária e Emb. Secundária",
                             Trim(CampoCSV(5, l)) + "e" + Trim(CampoCSV(6, l)),
                             "Soma de Tara Embalagem com Tara Total ficando zerada");
  }

  // Values are stored as the file writes them, with no thousandths scaling. Each number is checked
  // against its column's digits, so a number with too many decimals is refused quoting its trimmed
  // text.
  void Item(int, const std::string& l, TItemImportado& item) override {
    // A number its column cannot hold is refused as the file writes it.
    const auto numero = [&](C coluna, int indice) {
      const std::string texto = CampoCSV(indice, l);
      const double valor = NumeroColuna(coluna, texto);
      VerificaPrecisao(coluna, Variant(valor), Trim(texto));
      return valor;
    };
    const std::string produto = Trim(CampoCSV(1, l));
    // The tares are read first because TARA_TOTAL is their sum.
    const double interna = numero(C::TARA_INTERNA, 5);
    const double externa = numero(C::TARA_EXTERNA, 6);
    item[C::NUMERO_CAIXA] = Variant(Trim(CampoCSV(0, l)));
    item[C::CODIGO_PRODUTO_ARQUIVO] = Variant(produto);
    item[C::SEQUENCIAL_PRODUTO] = Destino.ProdutoFornecedor(produto);
    item[C::DATA_PRODUCAO] = Variant::FromDateTime(DataColuna(C::DATA_PRODUCAO, Trim(CampoCSV(2, l))));
    item[C::DATA_VALIDADE] = Variant::FromDateTime(DataColuna(C::DATA_VALIDADE, Trim(CampoCSV(3, l))));
    item[C::PESO_LIQUIDO] = Variant(numero(C::PESO_LIQUIDO, 4));
    item[C::TARA_INTERNA] = Variant(interna);
    item[C::TARA_EXTERNA] = Variant(externa);
    item[C::PESO_BRUTO] = Variant(numero(C::PESO_BRUTO, 7));
    item[C::QUANTIDADE] = Variant(numero(C::QUANTIDADE, 8));
    item[C::CODIGO_SIF] = Variant(Trim(CampoCSV(9, l)));
    item[C::TARA_TOTAL] = Variant(interna + externa);
  }
};

} // namespace

// Works in byte offsets. The field starts after delimiter n-1 and ends at the next one. For
// "12;AB;C" and field 2, it starts at 3 and ends at 5, giving "AB". An empty delimiter gives the
// whole text.
void ExtraiCampo(int Campo, const std::string& Texto, const std::string& Delimitador, std::string& Resultado) {
  const int n = Campo <= 0 ? 1 : Campo;
  const std::string_view texto(Texto);
  const std::size_t inicio = n == 1 || Delimitador.empty() ? 0 : OffsetOcorrencia(n - 1, texto, Delimitador);
  const std::size_t fim = Delimitador.empty() ? std::string_view::npos : texto.find(Delimitador, inicio);
  Resultado = std::string(texto.substr(inicio, fim == std::string_view::npos ? std::string_view::npos : fim - inicio));
}

// Each round consumes the text up to and including the next delimiter. The answer is the last
// match's 1-based position within what remained. For "ab;c;d" and N = 2 it is 2. A negative N runs
// no round and answers 0.
int PosicaoDelimitador(int N, const std::string& Texto, const std::string& Delimitador) {
  if (Delimitador.empty())
    return 0;
  std::string_view resto(Texto);
  int achado = 0;
  const int rodadas = N == 0 ? 1 : N;
  for (int i = 0; i < rodadas; ++i) {
    const std::size_t offset = resto.find(Delimitador);
    if (offset == std::string_view::npos)
      return 0;
    achado = Length(resto.substr(0, offset)) + 1;
    resto.remove_prefix(offset + Delimitador.size());
  }
  return achado;
}

// The index counts from 0, the field from 1: index 0 is the box number.
std::string CampoCSV(int Indice, const std::string& Linha) {
  std::string campo;
  ExtraiCampo(Indice + 1, Linha, ";", campo);
  return campo;
}

std::unique_ptr<TFormatoArquivo> NovoFormatoCSV(TDestinoLeitura& Destino) {
  return std::make_unique<TFormatoCSV>(Destino);
}

} // namespace kelda
