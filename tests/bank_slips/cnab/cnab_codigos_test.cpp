// The code tables of the remittance writers, each value against the code the layout gives it, and the
// refusals the modules raise when called without the component's own checks before them.

#include <functional>

#include <gtest/gtest.h>

#include "bk_fixture.h"
#include "cnab_fixture.h"
#include "platform/sys/exceptions.h"

namespace kelda {
namespace {

using namespace bk_teste;

class CodigosRemessa : public BancosRegistrados {
protected:
  // The detail (or P segment) the module writes for one slip.
  std::string Detalhe(const std::string& ABanco, TLayoutArquivo ALayout,
                      const std::function<void(TbkTitulo&)>& APreencher) {
    TbkCobranca cobranca(nullptr);
    cobranca.LayoutArquivo = ALayout;
    cobranca.DataArquivo = EncodeDate(2026, 12, 16);
    TbkTitulo t(nullptr);
    t.Cedente.ContaBancaria.Banco.SetCodigo(ABanco);
    // No layout writes a slip without these, nor a file without its date.
    t.DataVencimento = EncodeDate(2027, 1, 15);
    t.DataDocumento = EncodeDate(2026, 12, 1);
    APreencher(t);
    cobranca.Titulos().Add(t);
    TStringList remessa;
    EXPECT_TRUE(ChamarModuloBanco(ABanco, ABanco, {"", ""},
                                  [&](const TbkModuloBanco& m) { return m.GerarRemessa(cobranca, remessa); }));
    return remessa[ALayout == laCNAB240 ? 2 : 1];
  }
  // The detail of a slip with one member set.
  template <class E>
  std::string Com(const std::string& ABanco, TLayoutArquivo ALayout, E TbkTitulo::*AMembro, E AValor) {
    return Detalhe(ABanco, ALayout, [&](TbkTitulo& t) { t.*AMembro = AValor; });
  }
};

TEST_F(CodigosRemessa, MovementAndSpeciesCodesOfBank341) {
  const std::pair<TTipoOcorrencia, const char*> movimentos[] = {
      {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
      {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
      {toRemessaAlterarVencimento, "06"},  {toRemessaAlterarNumeroControle, "08"},
      {toRemessaProtestar, "09"},          {toRemessaCancelarInstrucaoProtesto, "18"},
      {toRemessaDispensarJuros, "47"},
  };
  for (const auto& [ocorrencia, codigo] : movimentos)
    EXPECT_EQ(Com("341", laCNAB400, &TbkTitulo::TipoOcorrencia, ocorrencia).substr(108, 2), codigo) << codigo;
  const std::pair<TEspecieDocumento, const char*> especies[] = {
      {edDuplicataMercantil, "01"},
      {edDuplicataMercantialIndicacao, "01"},
      {edNotaPromissoria, "02"},
      {edNotaPromissoriaRural, "02"},
      {edNotaSeguro, "03"},
      {edMensalidadeEscolar, "04"},
      {edRecibo, "05"},
      {edContrato, "06"},
      {edCosseguros, "07"},
      {edDuplicataServico, "08"},
      {edDuplicataServicoIndicacao, "08"},
      {edLetraCambio, "09"},
      {edNotaDebito, "13"},
      {edCheque, "99"},
      {edFatura, "99"},
      {edWarrant, "99"},
  };
  for (const auto& [especie, codigo] : especies)
    EXPECT_EQ(Com("653", laCNAB400, &TbkTitulo::EspecieDocumento, especie).substr(147, 2), codigo) << codigo;
}

TEST_F(CodigosRemessa, MovementSpeciesAndIssueCodesOfBank104) {
  const std::pair<TTipoOcorrencia, const char*> movimentos[] = {
      {toRemessaRegistrar, "01"},
      {toRemessaBaixar, "02"},
      {toRemessaConcederAbatimento, "04"},
      {toRemessaCancelarAbatimento, "05"},
      {toRemessaAlterarVencimento, "06"},
      {toRemessaConcederDesconto, "07"},
      {toRemessaCancelarDesconto, "08"},
      {toRemessaProtestar, "09"},
      {toRemessaCancelarInstrucaoProtesto, "10"},
      {toRemessaDispensarJuros, "31"},
      {toRemessaAlterarNomeEnderecoSacado, "31"},
  };
  for (const auto& [ocorrencia, codigo] : movimentos)
    EXPECT_EQ(Com("104", laCNAB240, &TbkTitulo::TipoOcorrencia, ocorrencia).substr(15, 2), codigo) << codigo;
  const std::pair<TEspecieDocumento, const char*> especies[] = {
      {edCheque, "01"},
      {edDuplicataMercantil, "02"},
      {edDuplicataMercantialIndicacao, "03"},
      {edDuplicataServico, "04"},
      {edDuplicataServicoIndicacao, "05"},
      {edDuplicataRural, "06"},
      {edLetraCambio, "07"},
      {edNotaCreditoComercial, "08"},
      {edNotaCreditoExportacao, "09"},
      {edNotaCreditoIndustrial, "10"},
      {edNotaCreditoRural, "11"},
      {edNotaPromissoria, "12"},
      {edNotaPromissoriaRural, "13"},
      {edTriplicataMercantil, "14"},
      {edTriplicataServico, "15"},
      {edNotaSeguro, "16"},
      {edRecibo, "17"},
      {edFatura, "18"},
      {edNotaDebito, "19"},
      {edApoliceSeguro, "20"},
      {edMensalidadeEscolar, "21"},
      {edParcelaConsorcio, "22"},
      {edAluguel, "99"},
      {edContrato, "99"},
      {edOutros, "99"},
      {edWarrant, "99"},
  };
  for (const auto& [especie, codigo] : especies)
    EXPECT_EQ(Com("104", laCNAB240, &TbkTitulo::EspecieDocumento, especie).substr(106, 2), codigo) << codigo;
  const std::pair<TEmissaoBoleto, const char*> emissoes[] = {
      {ebBancoEmite, "11"}, {ebClienteEmite, "22"}, {ebBancoReemite, "41"}, {ebBancoNaoReemite, "52"}};
  for (const auto& [emissao, codigo] : emissoes)
    EXPECT_EQ(Com("104", laCNAB240, &TbkTitulo::EmissaoBoleto, emissao).substr(60, 2), codigo) << codigo;
  // The 400-position layout writes its fixed species and acceptance whatever the slip holds.
  EXPECT_EQ(Com("104", laCNAB400, &TbkTitulo::EspecieDocumento, edRecibo).substr(147, 3), "09N");
  EXPECT_EQ(Com("104", laCNAB400, &TbkTitulo::AceiteDocumento, adSim).substr(147, 3), "09N");
}

TEST_F(CodigosRemessa, InterestAndDiscountCodesOf240) {
  const auto p = Detalhe("104", laCNAB240, [](TbkTitulo& t) {
    t.DataVencimento = EncodeDate(2026, 12, 15);
    t.ValorMoraJuros = Currency::FromRaw(12300);
    t.DataMoraJuros = EncodeDate(2026, 12, 16);
    t.ValorDesconto = Currency::FromRaw(4500);
    t.DataBaixa = EncodeDate(2026, 12, 15);
  });
  EXPECT_EQ(p.substr(117, 24), "116122026000000000000123");
  EXPECT_EQ(p.substr(141, 24), "100000000000000000000045") << "a discount without a date";
  EXPECT_EQ(p.substr(220, 7), "3002000") << "neither date is later than the due date";
}

// A date that is not set goes as zeros, as the discount date of the layouts does, not as 30/12/1899.
// The due date alone must be given (cnab_datas_test.cpp); the others not set are zeros.
// The dates a layout gives zeros for: the discount's, and of 240 the interest's; the others are required.
TEST_F(CodigosRemessa, ADateTheLayoutLetsGoUnsetIsWrittenAsZeros) {
  const auto d341 = Detalhe("341", laCNAB400, [](TbkTitulo&) {});
  EXPECT_EQ(d341.substr(120, 6), "150127");
  EXPECT_EQ(d341.substr(150, 6), "011226");
  EXPECT_EQ(d341.substr(173, 6), "000000");
  const auto p = Detalhe("104", laCNAB240, [](TbkTitulo& t) {
    t.ValorMoraJuros = Currency(1);
    t.ValorDesconto = Currency(1);
  });
  EXPECT_EQ(p.substr(77, 8), "15012027");
  EXPECT_EQ(p.substr(109, 8), "01122026");
  EXPECT_EQ(p.substr(117, 9), "100000000");
  EXPECT_EQ(p.substr(141, 9), "100000000");
}

// The refusals the component's checks keep the modules from meeting, met by calling the modules directly.
TEST_F(CodigosRemessa, ModuleRefusalsBehindTheComponent) {
  TbkCobranca cobranca(nullptr);
  cobranca.NomeArquivo = "x.ret";
  cobranca.LayoutArquivo = laCNAB240;
  TStringList linhas;
  const auto erro = [&](auto chamada) {
    try {
      ChamarModuloBanco("104", "104", {"", ""}, chamada);
    } catch (const Exception& e) {
      return e.Message;
    }
    return std::string("(no error)");
  };
  EXPECT_EQ(erro([&](const TbkModuloBanco& m) { return m.GerarRemessa(cobranca, linhas); }),
            "Não há títulos para gerar remessa");
  linhas.Add(Registro(240, {{1, "104"}, {8, "0"}, {143, "3"}}));
  linhas.Add(Registro(240, {{9, "T01"}}));
  EXPECT_EQ(erro([&](const TbkModuloBanco& m) { return m.LerRetorno(cobranca, linhas); }),
            "x.ret não é um arquivo de retorno de cobrança com layout CNAB240");
  linhas.Put(0, Registro(400, {{1, "02RETORNO02COBRANCA"}, {77, "104"}}));
  EXPECT_EQ(erro([&](const TbkModuloBanco& m) { return m.LerRetorno(cobranca, linhas); }),
            "x.ret não é um arquivo de retorno de cobrança com layout CNAB400");
  EXPECT_EQ(cobranca.LayoutArquivo, laCNAB400);
}

} // namespace

} // namespace kelda
