// The "Morvelin ERP" fixed-width format: lines of 191 to 447 characters; 376 carry the pallet block, 447 the
// slaughter block as well.
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"
#include "receiving/import/formats/U_FormatoArquivo.h"

namespace kelda {

namespace {

using C = TColunaItem;

// Lines shorter than this are passed to ParaTamanho by Estrutura; positions 1 to 190 hold every
// field this reader requires on every line.
constexpr int LinhaMinima = 191;
// The one length that carries the slaughter block, and the longest line accepted without an
// inconsistency.
constexpr int LinhaAbate = 447;

// A slaughter-block field that must be given: position, width, zero string, POSICAO and message.
struct TCampoAbate {
  int Posicao;
  int Tamanho;
  const char* Zeros;
  const char* Texto;
  const char* Erro;
};
// The entries are contiguous: each position plus its width gives the next (377+1=378, 378+4=382,
// …, 434+14=448), so the block fills exactly 377 to 447, and each zero string is as long as its
// field.
inline constexpr TCampoAbate CamposAbate[] = {
    {377, 1, "0", "377", "Banda não informada"},
    {378, 4, "0000", "378 a 381", "Sequência de Abate não informada"},
    {382, 8, "00000000", "382 a 389", "Data de Abate não informada"},
    {390, 9, "000000000", "390 a 398", "Id Espécie Animal não informado"},
    {399, 1, "0", "399 a 399", "Sexo não informado"},
    {400, 9, "000000000", "400 a 408", "Idade do Animal não informada"},
    {409, 16, "0000000000000000", "409 a 424", "D.I.A. do Animal não informado"},
    {425, 9, "000000000", "425 a 433", "ID Registro Abate não informado"},
    {434, 14, "00000000000000", "434 a 447", "CNPJ do Fornecedor não informado"},
};

class TFormatoLayoutERP : public TFormatoArquivo {
public:
  explicit TFormatoLayoutERP(TDestinoLeitura& destino) : TFormatoArquivo(destino) {}
  bool ExtensaoValida(const std::string& extensao) const override { return extensao == ".TXT"; }
  const char* PosicaoCaixa() const override { return "182 a 206"; }

  void Estrutura(int linha, const std::string& texto) override {
    const int tamanho = Tamanho(texto);
    // A short line goes to ParaTamanho, while a long one is only recorded as an inconsistency.
    if (tamanho < LinhaMinima)
      ParaTamanho(linha, "1 a 206", "Não possui a quantidade mínima de caracteres necessários.");
    if (tamanho > LinhaAbate)
      Destino.Inconsistencia(linha, "1 a 447", "", "Não possui a quantidade máxima de caracteres permitidos.");
  }

  void Conteudo(int linha, const std::string& l) override {
    // Each check reads its slice trimmed and hands Exige the zero string that also counts as
    // missing, with the POSICAO label its inconsistency shows.
    auto exige = [&](int posicao, int tamanho, const char* zeros, const char* texto, const char* erro) {
      return Exige(linha, TrechoLimpo(l, posicao, tamanho), zeros, texto, erro);
    };
    // What the box and product checks return goes on to VerificaCaixa and VerificaProduto, which
    // get the same POSICAO label.
    VerificaCaixa(linha, exige(182, 25, "0000000000", "182 a 206", "Número da Caixa não informado"), "182 a 206");
    exige(53, 8, "00000000", "53 a 60", "Data Produção não informado");
    VerificaProduto(linha, exige(37, 12, "000000000000", "37 a 48", "Código do Produto não informado"), "37 a 48");
    exige(85, 6, "000000", "85 a 90", "Peso Líquido não informado");
    exige(175, 6, "000000", "175 a 180", "Quantidade não informada ou deve ser maior do que ZERO");
    exige(61, 8, "00000000", "61 a 68", "Data Validade não informada");
    exige(7, 9, "000000000", "7 a 15", "Número Documento não informado");
    // The series is only checked for blanks, so a series of zeros passes.
    if (TrechoLimpo(l, 4, 3).empty())
      Destino.Inconsistencia(linha, "4 a 6", "", "Série Nota não informado");
    // The tare is the internal plus the external tare; when both are zero it falls back to gross
    // minus net, so tares 000000 and 000000 with gross 010500 and net 010000 give a nonzero tare
    // and no inconsistency.
    double tara = NumeroColuna(C::TARA_INTERNA, Trecho(l, 91, 6)) + NumeroColuna(C::TARA_EXTERNA, Trecho(l, 97, 6));
    if (tara == 0)
      tara = Milesimos(NumeroColuna(C::PESO_BRUTO, Trecho(l, 150, 6))) -
             Milesimos(NumeroColuna(C::PESO_LIQUIDO, Trecho(l, 85, 6)));
    // A zero tare is refused only when the gross and net texts differ, so a box whose gross and
    // net are both "010000" passes.
    if (tara == 0 && TrechoLimpo(l, 150, 6) != TrechoLimpo(l, 85, 6))
      Destino.Inconsistencia(linha, "91 a 96 e 97 a 102", TrechoLimpo(l, 91, 6) + "e" + TrechoLimpo(l, 97, 6),
                             "Soma de Tara Embalagem com Tara Total ficando zerada");
    // Only a line of exactly 447 characters is checked for the slaughter block; any shorter line
    // ends here.
    if (Tamanho(l) != LinhaAbate)
      return;
    for (const TCampoAbate& c : CamposAbate)
      exige(c.Posicao, c.Tamanho, c.Zeros, c.Texto, c.Erro);
    // Supplier, species and age mappings are checked only for lines that carry the slaughter
    // block.
    Mapeamentos(linha, l);
  }

  std::string CaixaDaLinha(const std::string& l) const override { return TrechoLimpo(l, 182, 25); }

  // The write pass reads every value again from the line's fixed positions, not from anything the
  // content pass kept.
  void Item(int, const std::string& l, TItemImportado& item) override {
    const std::string produto = TrechoLimpo(l, 37, 12);
    item[C::CODIGO_PRODUTO_ARQUIVO] = Variant(produto);
    item[C::SEQUENCIAL_PRODUTO] = Destino.ProdutoFornecedor(produto);
    item[C::SEQUENCIA_PESAGEM] = Variant(InteiroColuna(C::SEQUENCIA_PESAGEM, Trecho(l, 19, 6)));
    item[C::NUMERO_CAIXA] = Variant(TrechoLimpo(l, 182, 25));
    item[C::DATA_PRODUCAO] = Variant::FromDateTime(DataColuna(C::DATA_PRODUCAO, Trecho(l, 53, 8)));
    item[C::DATA_VALIDADE] = Variant::FromDateTime(DataColuna(C::DATA_VALIDADE, Trecho(l, 61, 8)));
    item[C::QUANTIDADE] = Variant(Milesimos(NumeroColuna(C::QUANTIDADE, Trecho(l, 175, 6))));
    item[C::PESO_BRUTO] = Variant(Milesimos(NumeroColuna(C::PESO_BRUTO, Trecho(l, 150, 6))));
    item[C::PESO_LIQUIDO] = Variant(Milesimos(NumeroColuna(C::PESO_LIQUIDO, Trecho(l, 85, 6))));
    const double interna = NumeroColuna(C::TARA_INTERNA, Trecho(l, 91, 6));
    const double externa = NumeroColuna(C::TARA_EXTERNA, Trecho(l, 97, 6));
    item[C::TARA_INTERNA] = Variant(Milesimos(interna));
    item[C::TARA_EXTERNA] = Variant(Milesimos(externa));
    // The total is summed before conversion, from the same two slices as the internal and external
    // tares above.
    item[C::TARA_TOTAL] = Variant(Milesimos(interna + externa));
    item[C::SERIE] = Variant(InteiroColuna(C::SERIE, Trecho(l, 4, 3)));
    item[C::NUMERO_DOCUMENTO] = Variant(InteiroColuna(C::NUMERO_DOCUMENTO, Trecho(l, 7, 9)));
    item[C::CODIGO_SIF] = Variant(TrechoLimpo(l, 329, 4));
    // The pallet id and the four pallet tares (6 wide each, ending at 376) are written only when
    // Preenchido accepts the slice against its zero string; otherwise the column is left unset.
    if (Preenchido(l, 333, 20, "00000000000000000000"))
      item[C::ID_PALLET] = Variant(InteiroColuna(C::ID_PALLET, Trecho(l, 333, 20)));
    const std::pair<int, C> taras[] = {
        {353, C::TARA_PALLET}, {359, C::TARA_RACK}, {365, C::TARA_STRECH}, {371, C::TARA_CANTONEIRA}};
    for (const auto& [posicao, coluna] : taras)
      if (Preenchido(l, posicao, 6, "000000"))
        item[coluna] = Variant(NumeroColuna(coluna, Trecho(l, posicao, 6)));
    // The slaughter columns are written only for a 447-character line, matching the checks of the
    // content pass.
    if (Tamanho(l) != LinhaAbate)
      return;
    item[C::BANDA] = Variant(InteiroColuna(C::BANDA, Trecho(l, 377, 1)));
    item[C::SEQUENCIA_ABATE] = Variant(InteiroColuna(C::SEQUENCIA_ABATE, Trecho(l, 378, 4)));
    item[C::DATA_ABATE] = Variant::FromDateTime(DataColuna(C::DATA_ABATE, Trecho(l, 382, 8)));
    item[C::ID_ESPECIE] = Variant(InteiroColuna(C::ID_ESPECIE, Trecho(l, 390, 9)));
    item[C::SEXO] = Variant(TrechoLimpo(l, 399, 1));
    item[C::ID_IDADE] = Variant(InteiroColuna(C::ID_IDADE, Trecho(l, 400, 9)));
    item[C::DIA] = Variant(TrechoLimpo(l, 409, 16));
    item[C::ID_REGISTRO_ABATE] = Variant(InteiroColuna(C::ID_REGISTRO_ABATE, Trecho(l, 425, 9)));
    item[C::CNPJ_FORNECEDOR] = Variant(TrechoLimpo(l, 434, 14));
  }

private:
  // Each mapping runs again only when what it depends on changed since the line before. The species and age
  // codes are the supplier's own, so they are remembered with the CNPJ they were mapped for.
  void Mapeamentos(int linha, const std::string& l) {
    // The slices are compared untrimmed, so the same code written with other padding counts as a
    // change.
    const std::string cnpj = Trecho(l, 434, 14);
    const std::string especie = Trecho(l, 390, 9);
    const std::string idade = Trecho(l, 400, 9);
    // The supplier is looked up once per run of lines with the same CNPJ; the "X" starting values
    // never equal a 14-character slice, so the first full line is always checked.
    if (cnpj != FUltimoCnpj) {
      FUltimoCnpj = cnpj;
      if (!Destino.FornecedorIntegracao(cnpj))
        Destino.Inconsistencia(linha, "434 a 447", Trim(cnpj),
                               std::string("Fornecedor não localizado em Fornecedor Integração - ") +
                                   TelaFornecedorIntegracao);
    }
    using TMapeamento = bool (TDestinoLeitura::*)(const std::string&, double);
    // The member pointer lets one routine run either the species or the age mapping against the
    // destination.
    auto mapeia = [&](TMapeamento mapeado, C coluna, const std::string& valor, std::string& ultimo, const char* posicao,
                      const char* erro) {
      // The key joins CNPJ and code, so species 000000001 on two lines of CNPJ A maps once, and
      // the same species under CNPJ B maps again.
      const std::string chave = cnpj + '\n' + valor;
      if (chave == ultimo)
        return;
      ultimo = chave;
      // A failed mapping is reported once per run of identical lines, not on each of them.
      if (!(Destino.*mapeado)(cnpj, NumeroColuna(coluna, valor)))
        Destino.Inconsistencia(linha, posicao, Trim(valor), std::string(erro) + TelaFornecedorIntegracao);
    };
    mapeia(&TDestinoLeitura::EspecieIntegracao, C::ID_ESPECIE, especie, FUltimaEspecie, "390 a 398",
           "Espécie não parametrizada em Fornecedor Integração - ");
    mapeia(&TDestinoLeitura::IdadeIntegracao, C::ID_IDADE, idade, FUltimaIdade, "400 a 408",
           "Idade  não parametrizada em Fornecedor Integração - ");
  }

  std::string FUltimoCnpj = "X";
  std::string FUltimaEspecie = "X";
  std::string FUltimaIdade = "X";
};

} // namespace

// The reader takes no layout: every position it reads is fixed in its code.
std::unique_ptr<TFormatoArquivo> NovoFormatoLayoutERP(TDestinoLeitura& Destino) {
  return std::make_unique<TFormatoLayoutERP>(Destino);
}

} // namespace kelda
