// The collection component's file operations: the remittance written and the return read through the bank's
// module, which alone knows the records.

#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "bank_slips/model/bkCobranca.h"
#include "bank_slips/model/bkModuloBanco.h"
#include "platform/sys/encoding.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "platform/sys/textfile.h"
#include "platform/sys/whole_file.h"

namespace kelda {

namespace {

constexpr TbkMensagensModulo kMensagensRemessa{
    "Processamento de arquivos remessa / retorno para o banco %s não está disponível",
    "A geração de arquivo remessa para o banco %s não está disponível"};
constexpr TbkMensagensModulo kMensagensRetorno{
    "Processamento de arquivos remessa / retorno para o banco %s não está disponível",
    "O processamento de arquivo retorno do banco %s não está disponível"};

[[noreturn]] void NaoEhRetorno(const std::string& ANomeArquivo, std::string_view ALayout) {
  throw Exception(ANomeArquivo + " não é um arquivo de retorno de cobrança com layout " + std::string(ALayout));
}

// The file's lines as LoadFromFile reads them (the byte-order-mark rule, any line end), decoded a block at a
// time: the lines alone are held, never the file's bytes and its text beside them.
void CarregarLinhas(const std::string& AArquivo, TStringList& ALinhas) {
  std::ifstream arquivo(AArquivo, std::ios::binary);
  if (!arquivo)
    throw EInOutError("Não foi possível ler o arquivo " + AArquivo);
  std::string bloco(1 << 16, '\0');
  std::string linha;
  std::string resto; // of UTF-16: a byte or a surrogate that ends a block, for the next
  TextEncoding codificacao = TextEncoding::Ansi;
  bool primeiro = true;
  bool depoisDeCR = false;
  const auto linhas = [&](std::string_view texto) {
    for (const char c : texto) {
      if (c == '\n' && depoisDeCR) {
        depoisDeCR = false;
        continue;
      }
      depoisDeCR = c == '\r';
      if (c == '\r' || c == '\n') {
        ALinhas.Add(codificacao == TextEncoding::Ansi ? AnsiToUtf8(linha) : linha);
        linha.clear();
      } else {
        linha += c;
      }
    }
  };
  while (arquivo) {
    arquivo.read(bloco.data(), static_cast<std::streamsize>(bloco.size()));
    std::string_view lido(bloco.data(), static_cast<std::size_t>(arquivo.gcount()));
    if (arquivo.bad())
      throw EInOutError("Não foi possível ler o arquivo " + AArquivo);
    if (primeiro) {
      primeiro = false;
      if (lido.starts_with("\xEF\xBB\xBF")) {
        codificacao = TextEncoding::Utf8;
        lido.remove_prefix(3);
      } else if (lido.starts_with("\xFF\xFE") || lido.starts_with("\xFE\xFF")) {
        codificacao = lido[0] == '\xFF' ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
        lido.remove_prefix(2);
      }
    }
    if (codificacao != TextEncoding::Utf16LE && codificacao != TextEncoding::Utf16BE) {
      linhas(lido);
      continue;
    }
    resto.append(lido);
    const bool grande = codificacao == TextEncoding::Utf16BE;
    std::size_t pares = resto.size() & ~std::size_t{1};
    // A high surrogate waits for its pair in the next block.
    if (pares >= 2 && arquivo) {
      const auto alto = static_cast<unsigned char>(resto[pares - (grande ? 2 : 1)]);
      if (alto >= 0xD8 && alto <= 0xDB)
        pares -= 2;
    }
    linhas(Utf16BytesToUtf8(std::string_view(resto).substr(0, pares), grande));
    resto.erase(0, pares);
  }
  if (!resto.empty())
    linhas(Utf16BytesToUtf8(resto, codificacao == TextEncoding::Utf16BE));
  if (!linha.empty())
    ALinhas.Add(codificacao == TextEncoding::Ansi ? AnsiToUtf8(linha) : linha);
}

// A download often ends with an empty line: it is a line end, not a record.
void SemLinhasVaziasNoFim(TStringList& ARetorno) {
  while (ARetorno.Count() > 0 && ARetorno[ARetorno.Count() - 1].empty())
    ARetorno.Delete(ARetorno.Count() - 1);
}

// The remittance's lines sent to the file as the writer adds them, as SaveToFile would write them (Windows-1252,
// CR LF after each): a month's remittance is never held, and the list itself stays empty. The file is
// replaced only by Gravar. A failure to write is kept until then, so that the writer's own refusals come
// first, as when the lines were written after it.
class TLinhasParaArquivo : public TStringList {
public:
  explicit TLinhasParaArquivo(const std::string& AArquivo) {
    Tentar([&] { FArquivo.emplace(AArquivo, "Não foi possível gravar o arquivo"); });
  }
  int AddObject(std::string s, void*) override {
    if (!FFalha) {
      s += "\r\n";
      FBloco += Utf8ToAnsi(s);
      if (FBloco.size() >= kBloco)
        Esvaziar();
    }
    return FLinhas++;
  }
  void Insert(int, std::string) override { throw EListError("A remittance's lines are written in order"); }
  void Put(int, std::string) override { throw EListError("A remittance's lines are written in order"); }
  void Gravar() {
    Esvaziar();
    if (FFalha)
      std::rethrow_exception(FFalha);
    FArquivo->Commit();
  }

private:
  static constexpr std::size_t kBloco = 1 << 16;
  template <class F> void Tentar(F&& APasso) {
    try {
      APasso();
    } catch (const std::exception&) {
      FFalha = std::current_exception();
    }
  }
  void Esvaziar() {
    if (!FFalha)
      Tentar([&] { FArquivo->Write(FBloco); });
    FBloco.clear();
  }
  std::optional<TWholeFile> FArquivo;
  std::exception_ptr FFalha;
  std::string FBloco;
  int FLinhas = 0;
};

// The list's titles as a source, for the writers called through the component.
class TitulosDaLista : public TbkFonteTitulos {
public:
  explicit TitulosDaLista(TbkTituloList& ALista) : FLista(ALista) {}
  TbkTitulo* Proximo() override { return FIndice < FLista.Count() ? &FLista.Items(FIndice++) : nullptr; }

private:
  TbkTituloList& FLista;
  int FIndice = 0;
};

// A source whose first title was taken already (to choose the module): that one again, then the rest.
class PrimeiroDeNovo : public TbkFonteTitulos {
public:
  PrimeiroDeNovo(TbkTitulo& APrimeiro, TbkFonteTitulos& AResto) : FPrimeiro(&APrimeiro), FResto(AResto) {}
  TbkTitulo* Proximo() override { return FPrimeiro ? std::exchange(FPrimeiro, nullptr) : FResto.Proximo(); }

private:
  TbkTitulo* FPrimeiro;
  TbkFonteTitulos& FResto;
};

constexpr std::string_view kSemTitulos = "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia";

} // namespace

TbkTitulo* TbkTitulosRemessa::Proximo() {
  if (FCobranca.FFonteRemessa != nullptr)
    return FCobranca.FFonteRemessa->Proximo();
  TbkTituloList& lista = FCobranca.Titulos();
  return FIndice < lista.Count() ? &lista.Items(FIndice++) : nullptr;
}

bool TbkCobranca::GerarRemessa() {
  if (FTitulos.Count() == 0)
    throw Exception(std::string(kSemTitulos));
  TitulosDaLista titulos(FTitulos);
  return GerarRemessaDe(titulos, FTitulos.Items(0).Cedente.ContaBancaria.Banco.Codigo());
}

bool TbkCobranca::GerarRemessa(TbkFonteTitulos& ATitulos) {
  TbkTitulo* primeiro = ATitulos.Proximo();
  if (primeiro == nullptr)
    throw Exception(std::string(kSemTitulos));
  const std::string codigo = primeiro->Cedente.ContaBancaria.Banco.Codigo();
  PrimeiroDeNovo titulos(*primeiro, ATitulos);
  return GerarRemessaDe(titulos, codigo);
}

bool TbkCobranca::GerarRemessaDe(TbkFonteTitulos& ATitulos, const std::string& ACodigo) {
  if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
    TipoMovimento = tmRemessa;
  TLinhasParaArquivo remessa(NomeArquivo);
  ScopedValue<TbkFonteTitulos*> fonte(FFonteRemessa, &ATitulos);
  // Only the first title chooses the module; the writers refuse titles of any other bank.
  const std::string codigo = AjustarTexto(ACodigo, 3);
  const bool gerou = ChamarModuloBanco(codigo, codigo, kMensagensRemessa, [&](const TbkModuloBanco& modulo) {
    return modulo.GerarRemessa(*this, remessa);
  });
  if (!gerou)
    return false;
  // Every title taken, and so checked by its source, before the file is kept.
  while (ATitulos.Proximo() != nullptr) {
  }
  remessa.Gravar();
  return true;
}

void TbkCobranca::EntregarTituloLido(std::unique_ptr<TbkTitulo> ATitulo) {
  if (FDestinoRetorno != nullptr)
    FDestinoRetorno->Receber(*ATitulo);
  else
    FTitulos.Insert(FTitulos.Count(), std::move(ATitulo));
}

bool TbkCobranca::LerRetorno(TbkDestinoTitulos& ADestino) {
  ScopedValue<TbkDestinoTitulos*> destino(FDestinoRetorno, &ADestino);
  return LerRetorno();
}

bool TbkCobranca::LerRetorno() {
  FTitulos.Clear();
  if (!std::filesystem::is_regular_file(NomeArquivo))
    throw Exception("O arquivo " + NomeArquivo + " não foi localizado");
  TStringList retorno;
  CarregarLinhas(NomeArquivo, retorno);
  SemLinhasVaziasNoFim(retorno);
  if (retorno.Count() < 3)
    return false;

  const std::string& primeira = retorno[0];
  std::string codigo;
  switch (Length(primeira)) {
  case 240:
    LayoutArquivo = laCNAB240;
    if (Copy(primeira, 143, 1) != "2")
      NaoEhRetorno(NomeArquivo, "CNAB240");
    codigo = Copy(primeira, 1, 3);
    break;
  case 400:
    LayoutArquivo = laCNAB400;
    if (Copy(primeira, 1, 19) != "02RETORNO01COBRANCA")
      NaoEhRetorno(NomeArquivo, "CNAB400");
    codigo = Copy(primeira, 77, 3);
    break;
  default:
    LayoutArquivo = laOutro;
    NaoEhRetorno(NomeArquivo, "CNAB240 ou CNAB400");
  }
  TipoMovimento = tmRetorno;
  return ChamarModuloBanco(codigo, codigo, kMensagensRetorno,
                           [&](const TbkModuloBanco& modulo) { return modulo.LerRetorno(*this, retorno); });
}

} // namespace kelda
