// Layouts of text at fixed positions (format F): each field at the position after the one before it, as
// wide as its mask; the line's length is not checked, and a line that ends early gives "0" for the rest.
#include "receiving/import/formats/U_ImportacaoArquivoLayout.h"

namespace kelda {

namespace {

class TFormatoFixo : public TFormatoLayout {
public:
  TFormatoFixo(TDestinoLeitura& destino, TLayoutLeitura layout) : TFormatoLayout(destino, std::move(layout), 60) {}

  bool ExtensaoValida(const std::string& extensao) const override { return extensao == ".TXT"; }
  int PrimeiraLinha() const override { return 0; }
  void Estrutura(int, const std::string&) override {}

protected:
  void IniciaRegistro(int, const std::string& texto) override { FLinha.Inicia(texto, 1); }
  TValorLido Proximo(const TCampoLayout& campo, std::size_t) override { return FLinha.LeProximoCampoFixo(campo); }

private:
  TLinhaLayout FLinha;
};

} // namespace

std::unique_ptr<TFormatoArquivo> NovoFormatoFixo(TDestinoLeitura& Destino, TLayoutLeitura Layout) {
  return std::make_unique<TFormatoFixo>(Destino, std::move(Layout));
}

} // namespace kelda
