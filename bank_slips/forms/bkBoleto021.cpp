/*
 * Builds the bank-021 variant from differences to the general design. It drops the printed bank
 * names and moves the instructions, code and place-of-payment boxes. It adds one stretched logo
 * image per band and a bold 6 pt key label under each body's instructions.
 */
#include "bank_slips/forms/bkBoleto021.h"

#include "bank_slips/forms/bkBoletoDesenho.h"

namespace kelda {

namespace {

using namespace bk_desenho;

// The instructions boxes now end at y 240, 236 and 240 (144+96, 140+96, 145+95). The three key
// labels start at 240, 236 and 239, so each sits right under its body's box.
inline constexpr TComponenteDesenho Diferencas[] = {
    Sem("txtNomeBancoEntrega"),
    Sem("txtNomeBanco"),
    Sem("txtNomeBanco2"),
    Sem("txtNomeBanco3"),
    Em("txtInstrucoes", {7, 144, 502, 96}),
    Em("txtInstrucoes2", {8, 140, 502, 96}),
    Em("txtInstrucoes3", {8, 145, 502, 95}),
    Em("txtCodigoBanco", {135, 6, 84, 30}),
    Em("lblLocalPagamento", {2, 37, 510, 20}),
    Imagem("imgNomeBancoEntregaBanestes", "QRBandComprovanteEntrega", {2, 3, 136, 32}),
    Imagem("imgNomeBancoBanestes1", "QRSubDetail1", {2, 2, 131, 32}),
    Imagem("imgNomeBancoBanestes2", "QRFichaRegistro", {1, 0, 132, 28}),
    Imagem("imgNomeBancoBanestes3", "bandDetalhe", {4, 5, 128, 26}),
    Rotulo("txtChaveASBACE1", "QRSubDetail1", {5, 240, 504, 12}, TFonteDesenho{.Tamanho = 6, .Estilo = Negrito},
           Esquerda, "CHAVE ASBACE"),
    Rotulo("txtChaveASBACE2", "QRFichaRegistro", {5, 236, 504, 12}, TFonteDesenho{.Tamanho = 6, .Estilo = Negrito},
           Esquerda, "CHAVE ASBACE"),
    Rotulo("txtChaveASBACE3", "bandDetalhe", {5, 239, 504, 12}, TFonteDesenho{.Tamanho = 6, .Estilo = Negrito},
           Esquerda, "CHAVE ASBACE"),
};

} // namespace

// The table is extended once, in a function-local static, with the removal of every other
// general-form logo. The span passed to the base constructor points into that vector, so every
// instance shares it.
TBoleto021::TBoleto021(TComponent* AOwner)
    : TBoleto(AOwner, [] {
        static const std::vector<TComponenteDesenho> diferencas = SemOutrosLogos(Diferencas);
        return std::span<const TComponenteDesenho>(diferencas);
      }()) {}

} // namespace kelda
