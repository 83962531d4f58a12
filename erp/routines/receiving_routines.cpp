// The ERP routines that the receiving orders call: text helpers of the frame, the vehicle description, the
// traceability code, the reversal of a received box's batches and the copy of a file layout.
#include "erp/routines/receiving_routines.h"

#include "erp/routines/routines.h"
#include "platform/engine/oracle_error.h"
#include "platform/sys/c_locale.h"
#include "platform/sys/datetime.h"

#include <cmath>
#include <string>

namespace kelda::erp {

namespace {

constexpr std::string_view kFailurePrefix = "KELDA.ERP.FALHA.";

// A routine a test told to fail raises its message as an application error, before doing anything.
void FailWhenAsked(const Session& session, std::string_view routine) {
  Variant message = session.GetState(std::string(kFailurePrefix) + std::string(routine));
  if (!message.IsNullOrEmpty())
    RaiseOracle(20999, message.AsString());
}

Variant TextOrNull(std::string text) {
  return text.empty() ? Variant::Null() : Variant(std::move(text));
}

std::string Digits(const Variant& value, bool keepDigits) {
  std::string out;
  if (value.IsNullOrEmpty())
    return out;
  for (char c : value.AsString()) {
    bool digit = IsAsciiDigit(c);
    if (digit == keepDigits)
      out += c;
  }
  return out;
}

std::string ZeroPadded(std::int64_t value, std::size_t width) {
  // The magnitude in unsigned arithmetic: the most negative value has none among the signed ones.
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  if (digits.size() < width)
    digits.insert(0, width - digits.size(), '0');
  return digits;
}

// A date within the years a DATE holds (0001 to 9999); else ORA-01841, as the server refuses it.
TDateTime DateArgument(const Variant& value) {
  TDateTime date = value.AsDateTime();
  if (!(date >= -693593.0 && date < 2958466.0))
    RaiseOracle(ora::YearOutOfRange, "(full) year must be between -4713 and +9999, and not be 0");
  return date;
}

} // namespace

std::string FormataCodigoRastreabilidade(std::string_view mask, std::int64_t sif, TDateTime date,
                                         std::int64_t sequence) {
  if (mask.empty())
    return ZeroPadded(sif, 4) + ZeroPadded(DayOf(date), 2) + ZeroPadded(MonthOf(date), 2) +
           ZeroPadded(YearOf(date) % 100, 2) + "ØØØØ";
  std::string out;
  for (std::size_t i = 0; i < mask.size();) {
    char c = mask[i];
    std::size_t run = 1;
    while (i + run < mask.size() && mask[i + run] == c)
      ++run;
    switch (c) {
    case 'S':
      out += ZeroPadded(sif, run);
      break;
    case 'D':
      out += ZeroPadded(DayOf(date), run);
      break;
    case 'M':
      out += ZeroPadded(MonthOf(date), run);
      break;
    case 'Y': {
      std::string year = ZeroPadded(YearOf(date), 4);
      out += run >= 4 ? year : year.substr(4 - run);
      break;
    }
    case 'N':
      out += ZeroPadded(sequence, run);
      break;
    default:
      out.append(run, c);
    }
    i += run;
  }
  return out;
}

void RegisterReceivingRoutines(RoutineRegistry& r) {
  r.RegisterFunction(
      "KELDA.SO_CARACTER",
      [](Session&, const std::vector<Variant>& args) { return TextOrNull(Digits(args[0], false)); }, 1, 1);
  r.RegisterFunction(
      "KELDA.SO_NUMERO", [](Session&, const std::vector<Variant>& args) { return TextOrNull(Digits(args[0], true)); },
      1, 1);

  // The description by which the fleet names a vehicle.
  r.RegisterFunction(
      "KELDA_FRO.DESCRICAO_EQUIPAMENTO",
      [](Session& s, const std::vector<Variant>& args) {
        if (args[0].IsNullOrEmpty())
          return Variant::Null();
        return s.QueryValue("SELECT DESCRICAO FROM KELDA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :CODIGO",
                            Params{{"CODIGO", args[0]}});
      },
      1, 1);

  // A company's billing date: the issue date of its latest invoice that was issued or printed; null when it
  // has none.
  r.RegisterFunction(
      "KELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO",
      [](Session& s, const std::vector<Variant>& args) {
        FailWhenAsked(s, "KELDA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO");
        if (args[0].IsNullOrEmpty())
          return Variant::Null();
        return s.QueryValue("SELECT MAX(DATA_EMISSAO) FROM KELDA_MAT.NOTA_SAIDA "
                            "WHERE CODIGO_EMPRESA = :EMPRESA AND SITUACAO IN ('G', 'I')",
                            Params{{"EMPRESA", args[0]}});
      },
      1, 1);

  // The traceability code of a box: the company's mask filled with the S.I.F., the date and a sequence.
  r.RegisterFunction(
      "KELDA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE",
      [](Session& s, const std::vector<Variant>& args) {
        FailWhenAsked(s, "KELDA_PCP.PKG_PARAMETROS.FORMATA_COD_RASTREABILIDADE");
        if (args[1].IsNullOrEmpty() || args[2].IsNullOrEmpty())
          return Variant::Null();
        Variant mask = s.QueryValue("SELECT MASCARA_CODIGO_RASTREABILIDADE FROM KELDA_PCP.PARAMETROS "
                                    "WHERE CODIGO_EMPRESA = :EMPRESA",
                                    Params{{"EMPRESA", args[0]}});
        std::int64_t sequence = args.size() > 3 && !args[3].IsNullOrEmpty() ? WholeNumber(args[3]) : 0;
        return Variant(FormataCodigoRastreabilidade(mask.IsNullOrEmpty() ? "" : mask.AsString(), WholeNumber(args[1]),
                                                    DateArgument(args[2]), sequence));
      },
      3, 4);

  // Reversing a received box takes back what its batches fed: the batches made from the box go.
  r.RegisterProcedure(
      "KELDA_PCP.PKG_LOTE_ENTRADA.ESTORNA_CONSUMO_OORDEM_CARGMTO", {ParamMode::In},
      [](Session& s, std::vector<Variant>& args) {
        FailWhenAsked(s, "KELDA_PCP.PKG_LOTE_ENTRADA.ESTORNA_CONSUMO_OORDEM_CARGMTO");
        s.Execute("DELETE FROM KELDA_PCP.LOTE_ENTRADA WHERE ID_ITEM_RECEPCAO_PRODUTO = :ID", Params{{"ID", args[0]}});
      });

  // Copies a file layout and its fields under a new description and format (the origin's when none is
  // given); the copy is active and never of internal use. All or nothing.
  r.RegisterProcedure(
      "KELDA_VEN.PKG_LAYOUT_ARQUIVO_EXP_REC.COPIARLAYOUTARQUIVO", {ParamMode::In, ParamMode::In, ParamMode::In},
      [](Session& s, std::vector<Variant>& args) {
        FailWhenAsked(s, "KELDA_VEN.PKG_LAYOUT_ARQUIVO_EXP_REC.COPIARLAYOUTARQUIVO");
        Params origin{{"ORIGEM", args[0]}};
        if (s.QueryValue("SELECT COUNT(*) FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC "
                         "WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ORIGEM",
                         origin)
                .AsInteger() == 0)
          RaiseOracle(20001, "Layout Arquivo Expedição/Recepção " +
                                 (args[0].IsNullOrEmpty() ? "" : args[0].AsString()) + " não encontrado.");
        bool own = !s.InTransaction();
        if (own)
          s.StartTransaction();
        try {
          Variant id = Variant(s.NextVal("KELDA_VEN", "SQ_LAYOUT_ARQUIVO_EXP_REC"));
          s.Execute("INSERT INTO KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC "
                    "(ID_LAYOUT_ARQUIVO_EXP_REC, DESCRICAO, EXPEDICAO, RECEPCAO, FORMATO, ATIVO, USO_INTERNO) "
                    "SELECT :ID, :DESCRICAO, EXPEDICAO, RECEPCAO, NVL(:FORMATO, FORMATO), 1, 0 "
                    "FROM KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ORIGEM",
                    Params{{"ID", id}, {"DESCRICAO", args[1]}, {"FORMATO", args[2]}, {"ORIGEM", args[0]}});
          s.Execute("INSERT INTO KELDA_VEN.LAYOUT_EXP_REC_CAMPOS "
                    "(ID_LAYOUT_EXP_REC_CAMPOS, ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) "
                    "SELECT KELDA_VEN.SQ_LAYOUT_EXP_REC_CAMPOS.NEXTVAL, :ID, CAMPO, FORMATO, ORDEM "
                    "FROM KELDA_VEN.LAYOUT_EXP_REC_CAMPOS WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ORIGEM",
                    Params{{"ID", id}, {"ORIGEM", args[0]}});
          if (own)
            s.Commit();
        } catch (...) {
          if (own)
            s.Rollback();
          throw;
        }
      });
}

void SetRoutineFailure(Session& session, std::string_view routine, std::string_view message) {
  std::string key = std::string(kFailurePrefix) + std::string(routine);
  if (message.empty())
    session.ClearState(key);
  else
    session.SetState(key, Variant(std::string(message)));
}

} // namespace kelda::erp
