/*
 * Builds the form for unregistered bank-399 billing from differences to the general design. The
 * payer's receipt is re-ruled, and its document rows move 30 px lower to make room for two issuer
 * address lines. Captions take the "Cedente" and "Sacado" wording, and the CIP cells and issuer
 * address labels are removed. New labels add the "CNR" title, an instalment cell beside each due
 * date and a bank-use caption. The constructor keeps the general form's logos for the two codes in
 * FicamHSBCReal and removes the others.
 */
#include "bank_slips/forms/bkBoleto5SemRegistro.h"

#include "bank_slips/forms/bkBoletoDesenho.h"

namespace kelda {

namespace {

using namespace bk_desenho;

// Written into the three bodies' instructions captions at design time.
// PreencheResponsabilidadeEOmissoes writes every lblInstrucoes label again with the general
// responsibility texts, so this caption shows only until the fill-in runs.
inline constexpr const char* Responsabilidade =
    "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)";
// Codes whose general-form logos SemOutrosLogos leaves in place. CabecalhoSemRegistro shows a logo
// for these two codes and no others.
inline constexpr const char* FicamHSBCReal[] = {"399", "356"};

// A Legenda with a caption alone relabels a base label in place. RegraEmH and RegraEmV give a
// moved rule its 1-px bounds from its end points.
inline constexpr TComponenteDesenho Diferencas[] = {
    Em("QRSubDetail1", {0, 0, 718, 388}),

    // Delivery receipt.
    Legenda("QRLabel1", {223, 15, 481, 19}, "Comprovante de Entrega"),
    Legenda("QRLabel2", "Cedente"),
    Legenda("QRLabel3", "Agência/Código Cedente"),
    Legenda("QRLabel5", "Sacado"),
    Em("txtNomeBancoEntrega", {2, 5, 137, 29}),
    Em("txtSacadoNomeEntrega", {3, 73, 291, 15}),
    Em("txtNossoNumeroEntrega", {304, 73, 137, 13}),
    Em("imgNomeBancoEntregaReal", {2, 3, 136, 32}),

    // Rules of the payer's receipt.
    RegraEmH("LinhaRecibo2", 59, 0, 716),
    RegraEmH("LinhaRecibo4", 113, 1, 717),
    RegraEmH("LinhaRecibo5", 138, 1, 717),
    RegraEmH("LinhaRecibo6", 162, 1, 717),
    RegraEmH("LinhaRecibo7", 282, 1, 717),
    RegraEmH("LinhaRecibo8", 186, 512, 717),
    RegraEmH("LinhaRecibo9", 210, 512, 717),
    RegraEmH("LinhaRecibo10", 234, 512, 717),
    RegraEmH("LinhaRecibo11", 258, 512, 717),
    RegraEmV("LinhaRecibo12", 0, 35, 341),
    RegraEmV("LinhaRecibo13", 716, 35, 341),
    Sem("LinhaRecibo14"),
    RegraEmV("LinhaRecibo15", 125, 114, 162),
    RegraEmV("LinhaRecibo16", 229, 114, 162),
    RegraEmV("LinhaRecibo17", 382, 114, 162),
    RegraEmV("LinhaRecibo18", 181, 139, 163),
    RegraEmV("LinhaRecibo19", 309, 114, 138),
    RegraEmV("LinhaRecibo20", 511, 36, 282),
    RegraEmH("CorteRecibo21", 383, 1, 722),
    // Rules of the registration and compensation slips.
    RegraEmH("LinhaRegistro2", 57, 0, 716),
    Sem("LinhaRegistro14"),
    RegraEmH("LinhaCompensacao2", 60, 0, 716),
    Sem("LinhaCompensacao14"),

    // Header rows: the title of unregistered billing, the instalment beside the due date.
    Em("txtNomeBanco", {0, 5, 136, 30}),
    Sem("lblReciboPagador"),
    Sem("txtLinhaDigitavel"),
    {.Nome = "lblReciboSacado",
     .Limites = TLimites{406, 14, 296, 19},
     .Caption = "Recibo do Sacado",
     .Fonte = TFonteDesenho{.Tamanho = 12}},
    Em("txtLinhaDigitavel3", {224, 17, 481, 19}),
    Em("lblDataVencimento", {608, 36, 53, 11}),
    Em("lblDataVencimento2", {608, 33, 53, 11}),
    Em("lblDataVencimento3", {608, 37, 53, 11}),
    {.Nome = "txtDataVencimento", .Limites = TLimites{615, 46, 98, 17}, .Propriedades = Centro},
    {.Nome = "txtDataVencimento2", .Limites = TLimites{615, 43, 98, 16}, .Propriedades = Centro},
    {.Nome = "txtDataVencimento3", .Limites = TLimites{615, 47, 98, 16}, .Propriedades = Centro},
    Em("txtLocalPagamento", {8, 46, 502, 15}),
    Em("txtLocalPagamento2", {8, 44, 502, 15}),
    Em("txtLocalPagamento3", {8, 48, 502, 15}),

    // Issuer rows: "Cedente", the name across the row, no address label.
    Legenda("lblNomeCedente", {2, 61, 510, 11}, "Cedente"),
    Legenda("lblNomeCedente2", {3, 58, 510, 11}, "Cedente"),
    Legenda("lblNomeCedente3", {2, 61, 510, 11}, "Cedente"),
    Legenda("lblAgenciaCodigoCedente", "Agência/Código Cedente"),
    Legenda("lblAgenciaCodigoCedente2", {516, 59, 190, 18}, "Agência/Código Cedente"),
    Legenda("lblAgenciaCodigoCedente3", "Agência/Código Cedente"),
    Em("txtNomeCedente", {8, 71, 502, 15}),
    Em("txtNomeCedente2", {8, 68, 502, 15}),
    Em("txtNomeCedente3", {6, 72, 502, 15}),
    Em("txtAgenciaCodigoCedente2", {517, 68, 179, 15}),
    Sem("txtEnderecoCedente"),
    Sem("txtEnderecoCedente2"),
    Sem("txtEnderecoCedente3"),

    // Payer's receipt: the document rows 30 px lower, under the issuer's address lines.
    Legenda("lblDataDocumento", {2, 114, 129, 11}, "Data de Emissão"),
    Legenda("lblDataDocumento2", "Data de Emissão"),
    Legenda("lblDataDocumento3", "Data de Emissão"),
    Em("lblNumeroDocumento", {132, 114, 95, 11}),
    Em("lblEspecieDocumento", {234, 114, 69, 11}),
    Em("lblAceite", {314, 114, 61, 11}),
    Em("lblDataProcessamento", {386, 114, 117, 11}),
    Em("lblNossoNumero", {516, 114, 190, 13}),
    Em("txtDataDocumento", {1, 126, 117, 15}),
    Em("txtNumeroDocumento", {128, 126, 103, 15}),
    Em("txtEspecieDocumento", {230, 126, 79, 15}),
    Em("txtAceite", {310, 126, 71, 15}),
    Em("txtDataProcessamento", {381, 126, 128, 15}),
    Em("txtNossoNumero", {514, 126, 175, 15}),
    Em("lblUsoBanco", {2, 139, 129, 11}),
    Em("lblUsoBanco2", {3, 105, 129, 11}),
    Em("lblUsoBanco3", {2, 109, 129, 11}),
    Sem("QRLabel26"),
    Sem("txtCIP"),
    Sem("QRLabel27"),
    Sem("txtCip2"),
    Sem("QRLabel28"),
    Sem("txtCIP3"),
    Em("lblCarteira", {132, 139, 45, 11}),
    Em("lblEspecieMoeda", {184, 139, 47, 33}),
    Em("lblQuantidadeMoeda", {233, 140, 54, 11}),
    Em("lblValorMoeda", {386, 140, 117, 13}),
    Em("lblValorDocumento", {516, 139, 101, 11}),
    Em("txtValorDocumento", {512, 148, 177, 23}),
    Em("txtUsoBanco", {8, 150, 117, 15}),
    Em("txtUsoBanco2", {8, 116, 117, 15}),
    Em("txtUsoBanco3", {8, 120, 117, 15}),
    Em("txtCarteira", {128, 150, 53, 15}),
    Em("txtEspecieMoeda", {179, 150, 52, 15}),
    Em("txtQuantidadeMoeda", {230, 150, 153, 15}),
    Em("txtValorMoeda", {381, 150, 128, 15}),
    Em("lblValorDescontoAbatimento", {516, 163, 190, 11}),
    Legenda("lblInstrucoes", {2, 162, 510, 11}, Responsabilidade),
    Legenda("lblInstrucoes2", Responsabilidade),
    Legenda("lblInstrucoes3", Responsabilidade),
    Em("txtValorDescontoAbatimento", {510, 174, 179, 15}),
    {.Nome = "txtInstrucoes", .Limites = TLimites{7, 174, 502, 105}, .Propriedades = NaoJustificado},
    {.Nome = "txtInstrucoes3", .Propriedades = NaoJustificado},
    Em("lblOutrasDeducoes", {516, 187, 190, 11}),
    Em("txtValorDescontoAbatimentoB", {510, 198, 179, 15}),
    Em("lblValorMoraMulta", {516, 211, 190, 11}),
    Em("txtValorMoraMulta", {510, 222, 179, 15}),
    Em("lblOutrosAcrescimos", {516, 236, 190, 11}),
    Em("txtValorMoraMultaB", {510, 246, 179, 16}),
    Em("lblValorCobrado", {516, 259, 190, 11}),
    Em("txtValorCobrado", {510, 270, 179, 15}),
    Legenda("lblSacadoCPFCGC", {516, 283, 190, 11}, "CPF/CNPJ do Sacado"),
    Legenda("lblSacadoCPFCGC2", "CPF/CNPJ do Sacado"),
    Legenda("lblSacadoCPFCGC3", "CPF/CNPJ do Sacado"),
    Em("txtSacadoNome", {32, 286, 475, 15}),
    Em("txtSacadoNome2", {32, 252, 475, 15}),
    Legenda("lblSacado", {2, 288, 510, 11}, "Sacado"),
    Legenda("lblSacado2", {3, 254, 510, 11}, "Sacado"),
    Legenda("lblSacado3", {2, 258, 510, 11}, "Sacado"),
    Em("txtSacadoCPFCGC", {528, 294, 181, 25}),
    Em("txtSacadoRuaNumeroComplemento", {32, 300, 475, 15}),
    Em("txtSacadoRuaNumeroComplemento2", {32, 265, 475, 15}),
    Em("lblCodigoBaixa", {516, 313, 190, 11}),
    Em("txtSacadoCEPBairroCidadeEstado", {32, 314, 475, 15}),
    Em("txtSacadoCEPBairroCidadeEstado2", {31, 280, 475, 16}),
    Em("txtCodigoBaixa", {528, 324, 181, 16}),
    Em("lblSacadoAvalista", {2, 328, 510, 11}),
    Em("txtSacadoAvalistaNome", {70, 328, 306, 11}),
    Em("txtSacadoAvalistaCPFCGC", {381, 328, 121, 11}),
    Em("lblAutenticacaoMecanica", {516, 341, 190, 11}),
    Em("lblRecebidoComCheque", {8, 340, 233, 11}),
    Em("lblRecebidoComChequeB", {8, 349, 233, 11}),
    Legenda("lblRecebidoComChequeC", {8, 358, 233, 11}, "banco sacado."),
    Em("imgCodigoBarras3", {0, 316, 389, 49}),

    // The two logos of this form.
    Em("imgNomeBanco", {17, 6, 108, 27}),
    Em("imgNomeBancoReal", {2, 2, 132, 32}),

    // Elements of this form alone.
    // At 12 pt the title is some 290 px wide: the box reaches 8 px further right, over the free top of the
    // value column, so that its first letter is not cut at the bank code's frame.
    Rotulo("lblCobrancaNaoRegistrada", "QRSubDetail1", {225, 14, 293, 19}, TFonteDesenho{.Tamanho = 12}, Direita,
           "CNR - COBRANÇA NÃO REGISTRADA"),
    Rotulo("lblParcela", "QRSubDetail1", {516, 36, 53, 11}, TFonteDesenho{.Tamanho = 6}, Esquerda, "Parcela"),
    Rotulo("lblParcela2", "QRFichaRegistro", {516, 33, 53, 11}, TFonteDesenho{.Tamanho = 6}, Esquerda, "Parcela"),
    Rotulo("lblParcela3", "bandDetalhe", {516, 37, 53, 11}, TFonteDesenho{.Tamanho = 6}, Esquerda, "Parcela"),
    Rotulo("txtParcela", "QRSubDetail1", {519, 46, 78, 17}, TFonteDesenho{.Tamanho = 9, .Estilo = Negrito}, Centro),
    Rotulo("txtParcela2", "QRFichaRegistro", {519, 43, 78, 18}, TFonteDesenho{.Tamanho = 9, .Estilo = Negrito}, Centro),
    Rotulo("txtParcela3", "bandDetalhe", {519, 47, 78, 16}, TFonteDesenho{.Tamanho = 9, .Estilo = Negrito}, Centro),
    Rotulo("txtCedenteRuaNumeroComplementoBairro", "QRSubDetail1", {8, 86, 475, 15}, TFonteDesenho{.Tamanho = 8},
           Esquerda),
    Rotulo("txtCedenteCEPEstado", "QRSubDetail1", {8, 100, 475, 15}, TFonteDesenho{.Tamanho = 8}, Esquerda),
    Rotulo("lbUsoBanco", "QRSubDetail1", {516, 86, 190, 13}, TFonteDesenho{.Tamanho = 6}, Esquerda,
           "Para Uso do Banco"),
    RegraH("LinhaRecibo22", "QRSubDetail1", 340, 0, 717),
    RegraV("LinhaRecibo23", "QRSubDetail1", 603, 35, 60),
    RegraV("LinhaRegistro22", "QRFichaRegistro", 603, 30, 58),
    RegraV("LinhaCompensacao21", "bandDetalhe", 603, 37, 61),
};

} // namespace

TBoletoSemRegistro::TBoletoSemRegistro(TComponent* AOwner)
    : TBoleto(AOwner, [] {
        // Unlike the other variants, the logos of the two codes in FicamHSBCReal are kept; every
        // other general-form logo is removed.
        static const std::vector<TComponenteDesenho> diferencas = SemOutrosLogos(Diferencas, FicamHSBCReal);
        return std::span<const TComponenteDesenho>(diferencas);
      }()) {}

} // namespace kelda
