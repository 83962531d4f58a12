// The "TXT - 251 Posições" fixed-width format: lines of exactly 251 characters; box numbers are searched and
// stored without their leading zeros.
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "platform/vcl/dialogs.h"
#include "receiving/U_OrdemRecebimentoImportarProdutoDetalhe.h"

namespace kelda {

namespace {

using C = TColunaItem;

// Every line must be exactly this long. Estrutura rejects shorter and longer lines alike, and the
// field positions below count on this width.
constexpr int TamanhoLinha = 251;

// A field counts as given only when it is non-empty and differs from the all-zero text of its
// width. For example, a six-character weight of "000000" counts as missing, while "000120" counts
// as given.
bool Informado(const std::string& t, const char* zeros) {
  return !t.empty() && t != zeros;
}

// Gives ExecutaLeitura the format's checks and field positions. Estrutura checks line length,
// Conteudo records every missing or unknown field of a line on the form, and Item fills one
// imported item from the same positions.
class TFormato251Posicoes : public TFormatoArquivo {
public:
  using TFormatoArquivo::TFormatoArquivo;

  bool ExtensaoValida(const std::string& extensao) const override { return extensao == ".TXT"; }

  // A line of the wrong length is recorded, shown in a dialog, and then Abort() ends the reading.
  void Estrutura(int linha, const std::string& texto) override {
    const int tamanho = Length(texto);
    if (tamanho == TamanhoLinha)
      return;
    const char* erro = tamanho < TamanhoLinha ? "Não possui a quantidade mínima de caracteres necessários."
                                              : "Excedeu a quantidade máxima de caracteres permitidos.";
    Tela.Inconsistencia(linha, "1 a 251", "", erro);
    MessageDlg(erro, mtError, {mbOK});
    Abort();
  }

  void Conteudo(int linha, const std::string& l) override {
    // Positions are first-character plus length, so position 179 with length 25 covers 179 to 203.
    // A missing field is recorded, and an empty string is returned, so the callers run their
    // lookups only on given values.
    auto exige = [&](int posicao, int tamanho, const char* zeros, const char* texto, const char* erro) {
      const std::string t = CampoFixo(l, posicao, tamanho);
      if (!Informado(t, zeros))
        Tela.Inconsistencia(linha, texto, t, erro);
      return Informado(t, zeros) ? t : std::string();
    };
    // The box is checked against earlier imports without its leading zeros, as Item stores it,
    // while the message shows the raw field.
    if (const std::string caixa = exige(179, 25, "000000000000", "179 a 203", "Número da Caixa não informado");
        !caixa.empty())
      if (auto mensagem = Tela.CaixaJaImportada(RemoveZerosEsquerda(caixa), linha, caixa))
        Tela.Inconsistencia(linha, "179 a 203", caixa, *mensagem);
    exige(50, 8, "00000000", "50 a 57", "Data Produção não informado");
    if (const std::string produto = exige(34, 12, "000000000000", "34 a 45", "Código do Produto não informado");
        !produto.empty() && Tela.ProdutoFornecedor(produto).IsNull())
      Tela.Inconsistencia(linha, "34 a 45", produto,
                          TF_OrdemRecebimentoImportarProdutoDetalhe::MensagemProduto(produto, linha));
    exige(82, 6, "000000", "82 a 87", "Peso Líquido não informado");
    exige(138, 3, "000", "138 a 140", "Quantidade não informada ou deve ser maior do que ZERO");
    exige(58, 8, "00000000", "58 a 65", "Data Validade não informada");
    exige(7, 6, "000000", "7 a 12", "Número Documento não informado");
    if (CampoFixo(l, 4, 3).empty())
      Tela.Inconsistencia(linha, "4 a 6", "", "Série Nota não informado");
    // The tare is the sum of the package tare (88-93) and the box tare (94-99) in thousandths. For
    // example, "000150" and "000250" give 0.400. When both are zero, the field at 82 is used
    // instead, and only a tare still at zero is recorded.
    double tara = 0;
    if (Informado(CampoFixo(l, 88, 6), "000000") || Informado(CampoFixo(l, 94, 6), "000000"))
      tara = Milesimos(NumeroCampo(Copy(l, 88, 6)) + NumeroCampo(Copy(l, 94, 6)));
    if (tara == 0 && Informado(CampoFixo(l, 82, 6), "000000"))
      tara = Milesimos(NumeroCampo(Copy(l, 82, 6)));
    if (tara == 0)
      Tela.Inconsistencia(linha, "88 a 93 e 94 a 99", CampoFixo(l, 88, 6) + "e" + CampoFixo(l, 94, 6),
                          "Soma de Tara Embalagem com Tara Total ficando zerada");
  }

  // The tares are stored apart and summed. The product sequence comes from the same
  // ProdutoFornecedor lookup that Conteudo checked.
  void Item(int, const std::string& l, TItemImportado& item) override {
    const std::string produto = CampoFixo(l, 34, 12);
    const double embalagem = NumeroCampo(Copy(l, 88, 6));
    const double caixa = NumeroCampo(Copy(l, 94, 6));
    item[C::CODIGO_PRODUTO_ARQUIVO] = Variant(produto);
    item[C::SEQUENCIAL_PRODUTO] = Tela.ProdutoFornecedor(produto);
    item[C::NUMERO_CAIXA] = Variant(RemoveZerosEsquerda(CampoFixo(l, 179, 25)));
    item[C::DATA_PRODUCAO] = Variant::FromDateTime(DataCampo(Copy(l, 50, 8)));
    item[C::DATA_VALIDADE] = Variant::FromDateTime(DataCampo(Copy(l, 58, 8)));
    // Three implied decimals, as the files already stored were read.
    item[C::QUANTIDADE] = Variant(Milesimos(NumeroCampo(Copy(l, 138, 3))));
    item[C::PESO_LIQUIDO] = Variant(Milesimos(NumeroCampo(Copy(l, 82, 6))));
    item[C::TARA_INTERNA] = Variant(Milesimos(embalagem));
    item[C::TARA_EXTERNA] = Variant(Milesimos(caixa));
    item[C::TARA_TOTAL] = Variant(Milesimos(embalagem + caixa));
    item[C::SERIE] = Variant(NumeroCampo(Copy(l, 4, 3)));
    item[C::NUMERO_DOCUMENTO] = Variant(NumeroCampo(Copy(l, 7, 6)));
  }
};

} // namespace

// The reading queries are prepared before the format is built over this form.
void TF_OrdemRecebimentoImportarProdutoDetalhe::ImportaArquivo251Posicoes(const std::string& NomeArquivo) {
  PreparaConsultasLeitura(false);
  TFormato251Posicoes formato(*this);
  ExecutaLeitura(NomeArquivo, formato);
}

} // namespace kelda
