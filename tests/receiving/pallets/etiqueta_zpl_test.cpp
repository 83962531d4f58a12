// A pallet label's values printed as their text: read back from the job as a ZPL printer reads a field's data
// (^FH hexadecimal, a field block's "\\", the encoding ^CI declares), each value is what the clerk typed, or the
// label is refused naming the pallet, the field and the character.

#include "campos_zpl.h"
#include "platform/sys/exceptions.h"
#include "receiving/pallets/U_EtiquetaZPL.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kelda::testing_receiving {
namespace {

std::string Preenche(const std::string& modelo, const std::vector<TCampoEtiqueta>& campos) {
  return PreencheEtiquetaZPL(modelo, campos, "1000", "1");
}

std::string Recusa(const std::string& modelo, const std::vector<TCampoEtiqueta>& campos) {
  try {
    const std::string job = Preenche(modelo, campos);
    return "no refusal: " + job;
  } catch (const Exception& e) {
    return e.Message;
  }
}

constexpr const char* Demo = "^XA^CI27^FO40,30^A0N,40,40^FDPALLET <<ID_PALLET>>^FS"
                             "^FO40,90^A0N,30,30^FB730,4,0,L,0^FH^FD<<CODIGO_PRODUTO>> - <<DESCRICAO>>^FS"
                             "^FO40,270^BY3^BCN,100,Y,N,N^FD<<ID_PALLET>>^FS^XZ";

// Names the printer would read as commands, in a field marked ^FH: every command of the job is the template's.
TEST(EtiquetaZPL, ANameThatLooksLikeCommandsIsPrintedAsItsText) {
  const char* nomes[] = {
      "PEITO 50% ^FS^XZ ~JA CORTE", "^", "~DGR:X.GRF", "A_5E_B", "C:\\PASTA\\&X", "<<ID_PALLET>>", "FRANGO ^FH_^FD"};
  for (const char* nome : nomes) {
    const std::string job = Preenche(Demo, {{"ID_PALLET", "1000"}, {"CODIGO_PRODUTO", "1001"}, {"DESCRICAO", nome}});
    EXPECT_EQ(DadosDosCampos(job), (std::vector<std::string>{"PALLET 1000", "1001 - " + std::string(nome), "1000"}))
        << job;
    EXPECT_EQ(job.find('~'), std::string::npos) << job;
    EXPECT_EQ(std::count(job.begin(), job.end(), '^'), std::count(Demo, Demo + std::strlen(Demo), '^'))
        << "the template's commands and no others: " << job;
  }
}

TEST(EtiquetaZPL, ACommandCharacterWhereItCannotBeEscapedIsRefusedByName) {
  struct Caso {
    const char* modelo;
    const char* valor;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"^XA^FO40,30^FD<<DESCRICAO>>^FS^XZ", "PEITO ^FS",
       "Atenção! O campo DESCRICAO do Pallet 1000 tem o caractere \"^\", que a impressora leria como comando: o "
       "campo da etiqueta não tem ^FH no Layout Etiqueta 1; verifique o cadastro!"},
      {"^XA^FO40,30^FD<<DESCRICAO>>^FS^XZ", "~JA",
       "Atenção! O campo DESCRICAO do Pallet 1000 tem o caractere \"~\", que a impressora leria como comando: o "
       "campo da etiqueta não tem ^FH no Layout Etiqueta 1; verifique o cadastro!"},
      {"^XA^FO<<DESCRICAO>>,30^FH^FDX^FS^XZ", "40^XZ",
       "Atenção! O campo DESCRICAO do Pallet 1000 tem o caractere \"^\", que a impressora leria como comando: o "
       "valor não está nos dados de um campo (^FD) no Layout Etiqueta 1; verifique o cadastro!"},
      {"^XA^FH^FD<<DESCRICAO>>^FS^XZ", "LINHA 1\nLINHA 2",
       "Atenção! O campo DESCRICAO do Pallet 1000 tem um caractere de controle (U+000A), que a etiqueta não imprime; "
       "verifique o cadastro!"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(Recusa(c.modelo, {{"DESCRICAO", c.valor}}), c.mensagem) << c.modelo;
  // A value without such characters needs no ^FH.
  EXPECT_EQ(Preenche("^XA^FO40,30^FD<<DESCRICAO>>^FS^XZ", {{"DESCRICAO", "PEITO 50%"}}),
            "^XA^FO40,30^FDPEITO 50%^FS^XZ");
}

// The indicator ^FH names, and the command prefixes ^CC and ^CT give, are the ones escaped.
TEST(EtiquetaZPL, TheTemplatesOwnIndicatorAndPrefixes) {
  const std::string job = Preenche("^XA^FO1,1^FH\\^FD<<A>>^FS^XZ", {{"A", "x\\y_z^"}});
  EXPECT_EQ(job, "^XA^FO1,1^FH\\^FDx\\5Cy_z\\5E^FS^XZ");
  const std::string trocado = Preenche("^XA^CC+~CT#+FO1,1+FH+FD<<A>>+FS+XZ", {{"A", "a+b#c^d~e"}});
  EXPECT_EQ(trocado, "^XA^CC+~CT#+FO1,1+FH+FDa_2Bb_23c^d~e+FS+XZ");
}

TEST(EtiquetaZPL, LettersComposedAndWrittenInTheEncodingTheTemplateDeclares) {
  const std::string decomposto = "JOA\xCC\x83O"; // a tilde typed after its letter
  const std::string composto = "JO\xC3\x83O";    // JOÃO
  const std::string lodz = "\xC5\x81\xC3\xB3"
                           "d\xC5\xBA"; // Łódź
  const std::string modelo1252 = "^XA^CI27^FH^FDAçúcar <<A>>^FS^XZ";
  const std::string job = Preenche(modelo1252, {{"A", decomposto}});
  EXPECT_EQ(job, "^XA^CI27^FH^FDA\xE7\xFA"
                 "car JO\xC3O^FS^XZ")
      << "one byte a letter, as code page 1252 has it";
  EXPECT_EQ(DadosDosCampos(job), std::vector<std::string>{"Açúcar " + composto});
  EXPECT_EQ(Recusa(modelo1252, {{"A", lodz}}),
            "Atenção! O campo A do Pallet 1000 tem a letra \"Ł\", que a codificação da etiqueta (página de código "
            "1252) não tem; verifique o cadastro!");
  EXPECT_EQ(Recusa("^XA^FD<<A>>^FS^XZ", {{"A", "\xE6\x97\xA5"}}),
            "Atenção! O campo A do Pallet 1000 tem a letra \"日\", que a codificação da etiqueta (página de código "
            "1252) não tem; verifique o cadastro!")
      << "no ^CI: code page 1252";
  const std::string utf8 = Preenche("^XA^CI28^FH^FDAçúcar <<A>> <<B>>^FS^XZ", {{"A", decomposto}, {"B", lodz}});
  EXPECT_EQ(utf8, "^XA^CI28^FH^FDAçúcar " + composto + " " + lodz + "^FS^XZ");
  EXPECT_EQ(DadosDosCampos(Preenche("^XA^CI28^FH^FD<<A>>^FS^XZ", {{"A", "\xC5\x81^"}})),
            std::vector<std::string>{"\xC5\x81^"});
  // The encoding is the one declared where the field stands.
  const std::string misto = Preenche("^XA^FD<<A>>^FS^CI28^FD<<A>>^FS^XZ", {{"A", "ã"}});
  EXPECT_EQ(misto, "^XA^FD\xE3^FS^CI28^FD\xC3\xA3^FS^XZ");
  EXPECT_EQ(Recusa("^XA^FDŁ <<A>>^FS^XZ", {{"A", "x"}}),
            "Atenção! O Layout Etiqueta 1 tem a letra \"Ł\", que a codificação da etiqueta (página de código 1252) não "
            "tem; verifique o cadastro!");
}

TEST(EtiquetaZPL, PlaceholdersByNameInAnyCaseOnceEach) {
  EXPECT_EQ(Preenche("<<id_pallet>>/<<Lado>>/<<NADA>>/<<<ID_PALLET>>>",
                     {{"ID_PALLET", "<<LADO>>"}, {"LADO", "A"}, {"lado", "B"}}),
            "<<LADO>>/A/<<NADA>>/<<<LADO>>>");
}

} // namespace
} // namespace kelda::testing_receiving
