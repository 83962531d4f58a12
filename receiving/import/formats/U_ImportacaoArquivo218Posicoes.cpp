// The "TXT - 218 Posições" fixed-width format: at least 218 characters a line, one piece a box; the series
// and invoice number come from the receiving order.
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "receiving/import/formats/U_FormatoArquivo.h"

namespace kelda {

namespace {

using C = TColunaItem;

// Reads each line at fixed character positions, one box per line. The series and document number
// given at construction are written on every box, whatever the line holds.
class TFormato218Posicoes : public TFormatoArquivo {
public:
  TFormato218Posicoes(TDestinoLeitura& destino, double serie, double documento)
      : TFormatoArquivo(destino), FSerie(serie), FDocumento(documento) {}

  bool ExtensaoValida(const std::string& extensao) const override { return extensao == ".TXT"; }
  // Grid rows about the box name the field by its positions, matching the position VerificaCaixa
  // gets in Conteudo.
  const char* PosicaoCaixa() const override { return "5 a 14"; }

  // Only a minimum length is enforced: a line of 230 characters passes and whatever follows
  // position 218 is never read.
  void Estrutura(int linha, const std::string& texto) override {
    if (Tamanho(texto) < 218)
      ParaTamanho(linha, "1 a 218", "Não possui a quantidade mínima de caracteres necessários.");
  }

  // Each required field goes through Exige, which records a row and yields "" when the trimmed
  // text is blank or the field's zero string. So the box and product rules receive "" for a
  // missing field.
  void Conteudo(int linha, const std::string& l) override {
    auto exige = [&](int posicao, int tamanho, const char* zeros, const char* texto, const char* erro) {
      return Exige(linha, TrechoLimpo(l, posicao, tamanho), zeros, texto, erro);
    };
    VerificaCaixa(linha, exige(5, 10, "0000000000", "5 a 14", "Código de Barras (Número da Caixa) não informado"),
                  "5 a 14");
    exige(173, 8, "00000000", "173 a 180", "Data de Fabricação (Produção) não informada");
    VerificaProduto(linha, exige(48, 5, "00000", "48 a 52", "Código do Produto não informado"), "48 a 52");
    exige(158, 5, "00000", "158 a 162", "Peso Líquido não informado");
    exige(168, 5, "00000", "168 a 172", "Peso Bruto não informado");
    const std::string liquido = TrechoLimpo(l, 158, 5);
    const std::string bruto = TrechoLimpo(l, 168, 5);
    // The weights are whole thousandths: "21358" is 21.358. An empty or all-zero net weight counts
    // as 0 without conversion. Other text goes through InteiroColuna, which raises ECampoInvalido
    // when it is not an integer.
    const double n = liquido.empty() || liquido == "00000"
                         ? 0
                         : static_cast<double>(InteiroColuna(C::PESO_LIQUIDO, liquido)) / 1000.0;
    const double g = bruto.empty() ? 0 : static_cast<double>(InteiroColuna(C::PESO_BRUTO, bruto)) / 1000.0;
    // The check runs only when some weight is positive. With net 21.500 and gross 21.358 a row is
    // recorded, and it shows the gross text.
    if ((g > 0 || n > 0) && n > g)
      Destino.Inconsistencia(linha, "158 a 162 e 168 a 172", bruto, "Peso Liquido maior que o Peso Bruto");
    exige(181, 8, "00000000", "181 a 188", "Data Validade não informada");
  }

  // The product is looked up again for the item. The weighing sequence is the line number and the
  // quantity is always 1.
  void Item(int linha, const std::string& l, TItemImportado& item) override {
    const std::string produto = TrechoLimpo(l, 48, 5);
    // The weights stay in thousandths here; Milesimos scales them when they are stored.
    const double liquido = NumeroColuna(C::PESO_LIQUIDO, Trecho(l, 158, 5));
    const double bruto = NumeroColuna(C::PESO_BRUTO, Trecho(l, 168, 5));
    item[C::CODIGO_PRODUTO_ARQUIVO] = Variant(produto);
    item[C::SEQUENCIAL_PRODUTO] = Destino.ProdutoFornecedor(produto);
    item[C::SEQUENCIA_PESAGEM] = Variant(linha);
    item[C::NUMERO_CAIXA] = Variant(TrechoLimpo(l, 5, 10));
    item[C::DATA_PRODUCAO] = Variant::FromDateTime(DataColuna(C::DATA_PRODUCAO, Trecho(l, 173, 8)));
    item[C::DATA_VALIDADE] = Variant::FromDateTime(DataColuna(C::DATA_VALIDADE, Trecho(l, 181, 8)));
    item[C::QUANTIDADE] = Variant(1);
    item[C::PESO_BRUTO] = Variant(Milesimos(bruto));
    item[C::PESO_LIQUIDO] = Variant(Milesimos(liquido));
    item[C::TARA_INTERNA] = Variant(0);
    // The tare is the difference taken before scaling: gross 21358 and net 20858 give 0.5, stored
    // as both external and total tare.
    item[C::TARA_EXTERNA] = Variant(Milesimos(bruto - liquido));
    item[C::TARA_TOTAL] = Variant(Milesimos(bruto - liquido));
    item[C::SERIE] = Variant(FSerie);
    item[C::NUMERO_DOCUMENTO] = Variant(FDocumento);
  }

private:
  const double FSerie;
  const double FDocumento;
};

} // namespace

// Series and document are the receiving order's, passed in by the caller.
std::unique_ptr<TFormatoArquivo> NovoFormato218Posicoes(TDestinoLeitura& Destino, double Serie, double Documento) {
  return std::make_unique<TFormato218Posicoes>(Destino, Serie, Documento);
}

} // namespace kelda
