// Layouts of JSON files (format J): an array with one object per box, whose members give the layout's fields
// by position, whatever their names; objects count from 1.
#include "platform/sys/exceptions.h"
#include "platform/sys/json.h"
#include "receiving/import/formats/U_ImportacaoArquivoLayout.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace kelda {

namespace {

class TFormatoJSON : public TFormatoLayout {
public:
  TFormatoJSON(TDestinoLeitura& destino, TLayoutLeitura layout) : TFormatoLayout(destino, std::move(layout), 70) {}

  bool ExtensaoValida(const std::string& extensao) const override { return extensao == ".JSON"; }
  // The file row names the import record's layout.
  Variant LayoutArquivo() const override { return Variant::Null(); }
  void Estrutura(int, const std::string&) override {}

  int EstruturaTexto(const std::string& texto, const std::function<void()>& Passo) override {
    auto elementos = JSONArrayElements(texto);
    const bool valido = elementos && std::all_of(elementos->begin(), elementos->end(),
                                                 [](std::string_view e) { return e.front() == '{'; });
    if (!valido)
      throw Exception("ERRO! O arquivo não contém um JSON válido (uma lista de objetos). Por favor verifique.");
    FObjetos = std::move(*elementos);
    const int campos = static_cast<int>(Campos.size());
    for (std::size_t k = 0; k < FObjetos.size(); ++k) {
      if (Objeto(k)->Count() != campos)
        ParaEstrutura(1, " Layout fora do Padrão. Quantidade de Campos Fora do Layout ",
                      "Layout fora do Padrão. Quantidade de Campos Fora do Layout.");
      Passo();
    }
    for (const TCampoLayout& c : Campos)
      if (c.Coluna && c.QtdCampo > 1) {
        Destino.ErroEstrutura("Campo " + std::string(c.CampoTabela()) +
                              " está duplicado! Verifique o Layout de Importação!");
        Abort();
      }
    return static_cast<int>(FObjetos.size());
  }

protected:
  bool ExplicaFalhaConteudo() const override { return false; }
  std::string LocalRegistro(int Indice) const override {
    return "objeto do arquivo número: " + std::to_string(Indice + 1);
  }

  void IniciaRegistro(int objeto, const std::string&) override {
    FObjeto = Objeto(static_cast<std::size_t>(objeto - PrimeiraLinha()));
  }

  TValorLido Proximo(const TCampoLayout&, std::size_t indice) override {
    return {FObjeto->Pairs(static_cast<int>(indice)).JsonValue.Value(), std::nullopt};
  }

private:
  // One object of the array, parsed alone: the file's whole tree is never held at once.
  std::unique_ptr<TJSONValue> Objeto(std::size_t k) const {
    std::unique_ptr<TJSONValue> objeto = ParseJSONValue(FObjetos[k]);
    if (objeto == nullptr || !objeto->IsObject())
      throw Exception("ERRO! O arquivo não contém um JSON válido (uma lista de objetos). Por favor verifique.");
    return objeto;
  }

  // Where each object is written in the file's text, which the frame keeps until the content pass ends.
  std::vector<std::string_view> FObjetos;
  std::unique_ptr<TJSONValue> FObjeto;
};

} // namespace

std::unique_ptr<TFormatoArquivo> NovoFormatoJSON(TDestinoLeitura& Destino, TLayoutLeitura Layout) {
  return std::make_unique<TFormatoJSON>(Destino, std::move(Layout));
}

} // namespace kelda
