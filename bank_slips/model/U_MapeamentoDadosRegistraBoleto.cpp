/*
 * Builds five lookup lists for the slip-registration mapping from constant tables and frees them
 * again. InicializarMapeamentoRegistraBoleto turns each table into a new TStringList through
 * Montar, attaching one new TDeDadosParaJSON to every key. The lists stay filled until
 * FinalizarMapeamentoRegistraBoleto hands each one to LiberarMapeamento, which frees the attached
 * entries, then the list, and empties the variable. Calling Inicializar again after Finalizar
 * rebuilds everything, because the guard variable is empty by then.
 */
#include "bank_slips/model/U_MapeamentoDadosRegistraBoleto.h"

#include <span>

namespace kelda {

// Doubles as the built flag: InicializarMapeamentoRegistraBoleto checks only this variable before
// building all five lists.
TStringList* MapeamentoTitulo = nullptr;
TStringList* MapeamentoTipoImpressao = nullptr;
TStringList* MapeamentoCedente = nullptr;
TStringList* MapeamentoConta = nullptr;
TStringList* MapeamentoConvenio = nullptr;

namespace {

// One row of a dataset-to-service table. Tipo defaults to tpString, so most rows give only the two
// names.
struct Entrada {
  const char* Coluna;
  const char* Campo;
  TJSONTipoCampo Tipo = tpString;
};

// The slip's fields, in the service's order; the key is the dataset column. The names are the host's and
// the service's own spellings.
constexpr Entrada kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
    {"EMAIL_FINANCEIRO", "SacadoEmail"},
    {"ENDERECO_NUMERO_REGISTRABOLETO", "SacadoEnderecoNumero"},
    {"BAIRRO", "SacadoEnderecoBairro"},
    {"CEP", "SacadoEnderecoCep"},
    {"CIDADE", "SacadoEnderecoCidade"},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
    {"ENDERECO", "SacadoEnderecoLogradouro"},
    {"SacadoEnderecoPais", "SacadoEnderecoPais"},
    {"UF", "SacadoEnderecoUf"},
    {"NOME_CLIENTE", "SacadoNome"},
    {"SacadoTelefone", "SacadoTelefone"},
    {"SacadoCelular", "SacadoCelular"},
    {"DATA_EMISSAO", "TituloDataEmissao"},
    {"DATA_VENCIMENTO", "TituloDataVencimento"},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
    {"NUMERO_TITULO", "TituloNumeroDocumento"},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite"},
    {"TituloDocEspecie", "TituloDocEspecie"},
    {"", "TituloCodDesconto"},
    {"DATA_DESCONTO", "TituloDataDesconto"},
    {"DESCONTO", "TituloValorDescontoTaxa"},
    {"", "TituloCodDesconto2"},
    {"", "TituloDataDesconto2"},
    {"", "TituloValorDescontoTaxa2"},
    {"", "TituloCodigoJuros"},
    {"", "TituloDataJuros"},
    {"", "TituloValorJuros"},
    {"TituloCodigoMulta", "TituloCodigoMulta"},
    {"TituloDataMulta", "TituloDataMulta"},
    {"MULTA", "TituloValorMultaTaxa"},
    {"TituloCodProtesto", "TituloCodProtesto"},
    {"DIAS_PROTESTO", "TituloPrazoProtesto"},
    {"", "TituloCodBaixaDevolucao"},
    {"", "TituloPrazoBaixa"},
    {"", "TituloSacadorAvalista"},
    {"", "TituloSacadorAvalistaEndereco"},
    {"", "TituloSacadorAvalistaCidade"},
    {"", "TituloSacadorAvalistaCEP"},
    {"", "TituloSacadorAvalistaUF"},
    {"", "TituloInscricaoSacadorAvalista"},
    {"", "TituloEmissaoBoleto"},
    {"", "TituloCategoria"},
    {"", "TituloPostagemBoleto"},
    {"", "TituloCodEmissaoBloqueto"},
    {"", "TituloOutrosAcrescimos"},
    {"", "TituloInformacoesAdicionais"},
    {"", "TituloInstrucoes"},
    {"", "TituloParcela"},
    {"", "TituloVariacaoCarteira"},
    {"", "TituloCodigoReferencia"},
    {"", "TituloTipoCobranca"},
};
// Pins the table's row count, so adding or removing a row without updating the count fails at
// compile time. The same holds for the other three tables.
static_assert(std::size(kTitulo) == 58);

// A one-row table; it goes through the same Montar overload as the slip table.
constexpr Entrada kTipoImpressao[] = {{"TIPO_IMPRESSAO_REGISTRABOLETO", "TipoImpressao", tpInteger}};

// In these three the key is the service's field name, and the entry holds only its type.
struct Campo {
  // The service's field name; it becomes the list key.
  const char* Nome;
  TJSONTipoCampo Tipo = tpString;
};

constexpr Campo kCedente[] = {
    {"CedenteRazaoSocial"},        {"CedenteNomeFantasia"},   {"CedenteCPFCNPJ"},
    {"CedenteEnderecoLogradouro"}, {"CedenteEnderecoNumero"}, {"CedenteEnderecoComplemento"},
    {"CedenteEnderecoBairro"},     {"CedenteEnderecoCEP"},    {"CedenteEnderecoCidadeIBGE"},
    {"CedenteTelefone"},           {"CedenteEmail"},
};
static_assert(std::size(kCedente) == 11);

constexpr Campo kConta[] = {
    {"ContaCodigoBanco"},
    {"ContaAgencia"},
    {"ContaAgenciaDV"},
    {"ContaNumero"},
    {"ContaNumeroDV"},
    {"ContaTipo"},
    {"ContaCodigoBeneficiario"},
    {"ContaCodigoEmpresa"},
    {"ContaValidacaoAtiva", tpBoolean},
    {"ContaImpressaoAtualizada", tpBoolean},
};
static_assert(std::size(kConta) == 10);

constexpr Campo kConvenio[] = {
    {"ConvenioNumero"},
    {"ConvenioDescricao"},
    {"ConvenioCarteira"},
    {"ConvenioEspecie"},
    {"ConvenioPadraoCNAB"},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa"},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId"},
    {"ConvenioApiKey"},
    {"ConvenioApiSecret"},
    {"ConvenioEstacao"},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};
static_assert(std::size(kConvenio) == 15);

// Returns a new list owned by the caller. Each row yields one new entry whose key is its column,
// so every row with an empty column lands under the key "". The entries are freed only through
// LiberarMapeamento.
TStringList* Montar(std::span<const Entrada> AEntradas) {
  auto* lista = new TStringList();
  for (const Entrada& e : AEntradas)
    lista->AddObject(e.Coluna, new TDeDadosParaJSON(e.Coluna, e.Campo, e.Tipo));
  return lista;
}

// The entry keeps only the type and both names stay empty. For example, "ContaValidacaoAtiva" gets
// an entry ("", "", tpBoolean).
TStringList* Montar(std::span<const Campo> ACampos) {
  auto* lista = new TStringList();
  for (const Campo& c : ACampos)
    lista->AddObject(c.Nome, new TDeDadosParaJSON("", "", c.Tipo));
  return lista;
}

} // namespace

void LiberarMapeamento(TStringList*& ALista) {
  if (ALista == nullptr)
    return;
  for (int i = 0; i < ALista->Count(); ++i) {
    // The list holds untyped objects, so the entry is cast back to its real type before it is
    // deleted.
    delete static_cast<TDeDadosParaJSON*>(ALista->Objects(i));
    // Clearing the slot means the list never holds a pointer to an entry that has already been
    // freed.
    ALista->PutObject(i, nullptr);
  }
  TStringList* lista = ALista;
  // The variable is emptied before the list goes, so a second call sees nullptr and returns at
  // once.
  ALista = nullptr;
  delete lista;
}

void InicializarMapeamentoRegistraBoleto() {
  // Later calls return here, so the lists are built only once and no entries leak from a rebuild.
  if (MapeamentoTitulo != nullptr)
    return;
  MapeamentoTitulo = Montar(std::span<const Entrada>(kTitulo));
  MapeamentoTipoImpressao = Montar(std::span<const Entrada>(kTipoImpressao));
  MapeamentoCedente = Montar(std::span<const Campo>(kCedente));
  MapeamentoConta = Montar(std::span<const Campo>(kConta));
  MapeamentoConvenio = Montar(std::span<const Campo>(kConvenio));
}

void FinalizarMapeamentoRegistraBoleto() {
  // LiberarMapeamento accepts an empty variable, so this is harmless before Inicializar or when
  // called twice.
  LiberarMapeamento(MapeamentoTitulo);
  LiberarMapeamento(MapeamentoTipoImpressao);
  LiberarMapeamento(MapeamentoCedente);
  LiberarMapeamento(MapeamentoConta);
  LiberarMapeamento(MapeamentoConvenio);
}

} // namespace kelda
