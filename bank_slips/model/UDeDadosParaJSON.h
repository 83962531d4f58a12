#pragma once
// One entry of the slip-registration field mapping: the column of the host's dataset that holds a value,
// the field of the registration service's JSON that carries it, and how the value is written there.

#include <cstdint>
#include <string>

namespace kelda {

enum TJSONTipoCampo : std::uint8_t { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
  TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
      : NomeColunaDataSet(std::move(ANomeColunaDataSet)), NomeColunaAPI(std::move(ANomeColunaAPI)),
        TipoDoCampoJSON(ATipoDoCampoJSon) {}

  // Empty when the entry has no column.
  std::string NomeColunaDataSet;
  // Empty in the issuer, account and agreement lists, whose keys are the service's field names.
  std::string NomeColunaAPI;
  TJSONTipoCampo TipoDoCampoJSON;
};

} // namespace kelda
