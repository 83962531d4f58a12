#pragma once
// A pallet label from its layout's template: ZPL text in which a field of the layout's query is written as its
// name between "<<" and ">>". Each value is printed as its text, as typed:
//
//   ^XA^CI27^FO40,90^A0N,30,30^FB730,3,0,L^FH^FD<<DESCRICAO>>^FS^XZ      "PEITO 50% ^FS ~JA" prints whole
//
// - a value goes in once, where its placeholder is: the values are never read for placeholders again;
// - inside the data of a field marked ^FH (its indicator, "_" unless the template names one), a character the
//   printer would read as a command (the command prefixes "^" and "~", or the ones ^CC and ^CT give, and the
//   indicator itself) is written as the indicator and its bytes in hexadecimal; in a field block (^FB) a
//   backslash is doubled, as the block reads "\\" as one; anywhere else such a character is refused;
// - the text is composed (NFC) and written in the encoding the template declares where it stands: ^CI28 is
//   UTF-8, any other (or none) code page 1252; a letter the encoding lacks is refused, as is a control character.
// A refusal names the pallet, the field and the character (or the layout, for its own text).

#include <string>
#include <string_view>
#include <vector>

namespace kelda {

struct TCampoEtiqueta {
  std::string Nome;  // the field's display name
  std::string Valor; // its value as text
};

// The label's bytes for the printer (without the job's closing line break). A placeholder whose name is no
// field's stays as it is; a name two fields share takes the first's value. Raises Exception when a value
// cannot be printed as its text.
std::string PreencheEtiquetaZPL(std::string_view Modelo, const std::vector<TCampoEtiqueta>& Campos,
                                const std::string& IdPallet, const std::string& IdLayout);

} // namespace kelda
