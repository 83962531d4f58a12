#include "tools/kelda-host/slips_command.h"
#include "tools/kelda-host/folders.h"
#include "tools/kelda-host/interrupt.h"
#include "tools/kelda-host/same_file.h"
#include "tools/kelda-host/slips_titles_reader.h"
#include "tools/kelda-host/usage_errors.h"

#include "bank_slips/forms/bkBoletoPreencher.h"
#include "bank_slips/model/bkCobranca.h"
#include "bank_slips/model/bkTexto.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/json.h"
#include "platform/sys/strutils.h"
#include "platform/sys/textfile.h"
#include "platform/sys/whole_file.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

namespace kelda::host_tool {

namespace {

using Json = TJSONValue;

// --- values --------------------------------------------------------------------------------------------------

// The value as the file wrote it; a long one by its start and its length, for a refusal is one line.
std::string Mostrado(const Json& AValor) {
  constexpr std::size_t kMostrados = 40;
  std::string texto = AValor.ToString();
  if (texto.size() <= kMostrados + 20)
    return texto;
  std::size_t corte = kMostrados;
  while (corte > 0 && (static_cast<unsigned char>(texto[corte]) & 0xC0) == 0x80)
    --corte; // not inside a character
  return texto.substr(0, corte) + "... (" + std::to_string(texto.size()) + " caracteres)";
}

// A value the file gives for a field that cannot take it; the field is named by its path from the slip (or from
// the file), as the objects that hold it add their names.
class ECampoInvalido : public Exception {
public:
  ECampoInvalido(std::string ACampo, std::string AResto)
      : Exception("o campo '" + ACampo + "' " + AResto), Campo(std::move(ACampo)), Resto(std::move(AResto)) {}
  std::string Campo, Resto;
};

[[noreturn]] void Invalido(std::string_view ANome, const Json& AValor, std::string_view AEsperado) {
  throw ECampoInvalido(std::string(ANome), "tem " + Mostrado(AValor) + ", e não " + std::string(AEsperado));
}

// A text of a slip is one line of printable characters: a line break or a tab would take what follows it off
// its one-line box (a city "São Paulo\r\nRJ" loses its state), and no field of a slip holds one.
std::string Texto(std::string_view ANome, const Json& v) {
  if (v.IsArray() || v.IsObject() || v.kind() == Json::Kind::Null)
    Invalido(ANome, v, "um texto");
  std::string texto = v.Value();
  if (std::any_of(texto.begin(), texto.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
    Invalido(ANome, v, "um texto de uma linha, sem caracteres de controle (quebra de linha, tabulação)");
  return texto;
}

int Inteiro(std::string_view ANome, const Json& v) {
  int n = 0;
  if (v.kind() != Json::Kind::Number || !TryStrToInt(v.Value(), n))
    Invalido(ANome, v, "um número inteiro");
  return n;
}

Currency Valor(std::string_view ANome, const Json& v) {
  if (v.kind() != Json::Kind::Number && v.kind() != Json::Kind::String)
    Invalido(ANome, v, "um valor");
  try {
    return Currency::Parse(v.Value());
  } catch (const EConvertError&) {
    Invalido(ANome, v, "um valor");
  }
}

// "YYYY-MM-DD", optionally followed by "THH:MM:SS"; an empty text is no date.
TDateTime Data(std::string_view ANome, const Json& v) {
  const std::string texto = Texto(ANome, v);
  if (texto.empty())
    return 0;
  int ano = 0, mes = 0, dia = 0, hora = 0, minuto = 0, segundo = 0;
  TDateTime data = 0;
  TDateTime hora0 = 0;
  const bool comHora = texto.size() == 19 && texto[10] == 'T';
  if ((texto.size() != 10 && !comHora) || texto[4] != '-' || texto[7] != '-' || !TryStrToInt(texto.substr(0, 4), ano) ||
      !TryStrToInt(texto.substr(5, 2), mes) || !TryStrToInt(texto.substr(8, 2), dia) ||
      !TryEncodeDate(ano, mes, dia, data) ||
      (comHora && (texto[13] != ':' || texto[16] != ':' || !TryStrToInt(texto.substr(11, 2), hora) ||
                   !TryStrToInt(texto.substr(14, 2), minuto) || !TryStrToInt(texto.substr(17, 2), segundo) ||
                   !TryEncodeTime(hora, minuto, segundo, 0, hora0))))
    Invalido(ANome, v, "uma data AAAA-MM-DD");
  return data + hora0;
}

// An enumeration by the names of its values, in ordinal order.
template <class E> E Enumeracao(std::string_view ANome, const Json& v, std::span<const char* const> ANomes) {
  const std::string texto = Texto(ANome, v);
  for (std::size_t i = 0; i < ANomes.size(); ++i)
    if (texto == ANomes[i])
      return static_cast<E>(i);
  std::string validos;
  for (const char* n : ANomes)
    validos += (validos.empty() ? "" : ", ") + std::string(n);
  Invalido(ANome, v, "um destes: " + validos);
}

constexpr const char* kInscricoes[] = {"tiPessoaFisica", "tiPessoaJuridica", "tiOutro"};
constexpr const char* kAceites[] = {"adSim", "adNao"};
constexpr const char* kComprovantes[] = {"aSim", "aNao"};
constexpr const char* kFichas[] = {"tSim", "tNao"};
constexpr const char* kEmissoes[] = {"ebBancoEmite", "ebClienteEmite", "ebBancoReemite", "ebBancoNaoReemite"};
constexpr const char* kLayouts[] = {"laCNAB240", "laCNAB400", "laOutro"};
constexpr const char* kMovimentos[] = {"tmRemessa", "tmRetorno", "tmRemessaTeste", "tmRetornoTeste", "tmOutro"};
constexpr const char* kEspecies[] = {
    "edAluguel",
    "edApoliceSeguro",
    "edCheque",
    "edContrato",
    "edContribuicaoConfederativa",
    "edCosseguros",
    "edDividaAtivaEstado",
    "edDividaAtivaMunicipio",
    "edDividaAtivaUniao",
    "edDuplicataMercantil",
    "edDuplicataMercantialIndicacao",
    "edDuplicataRural",
    "edDuplicataServico",
    "edDuplicataServicoIndicacao",
    "edFatura",
    "edLetraCambio",
    "edMensalidadeEscolar",
    "edNotaCreditoComercial",
    "edNotaCreditoExportacao",
    "edNotaCreditoIndustrial",
    "edNotaCreditoRural",
    "edNotaDebito",
    "edNotaPromissoria",
    "edNotaPromissoriaRural",
    "edNotaSeguro",
    "edOutros",
    "edParcelaConsorcio",
    "edRecibo",
    "edTriplicataMercantil",
    "edTriplicataServico",
    "edWarrant",
};
static_assert(std::size(kEspecies) == edWarrant + 1);
// The remittance commands; the occurrences of returns are read, never given.
constexpr const char* kComandos[] = {
    "toRemessaRegistrar",
    "toRemessaBaixar",
    "toRemessaDebitarEmConta",
    "toRemessaConcederAbatimento",
    "toRemessaCancelarAbatimento",
    "toRemessaConcederDesconto",
    "toRemessaCancelarDesconto",
    "toRemessaAlterarVencimento",
    "toRemessaProtestar",
    "toRemessaCancelarInstrucaoProtesto",
    "toRemessaDispensarJuros",
    "toRemessaAlterarNomeEnderecoSacado",
    "toRemessaAlterarNumeroControle",
    "toRemessaOutrasOcorrencias",
};
static_assert(std::size(kComandos) == toRemessaOutrasOcorrencias + 1);

// --- the model's members by name --------------------------------------------------------------------------------

template <class T> struct Membro {
  const char* Nome;
  void (*Ler)(T&, const Json&);
};

// The slip's own members, and the file's, are named alone; those of an object inside it after the object's name
// ("Sacado.Endereco.Cidade").
constexpr std::string_view kDoTitulo = "título";

template <class T>
void LerObjeto(T& AObjeto, const Json& v, std::span<const Membro<T>> AMembros, std::string_view ADe) {
  if (!v.IsObject())
    throw Exception("'" + std::string(ADe) + "' deve ser um objeto");
  for (int i = 0; i < v.Count(); ++i) {
    const TJSONPair par = v.Pairs(i);
    bool achado = false;
    for (const Membro<T>& m : AMembros)
      if (par.JsonString == m.Nome) {
        try {
          m.Ler(AObjeto, par.JsonValue);
        } catch (const ECampoInvalido& e) {
          if (ADe == kDoTitulo)
            throw;
          throw ECampoInvalido(std::string(ADe) + "." + e.Campo, e.Resto);
        }
        achado = true;
        break;
      }
    if (!achado)
      throw Exception("'" + par.JsonString + "' não é um campo de " + std::string(ADe));
  }
}

#define KH_TEXTO(T, M)                                                                                                 \
  {                                                                                                                    \
#M, [](T & o, const Json& v) { o.M = Texto(#M, v); }                                                               \
  }
#define KH_INTEIRO(T, M)                                                                                               \
  {                                                                                                                    \
#M, [](T & o, const Json& v) { o.M = Inteiro(#M, v); }                                                             \
  }
#define KH_VALOR(T, M)                                                                                                 \
  {                                                                                                                    \
#M, [](T & o, const Json& v) { o.M = Valor(#M, v); }                                                               \
  }
#define KH_DATA(T, M)                                                                                                  \
  {                                                                                                                    \
#M, [](T & o, const Json& v) { o.M = Data(#M, v); }                                                                \
  }
#define KH_ENUM(T, M, E, NOMES)                                                                                        \
  {                                                                                                                    \
#M, [](T & o, const Json& v) { o.M = Enumeracao<E>(#M, v, NOMES); }                                                \
  }

constexpr Membro<TbkEndereco> kEndereco[] = {
    KH_TEXTO(TbkEndereco, Rua),    KH_TEXTO(TbkEndereco, Numero), KH_TEXTO(TbkEndereco, Complemento),
    KH_TEXTO(TbkEndereco, Bairro), KH_TEXTO(TbkEndereco, Cidade), KH_TEXTO(TbkEndereco, Estado),
    KH_TEXTO(TbkEndereco, CEP),    KH_TEXTO(TbkEndereco, EMail),
};

constexpr Membro<TbkContaBancaria> kConta[] = {
    // The bank by its code, as a text or as {"Codigo": "341"}.
    {"Banco",
     [](TbkContaBancaria& o, const Json& v) {
       const Json* codigo = v.IsObject() ? v.GetValue("Codigo") : &v;
       if (codigo == nullptr || (v.IsObject() && v.Count() != 1))
         Invalido("Banco", v, "um código de banco");
       o.Banco.SetCodigo(Texto("Banco", *codigo));
     }},
    KH_TEXTO(TbkContaBancaria, CodigoAgencia),
    KH_TEXTO(TbkContaBancaria, DigitoAgencia),
    KH_TEXTO(TbkContaBancaria, PostoAgencia),
    KH_TEXTO(TbkContaBancaria, NumeroConta),
    KH_TEXTO(TbkContaBancaria, DigitoConta),
    KH_TEXTO(TbkContaBancaria, BancoCorrespondente),
    KH_TEXTO(TbkContaBancaria, CodigoAgenciaCorrespondente),
    KH_TEXTO(TbkContaBancaria, DigitoAgenciaCorrespondente),
    KH_TEXTO(TbkContaBancaria, NumeroContaCorrespondente),
    KH_TEXTO(TbkContaBancaria, DigitoContaCorrespondente),
    KH_TEXTO(TbkContaBancaria, CIP),
    KH_TEXTO(TbkContaBancaria, NomeCliente),
    KH_TEXTO(TbkContaBancaria, TipoConta),
    KH_TEXTO(TbkContaBancaria, UsoBanco),
    KH_TEXTO(TbkContaBancaria, TipoContrato),
    KH_TEXTO(TbkContaBancaria, NumeroContrato),
    KH_TEXTO(TbkContaBancaria, DigitoContrato),
    KH_TEXTO(TbkContaBancaria, BoletoResponsabilidade),
    KH_INTEIRO(TbkContaBancaria, ImprimirDigitoBoleto),
    KH_INTEIRO(TbkContaBancaria, NossoNumeroRegraPadrao),
};

template <class T>
constexpr Membro<T> kPessoa[] = {
    KH_ENUM(T, TipoInscricao, TTipoInscricao, kInscricoes),
    KH_TEXTO(T, NumeroCPFCGC),
    KH_TEXTO(T, Nome),
    KH_TEXTO(T, RazaoSocial),
    {"Endereco", [](T& o, const Json& v) { LerObjeto<TbkEndereco>(o.Endereco, v, kEndereco, "Endereco"); }},
    {"ContaBancaria",
     [](T& o, const Json& v) { LerObjeto<TbkContaBancaria>(o.ContaBancaria, v, kConta, "ContaBancaria"); }},
    KH_TEXTO(T, EnderecoCedente),
};

constexpr Membro<TbkCedente> kCedenteProprio[] = {
    KH_TEXTO(TbkCedente, CodigoConvenio),
    KH_TEXTO(TbkCedente, IdentificacaoEmpresa),
    KH_TEXTO(TbkCedente, CodigoEmpresaBanco),
    KH_TEXTO(TbkCedente, CodigoCedente),
    KH_TEXTO(TbkCedente, DigitoCodigoCedente),
    KH_TEXTO(TbkCedente, LinhaDigitavelRecibPagador),
    {"Cedente7posicoes",
     [](TbkCedente& o, const Json& v) {
       if (v.kind() != Json::Kind::True && v.kind() != Json::Kind::False)
         Invalido("Cedente7posicoes", v, "true ou false");
       o.Cedente7posicoes = v.kind() == Json::Kind::True;
     }},
};

// The issuer's members: those of a party, then its own.
const auto kCedente = [] {
  std::array<Membro<TbkCedente>, std::size(kPessoa<TbkCedente>) + std::size(kCedenteProprio)> membros{};
  std::size_t n = 0;
  for (const auto& m : kPessoa<TbkCedente>)
    membros[n++] = m;
  for (const auto& m : kCedenteProprio)
    membros[n++] = m;
  return membros;
}();

void LerPessoa(TbkPessoa& APessoa, const Json& v, std::string_view ANome) {
  LerObjeto<TbkPessoa>(APessoa, v, kPessoa<TbkPessoa>, ANome);
}

constexpr Membro<TbkTitulo> kTitulo[] = {
    KH_ENUM(TbkTitulo, TipoOcorrencia, TTipoOcorrencia, kComandos),
    {"Cedente", [](TbkTitulo& o, const Json& v) { LerObjeto<TbkCedente>(o.Cedente, v, kCedente, "Cedente"); }},
    {"Sacado", [](TbkTitulo& o, const Json& v) { LerPessoa(o.Sacado, v, "Sacado"); }},
    KH_TEXTO(TbkTitulo, LocalPagamento),
    KH_TEXTO(TbkTitulo, SeuNumero),
    KH_TEXTO(TbkTitulo, NossoNumero),
    KH_TEXTO(TbkTitulo, NumeroDocumento),
    KH_TEXTO(TbkTitulo, Carteira),
    KH_ENUM(TbkTitulo, AceiteDocumento, TAceiteDocumento, kAceites),
    KH_ENUM(TbkTitulo, ImprimeComprovanteEntrega, TImprimeComprovanteEntrega, kComprovantes),
    KH_ENUM(TbkTitulo, ImprimeFichaRegistro, TImprimeFichaRegistro, kFichas),
    KH_ENUM(TbkTitulo, EspecieDocumento, TEspecieDocumento, kEspecies),
    KH_DATA(TbkTitulo, DataProcessamento),
    KH_DATA(TbkTitulo, DataDocumento),
    KH_DATA(TbkTitulo, DataVencimento),
    KH_DATA(TbkTitulo, DataAbatimento),
    KH_DATA(TbkTitulo, DataDesconto),
    KH_DATA(TbkTitulo, DataMoraJuros),
    KH_DATA(TbkTitulo, DataProtesto),
    KH_DATA(TbkTitulo, DataBaixa),
    KH_VALOR(TbkTitulo, ValorDocumento),
    KH_VALOR(TbkTitulo, DescontoAbatimento),
    KH_VALOR(TbkTitulo, ValorCobrado),
    KH_VALOR(TbkTitulo, ValorDespesaCobranca),
    KH_VALOR(TbkTitulo, ValorAbatimento),
    KH_VALOR(TbkTitulo, ValorDesconto),
    KH_VALOR(TbkTitulo, ValorMoraJuros),
    KH_VALOR(TbkTitulo, ValorIOF),
    KH_VALOR(TbkTitulo, ValorOutrasDespesas),
    KH_VALOR(TbkTitulo, ValorOutrosCreditos),
    {"Instrucoes",
     [](TbkTitulo& o, const Json& v) {
       if (!v.IsArray())
         Invalido("Instrucoes", v, "uma lista de textos");
       o.Instrucoes.Clear();
       for (int i = 0; i < v.Count(); ++i)
         o.Instrucoes.Add(Texto("Instrucoes", v.Items(i)));
     }},
    KH_INTEIRO(TbkTitulo, TipoIdentificadorBoleto),
    KH_INTEIRO(TbkTitulo, CobrancaRegistrada),
    KH_TEXTO(TbkTitulo, Parcela),
    KH_ENUM(TbkTitulo, EmissaoBoleto, TEmissaoBoleto, kEmissoes),
    {"SacadoAvalista", [](TbkTitulo& o, const Json& v) { LerPessoa(o.SacadoAvalista, v, "SacadoAvalista"); }},
    KH_INTEIRO(TbkTitulo, GeraObsevacaoPadraoVariaveis),
};

#undef KH_TEXTO
#undef KH_INTEIRO
#undef KH_VALOR
#undef KH_DATA
#undef KH_ENUM

// The file's data, and the issuer every slip starts from.
struct Arquivo {
  TbkCobranca& Cobranca;
  TbkCedente Cedente;
};

constexpr Membro<Arquivo> kArquivo[] = {
    {"NumeroArquivo", [](Arquivo& a, const Json& v) { a.Cobranca.NumeroArquivo = Inteiro("NumeroArquivo", v); }},
    {"DataArquivo", [](Arquivo& a, const Json& v) { a.Cobranca.DataArquivo = Data("DataArquivo", v); }},
    {"LayoutArquivo",
     [](Arquivo& a, const Json& v) {
       a.Cobranca.LayoutArquivo = Enumeracao<TLayoutArquivo>("LayoutArquivo", v, kLayouts);
     }},
    {"TipoMovimento",
     [](Arquivo& a, const Json& v) {
       a.Cobranca.TipoMovimento = Enumeracao<TTipoMovimento>("TipoMovimento", v, kMovimentos);
     }},
    {"Cedente", [](Arquivo& a, const Json& v) { LerObjeto<TbkCedente>(a.Cedente, v, kCedente, "Cedente"); }},
    // An array is read slip by slip, apart (slips_titles_reader.h): what comes here is anything else.
    {"Titulos", [](Arquivo&, const Json&) { throw Exception("'Titulos' deve ser uma lista de títulos"); }},
};

// The bank code a return file's first line names, by the layout its length tells; empty for neither. Only
// the file's first bytes are read: a record is at most 1 600 bytes of UTF-8 (800 of UTF-16).
std::string BancoDoRetorno(const std::string& AArquivo) {
  std::ifstream arquivo(AArquivo, std::ios::binary);
  std::string inicio(4096, '\0');
  arquivo.read(inicio.data(), static_cast<std::streamsize>(inicio.size()));
  inicio.resize(static_cast<std::size_t>(arquivo.gcount()));
  const std::vector<std::string> linhas = SplitLines(DecodeText(inicio));
  if (linhas.empty())
    return {};
  // Only a return's header names a bank; any other line of the width is left to the library to refuse.
  switch (Length(linhas[0])) {
  case 240:
    return Copy(linhas[0], 143, 1) == "2" ? Copy(linhas[0], 1, 3) : std::string();
  case 400:
    return linhas[0].starts_with("02RETORNO01COBRANCA") ? Copy(linhas[0], 77, 3) : std::string();
  default:
    return {};
  }
}

// The file's issuer onto a slip: what Assign copies and what it leaves as it was, for the file gives those too
// (the account's correspondent fields, CIP, BoletoResponsabilidade and its printing switches).
void CopiaCedente(TbkCedente& ADestino, const TbkCedente& AOrigem) {
  ADestino.Assign(AOrigem);
  ADestino.IdentificacaoEmpresa = AOrigem.IdentificacaoEmpresa;
  ADestino.CodigoEmpresaBanco = AOrigem.CodigoEmpresaBanco;
  TbkContaBancaria& d = ADestino.ContaBancaria;
  const TbkContaBancaria& o = AOrigem.ContaBancaria;
  d.BancoCorrespondente = o.BancoCorrespondente;
  d.CodigoAgenciaCorrespondente = o.CodigoAgenciaCorrespondente;
  d.DigitoAgenciaCorrespondente = o.DigitoAgenciaCorrespondente;
  d.NumeroContaCorrespondente = o.NumeroContaCorrespondente;
  d.DigitoContaCorrespondente = o.DigitoContaCorrespondente;
  d.CIP = o.CIP;
  d.BoletoResponsabilidade = o.BoletoResponsabilidade;
  d.ImprimirDigitoBoleto = o.ImprimirDigitoBoleto;
  d.NossoNumeroRegraPadrao = o.NossoNumeroRegraPadrao;
}

// The text of a titles file: JSON is UTF-8, with or without a byte-order mark.
std::string TextoJSON(const std::string& ATitulos) {
  std::string json = ReadFileBytes(ATitulos);
  if (json.starts_with("\xEF\xBB\xBF"))
    json.erase(0, 3);
  if (!Utf8IsValid(json))
    throw Exception(ATitulos + " não é um texto UTF-8");
  return json;
}

void LerMembroArquivo(Arquivo& AArquivo, const std::string& ANome, const Json& AValor) {
  const auto m = std::find_if(std::begin(kArquivo), std::end(kArquivo), [&](const auto& c) { return ANome == c.Nome; });
  if (m == std::end(kArquivo))
    throw Exception("'" + ANome + "' não é um campo do arquivo");
  m->Ler(AArquivo, AValor);
}

// Slip number ANumero of the file, from the file's issuer.
std::unique_ptr<TbkTitulo> LerTitulo(const Json& AValor, const TbkCedente& ACedente, int ANumero) {
  // Built here, not through the list's Add: its Assign would leave fields of the file behind.
  auto titulo = std::make_unique<TbkTitulo>(nullptr);
  CopiaCedente(titulo->Cedente, ACedente);
  try {
    LerObjeto<TbkTitulo>(*titulo, AValor, kTitulo, kDoTitulo);
  } catch (const Exception& e) {
    throw Exception("título " + std::to_string(ANumero) + ": " + e.Message);
  }
  return titulo;
}

// The slips of a titles file as the remittance takes them: each read when asked for and released at the next,
// so that a month of slips is never held. The file is refused as when it was read whole before anything was
// written: a slip that does not read stops it at once, and a slip of another bank, or a refusal of the
// writer, only once the rest is read (Conferir), for a later slip that does not read comes first.
class TitulosDoArquivo : public TbkFonteTitulos {
public:
  // Reads the file's members into ACobranca; the text must outlive the source.
  TitulosDoArquivo(const std::string& AJson, const std::string& AArquivo, std::string ABanco, TbkCobranca& ACobranca)
      : FArquivo{ACobranca, {}},
        FJson(AJson, [this](const std::string& nome, const Json& valor) { LerMembroArquivo(FArquivo, nome, valor); }),
        FBanco(std::move(ABanco)) {
    if (!FJson.TemTitulos())
      throw Exception(AArquivo + " não tem 'Titulos'");
    if (FJson.Quantidade() == 0)
      throw Exception(AArquivo + " não tem títulos");
  }
  TbkTitulo* Proximo() override {
    TbkTitulo* titulo = Ler();
    if (titulo != nullptr && !DoBanco(*titulo))
      Conferir();
    return titulo;
  }
  // Reads and releases the slips not yet taken, each of the bank also checked by AVerificar: raises the
  // first that does not read, else the first of another bank, else the first AVerificar refused, its message
  // followed by the slip's place in the file (a slip with no number of its own is known by it).
  void Conferir(const std::function<void(TbkTitulo&)>& AVerificar = {}) {
    std::exception_ptr recusa;
    while (TbkTitulo* titulo = Ler())
      if (DoBanco(*titulo) && AVerificar && !recusa)
        try {
          AVerificar(*titulo);
        } catch (const Exception& e) {
          recusa =
              std::make_exception_ptr(Exception(e.Message + " - título " + std::to_string(FLidos) + " do arquivo"));
        } catch (const std::exception&) {
          recusa = std::current_exception();
        }
    if (!FOutroBanco.empty() && !FIlegivel)
      throw Exception(FOutroBanco);
    if (recusa)
      std::rethrow_exception(recusa);
  }
  int Lidos() const { return FLidos; }

private:
  TbkTitulo* Ler() {
    FAtual.reset();
    if (FFim)
      return nullptr;
    StopIfInterrupted();
    try {
      const Json* valor = FJson.Proximo();
      FFim = valor == nullptr;
      if (!FFim)
        FAtual = LerTitulo(*valor, FArquivo.Cedente, ++FLidos);
    } catch (...) {
      FFim = FIlegivel = true; // this refusal is the file's: nothing after it is weighed
      throw;
    }
    return FAtual.get();
  }
  // A slip without a bank of its own takes the given bank; false for one of another bank, the first of which
  // is kept for its refusal.
  bool DoBanco(TbkTitulo& ATitulo) {
    TbkBanco& banco = ATitulo.Cedente.ContaBancaria.Banco;
    if (banco.Codigo().empty())
      banco.SetCodigo(FBanco);
    // As a return of another bank is refused: the bank's files and forms are not another bank's.
    if (AjustarTexto(banco.Codigo(), 3) == FBanco)
      return true;
    if (FOutroBanco.empty())
      FOutroBanco = "título " + std::to_string(FLidos) + " (Nosso número: " + ATitulo.NossoNumero +
                    " / Seu número: " + ATitulo.SeuNumero + "): o campo 'Banco' é o banco " + banco.Codigo() +
                    ", não o banco " + FBanco;
    return false;
  }

  Arquivo FArquivo;
  TTitulosJSON FJson;
  std::string FBanco;
  std::unique_ptr<TbkTitulo> FAtual;
  int FLidos = 0;
  bool FFim = false;
  bool FIlegivel = false;
  std::string FOutroBanco;
};

// The folders an output needs, made for it and taken away again (those left empty) unless it is kept: a
// refused file leaves nothing behind.
class PastasDaSaida {
public:
  explicit PastasDaSaida(const std::filesystem::path& APasta) {
    for (std::filesystem::path p = APasta; !p.empty() && !std::filesystem::exists(p); p = p.parent_path())
      FCriadas.push_back(p);
    if (!APasta.empty())
      CreateFolder(APasta);
  }
  ~PastasDaSaida() {
    std::error_code ignorado;
    for (const std::filesystem::path& p : FCriadas)
      if (!FMantidas)
        std::filesystem::remove(p, ignorado);
  }
  PastasDaSaida(const PastasDaSaida&) = delete;
  PastasDaSaida& operator=(const PastasDaSaida&) = delete;
  void Manter() { FMantidas = true; }

private:
  std::vector<std::filesystem::path> FCriadas;
  bool FMantidas = false;
};

// The layout of the remittance as written, by the width of its first record: a bank that writes one
// layout only writes it whatever the file asked for.
std::string LayoutEscrito(const std::string& ARemessa) {
  std::ifstream arquivo(ARemessa, std::ios::binary);
  std::string linha;
  std::getline(arquivo, linha);
  if (linha.ends_with('\r'))
    linha.pop_back();
  return linha.size() == 240 ? "CNAB240" : linha.size() == 400 ? "CNAB400" : std::to_string(linha.size()) + " columns";
}

int Remessa(const std::string& ABanco, const std::string& ATitulos, const std::string& ASaida, std::ostream& out) {
  TbkCobranca cobranca(nullptr);
  const std::string json = TextoJSON(ATitulos);
  TitulosDoArquivo titulos(json, ATitulos, ABanco, cobranca);
  PastasDaSaida pastas(std::filesystem::path(ASaida).parent_path());
  cobranca.NomeArquivo = ASaida;
  bool gerou = false;
  try {
    gerou = cobranca.GerarRemessa(titulos);
  } catch (...) {
    titulos.Conferir();
    throw;
  }
  titulos.Conferir();
  if (!gerou)
    throw Exception("o banco " + ABanco + " não gera arquivo remessa no layout " +
                    std::string(kLayouts[cobranca.LayoutArquivo]).substr(2));
  pastas.Manter();
  out << ASaida << ": remittance of " << titulos.Lidos() << " slip(s), bank " << ABanco << ", " << LayoutEscrito(ASaida)
      << "\n";
  return 0;
}

// Every slip checked before the first PDF (read, of the bank, filled into its form, which refuses what the bar
// code cannot carry, and laid out on its page, which refuses a number or code its box cannot hold whole), then
// each read again, drawn and released.
int Pdfs(const std::string& ABanco, const std::string& ATitulos, const std::string& APasta, std::ostream& out) {
  TbkCobranca cobranca(nullptr);
  const std::string json = TextoJSON(ATitulos);
  TitulosDoArquivo(json, ATitulos, ABanco, cobranca).Conferir([](TbkTitulo& t) { BoletoPreenchido(t)->Prepare(); });
  TitulosDoArquivo titulos(json, ATitulos, ABanco, cobranca);
  CreateFolder(APasta);
  const std::string pasta = IncludeTrailingPathDelimiter(APasta);
  while (TbkTitulo* titulo = titulos.Proximo()) {
    const Owned<TBoleto> boleto = BoletoPreenchido(*titulo);
    const std::string caminho = GravarPDFNovo(*boleto, pasta, titulo->NomeArquivoPDF(), "A");
    out << caminho << ": slip " << titulo->NossoNumero << " of bank " << titulo->Cedente.ContaBancaria.Banco.Codigo()
        << "\n";
  }
  return 0;
}

// The collection report written as the return is read: the file's block before its first slip, each slip's
// lines as it is read, and the file replaced only once the whole return is read.
class RelatorioDoRetorno : public TbkDestinoTitulos {
public:
  RelatorioDoRetorno(TbkCobranca& ACobranca, const std::string& ARelatorio)
      : FCobranca(ACobranca), FArquivo(ARelatorio, "Não foi possível gravar o arquivo") {
    // UTF-8 with its byte-order mark, so that readers of the system's own rule take it as such.
    FArquivo.Write("\xEF\xBB\xBF");
  }
  void Receber(TbkTitulo& ATitulo) override {
    StopIfInterrupted();
    Cabecalho();
    TbkCobranca::RelatorioTitulo(FLinhas, ATitulo);
    Escrever();
    ++FTitulos;
  }
  void Gravar() {
    Cabecalho();
    FArquivo.Write(FBloco);
    FArquivo.Commit();
  }
  int Titulos() const { return FTitulos; }

private:
  void Cabecalho() {
    if (FCabecalho)
      return;
    FCabecalho = true;
    FCobranca.RelatorioArquivo(FLinhas);
    Escrever();
  }
  void Escrever() {
    for (int i = 0; i < FLinhas.Count(); ++i)
      FBloco.append(FLinhas[i]).append("\r\n");
    FLinhas.Clear();
    if (FBloco.size() >= (1u << 16)) {
      FArquivo.Write(FBloco);
      FBloco.clear();
    }
  }
  TbkCobranca& FCobranca;
  TWholeFile FArquivo;
  TStringList FLinhas;
  std::string FBloco;
  bool FCabecalho = false;
  int FTitulos = 0;
};

int Retorno(const std::string& ABanco, const std::string& ARetorno, const std::string& ARelatorio, std::ostream& out) {
  if (std::filesystem::is_regular_file(ARetorno)) {
    const std::string banco = BancoDoRetorno(ARetorno);
    if (!banco.empty() && banco != ABanco)
      throw Exception(ARetorno + " é um arquivo de retorno do banco " + banco + ", não do banco " + ABanco);
  }
  TbkCobranca cobranca(nullptr);
  cobranca.NomeArquivo = ARetorno;
  PastasDaSaida pastas(std::filesystem::path(ARelatorio).parent_path());
  RelatorioDoRetorno relatorio(cobranca, ARelatorio);
  if (!cobranca.LerRetorno(relatorio))
    throw Exception("o banco " + ABanco + " não leu nenhum título de " + ARetorno);
  relatorio.Gravar();
  pastas.Manter();
  out << ARelatorio << ": " << relatorio.Titulos() << " slip(s) read from " << ARetorno << " ("
      << std::string(kLayouts[cobranca.LayoutArquivo]).substr(2) << ")\n";
  return 0;
}

} // namespace

void LerTitulosJSON(const std::string& AJson, TbkCobranca& ACobranca) {
  Arquivo arquivo{ACobranca, {}};
  TTitulosJSON titulos(AJson,
                       [&](const std::string& nome, const Json& valor) { LerMembroArquivo(arquivo, nome, valor); });
  while (const Json* valor = titulos.Proximo())
    ACobranca.Titulos().Insert(ACobranca.Titulos().Count(),
                               LerTitulo(*valor, arquivo.Cedente, ACobranca.Titulos().Count() + 1));
  if (!titulos.TemTitulos())
    throw Exception("o arquivo não tem 'Titulos'");
}

int SlipsMain(int argc, char** argv, std::ostream& out, std::ostream& err) {
  std::string banco, titulos, remessa, retorno, relatorio, pdf;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string* alvo = arg == "--bank"         ? &banco
                        : arg == "--titles"     ? &titulos
                        : arg == "--remittance" ? &remessa
                        : arg == "--return"     ? &retorno
                        : arg == "--report"     ? &relatorio
                        : arg == "--pdf"        ? &pdf
                                                : nullptr;
    if (alvo == nullptr) {
      err << NaoAceita("slips", arg);
      return 2;
    }
    if (i + 1 >= argc) {
      err << OpcaoSemValor(arg);
      return 2;
    }
    *alvo = argv[++i];
  }
  const bool escrever = !titulos.empty() || !remessa.empty() || !pdf.empty();
  const bool ler = !retorno.empty() || !relatorio.empty();
  if (banco.empty() || escrever == ler || (escrever && (titulos.empty() || remessa.empty() == pdf.empty())) ||
      (ler && (retorno.empty() || relatorio.empty()))) {
    err << FaltaOpcao("slips", "--bank N com --titles FILE.json e --remittance OUT ou --pdf OUT_DIR, ou com "
                               "--return FILE --report OUT.txt");
    return 2;
  }
  if (banco.size() > 3 || banco.find_first_not_of("0123456789") != std::string::npos) {
    err << "kelda-host: a opção --bank recebe o código de um banco, de até três algarismos, não '" << banco << "'\n";
    return 2;
  }
  const std::string codigo = AjustarTexto(banco, 3);
  // Ctrl-C, SIGTERM and SIGHUP stop the run at the next slip, as a failure does: the temporaries go with it.
  InterruptGuard interrupcao;
  try {
    if (!pdf.empty())
      RefuseFolderHoldingInput(pdf, "--pdf", titulos, "--titles");
    else if (escrever)
      RefuseOutputOverInput(remessa, "--remittance", titulos, "--titles");
    else
      RefuseOutputOverInput(relatorio, "--report", retorno, "--return");
    if (!pdf.empty())
      return Pdfs(codigo, titulos, pdf, out);
    return escrever ? Remessa(codigo, titulos, remessa, out) : Retorno(codigo, retorno, relatorio, out);
  } catch (const Interrupted& parada) {
    err << "kelda-host: " << parada.Message() << ": "
        << (!pdf.empty() ? "os boletos informados acima foram gravados, os demais não"
            : escrever   ? "a remessa não foi gravada"
                         : "o relatório não foi gravado")
        << "\n";
    return parada.ExitCode();
  } catch (const Exception& e) {
    err << "kelda-host: " << e.Message << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "kelda-host: " << e.what() << "\n";
    return 1;
  }
}

} // namespace kelda::host_tool
