// Layouts of delimited text: ";" (formats P, and E in a ".CSV" file) and "," (format T). Every line carries
// one separator fewer than the layout has known fields, and at least one; lines count from 0.
#include "platform/sys/strutils.h"
#include "receiving/import/formats/U_ImportacaoArquivoLayout.h"

namespace kelda {

namespace {

class TFormatoDelimitado : public TFormatoLayout {
public:
  // The spreadsheet format ("E") comes in ".CSV" files, every other one in ".TXT".
  TFormatoDelimitado(TDestinoLeitura& destino, TLayoutLeitura layout, char separador)
      : TFormatoLayout(destino, std::move(layout), 60), FSeparador(separador),
        FExtensao(FormatoLayout == "E" ? ".CSV" : ".TXT") {}

  bool ExtensaoValida(const std::string& extensao) const override { return extensao == FExtensao; }
  int PrimeiraLinha() const override { return 0; }

  void Estrutura(int linha, const std::string& texto) override {
    const std::string separador(1, FSeparador);
    const int necessarios = static_cast<int>(Campos.size()) - 1;
    const std::string j = std::to_string(necessarios);
    if (Pos(separador, texto) == 0)
      ParaEstrutura(linha, " Layout fora do Padrão. Náo encontrado Delimitador \"" + separador + "\" ",
                    "Layout fora do Padrão. Náo encontrado Delimitador \"" + separador + "\"");
    if (PosicaoDelimitador(necessarios, texto, separador) == 0)
      ParaEstrutura(linha, " Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (" + j + ") ",
                    "Layout fora do Padrão. Quantidade de Delimitador Necessários Não Encontrado (" + j + ")");
    if (PosicaoDelimitador(necessarios + 1, texto, separador) != 0)
      ParaEstrutura(linha, " Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (" + j + ") ",
                    "Layout fora do Padrão. Quantidade de Delimitador Superior ao Necessários (" + j + ")");
  }

protected:
  void IniciaRegistro(int, const std::string& texto) override { FLinha.Inicia(texto, 0); }
  TValorLido Proximo(const TCampoLayout&, std::size_t) override {
    return {FSeparador == ';' ? FLinha.LeProximoCampoPontoVirgula() : FLinha.LeProximoCampoVirgula(), std::nullopt};
  }

private:
  const char FSeparador;
  const std::string FExtensao;
  TLinhaLayout FLinha;
};

} // namespace

std::unique_ptr<TFormatoArquivo> NovoFormatoDelimitado(TDestinoLeitura& Destino, TLayoutLeitura Layout,
                                                       char Separador) {
  return std::make_unique<TFormatoDelimitado>(Destino, std::move(Layout), Separador);
}

} // namespace kelda
