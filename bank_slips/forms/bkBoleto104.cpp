/*
 * Builds the bank-104 variant from differences to the general design. It resizes the receipt and
 * compensation bands and removes the CIP column, shifting the next columns left. It sets the
 * bank's captions, moves the logos and name labels, and gives the payer's receipt a centred
 * typeable-line label and a memo of service lines at its foot. The constructor extends the table
 * once with the removal of every other logo of the general form.
 */
#include "bank_slips/forms/bkBoleto104.h"

#include "bank_slips/forms/bkBoletoDesenho.h"

namespace kelda {

namespace {

using namespace bk_desenho;

// One memo line each, printed by QRMemo1 in a 633×36 px box at 7 pt and centred.
inline constexpr const char* LinhasSAC[] = {
    "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)",
    "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492",
    "Ouvidoria: 0800 725 7474    www.caixa.gov.br",
};

// An entry with only a name and bounds moves a base element and a Sem entry removes one. An entry
// with Classe and Pai creates a new element in that band. The designated-initializer entries set
// bounds, font and properties of a base element at once.
inline constexpr TComponenteDesenho Diferencas[] = {
    Em("QRSubDetail1", {0, 0, 718, 390}),
    Em("bandDetalhe", {0, 0, 718, 380}),
    RegraEmH("CorteRecibo21", 380, 1, 722),

    // No CIP column; the portfolio and currency columns move left into its room.
    Sem("QRLabel26"),
    Sem("txtCIP"),
    Sem("LinhaRecibo14"),
    Sem("QRLabel27"),
    Sem("txtCip2"),
    Sem("LinhaRegistro14"),
    Sem("QRLabel28"),
    Sem("txtCIP3"),
    Sem("LinhaCompensacao14"),
    RegraEmV("LinhaRecibo15", 110, 84, 132),
    RegraEmV("LinhaRecibo18", 168, 109, 133),
    RegraEmV("LinhaRegistro15", 110, 81, 129),
    RegraEmV("LinhaRegistro18", 168, 105, 129),
    RegraEmV("LinhaCompensacao15", 110, 85, 133),
    RegraEmV("LinhaCompensacao18", 168, 109, 133),
    Em("lblDataDocumento", {2, 84, 99, 11}),
    Em("lblDataDocumento2", {3, 81, 107, 11}),
    Em("lblDataDocumento3", {2, 85, 106, 11}),
    Em("txtDataDocumento", {1, 96, 100, 15}),
    Em("txtDataDocumento2", {8, 92, 100, 15}),
    Em("txtDataDocumento3", {8, 96, 100, 15}),
    Em("lblNumeroDocumento", {113, 84, 95, 11}),
    Em("lblNumeroDocumento2", {113, 81, 95, 11}),
    Em("lblNumeroDocumento3", {113, 85, 95, 11}),
    Em("txtNumeroDocumento", {113, 96, 103, 15}),
    Em("txtNumeroDocumento2", {113, 92, 103, 15}),
    Em("txtNumeroDocumento3", {113, 96, 103, 15}),
    Em("lblCarteira", {114, 109, 45, 11}),
    Em("lblCarteira2", {114, 105, 45, 11}),
    Em("lblCarteira3", {116, 109, 46, 11}),
    Em("txtCarteira", {113, 120, 53, 15}),
    Em("txtCarteira2", {113, 116, 53, 15}),
    Em("txtCarteira3", {113, 120, 53, 15}),
    Legenda("lblEspecieMoeda", {172, 109, 55, 33}, "Espécie Moeda"),
    Legenda("lblEspecieMoeda2", {172, 105, 55, 11}, "Espécie Moeda"),
    Legenda("lblEspecieMoeda3", {172, 109, 55, 11}, "Espécie Moeda"),
    Em("txtEspecieMoeda", {172, 120, 55, 15}),
    Em("txtEspecieMoeda2", {172, 116, 55, 15}),
    Em("txtEspecieMoeda3", {172, 120, 55, 15}),
    Legenda("lblQuantidadeMoeda", {233, 110, 68, 11}, "Quantidade Moeda "),
    Em("txtAceite", {310, 96, 71, 15}),

    // The bank's captions on the three slip bodies.
    Legenda("lblLocalPagamento", "Local de Pagamento"),
    Legenda("lblLocalPagamento2", "Local de Pagamento"),
    Legenda("lblLocalPagamento3", "Local de Pagamento"),
    Legenda("lblQuantidadeMoeda2", "Quantidade Moeda "),
    Legenda("lblQuantidadeMoeda3", "Quantidade Moeda "),
    Legenda("lblValorMoeda", "xValor"),
    Legenda("lblValorMoeda2", "xValor"),
    Legenda("lblValorMoeda3", "xValor"),
    Legenda("lblValorDescontoAbatimento", "(-) Desconto"),
    Legenda("lblValorDescontoAbatimento2", "(-) Desconto"),
    Legenda("lblValorDescontoAbatimento3", "(-) Desconto"),
    Legenda("lblOutrasDeducoes", "(-) Outras Deduções/Abatimentos"),
    Legenda("lblOutrasDeducoes2", "(-) Outras Deduções/Abatimentos"),
    Legenda("lblOutrasDeducoes3", "(-) Outras Deduções/Abatimentos"),
    Legenda("lblValorMoraMulta", "(+) Mora/Multa/Juros"),
    Legenda("lblMoraMulta2", "(+) Mora/Multa/Juros"),
    Legenda("lblMoraMulta3", "(+) Mora/Multa/Juros"),
    {.Nome = "txtInstrucoes",
     .Limites = TLimites{7, 144, 500, 105},
     .Fonte = TFonteDesenho{.Tamanho = 6},
     .Propriedades = NaoJustificado},
    {.Nome = "txtInstrucoes2", .Limites = TLimites{8, 140, 500, 105}, .Fonte = TFonteDesenho{.Tamanho = 6}},
    {.Nome = "txtInstrucoes3",
     .Limites = TLimites{8, 145, 500, 105},
     .Fonte = TFonteDesenho{.Tamanho = 6},
     .Propriedades = NaoJustificado},

    // The bank's logo in every band, and the name labels under it.
    {.Nome = "imgNomeBancoEntrega", .Limites = TLimites{3, 3, 136, 32}, .Propriedades = Esticada},
    {.Nome = "imgNomeBanco", .Limites = TLimites{1, 2, 134, 32}, .Propriedades = Esticada},
    {.Nome = "imgNomeBanco2", .Limites = TLimites{1, -1, 132, 32}, .Propriedades = Esticada},
    Imagem("imgNomeBanco3", "bandDetalhe", {1, 2, 132, 32}),
    Em("txtNomeBanco", {0, 10, 136, 19}),
    Em("txtNomeBanco3", {0, 10, 136, 19}),
    Em("txtSacadoNomeEntrega", {3, 73, 291, 15}),

    // Payer's receipt: the typeable line always, the title at the right, the bank's service lines below.
    Sem("lblReciboPagador"),
    Sem("txtLinhaDigitavel"),
    {.Nome = "lblReciboSacado",
     .Limites = TLimites{581, 1, 125, 19},
     .Fonte = TFonteDesenho{.Tamanho = 9},
     .Propriedades = Direita},
    Rotulo("txtLinhaDigitavel4", "QRSubDetail1", {224, 16, 481, 19}, TFonteDesenho{.Tamanho = 12}, Centro),
    {.Classe = Elemento<TRMemo>,
     .Nome = "QRMemo1",
     .Pai = "QRSubDetail1",
     .Limites = TLimites{43, 343, 633, 36},
     .Fonte = TFonteDesenho{.Tamanho = 7},
     .Linhas = LinhasSAC,
     .Propriedades = Centro},

    Em("lblFichaCaixa", {222, 11, 483, 19}),
    Em("txtLinhaDigitavel3", {224, 17, 481, 19}),
    Em("imgCodigoBarras3", {21, 316, 413, 50}),
};

} // namespace

TBoleto104::TBoleto104(TComponent* AOwner)
    : TBoleto(AOwner, [] {
        // Built once per program run; every TBoleto104 uses the same extended table.
        static const std::vector<TComponenteDesenho> diferencas = SemOutrosLogos(Diferencas);
        return std::span<const TComponenteDesenho>(diferencas);
      }()) {}

} // namespace kelda
