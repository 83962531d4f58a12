/*
 * Checks, bank by bank, the slip-number check digit, the 25-character free field, five printed
 * texts, the 44-digit bar code and the 54-character typeable line that a TbkTitulo produces. Each
 * case takes a fresh title from NovoTitulo, fills the shared account and issuer through Base, then
 * applies its own changes before reading the results through the title's methods and the fixture's
 * CampoLivre and Formatar helpers. The Bancos fixture sets the clock to a year unlike the slips'
 * dates, so an output that followed the clock would stand out. Further tests recompute code and
 * line structure for every registered bank and check reference values. They also cover the year
 * rule of bank 237 with correspondent 422, bank 399's unregistered and Julian-date rules, and the
 * errors raised for lettered slip numbers, oversized values and unusable due dates.
 */
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "bank_slips/banks/bkCob021.h"
#include "bank_slips/banks/bkCob399.h"
#include "bank_slips/model/bkDigitos.h"
#include "bk_fixture.h"
#include "platform/sys/exceptions.h"

namespace kelda {
namespace {

using bk_teste::CampoLivre;
using bk_teste::Formatar;
using bk_teste::NovoTitulo;

// The account and issuer every case starts from; the cases change what their rule reads.
void Base(TbkTitulo& t) {
  TbkContaBancaria& conta = t.Cedente.ContaBancaria;
  conta.CodigoAgencia = "1234";
  conta.DigitoAgencia = "5";
  conta.NumeroConta = "67890";
  conta.DigitoConta = "1";
  // The blanks around USO matter: expected texts show banks printing it untouched (" USO "),
  // trimmed ("USO") or trimmed and zero-padded to a fixed width ("0000USO", "0000000USO"), while
  // rows that blank it often expect the "<uso>" default instead.
  conta.UsoBanco = " USO ";
  // Issuer 445566 with digit 7 surfaces padded in many expected texts, e.g. 0445566-7 for bank 707
  // and 00445566 inside bank 001's free field.
  t.Cedente.CodigoCedente = "445566";
  t.Cedente.DigitoCodigoCedente = "7";
  // Rows that set no portfolio print this 109, some banks only in part: "09" for bank 001, "10"
  // for bank 104.
  t.Carteira = "109";
  t.NossoNumero = "12345678";
  // The year 26 of this issue date is what bank 237 with correspondent 422 writes into its slip
  // number, rather than the clock's year.
  t.DataDocumento = EncodeDate(2026, 12, 1);
  // With this due date every expected code has 1661 right after its general digit; the bank 409
  // row moves the date and gets 9711 there instead.
  t.DataVencimento = EncodeDate(2026, 12, 15);
  // The value appears in every expected code as the ten digits 0001234567 after those four factor
  // digits, and again at the end of each typeable line.
  t.ValorDocumento = Currency::FromRaw(123456700); // 12,345.67
}

// Checks the layout of a code and its typeable line on their own terms: 44 digits, the general check digit
// of the other 43 (modulo 11, weights 2 to 9, 0, 1 and 10 written as 1), 54 characters, and each field's
// modulo-10 digit.
void VerificarCodigo(const std::string& codigo, const std::string& linha) {
  // ASSERT returns from this function on failure, so the index arithmetic below never runs on a
  // short or non-numeric code.
  ASSERT_EQ(codigo.size(), 44u) << codigo;
  ASSERT_EQ(codigo.find_first_not_of("0123456789"), std::string::npos) << codigo;
  // Index 4 holds the general check digit, so the sum runs over the other 43 digits.
  const std::string semDigito = codigo.substr(0, 4) + codigo.substr(5);
  int soma = 0;
  for (std::size_t i = 0; i < semDigito.size(); ++i)
    soma += (semDigito[semDigito.size() - 1 - i] - '0') * static_cast<int>(2 + i % 8);
  // Remainders 0 and 1 would give 11 and 10, and both are written as 1; a sum of 77, for instance,
  // leaves remainder 0 and expects digit 1.
  const int digito = 11 - soma % 11;
  EXPECT_EQ(codigo[4] - '0', digito >= 10 ? 1 : digito) << codigo;

  // The line is five blank-separated groups: three fields with a dot after their fifth digit, the
  // general digit at index 38, and fourteen digits from index 40.
  ASSERT_EQ(linha.size(), 54u) << linha;
  // Weights from the right alternate 2, 1 and a two-digit product adds its digits; for 341910912,
  // the first field of the 341 rows, 4+1+9+0+2+9+2+4+6 = 37 gives digit 3, the last character of
  // 34191.09123.
  const auto modulo10 = [](const std::string& s) {
    int total = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const int p = (s[s.size() - 1 - i] - '0') * (i % 2 == 0 ? 2 : 1);
      total += p / 10 + p % 10;
    }
    // The outer % 10 turns a total already ending in 0 into digit 0 rather than 10.
    return (10 - total % 10) % 10;
  };
  // Each substr skips the dot: the first field keeps nine data digits plus its check digit, the
  // other two ten plus theirs.
  const std::string campo1 = linha.substr(0, 5) + linha.substr(6, 5);
  const std::string campo2 = linha.substr(12, 5) + linha.substr(18, 6);
  const std::string campo3 = linha.substr(25, 5) + linha.substr(31, 6);
  // In order, the fields carry the bank and currency digits (code 0-3) and then the whole free
  // field (code 19-43), split 5, 10 and 10.
  EXPECT_EQ(campo1.substr(0, 9), codigo.substr(0, 4) + codigo.substr(19, 5));
  EXPECT_EQ(campo2.substr(0, 10), codigo.substr(24, 10));
  EXPECT_EQ(campo3.substr(0, 10), codigo.substr(34, 10));
  EXPECT_EQ(campo1.back() - '0', modulo10(campo1.substr(0, 9)));
  EXPECT_EQ(campo2.back() - '0', modulo10(campo2.substr(0, 10)));
  EXPECT_EQ(campo3.back() - '0', modulo10(campo3.substr(0, 10)));
  // The general digit and the factor-plus-value digits (code 5-18) are copied into the line
  // unchanged.
  EXPECT_EQ(linha.substr(38, 1), codigo.substr(4, 1));
  EXPECT_EQ(linha.substr(40), codigo.substr(5, 14));
}

// One expected outcome: preparar runs after Base on a fresh title, and the other members are
// compared with DigitoNossoNumero, CampoLivre, Formatar's five texts, the code and its line.
struct CasoBanco {
  std::string codigo;
  std::string descricao;
  std::function<void(TbkTitulo&)> preparar;
  // A string, not a digit: bank 021 expects two characters ("90") and several banks the letter
  // "P".
  std::string digito;
  // 25 characters, matching the last 25 of codigoBarra.
  std::string campoLivre;
  // A text still reading "<...>" means the bank left the fixture's default in place.
  bk_teste::TextosBoleto textos;
  std::string codigoBarra;
  std::string linhaDigitavel;
};

// One row per rule of each bank: the slip-number digit, the free field, the five printed texts (from the
// defaults "<agencia>", "<nosso>", "<carteira>", "<especie>", "<uso>"), and the whole code and line.
const CasoBanco kCasos[] = {
    {"341",
     "slip number of nine digits loses its first",
     [](TbkTitulo& t) { t.NossoNumero = "912345678"; },
     "7",
     "1091234567871234678900000",
     {"1234/45566-7", "109/12345678-7", "109", "DM", "USO"},
     "34196166100012345671091234567871234678900000",
     "34191.09123 34567.871230 46789.000000 6 16610001234567"},
    {"341",
     "typical",
     [](TbkTitulo&) {},
     "7",
     "1091234567871234678900000",
     {"1234/45566-7", "109/12345678-7", "109", "DM", "USO"},
     "34196166100012345671091234567871234678900000",
     "34191.09123 34567.871230 46789.000000 6 16610001234567"},
    {"707",
     "typical",
     [](TbkTitulo& t) { t.Cedente.CodigoConvenio = "7654321"; },
     "7",
     "1234109765432100123456787",
     {"1234-5/0445566-7", "12345/109/0012345678-7", "109", "DM", " USO "},
     "70791166100012345671234109765432100123456787",
     "70791.23415 09765.432100 01234.567871 1 16610001234567"},
    {"224",
     "typical",
     [](TbkTitulo& t) { t.Cedente.CodigoConvenio = "7654321"; },
     "7",
     "1234109765432100123456787",
     {"1234/0004455667", "1234/109/0012345678-7", "109", "DM", " USO "},
     "22499166100012345671234109765432100123456787",
     "22491.23411 09765.432100 01234.567871 9 16610001234567"},
    {"246",
     "typical",
     [](TbkTitulo& t) { t.Cedente.CodigoConvenio = "7654321"; },
     "7",
     "1234109765432100123456787",
     {"01234/004455667", "12345/109/0012345678-7", "109", "DM", "USO"},
     "24691166100012345671234109765432100123456787",
     "24691.23414 09765.432100 01234.567871 1 16610001234567"},
    {"212",
     "typical",
     [](TbkTitulo& t) { t.Cedente.CodigoConvenio = "7654321"; },
     "7",
     "1234109765432100123456787",
     {"01234/004455667", "12345/109/0012345678-7", "109", "DM", "USO"},
     "21295166100012345671234109765432100123456787",
     "21291.23416 09765.432100 01234.567871 5 16610001234567"},
    {"643",
     "typical, no hyphen before the digit",
     [](TbkTitulo& t) { t.Cedente.CodigoConvenio = "7654321"; },
     "7",
     "1234109765432100123456787",
     {"1234/0445566", "1234/109/00123456787", "109", "DM", " USO "},
     "64391166100012345671234109765432100123456787",
     "64391.23412 09765.432100 01234.567871 1 16610001234567"},
    {"604",
     "typical",
     [](TbkTitulo& t) { t.Cedente.CodigoConvenio = "7654321"; },
     "7",
     "1234109765432100123456787",
     {"12345/004455667", "12345/109/0012345678-7", "109", "DM", "USO"},
     "60491166100012345671234109765432100123456787",
     "60491.23414 09765.432100 01234.567871 1 16610001234567"},
    {"001",
     "six-character agreement",
     [](TbkTitulo& t) {
       // A six-character agreement puts the eleven-digit slip first in the free field, then agency
       // 1234, issuer 00445566 and the portfolio's last two digits 09.
       t.Cedente.CodigoConvenio = "123456";
       t.NossoNumero = "12345678901";
     },
     "0",
     "1234567890112340044556609",
     {"1234-5/00445566-7", "12345678901", "09", "DM", "USO"},
     "00192166100012345671234567890112340044556609",
     "00191.23454 67890.112344 00445.566094 2 16610001234567"},
    {"001",
     "eight-character agreement",
     [](TbkTitulo& t) {
       t.Cedente.CodigoConvenio = "12345678";
       t.NossoNumero = "12345678901";
       // Only this flag changes the printed texts: the slip gains "-0", while digit and free field
       // equal the six-character row.
       t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
     },
     "0",
     "1234567890112340044556609",
     {"1234-5/00445566-7", "12345678901-0", "09", "DM", "USO"},
     "00192166100012345671234567890112340044556609",
     "00191.23454 67890.112344 00445.566094 2 16610001234567"},
    {"001",
     "seven characters as stored, blanks count",
     [](TbkTitulo& t) {
       // The leading blank makes the stored agreement seven characters long, so this row takes the
       // seven-character layout: six zeros, the slip padded to seventeen digits, then 09.
       t.Cedente.CodigoConvenio = " 123456";
       t.NossoNumero = "12345678901";
       t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
     },
     "0",
     "0000000000001234567890109",
     {"1234-5/00445566-7", "00000012345678901-0", "09", "DM", "USO"},
     "00191166100012345670000000000001234567890109",
     "00190.00009 00000.001230 45678.901096 1 16610001234567"},
    {"001",
     "seven-character agreement",
     [](TbkTitulo& t) {
       t.Cedente.CodigoConvenio = "1234567";
       // Seventeen digits fill that slot exactly, giving 000000, 12345678901234567 and 09.
       t.NossoNumero = "12345678901234567";
     },
     "5",
     "0000001234567890123456709",
     {"1234-5/00445566-7", "12345678901234567", "09", "DM", "USO"},
     "00194166100012345670000001234567890123456709",
     "00190.00009 01234.567897 01234.567095 4 16610001234567"},
    {"004",
     "typical",
     [](TbkTitulo& t) {
       t.NossoNumero = "1234567";
       // The free field reads agency 1234, account 0067890, account digit 1, slip 1234567, its
       // digit 9, portfolio 21 and 000.
       t.Carteira = "21";
     },
     "9",
     "1234006789011234567921000",
     {"1234-5/0445566-7", "1234567-9", "21", "DM", "USO"},
     "00491166100012345671234006789011234567921000",
     "00491.23409 06789.011233 45679.210000 1 16610001234567"},
    {"033",
     "seven-character slip number",
     [](TbkTitulo& t) {
       t.NossoNumero = "1234567";
       t.Cedente.CodigoCedente = "1234567";
       // Free field: 9, issuer 1234567, the slip padded to twelve digits, its digit 9, 0 and
       // portfolio 101.
       t.Carteira = "101";
     },
     "9",
     "9123456700000123456790101",
     {"1234/1234567", "1234567-9", "101", "DM", "USO"},
     "03399166100012345679123456700000123456790101",
     "03399.12347 56700.000120 34567.901011 9 16610001234567"},
    {"033",
     "longer slip number and issuer code",
     [](TbkTitulo& t) {
       t.NossoNumero = "123456789012";
       // A nine-digit issuer keeps only its last seven, 3456789, in the free field, while the
       // printed text shows all nine.
       t.Cedente.CodigoCedente = "123456789";
       t.Carteira = "101";
     },
     "3",
     "9345678912345678901230101",
     {"1234/123456789", "123456789012-3", "101", "DM", "USO"},
     "03398166100012345679345678912345678901230101",
     "03399.34564 78912.345671 89012.301019 8 16610001234567"},
    {"104",
     "issuer code of six positions and its digit",
     [](TbkTitulo& t) {
       t.Cedente.CodigoCedente = "123456";
       t.Cedente.DigitoCodigoCedente = "7";
       t.NossoNumero = "14000000000000123";
       t.Carteira = "SR";
       // Portfolio SR prints as it is and the trade bill prints DM; the free field starts with
       // issuer and digit, 1234567.
       t.EspecieDocumento = edDuplicataMercantil;
     },
     "1",
     "1234567000100040000001231",
     {"1234/123456-7", "14000000000000123-1", "SR", "DM", "USO"},
     "10497166100012345671234567000100040000001231",
     "10491.23456 67000.100049 00000.012310 7 16610001234567"},
    {"104",
     "issuer code of seven positions",
     [](TbkTitulo& t) {
       t.Cedente.CodigoCedente = "1234567";
       t.Cedente.DigitoCodigoCedente = "7";
       // With seven positions the free field starts with the seven issuer digits and no issuer
       // digit, so it still begins 1234567 as in the six-position row.
       t.Cedente.Cedente7posicoes = true;
       t.NossoNumero = "24000000000000456";
       t.Carteira = "R";
       // Portfolio R prints padded to "R ", and the rent species prints as an empty text.
       t.EspecieDocumento = edAluguel;
     },
     "5",
     "1234567000200040000004560",
     {"1234/1234567-7", "24000000000000456-5", "R ", "", "USO"},
     "10499166100012345671234567000200040000004560",
     "10491.23456 67000.200047 00000.045609 9 16610001234567"},
    {"104",
     "species table",
     [](TbkTitulo& t) {
       t.Cedente.CodigoCedente = "123456";
       t.NossoNumero = "14000000000000001";
       // With no portfolio of its own, Base's 109 prints as "10"; the invoice species prints
       // "FAT".
       t.EspecieDocumento = edFatura;
     },
     "4",
     "1234567000100040000000014",
     {"1234/123456-7", "14000000000000001-4", "10", "FAT", "USO"},
     "10499166100012345671234567000100040000000014",
     "10491.23456 67000.100049 00000.000141 9 16610001234567"},
    {"275",
     "typical",
     [](TbkTitulo& t) {
       t.NossoNumero = "1234567";
       // Bank 275 prints portfolio 20 as "0", the slip padded to fifteen digits and an empty
       // species; its free field ends with the slip padded to thirteen.
       t.Carteira = "20";
     },
     "9",
     "1234006789010000001234567",
     {"1234/0067890-1", "000000001234567-9", "0", "", "USO"},
     "27599166100012345671234006789010000001234567",
     "27591.23405 06789.010003 00012.345674 9 16610001234567"},
    {"356",
     "typical",
     [](TbkTitulo& t) {
       t.NossoNumero = "1234567";
       // Bank 356 writes 9 after the account in both the free field and the agency text, where the
       // stored account digit is 1, and prints the slip without its digit.
       t.Carteira = "20";
     },
     "9",
     "1234006789090000001234567",
     {"1234/0067890-9", "1234567", "20", "DM", "USO"},
     "35698166100012345671234006789090000001234567",
     "35691.23403 06789.090005 00012.345674 8 16610001234567"},
    {"347",
     "typical",
     [](TbkTitulo& t) {
       t.NossoNumero = "123456";
       t.Carteira = "1";
       // The printed issuer is padded to seven with digit 8, not the stored 7; portfolio 1 prints
       // "1 " and the trade bill prints as 01.
       t.EspecieDocumento = edDuplicataMercantil;
     },
     "3",
     "1234044556680000000123456",
     {"1234.0445566.8", "0000000123456", "1 ", "01", "USO"},
     "34798166100012345671234044556680000000123456",
     "34791.23402 44556.680005 00001.234566 8 16610001234567"},
    {"347",
     "service bill by indication",
     [](TbkTitulo& t) {
       t.NossoNumero = "654321";
       t.Carteira = "20";
       // The service bill by indication prints as 08.
       t.EspecieDocumento = edDuplicataServicoIndicacao;
     },
     "2",
     "1234044556650000000654321",
     {"1234.0445566.5", "0000000654321", "20", "08", "USO"},
     "34795166100012345671234044556650000000654321",
     "34791.23402 44556.650008 00006.543219 5 16610001234567"},
    {"347",
     "species without a text",
     [](TbkTitulo& t) {
       t.NossoNumero = "654321";
       t.Carteira = "20";
       // An invoice has no text at bank 347, so the species is empty while every other output
       // equals the previous row.
       t.EspecieDocumento = edFatura;
     },
     "2",
     "1234044556650000000654321",
     {"1234.0445566.5", "0000000654321", "20", "", "USO"},
     "34795166100012345671234044556650000000654321",
     "34791.23402 44556.650008 00006.543219 5 16610001234567"},
    {"409",
     "reference values",
     [](TbkTitulo& t) {
       t.NossoNumero = "1234567890";
       // The due date shows in the free field as 240509 after its first two characters and changes
       // the code's factor digits to 9711.
       t.DataVencimento = EncodeDate(2024, 5, 9);
       // A two-digit agency prints right-aligned with blanks ("  12") but zero-padded (0012) in
       // the free field.
       t.Cedente.ContaBancaria.CodigoAgencia = "12";
       // The second digit 7 closes both the free field and the printed slip 1/12345678900/7;
       // portfolio 2 prints as "2  ".
       t.Carteira = "2";
     },
     "0",
     "0424050900125123456789007",
     {"  12-5/445566-7", "1/12345678900/7", "2  ", "DM", "USO"},
     "40998971100012345670424050900125123456789007",
     "40990.42402 50900.125126 34567.890073 8 97110001234567"},
    {"422",
     "typical",
     [](TbkTitulo& t) {
       t.NossoNumero = "12345678";
       t.Cedente.CodigoCedente = "123";
       // Agency prints padded to five and issuer to eight before the issuer digit; portfolio 1
       // prints as 01.
       t.Carteira = "1";
     },
     "9",
     "7012340006789071234567892",
     {"01234/00000123-7", "12345678-9", "01", "DM", "USO"},
     "42297166100012345677012340006789071234567892",
     "42297.01232 40006.789073 12345.678929 7 16610001234567"},
    {"453",
     "reference values",
     [](TbkTitulo& t) {
       t.Cedente.ContaBancaria.CodigoAgencia = "1234";
       t.Cedente.ContaBancaria.TipoContrato = "12";
       t.Cedente.ContaBancaria.NumeroContrato = "1234567";
       // Free field: 0, the agency's last three digits 234, contract type 12, contract 1234567 and
       // its digit 8, slip 7654321, its digit 8, then 000.
       t.Cedente.ContaBancaria.DigitoContrato = "8";
       t.NossoNumero = "7654321";
       // Account type 3 prints as 03 between agency and account.
       t.Cedente.ContaBancaria.TipoConta = "3";
       // Bank use 99 prints zero-padded to ten; the portfolio prints CV whatever the stored 109.
       t.Cedente.ContaBancaria.UsoBanco = "99";
     },
     "8",
     "0234121234567876543218000",
     {"1234 03.0067890-1", "7654321-8", "CV", "DM", "0000000099"},
     "45399166100012345670234121234567876543218000",
     "45390.23418 21234.567879 65432.180001 9 16610001234567"},
    {"453",
     "remainder 0 gives 0",
     [](TbkTitulo& t) {
       t.Cedente.ContaBancaria.CodigoAgencia = "0000";
       t.Cedente.ContaBancaria.TipoContrato = "00";
       t.Cedente.ContaBancaria.NumeroContrato = "0000000";
       t.Cedente.ContaBancaria.DigitoContrato = "0";
       // All zeros give an all-zero free field and digit 0, while the printed agency keeps account
       // 0067890-1 from Base and the bank use pads to 0000000USO.
       t.NossoNumero = "0000000";
     },
     "0",
     "0000000000000000000000000",
     {"0000 00.0067890-1", "0000000-0", "CV", "DM", "0000000USO"},
     "45393166100012345670000000000000000000000000",
     "45390.00002 00000.000000 00000.000000 3 16610001234567"},
    {"479",
     "printed slip number padded with blanks",
     [](TbkTitulo& t) {
       t.NossoNumero = "12345678";
       t.Cedente.CodigoCedente = "987654321";
       // The printed slip is right-aligned with blanks to sixteen characters and the portfolio
       // padded to three; the free field holds issuer 987654321, the slip padded to fourteen,
       // digit 9 and a final 8.
       t.Carteira = "1";
     },
     "9",
     "9876543210000001234567898",
     {"1234/987654321", "      12345678-9", "1  ", "DM", "USO"},
     "47998166100012345679876543210000001234567898",
     "47999.87658 43210.000006 12345.678986 8 16610001234567"},
    {"653",
     "typical",
     [](TbkTitulo& t) {
       t.NossoNumero = "12345678";
       // Free field: 3, 0000, slip 12345678, company code 87654321 and 0000; the printed slip
       // omits its digit 2.
       t.Cedente.CodigoEmpresaBanco = "87654321";
     },
     "2",
     "3000012345678876543210000",
     {"1234/000445566-7", "12345678", "109", "DM", "USO"},
     "65391166100012345673000012345678876543210000",
     "65393.00001 12345.678879 65432.100009 1 16610001234567"},
    {"745",
     "receipt keeps the caller's species",
     [](TbkTitulo& t) {
       t.NossoNumero = "12345678901";
       // Free field: 3, portfolio 100, agreement 123456789, slip 12345678901 and digit 0.
       t.Cedente.CodigoConvenio = "123456789";
       // The eleven-digit slip prints without its first digit as 2345678901-0, and the portfolio
       // keeps the caller's default.
       t.Carteira = "100";
     },
     "0",
     "3100123456789123456789010",
     {"1234/123456789", "2345678901-0", "<carteira>", "<especie>", "USO"},
     "74599166100012345673100123456789123456789010",
     "74593.10012 23456.789124 34567.890107 9 16610001234567"},
    {"745",
     "trade bill",
     [](TbkTitulo& t) {
       t.NossoNumero = "12345678901";
       t.Cedente.CodigoConvenio = "123456789";
       t.Carteira = "100";
       t.EspecieDocumento = edDuplicataMercantil;
     },
     "0",
     "3100123456789123456789010",
     {"1234/123456789", "2345678901-0", "<carteira>", "DM", "USO"},
     "74599166100012345673100123456789123456789010",
     "74593.10012 23456.789124 34567.890107 9 16610001234567"},
    {"745",
     "trade bill by indication",
     [](TbkTitulo& t) {
       t.NossoNumero = "1";
       t.Cedente.CodigoConvenio = "9";
       t.Carteira = "1";
       // Short inputs are zero-padded: the portfolio to 001, the agreement to nine, the slip to
       // eleven in the free field and ten when printed.
       t.EspecieDocumento = edDuplicataMercantialIndicacao;
     },
     "9",
     "3001000000009000000000019",
     {"1234/000000009", "0000000001-9", "<carteira>", "DMI", "USO"},
     "74591166100012345673001000000009000000000019",
     "74593.00104 00000.009001 00000.000190 1 16610001234567"},
    {"237",
     "no correspondent",
     [](TbkTitulo& t) {
       t.Carteira = "09";
       t.NossoNumero = "12345678901";
       // Free field: agency 1234, portfolio 09, slip 12345678901, account 0067890 and 0; an empty
       // bank use prints empty.
       t.Cedente.ContaBancaria.UsoBanco = "";
     },
     "0",
     "1234091234567890100678900",
     {"1234-5/0445566-7", "09/12345678901-0", "09", "DM", ""},
     "23796166100012345671234091234567890100678900",
     "23791.23405 91234.567898 01006.789000 6 16610001234567"},
    {"237",
     "no correspondent, standard slip-number rule",
     [](TbkTitulo& t) {
       t.Carteira = "09";
       t.NossoNumero = "12345678901";
       // The standard rule prints portfolio 009, splits the slip as 1234/5678901 and zero-pads
       // bank use 12 to seven, leaving free field and digit unchanged.
       t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1;
       t.Cedente.ContaBancaria.UsoBanco = "12";
     },
     "0",
     "1234091234567890100678900",
     {"1234-5/0445566-7", "009/1234/5678901-0", "009", "DM", "0000012"},
     "23796166100012345671234091234567890100678900",
     "23791.23405 91234.567898 01006.789000 6 16610001234567"},
    {"237",
     "standard rule with a blank bank use",
     [](TbkTitulo& t) {
       t.Carteira = "09";
       t.NossoNumero = "2";
       t.Cedente.ContaBancaria.NossoNumeroRegraPadrao = 1;
       // A blank bank use leaves the "<uso>" default; slip 2 gets the letter P as its digit.
       t.Cedente.ContaBancaria.UsoBanco = "  ";
     },
     "P",
     "1234090000000000200678900",
     {"1234-5/0445566-7", "009/0002/0000002-P", "009", "DM", "<uso>"},
     "23793166100012345671234090000000000200678900",
     "23791.23405 90000.000001 02006.789008 3 16610001234567"},
    {"237",
     "correspondent 320 changes only the digit",
     [](TbkTitulo& t) {
       t.Carteira = "09";
       t.NossoNumero = "12345678901";
       t.Cedente.ContaBancaria.BancoCorrespondente = "320";
       // Only the digit changes, from 0 to 5, and the bank use prints untouched.
       t.Cedente.ContaBancaria.CodigoAgenciaCorrespondente = "77";
     },
     "5",
     "1234091234567890100678900",
     {"1234-5/0445566-7", "09/12345678901-5", "09", "DM", " USO "},
     "23796166100012345671234091234567890100678900",
     "23791.23405 91234.567898 01006.789000 6 16610001234567"},
    {"237",
     "correspondent 229",
     [](TbkTitulo& t) {
       t.Carteira = "09";
       t.NossoNumero = "12345678901";
       t.Cedente.ContaBancaria.BancoCorrespondente = "229";
       // Issuer 1234, padded to 0001234, takes the account's place in both the free field and the
       // printed agency.
       t.Cedente.CodigoCedente = "1234";
     },
     "0",
     "1234091234567890100012340",
     {"1234-5/0001234-7", "09/12345678901-0", "09", "DM", " USO "},
     "23795166100012345671234091234567890100012340",
     "23791.23405 91234.567898 01000.123404 5 16610001234567"},
    {"237",
     "correspondent 707",
     [](TbkTitulo& t) {
       t.Carteira = "09";
       t.NossoNumero = "1";
       t.Cedente.ContaBancaria.BancoCorrespondente = "707";
       // Issuer 12345678 shows in the printed agency and the free field's tail; slip 1 prints
       // padded to eleven.
       t.Cedente.CodigoCedente = "12345678";
     },
     "1",
     "1234090000000000123456780",
     {"1234-5/12345678-7", "09/00000000001-1", "09", "DM", " USO "},
     "23795166100012345671234090000000000123456780",
     "23791.23405 90000.000001 01234.567806 5 16610001234567"},
    {"237",
     "correspondent 422",
     [](TbkTitulo& t) {
       t.Carteira = "09";
       t.NossoNumero = "12345678";
       t.Cedente.ContaBancaria.BancoCorrespondente = "422";
       // The issue year 26 goes before the slip in both the free field and the printed
       // 09/26123456789-7; an empty bank use prints CIP130.
       t.Cedente.ContaBancaria.UsoBanco = "";
     },
     "7",
     "1234092612345678900678900",
     {"1234-5/0445566-7", "09/26123456789-7", "09", "DM", "CIP130"},
     "23791166100012345671234092612345678900678900",
     "23791.23405 92612.345675 89006.789005 1 16610001234567"},
    {"237",
     "correspondent 422 with a bank use",
     [](TbkTitulo& t) {
       t.Carteira = "09";
       t.NossoNumero = "12345678";
       t.Cedente.ContaBancaria.BancoCorrespondente = "422";
       // A bank use that is not empty prints trimmed instead of CIP130.
       t.Cedente.ContaBancaria.UsoBanco = " CIP ";
     },
     "7",
     "1234092612345678900678900",
     {"1234-5/0445566-7", "09/26123456789-7", "09", "DM", "CIP"},
     "23791166100012345671234092612345678900678900",
     "23791.23405 92612.345675 89006.789005 1 16610001234567"},
    {"329",
     "typical",
     [](TbkTitulo& t) {
       t.Carteira = "09";
       t.NossoNumero = "12345678901234";
       // A fourteen-digit slip prints its first eleven digits, but the free field keeps its last
       // eleven, 45678901234; bank use 5 prints as 0000005.
       t.Cedente.ContaBancaria.UsoBanco = "5";
     },
     "9",
     "1234094567890123400678900",
     {"1234/0445566-7", "12345678901-9", "009", "DM", "0000005"},
     "32993166100012345671234094567890123400678900",
     "32991.23400 94567.890127 34006.789001 3 16610001234567"},
    {"329",
     "blank bank use left as it came",
     [](TbkTitulo& t) {
       t.Carteira = "09";
       t.NossoNumero = "2";
       // As at bank 237, a blank bank use leaves "<uso>"; the slip prints padded to eleven.
       t.Cedente.ContaBancaria.UsoBanco = " ";
     },
     "P",
     "1234090000000000200678900",
     {"1234/0445566-7", "00000000002-P", "009", "DM", "<uso>"},
     "32999166100012345671234090000000000200678900",
     "32991.23400 90000.000001 02006.789008 9 16610001234567"},
    {"457",
     "typical",
     [](TbkTitulo& t) {
       t.Carteira = "09";
       // Same free field and digit as bank 237 without a correspondent; the bank use prints
       // untouched.
       t.NossoNumero = "12345678901";
     },
     "0",
     "1234091234567890100678900",
     {"1234-5/0445566-7", "09/12345678901-0", "09", "DM", " USO "},
     "45793166100012345671234091234567890100678900",
     "45791.23409 91234.567898 01006.789000 3 16610001234567"},
    {"399",
     "registered",
     [](TbkTitulo& t) {
       t.NossoNumero = "1234567890";
       // The account digit prints as 01; free field: slip 1234567890, digit 3, agency 1234,
       // account 67890, 01 and 001.
       t.Cedente.ContaBancaria.DigitoConta = "1";
     },
     "3",
     "1234567890312346789001001",
     {"1234/67890-01", "1234567890-3", "<carteira>", "", "USO"},
     "39998166100012345671234567890312346789001001",
     "39991.23452 67890.312340 67890.010019 8 16610001234567"},
    {"399",
     "registered at correspondent 637, one-digit account digit",
     [](TbkTitulo& t) {
       t.NossoNumero = "1234567890";
       t.Cedente.ContaBancaria.NumeroConta = "123456";
       t.Cedente.ContaBancaria.DigitoConta = "1";
       // With correspondent 637 a one-digit account digit stays one digit after the six-digit
       // account.
       t.Cedente.ContaBancaria.BancoCorrespondente = "637";
     },
     "3",
     "1234567890312341234561001",
     {"1234/123456-1", "1234567890-3", "<carteira>", "", "USO"},
     "39993166100012345671234567890312341234561001",
     "39991.23452 67890.312340 12345.610013 3 16610001234567"},
    {"399",
     "registered at correspondent 637, two-digit account digit",
     [](TbkTitulo& t) {
       t.NossoNumero = "1234567890";
       t.Cedente.ContaBancaria.NumeroConta = "12345";
       t.Cedente.ContaBancaria.DigitoConta = "12";
       // A two-digit account digit is kept as 12.
       t.Cedente.ContaBancaria.BancoCorrespondente = "637";
     },
     "3",
     "1234567890312341234512001",
     {"1234/12345-12", "1234567890-3", "<carteira>", "", "USO"},
     "39996166100012345671234567890312341234512001",
     "39991.23452 67890.312340 12345.120013 6 16610001234567"},
    {"399",
     "flag 2: registered digit and free field, only the species written",
     [](TbkTitulo& t) {
       t.NossoNumero = "1234567890";
       // Flag 2 leaves every printed text at its default except the species, which is emptied,
       // while digit and free field equal the registered row.
       t.CobrancaRegistrada = 2;
     },
     "3",
     "1234567890312346789001001",
     {"<agencia>", "<nosso>", "<carteira>", "", "<uso>"},
     "39998166100012345671234567890312346789001001",
     "39991.23452 67890.312340 67890.010019 8 16610001234567"},
    {"399",
     "unregistered",
     [](TbkTitulo& t) {
       t.NossoNumero = "1234567890123";
       t.CobrancaRegistrada = 0;
       t.Cedente.CodigoCedente = "1234567";
       // Unregistered free field: issuer 1234567, the slip padded to thirteen, Julian date 3496
       // and 2.
       t.DataJuliana = "3496";
     },
     "0",
     "1234567000123456789034962",
     {"<agencia>", "<nosso>", "<carteira>", "", "<uso>"},
     "39991166100012345671234567000123456789034962",
     "39991.23452 67000.123454 67890.349623 1 16610001234567"},
    {"399",
     "unregistered with a short slip number",
     [](TbkTitulo& t) {
       // Slip 123 gives thirteen zeros in the free field, as the empty, 1 and 12 slips do in the
       // test below; its digit is 6.
       t.NossoNumero = "123";
       t.CobrancaRegistrada = 0;
       t.Cedente.CodigoCedente = "1234567";
       t.DataJuliana = "3496";
     },
     "6",
     "1234567000000000000034962",
     {"<agencia>", "<nosso>", "<carteira>", "", "<uso>"},
     "39992166100012345671234567000000000000034962",
     "39991.23452 67000.000009 00000.349621 2 16610001234567"},
    {"748",
     "registered",
     [](TbkTitulo& t) {
       t.NossoNumero = "24300001";
       t.Carteira = "1";
       t.Cedente.CodigoCedente = "12345";
       // Post 03 follows agency 1234 in the printed text 1234.03.12345 and in the free field.
       t.Cedente.ContaBancaria.PostoAgencia = "03";
       // An empty bank use leaves "<uso>"; the portfolio prints 001 and the slip 24/300001-2.
       t.Cedente.ContaBancaria.UsoBanco = "";
     },
     "2",
     "1124300001212340312345100",
     {"1234.03.12345", "24/300001-2", "001", "DM", "<uso>"},
     "74896166100012345671124300001212340312345100",
     "74891.12438 00001.212349 03123.451001 6 16610001234567"},
    {"748",
     "unregistered prefix 3",
     [](TbkTitulo& t) {
       t.NossoNumero = "24300001";
       t.Carteira = "1";
       t.Cedente.CodigoCedente = "12345";
       t.Cedente.ContaBancaria.PostoAgencia = "03";
       t.CobrancaRegistrada = 0;
       // Unregistered turns the free field's first 1 into 3 and its last two characters from 00
       // into 04; bank use 4 prints as 0000004.
       t.Cedente.ContaBancaria.UsoBanco = "4";
     },
     "2",
     "3124300001212340312345104",
     {"1234.03.12345", "24/300001-2", "001", "DM", "0000004"},
     "74895166100012345673124300001212340312345104",
     "74893.12434 00001.212349 03123.451043 5 16610001234567"},
    {"748",
     "empty issuer code takes the account",
     [](TbkTitulo& t) {
       t.NossoNumero = "24300002";
       t.Carteira = "1";
       // An empty issuer prints as 00000, but the free field takes the account 67890 in its place;
       // the bank use prints as 0000USO.
       t.Cedente.CodigoCedente = "";
       t.Cedente.ContaBancaria.PostoAgencia = "03";
     },
     "8",
     "1124300002812340367890105",
     {"1234.03.00000", "24/300002-8", "001", "DM", "0000USO"},
     "74891166100012345671124300002812340367890105",
     "74891.12438 00002.812345 03678.901053 1 16610001234567"},
    {"748",
     "all-zero issuer code takes the account",
     [](TbkTitulo& t) {
       t.NossoNumero = "24300002";
       t.Carteira = "1";
       // All zeros act like the empty code, so every output equals the previous row.
       t.Cedente.CodigoCedente = "000";
       t.Cedente.ContaBancaria.PostoAgencia = "03";
     },
     "8",
     "1124300002812340367890105",
     {"1234.03.00000", "24/300002-8", "001", "DM", "0000USO"},
     "74891166100012345671124300002812340367890105",
     "74891.12438 00002.812345 03678.901053 1 16610001234567"},
    {"756",
     "installment 1 right-aligned as 001",
     [](TbkTitulo& t) {
       t.Cedente.ContaBancaria.CodigoAgencia = "0001";
       t.Cedente.CodigoCedente = "123456789";
       t.Cedente.DigitoCodigoCedente = "0";
       t.NossoNumero = "1234567";
       // Installment 1 ends the free field as 001; the printed issuer 4567890 is the last seven of
       // issuer and digit, 1234567890.
       t.Parcela = "1";
       t.Carteira = "1";
     },
     "7",
     "1000101456789012345677001",
     {"0001/4567890", "1234567", "1", "DM", "USO"},
     "75692166100012345671000101456789012345677001",
     "75691.00014 01456.789013 23456.770017 2 16610001234567"},
    {"756",
     "installment 001 and the printed digit",
     [](TbkTitulo& t) {
       t.Cedente.ContaBancaria.CodigoAgencia = "0001";
       t.Cedente.CodigoCedente = "0001234";
       t.Cedente.DigitoCodigoCedente = "5";
       t.NossoNumero = "7654321";
       // Installment 001 also gives 001; issuer 0001234 with digit 5 prints as 0012345.
       t.Parcela = "001";
       t.Carteira = "1";
       // Only under this flag does the printed slip gain "-0"; the previous row prints 1234567
       // bare.
       t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
     },
     "0",
     "1000101001234576543210001",
     {"0001/0012345", "7654321-0", "1", "DM", "USO"},
     "75694166100012345671000101001234576543210001",
     "75691.00014 01001.234572 65432.100017 4 16610001234567"},
    {"021",
     "reference values",
     [](TbkTitulo& t) {
       t.NossoNumero = "12345678";
       t.Cedente.ContaBancaria.NumeroConta = "1234567890";
       t.Cedente.ContaBancaria.DigitoConta = "1";
       t.Carteira = "11";
       // The digit has two characters; free field: slip 12345678, account with digit 12345678901,
       // 4, 021 and key 31.
       t.Cedente.CodigoCedente = "1234567890";
     },
     "90",
     "1234567812345678901402131",
     {"1234/01234567890-7", "12345678-90", "11", "DM", "USO"},
     "02193166100012345671234567812345678901402131",
     "02191.23452 67812.345675 89014.021318 3 16610001234567"},
    {"021",
     "long account cut to eleven characters",
     [](TbkTitulo& t) {
       t.NossoNumero = "87654321";
       t.Cedente.ContaBancaria.NumeroConta = "123456789012";
       t.Cedente.ContaBancaria.DigitoConta = "3";
       // Account and digit 1234567890123 keep their last eleven, 23456789013, in the free field;
       // portfolio 2 prints as 02 and the issuer pads to eleven.
       t.Carteira = "2";
     },
     "26",
     "8765432123456789013402111",
     {"1234/00000445566-7", "87654321-26", "02", "DM", "USO"},
     "02197166100012345678765432123456789013402111",
     "02198.76547 32123.456785 90134.021113 7 16610001234567"},
};

// Every test below runs under this fixture, so each one sees the member clock for its whole run.
class Bancos : public bk_teste::BancosRegistrados {
protected:
  // A clock in another year than the slips' issue: no bank reads it (bank 237 with correspondent 422 takes the
  // year the title was issued).
  ScopedClock relogio{EncodeDate(2031, 6, 1) + 0.5};
};

TEST_F(Bancos, TableOfCases) {
  // Each row gets its own fresh title, so nothing set by one row carries into the next.
  for (const CasoBanco& caso : kCasos) {
    SCOPED_TRACE(caso.codigo + ": " + caso.descricao);
    auto titulo = NovoTitulo(caso.codigo);
    // Base runs before preparar, so a row overrides only the fields it names.
    Base(*titulo);
    caso.preparar(*titulo);
    EXPECT_EQ(titulo->DigitoNossoNumero(), caso.digito);
    EXPECT_EQ(CampoLivre(*titulo), caso.campoLivre);
    // Formatar is read once and its five texts compared one by one, so a failure names the text
    // that differs.
    const bk_teste::TextosBoleto textos = Formatar(*titulo);
    EXPECT_EQ(textos.AgenciaCodigoCedente, caso.textos.AgenciaCodigoCedente);
    EXPECT_EQ(textos.NossoNumero, caso.textos.NossoNumero);
    EXPECT_EQ(textos.Carteira, caso.textos.Carteira);
    EXPECT_EQ(textos.EspecieDocumento, caso.textos.EspecieDocumento);
    EXPECT_EQ(textos.UsoBanco, caso.textos.UsoBanco);
    const auto codigo = titulo->CodigoBarra();
    EXPECT_EQ(codigo->Codigo, caso.codigoBarra);
    EXPECT_EQ(codigo->LinhaDigitavel(), caso.linhaDigitavel);
  }
}

TEST_F(Bancos, EveryBankGivesAValidCodeAndLine) {
  // One slip through every registered bank.
  const std::string codigos[] = {"707", "237", "001", "004", "275", "356", "033", "341", "453",
                                 "422", "399", "479", "409", "347", "653", "745", "748", "756",
                                 "104", "246", "212", "643", "224", "021", "604", "329", "457"};
  // Fields that only some banks read are all filled here, so each bank finds what its layout
  // needs.
  for (const std::string& codigo : codigos) {
    SCOPED_TRACE(codigo);
    auto titulo = NovoTitulo(codigo);
    Base(*titulo);
    titulo->Cedente.CodigoConvenio = "1234567";
    titulo->Cedente.CodigoEmpresaBanco = "1234";
    titulo->Cedente.ContaBancaria.PostoAgencia = "02";
    titulo->Cedente.ContaBancaria.TipoContrato = "1";
    titulo->Cedente.ContaBancaria.NumeroContrato = "2";
    titulo->Cedente.ContaBancaria.DigitoContrato = "3";
    titulo->Parcela = "1";
    titulo->DataJuliana = "3496";
    const auto codigoBarra = titulo->CodigoBarra();
    // Each code must start with the bank's own three digits.
    EXPECT_EQ(codigoBarra->Codigo.substr(0, 3), codigo);
    // Structure and check digits are recomputed by VerificarCodigo instead of being compared with
    // fixed strings.
    VerificarCodigo(codigoBarra->Codigo, codigoBarra->LinhaDigitavel());
    // The bar count and the image width are expected to be the same for every bank.
    EXPECT_EQ(codigoBarra->GerarBarras().size(), 227u);
    EXPECT_EQ(codigoBarra->Imagem()->Width(), 405);
  }
}

TEST_F(Bancos, ReferenceValues) {
  // 104: issuer 123456-7, six positions.
  auto caixa = NovoTitulo("104");
  caixa->Cedente.CodigoCedente = "123456";
  caixa->Cedente.DigitoCodigoCedente = "7";
  caixa->NossoNumero = "14000000000000123";
  EXPECT_EQ(caixa->DigitoNossoNumero(), "1");
  EXPECT_EQ(CampoLivre(*caixa), "1234567000100040000001231");

  // 453: the weighted sum mod 10 is 2, so the digit is 8; the free field takes the last three agency digits.
  auto rural = NovoTitulo("453");
  rural->Cedente.ContaBancaria.CodigoAgencia = "1234";
  rural->Cedente.ContaBancaria.TipoContrato = "12";
  rural->Cedente.ContaBancaria.NumeroContrato = "1234567";
  rural->Cedente.ContaBancaria.DigitoContrato = "8";
  rural->NossoNumero = "7654321";
  EXPECT_EQ(rural->DigitoNossoNumero(), "8");
  EXPECT_EQ(CampoLivre(*rural).substr(0, 4), "0234");

  // 409: digit 0, second digit 7.
  auto unibanco = NovoTitulo("409");
  unibanco->NossoNumero = "1234567890";
  EXPECT_EQ(unibanco->DigitoNossoNumero(), "0");
  EXPECT_EQ(Formatar(*unibanco).NossoNumero, "1/12345678900/7");
  // Free-field characters 23 and 24 are 0 and the second digit 7.
  EXPECT_EQ(CampoLivre(*unibanco).substr(23), "07");

  // 237, 329 and 457: portfolio 09 and slip number 2 leave the remainder 1, the digit "P"; 12345678901 the
  // remainder 0 and the digit 0.
  for (const std::string codigo : {"237", "329", "457"}) {
    auto titulo = NovoTitulo(codigo);
    titulo->Carteira = "09";
    titulo->NossoNumero = "2";
    // The same title is reused, and only the slip changes between the two reads.
    EXPECT_EQ(titulo->DigitoNossoNumero(), "P") << codigo;
    titulo->NossoNumero = "12345678901";
    EXPECT_EQ(titulo->DigitoNossoNumero(), "0") << codigo;
  }

  // 756: agency 0001, issuer 123456789-0, slip 1234567: digit 7; the installment right-aligned with zeros.
  auto sicoob = NovoTitulo("756");
  sicoob->Cedente.ContaBancaria.CodigoAgencia = "0001";
  sicoob->Cedente.CodigoCedente = "123456789";
  sicoob->Cedente.DigitoCodigoCedente = "0";
  sicoob->NossoNumero = "1234567";
  EXPECT_EQ(sicoob->DigitoNossoNumero(), "7");
  // Each pair sets the installment and expects the free field's last three characters.
  for (const auto& [parcela, campo] : {std::pair{"1", "001"}, {"001", "001"}, {"12", "012"}, {"123", "123"}}) {
    sicoob->Parcela = parcela;
    EXPECT_EQ(CampoLivre(*sicoob).substr(22), campo) << parcela;
  }

  // 021: digit 90; free field with key 31.
  auto banestes = NovoTitulo("021");
  banestes->NossoNumero = "12345678";
  banestes->Cedente.ContaBancaria.NumeroConta = "1234567890";
  banestes->Cedente.ContaBancaria.DigitoConta = "1";
  EXPECT_EQ(banestes->DigitoNossoNumero(), "90");
  EXPECT_EQ(CampoLivre(*banestes), "1234567812345678901402131");
  // The key is computed over the free field's first 23 characters and equals its last two.
  EXPECT_EQ(CalcularChaveAsbace("12345678123456789014021"), "31");

  // 001: a six-character agreement uses the eleven-digit slip number, whose digit is 0.
  auto brasil = NovoTitulo("001");
  brasil->Cedente.CodigoConvenio = "123456";
  brasil->NossoNumero = "12345678901";
  EXPECT_EQ(brasil->DigitoNossoNumero(), "0");
  EXPECT_EQ(CampoLivre(*brasil).substr(0, 11), "12345678901");
}

// A title keeps its number whenever it is printed: the year is the one it was issued in, not the clock's.
TEST_F(Bancos, Bradesco422TakesTheYearTheTitleWasIssuedIn) {
  auto titulo = NovoTitulo("237");
  Base(*titulo);
  titulo->Carteira = "09";
  titulo->Cedente.ContaBancaria.BancoCorrespondente = "422";
  titulo->DataDocumento = EncodeDate(2026, 12, 28);
  // All five outputs are compared at once, so any one that moved with the clock breaks the
  // equality.
  struct Identidade {
    std::string Digito, CampoLivre, NossoNumero, Codigo, Linha;
    bool operator==(const Identidade&) const = default;
  };
  // Each reading installs its own clock for the lambda's duration and then takes code, digit, free
  // field and printed slip.
  const auto identidade = [&](TDateTime ARelogio) {
    ScopedClock naquelaHora(ARelogio);
    const auto codigo = titulo->CodigoBarra();
    return Identidade{titulo->DigitoNossoNumero(), CampoLivre(*titulo), Formatar(*titulo).NossoNumero, codigo->Codigo,
                      codigo->LinhaDigitavel()};
  };
  // One minute before the year turns, the number takes 26 from the 2026-12-28 issue date.
  const Identidade dezembro = identidade(EncodeDateTime(2026, 12, 31, 23, 59, 0, 0));
  EXPECT_EQ(dezembro.NossoNumero, "09/26123456789-7");
  EXPECT_EQ(dezembro.CampoLivre.substr(6, 2), "26");
  // After the turn the clock reads 2027, yet every output stays equal.
  EXPECT_TRUE(identidade(EncodeDateTime(2027, 1, 2, 8, 0, 0, 0)) == dezembro);

  // Another issue year is another number.
  titulo->DataDocumento = EncodeDate(2031, 1, 2);
  const Identidade outroAno = identidade(EncodeDateTime(2026, 12, 31, 23, 59, 0, 0));
  EXPECT_EQ(outroAno.CampoLivre.substr(6, 2), "31");
  EXPECT_EQ(outroAno.NossoNumero.substr(3, 2), "31");
  EXPECT_NE(outroAno.CampoLivre, dezembro.CampoLivre);
  EXPECT_NE(outroAno.Linha, dezembro.Linha);

  // With no issue date there is no number: each reading refuses, naming the slip and the date.
  titulo->DataDocumento = 0;
  titulo->SeuNumero = "NF-9";
  const std::string recusa = "O título não tem data do documento, de onde vem o ano do nosso número (banco 237, "
                             "correspondente 422) - Nosso número: 12345678 / Seu número: NF-9";
  const std::function<void()> leituras[] = {
      [&] { titulo->DigitoNossoNumero(); },
      [&] { CampoLivre(*titulo); },
      [&] { Formatar(*titulo); },
      [&] { titulo->CodigoBarra(); },
  };
  for (const auto& ler : leituras) {
    // ADD_FAILURE is reached only if the read returns; an exception of another type escapes the
    // catch and fails the test.
    try {
      ler();
      ADD_FAILURE() << "read with no issue date";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message, recusa);
    }
  }
  // The other correspondents read no date of the slip.
  titulo->Cedente.ContaBancaria.BancoCorrespondente = "";
  EXPECT_NO_THROW(titulo->CodigoBarra());
  EXPECT_NO_THROW(Formatar(*titulo));

  // Correspondent 320 changes the digit but not the free field.
  titulo->Cedente.ContaBancaria.BancoCorrespondente = "";
  // The free field and digit are taken first with no correspondent, then compared after 320 is
  // set.
  titulo->NossoNumero = "12345678901";
  const std::string semCorrespondente = CampoLivre(*titulo);
  const std::string digito = titulo->DigitoNossoNumero();
  titulo->Cedente.ContaBancaria.BancoCorrespondente = "320";
  titulo->Cedente.ContaBancaria.CodigoAgenciaCorrespondente = "77";
  EXPECT_EQ(CampoLivre(*titulo), semCorrespondente);
  EXPECT_NE(titulo->DigitoNossoNumero(), digito);
}

TEST_F(Bancos, Bank399UnregisteredShortSlipNumbers) {
  // For each short slip, including the empty one, the free field is issuer, thirteen zeros, the
  // Julian date and 2.
  for (const std::string nosso : {"", "1", "12", "123"}) {
    auto titulo = NovoTitulo("399");
    titulo->CobrancaRegistrada = 0;
    titulo->Cedente.CodigoCedente = "1234567";
    titulo->DataJuliana = "3496";
    titulo->NossoNumero = nosso;
    EXPECT_EQ(CampoLivre(*titulo), "1234567"
                                   "0000000000000"
                                   "3496"
                                   "2")
        << nosso;
  }
}

TEST_F(Bancos, Bank399JulianDate) {
  const TbkBanco399 hsbc;
  // The expected values read as day of year followed by the year's last digit: 15 December 2026 is
  // day 349, so 3496; 1 January 2020 gives 0010, or 10, with the 0.9 fraction ignored; 31 December
  // 2024 is day 366 of a leap year, so 3664.
  EXPECT_EQ(hsbc.DataJuliano(EncodeDate(2026, 12, 15)), 3496);
  EXPECT_EQ(hsbc.DataJuliano(EncodeDate(2020, 1, 1) + 0.9), 10);
  EXPECT_EQ(hsbc.DataJuliano(EncodeDate(2024, 12, 31)), 3664);
}

TEST_F(Bancos, SlipNumbersWithLettersRaiseTheConversionError) {
  for (const std::string codigo : {"341", "001", "237", "756", "021"}) {
    auto titulo = NovoTitulo(codigo);
    Base(*titulo);
    titulo->NossoNumero = "12A45";
    // At each of these banks the letter makes DigitoNossoNumero throw EConvertError.
    EXPECT_THROW(titulo->DigitoNossoNumero(), EConvertError) << codigo;
  }
}

} // namespace
} // namespace kelda

namespace kelda {
namespace {

// No bar code is 45 digits and no factor counts from an undefined day: both are refused before a slip is made.
TEST_F(Bancos, ValuesAndDueDatesTheBarCodeCannotHoldRaise) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  struct Caso {
    Currency valor;
    TDateTime vencimento;
    // Whether CodigoBarra must give a 44-digit code or throw EConvertError.
    bool aceito;
  };
  // Raw units are ten-thousandths, so the first two rows bracket the largest value the ten value
  // digits hold.
  const Caso casos[] = {
      {Currency::FromRaw(999999999900), EncodeDate(2026, 12, 15), true},   // 99.999.999,99
      {Currency::FromRaw(1000000000000), EncodeDate(2026, 12, 15), false}, // 100.000.000,00
      {Currency::FromRaw(123456789012345), EncodeDate(2026, 12, 15), false},
      {Currency(10), nan, false},
      {Currency(10), inf, false},
      {Currency(10), -inf, false},
      {Currency(10), 1e300, false},
      {Currency(10), EncodeDate(9999, 12, 31), true},
  };
  for (const Caso& caso : casos) {
    // to_string prints the due date as a double, so the NaN and infinite rows get a label too.
    SCOPED_TRACE(caso.valor.ToString() + " " + std::to_string(caso.vencimento));
    auto titulo = NovoTitulo("341");
    Base(*titulo);
    titulo->ValorDocumento = caso.valor;
    titulo->DataVencimento = caso.vencimento;
    if (caso.aceito) {
      // Accepted rows must still give a complete 44-digit code.
      EXPECT_EQ(titulo->CodigoBarra()->Codigo.size(), 44u);
    } else {
      EXPECT_THROW(titulo->CodigoBarra(), EConvertError);
    }
  }
  // The factor helper refuses NaN on its own as well, apart from CodigoBarra.
  EXPECT_THROW(CalcularFatorVencimento(nan), EConvertError);
}

} // namespace
} // namespace kelda
