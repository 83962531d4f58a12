// Layouts of JSON files (format J): an array with one object per box, whose members give the layout's fields
// by position, whatever their names; objects count from 1.
#include "platform/db/line_list.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/json.h"
#include "platform/vcl/comctrls.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/U_ImportacaoArquivoLayout.h"

#include <memory>

namespace kelda {

namespace {

class TFormatoJSON : public TFormatoLayout {
public:
  TFormatoJSON(TF_OrdemRecebimentoImportarProdutoDetalhe& tela, std::vector<TCampoLayout> campos)
      : TFormatoLayout(tela, std::move(campos), 70) {}

  bool ExtensaoValida(const std::string& extensao) const override { return extensao == ".JSON"; }
  void Estrutura(int, const std::string&) override {}

  int EstruturaTexto(const std::string& texto) override {
    Tela.memoJSON->Lines().SetText(texto);
    const std::unique_ptr<TJSONValue> arvore = Analisa();
    const int campos = static_cast<int>(Campos.size());
    for (int k = 0; k < arvore->Count(); ++k) {
      if (arvore->Items(k).Count() != campos) {
        Tela.Inconsistencia(1, "Padrão", "", " Layout fora do Padrão. Quantidade de Campos Fora do Layout ");
        MessageDlg("Layout fora do Padrão. Quantidade de Campos Fora do Layout.", mtError, {mbOK});
        Abort();
      }
      Tela.pbProgresso->StepIt();
    }
    for (const TCampoLayout& c : Campos)
      if (c.Coluna && c.QtdCampo > 1) {
        MessageDlg("Campo " + std::string(c.CampoTabela()) + " está duplicado! Verifique o Layout de Importação!",
                   mtError, {mbOK});
        Abort();
      }
    return arvore->Count();
  }

protected:
  bool ExplicaFalhaConteudo() const override { return false; }

  void IniciaRegistro(int objeto, const std::string&) override {
    if (objeto == PrimeiraLinha())
      FArvore = Analisa();
    FObjeto = &FArvore->Items(objeto - PrimeiraLinha());
  }

  TValorLido Proximo(const TCampoLayout&, std::size_t indice) override {
    return {FObjeto->Pairs(static_cast<int>(indice)).JsonValue.Value(), std::nullopt};
  }

private:
  // The memo's text as one JSON value: an array of objects, or the import ends here.
  std::unique_ptr<TJSONValue> Analisa() const {
    std::unique_ptr<TJSONValue> arvore = ParseJSONValue(Tela.memoJSON->Lines().Text());
    bool valido = arvore != nullptr && arvore->IsArray();
    for (int k = 0; valido && k < arvore->Count(); ++k)
      valido = arvore->Items(k).IsObject();
    if (!valido)
      throw Exception("ERRO! O arquivo não contém um JSON válido (uma lista de objetos). Por favor verifique.");
    return arvore;
  }

  // The content pass's tree, kept until the reader ends.
  std::unique_ptr<TJSONValue> FArvore;
  const TJSONValue* FObjeto = nullptr;
};

} // namespace

void TF_OrdemRecebimentoImportarProdutoDetalhe::ImportaArquivoJSON(const std::string& NomeArquivo, int IdLayout) {
  PreparaConsultasLeitura(true);
  TFormatoJSON formato(*this, LeCamposLayout(*this, IdLayout));
  ExecutaLeitura(NomeArquivo, formato);
}

} // namespace kelda
