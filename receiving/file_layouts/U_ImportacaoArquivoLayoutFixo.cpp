// Layouts of text at fixed positions (format F): each field at the position after the one before it, as
// wide as its mask; the line's length is not checked, and a line that ends early gives "0" for the rest.
#include "receiving/file_layouts/U_ImportacaoArquivoLayout.h"

namespace kelda {

namespace {

class TFormatoFixo : public TFormatoLayout {
public:
  TFormatoFixo(TF_OrdemRecebimentoImportarProdutoDetalhe& tela, int idLayout) : TFormatoLayout(tela, idLayout, 60) {}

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

void TF_OrdemRecebimentoImportarProdutoDetalhe::ImportaArquivoFixo(const std::string& NomeArquivo, int IdLayout) {
  TFormatoFixo formato(*this, IdLayout);
  PreparaConsultasLeitura(true);
  ExecutaLeitura(NomeArquivo, formato);
}

} // namespace kelda
