// The built-in CSV format: ten fields separated by semicolons, numbers with their decimals in the
// workstation's notation, lines counted from 0.
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "receiving/import/formats/U_FormatoArquivo.h"

namespace kelda {

namespace {

using C = TColunaItem;

constexpr int Delimitadores = 9;

// The position after the k-th delimiter, found by searching k times the text after the one found before;
// a search that finds nothing adds nothing.
int PosicaoOcorrencia(int k, const std::string& texto, const std::string& delimitador) {
  int posicao = 0;
  for (int i = 0; i < k; ++i) {
    const int achado = Pos(delimitador, std::string_view(texto).substr(static_cast<std::size_t>(posicao)));
    if (achado > 0)
      posicao += achado + static_cast<int>(delimitador.size()) - 1;
  }
  return posicao + 1;
}

class TFormatoCSV : public TFormatoArquivo {
public:
  using TFormatoArquivo::TFormatoArquivo;

  bool ExtensaoValida(const std::string& extensao) const override { return extensao == ".CSV"; }
  int PrimeiraLinha() const override { return 0; }

  void Estrutura(int linha, const std::string& texto) override {
    const std::string n = std::to_string(Delimitadores);
    if (Pos(";", texto) == 0)
      ParaEstrutura(linha, " Layout fora do Padrão. Náo encontrado Delimitador \";\" ",
                    "Layout fora do Padrão. Náo encontrado Delimitador \";\" ");
    if (PosicaoDelimitador(Delimitadores, texto, ";") == 0)
      ParaEstrutura(linha, " Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (" + n + ") ",
                    "Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (" + n + ")");
    if (PosicaoDelimitador(Delimitadores + 1, texto, ";") > 0)
      ParaEstrutura(linha, " Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (" + n + ") ",
                    "Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (" + n + ") ");
  }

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
    double tara = NumeroCampo(CampoCSV(5, l)) + NumeroCampo(CampoCSV(6, l));
    if (tara == 0)
      tara = NumeroCampo(CampoCSV(7, l)) * 0.001 - NumeroCampo(CampoCSV(4, l));
    if (tara == 0 && Trim(CampoCSV(7, l)) != Trim(CampoCSV(4, l)))
      Destino.Inconsistencia(linha, "Emb. Primária e Emb. Secundária",
                             Trim(CampoCSV(5, l)) + "e" + Trim(CampoCSV(6, l)),
                             "Soma de Tara Embalagem com Tara Total ficando zerada");
  }

  void Item(int, const std::string& l, TItemImportado& item) override {
    const std::string produto = Trim(CampoCSV(1, l));
    const double interna = NumeroCampo(CampoCSV(5, l));
    const double externa = NumeroCampo(CampoCSV(6, l));
    item[C::NUMERO_CAIXA] = Variant(Trim(CampoCSV(0, l)));
    item[C::CODIGO_PRODUTO_ARQUIVO] = Variant(produto);
    item[C::SEQUENCIAL_PRODUTO] = Destino.ProdutoFornecedor(produto);
    item[C::DATA_PRODUCAO] = Variant::FromDateTime(DataCampo(Trim(CampoCSV(2, l))));
    item[C::DATA_VALIDADE] = Variant::FromDateTime(DataCampo(Trim(CampoCSV(3, l))));
    item[C::PESO_LIQUIDO] = Variant(NumeroCampo(CampoCSV(4, l)));
    item[C::TARA_INTERNA] = Variant(interna);
    item[C::TARA_EXTERNA] = Variant(externa);
    item[C::PESO_BRUTO] = Variant(NumeroCampo(CampoCSV(7, l)));
    item[C::QUANTIDADE] = Variant(NumeroCampo(CampoCSV(8, l)));
    item[C::CODIGO_SIF] = Variant(Trim(CampoCSV(9, l)));
    item[C::TARA_TOTAL] = Variant(interna + externa);
  }
};

} // namespace

void ExtraiCampo(int Campo, const std::string& Texto, const std::string& Delimitador, std::string& Resultado) {
  const int n = Campo <= 0 ? 1 : Campo;
  const int inicio = n == 1 ? 1 : PosicaoOcorrencia(n - 1, Texto, Delimitador);
  const int fim = Pos(Delimitador, std::string_view(Texto).substr(static_cast<std::size_t>(inicio - 1)));
  Resultado = fim == 0 ? Copy(Texto, inicio, Length(Texto)) : Copy(Texto, inicio, fim - 1);
}

int PosicaoDelimitador(int N, const std::string& Texto, const std::string& Delimitador) {
  std::string_view resto(Texto);
  int achado = 0;
  const int rodadas = N == 0 ? 1 : N;
  for (int i = 0; i < rodadas; ++i) {
    achado = Pos(Delimitador, resto);
    if (achado == 0)
      return 0;
    resto.remove_prefix(static_cast<std::size_t>(achado) + Delimitador.size() - 1);
  }
  return achado;
}

std::string CampoCSV(int Indice, const std::string& Linha) {
  std::string campo;
  ExtraiCampo(Indice + 1, Linha, ";", campo);
  return campo;
}

std::unique_ptr<TFormatoArquivo> NovoFormatoCSV(TDestinoLeitura& Destino) {
  return std::make_unique<TFormatoCSV>(Destino);
}

} // namespace kelda
