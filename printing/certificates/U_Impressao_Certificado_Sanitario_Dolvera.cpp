#include "printing/certificates/U_Impressao_Certificado_Sanitario_Dolvera.h"

#include "platform/db/fields.h"
#include "printing/U_CertificadoInspecao.h"
#include "printing/certificates/U_Impressao_Certificado_Sanitario_Quelmar.h"

namespace kelda {

namespace {

namespace certificado_dolvera {

using namespace familia_a;

// Orders of other products of these companies are shipped by a fixed firm, whatever was typed.
std::string EmbarcadorOutra(const TPaginaFamiliaA& p) {
  // Company codes 2 and 6 get a fixed name; any other code keeps the shipper already on the page.
  switch (p.F.Q_Relatorio->FieldByName("CODIGO_EMPRESA")->AsInteger()) {
  case 2:
    return "FRIGORIFICO VESTRANO S/A";
  case 6:
    return "IND. COM. ALIM. BRISOLETA LTDA";
  default:
    return p.Embarcador;
  }
}

constexpr TDiferencaFamiliaA DataComestivel[] = {
    {.Item = 17, .Linha = 49, .Coluna = 53},
    {.Item = 18, .Linha = 49, .Coluna = 92, .Valor = DiaDados},
    {.Item = 19, .Linha = 49, .Coluna = 108, .Valor = MesDados},
    {.Item = 20, .Linha = 49, .Coluna = 142, .Valor = AnoDados},
};
// On the other page only the values of items 18 to 20 change, and their places stay
// RodapeQuelmarOutra's.
constexpr TDiferencaFamiliaA DataOutra[] = {
    {.Item = 18, .Valor = DiaDados},
    {.Item = 19, .Valor = MesDados},
    {.Item = 20, .Valor = AnoDados},
};
// Made at start-up: the sanitizers' checks of function pointers keep them out of constant evaluation.
const auto BlocoComestivel = Sobrepoe(RodapeQuelmarComestivel, DataComestivel);
const auto BlocoOutra = Sobrepoe(RodapeQuelmarOutra, DataOutra);

// This cannot be constexpr, because it holds BlocoComestivel and BlocoOutra, which are built at
// start-up.
const TLayoutFamiliaA Layout{
    .Comestivel = {.Itens = {.Primeira = 18, .Linhas = 16},
                   .LinhaItem = ItemQuelmarComestivel,
                   .Bloco = BlocoFamiliaA,
                   .Diferencas = BlocoComestivel},
    .Outra = {.Itens = {.Primeira = 18, .Linhas = 14},
              .LinhaItem = ItemQuelmarOutra,
              .Bloco = BlocoFamiliaA,
              .Diferencas = BlocoOutra,
              .Embarcador = EmbarcadorOutra},
    .DataEmissao = TDataEmissaoFamiliaA::PrimeiraLinha,
    .Deslocamento = 4,
    .MemoAparado = false,
    .TagMarcacaoSelecao = "/*PRG# 8159*/",
};

} // namespace certificado_dolvera

} // namespace

void ImprimeCertificadoSanitarioDolvera(TF_CertificadoInspecao& Form) {
  ImprimeFamiliaA(Form, certificado_dolvera::Layout);
}

} // namespace kelda
