/*
 * Fills a ZPL label template for a pallet: each <<name>> matching a field, case-insensitively with
 * the first match winning, is replaced by that field's value, and all other text is copied. The
 * loop reads the template character by character and keeps in TEstadoZPL the command prefixes
 * (changed by CC and CT), the encoding (^CI28 selects UTF-8, any other ^CI the ANSI one), whether
 * it is inside ^FD or ^FV data, and the ^FH and ^FB marks. TEtiqueta uses that state to escape
 * each value, or to throw an Exception naming the field, pallet and layout.
 */
#include "receiving/pallets/U_EtiquetaZPL.h"

#include "platform/sys/encoding.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/strutils.h"

#include <optional>

namespace kelda {

namespace {

enum class TCodificacao { Ansi, Utf8 };

// Where the template stands as it is read: the command prefixes, the encoding, and the field being written.
struct TEstadoZPL {
  char32_t Circunflexo = U'^';
  char32_t Til = U'~';
  TCodificacao Codificacao = TCodificacao::Ansi;
  bool Dados = false; // in a field's data (after ^FD or ^FV, up to the next command)
  bool Hexa = false;  // the field is marked ^FH
  // Starts as '_'; ^FH may set another, and ^FS, ^XA and ^XZ reset it.
  char32_t Indicador = U'_';
  bool Bloco = false; // the field is a block (^FB)
};

std::string Caractere(char32_t c) {
  std::string texto;
  Utf8Append(texto, c);
  return texto;
}

std::string CodigoUnicode(char32_t c) {
  // Always "U+" and at least four hex digits: a tab, 0x09, gives U+0009.
  return "U+" + IntToHex(static_cast<std::int64_t>(c), 4);
}

class TEtiqueta {
public:
  TEtiqueta(const std::string& IdPallet, const std::string& IdLayout) : FIdPallet(IdPallet), FIdLayout(IdLayout) {}

  std::string Texto;
  TEstadoZPL Estado;

  // A character of the template's own text.
  void DoModelo(char32_t c) {
    if (!Escreve(c))
      throw Exception("Atenção! O Layout Etiqueta " + FIdLayout + " tem a letra \"" + Caractere(c) +
                      "\", que a codificação da etiqueta (" + NomeCodificacao() + ") não tem; verifique o cadastro!");
  }

  void Valor(const TCampoEtiqueta& Campo) {
    const std::string valor = NormalizeNfc(Campo.Valor);
    const std::string campo = "Atenção! O campo " + Campo.Nome + " do Pallet " + FIdPallet;
    for (std::size_t i = 0; i < valor.size();) {
      const char32_t c = Utf8Decode(valor, i);
      // C0 controls, DEL and C1 controls are refused before any other test.
      if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
        throw Exception(campo + " tem um caractere de controle (" + CodigoUnicode(c) +
                        "), que a etiqueta não imprime; verifique o cadastro!");
      const bool comando = c == Estado.Circunflexo || c == Estado.Til;
      // Inside ^FH data with '_' as indicator, the value "a^b" is written "a_5Eb" and a '_'
      // becomes "_5F". Outside data, or in data without ^FH, a prefix throws, while the indicator
      // is then plain text.
      if (comando || (Estado.Dados && Estado.Hexa && c == Estado.Indicador)) {
        if (!Estado.Dados || !Estado.Hexa)
          throw Exception(
              campo + " tem o caractere \"" + Caractere(c) + "\", que a impressora leria como comando: " +
              (Estado.Dados ? "o campo da etiqueta não tem ^FH" : "o valor não está nos dados de um campo (^FD)") +
              " no Layout Etiqueta " + FIdLayout + "; verifique o cadastro!");
        const std::optional<std::string> bytes = Bytes(c);
        if (!bytes)
          throw Exception(campo + " tem o caractere \"" + Caractere(c) + "\", que a codificação da etiqueta (" +
                          NomeCodificacao() + ") não tem; verifique o cadastro!");
        for (const char b : *bytes) {
          Utf8Append(Texto, Estado.Indicador);
          Texto += IntToHex(static_cast<unsigned char>(b), 2);
        }
        continue;
      }
      // In ^FB data each backslash is written twice.
      if (Estado.Dados && Estado.Bloco && c == U'\\') {
        Texto += "\\\\";
        continue;
      }
      if (!Escreve(c))
        throw Exception(campo + " tem a letra \"" + Caractere(c) + "\", que a codificação da etiqueta (" +
                        NomeCodificacao() + ") não tem; verifique o cadastro!");
    }
  }

private:
  std::optional<std::string> Bytes(char32_t c) const {
    if (Estado.Codificacao == TCodificacao::Utf8)
      return Caractere(c);
    const std::optional<char> byte = AnsiByte(c);
    return byte ? std::optional(std::string(1, *byte)) : std::nullopt;
  }
  bool Escreve(char32_t c) {
    const std::optional<std::string> bytes = Bytes(c);
    if (bytes)
      Texto += *bytes;
    return bytes.has_value();
  }
  std::string NomeCodificacao() const {
    return Estado.Codificacao == TCodificacao::Utf8 ? "UTF-8" : "página de código 1252";
  }
  // Held by reference: the strings must outlive the object, as the parameters of
  // PreencheEtiquetaZPL do.
  const std::string& FIdPallet;
  const std::string& FIdLayout;
};

char MaiusculaAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The command at p (its prefix read): its two letters, upper case; empty at the template's end or where no two
// plain characters follow.
std::string Comando(std::string_view modelo, std::size_t p) {
  // A prefix at the end, or one followed by a byte of 0x80 or more, gives no command; "^fd" reads
  // as FD.
  if (p + 2 > modelo.size() || static_cast<unsigned char>(modelo[p]) >= 0x80 ||
      static_cast<unsigned char>(modelo[p + 1]) >= 0x80)
    return {};
  return {MaiusculaAscii(modelo[p]), MaiusculaAscii(modelo[p + 1])};
}

} // namespace

std::string PreencheEtiquetaZPL(std::string_view Modelo, const std::vector<TCampoEtiqueta>& Campos,
                                const std::string& IdPallet, const std::string& IdLayout) {
  const std::string modelo = NormalizeNfc(Modelo);
  TEtiqueta etiqueta(IdPallet, IdLayout);
  TEstadoZPL& estado = etiqueta.Estado;
  etiqueta.Texto.reserve(modelo.size() + 64);
  for (std::size_t i = 0; i < modelo.size();) {
    // A "<<" with no later ">>", or with an unknown name, falls through and is copied as template
    // text, so "<<X>>" with no field X stays in the label.
    if (modelo.compare(i, 2, "<<") == 0) {
      if (const std::size_t fim = modelo.find(">>", i + 2); fim != std::string::npos) {
        const std::string_view nome = std::string_view(modelo).substr(i + 2, fim - i - 2);
        const TCampoEtiqueta* campo = nullptr;
        for (const TCampoEtiqueta& c : Campos)
          if (campo == nullptr && AnsiSameText(c.Nome, nome))
            campo = &c;
        if (campo != nullptr) {
          etiqueta.Valor(*campo);
          i = fim + 2;
          continue;
        }
      }
    }
    std::size_t proximo = i;
    const char32_t c = Utf8Decode(modelo, proximo);
    if (c != estado.Circunflexo && c != estado.Til) {
      etiqueta.DoModelo(c);
      i = proximo;
      continue;
    }
    // A command: whatever it is, the field's data end here.
    const bool circunflexo = c == estado.Circunflexo;
    const std::string comando = Comando(modelo, proximo);
    etiqueta.DoModelo(c);
    i = proximo;
    estado.Dados = false;
    // A prefix with no readable command is copied alone and scanning resumes after it.
    if (comando.empty())
      continue;
    // The letters are copied in the template's own case; only the comparisons use upper case.
    etiqueta.Texto += modelo.substr(i, 2);
    i += 2;
    // The character after the command, its parameter, when there is one.
    std::size_t depois = i;
    const char32_t parametro = i < modelo.size() ? Utf8Decode(modelo, depois) : 0;
    // There is no parameter at the end, at a prefix or at a line break; only FH, CC and CT use it,
    // and only CC and CT consume it.
    const bool temParametro = i < modelo.size() && parametro != estado.Circunflexo && parametro != estado.Til &&
                              parametro != U'\r' && parametro != U'\n';
    // Data begin only after the first prefix (^ unless CC changed it); the same command after the
    // second prefix leaves Dados false.
    if (circunflexo && (comando == "FD" || comando == "FV")) {
      estado.Dados = true;
    } else if (circunflexo && comando == "FH") {
      estado.Hexa = true;
      // With "^FH\" the indicator becomes a backslash; a bare ^FH keeps '_'.
      estado.Indicador = temParametro ? parametro : U'_';
    } else if (circunflexo && comando == "FB") {
      estado.Bloco = true;
    } else if (comando == "FS" || comando == "XA" || comando == "XZ") {
      // Prefixes and encoding survive these commands; only the field marks are reset.
      estado.Hexa = estado.Bloco = false;
      estado.Indicador = U'_';
    } else if ((comando == "CC" || comando == "CT") && temParametro) {
      // The new prefix is the command's own text, not a command.
      etiqueta.DoModelo(parametro);
      // After "^CC+" the next "+FD" starts data; the '+' itself is written as text before the
      // prefix changes.
      i = depois;
      (comando == "CC" ? estado.Circunflexo : estado.Til) = parametro;
    } else if (circunflexo && comando == "CI") {
      std::size_t fim = i;
      while (fim < modelo.size() && modelo[fim] >= '0' && modelo[fim] <= '9')
        ++fim;
      // Only the exact digits 28 select UTF-8: "^CI280" or a bare ^CI selects ANSI. The digits are
      // left for the loop to copy as text.
      estado.Codificacao = modelo.substr(i, fim - i) == "28" ? TCodificacao::Utf8 : TCodificacao::Ansi;
    }
  }
  return std::move(etiqueta.Texto);
}

} // namespace kelda
