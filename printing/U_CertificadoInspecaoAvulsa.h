#pragma once
// The host's standalone-document form: a certificate or transit guide that belongs to no order. The user
// types the items (rows of KELDA_VEN.TEMP_CERTIFICADO_AVULSA) and the document's data; the host builds the
// form from this header and hands the library the address of its form variable.

#include "printing/U_CertificadoInspecao.h"

namespace kelda {

class TF_CertificadoInspecaoAvulsa : public TF_Print_Form {
public:
  explicit TF_CertificadoInspecaoAvulsa(TComponent* AOwner);
  const char* ClassName() const override { return "TF_CertificadoInspecaoAvulsa"; }

  TQuery* Q_Certificado_Avulsa;
  TQuery* Q_Empresa;
  TEdit* Edit2;  // consignee
  TEdit* Edit3;  // means of transport
  TEdit* Edit4;  // destination
  TEdit* Edit5;  // vehicle sealing time
  TEdit* Edit6;  // seal number
  TEdit* Edit7;  // copies
  TEdit* Edit8;  // invoice number
  TEdit* Edit9;  // series
  TEdit* Edit10; // degrees value
  TEdit* Edit11; // degrees word
  TEdit* Edit12; // boarding point
  TEdit* Edit13; // sender
  TEdit* Edit14; // origin establishment
  TEdit* Edit15; // shipper
  TMemo* Memo1;
  TRDprint* RDprint1;
};

namespace desenho_certificado_avulso {

inline constexpr const char* SqlCertificadoAvulsa[] = {
    "SELECT NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO) DESCRICAO,",
    "       T.PESO, T.VOLUME, T.NATUREZA", "  FROM KELDA_VEN.TEMP_CERTIFICADO_AVULSA T, KELDA_VEN.PRODUTO PROD",
    " WHERE T.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO", " ORDER BY T.ID_TEMP_CERTIFICADO_AVULSA"};
inline constexpr const char* SqlEmpresa[] = {"SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL NOME_EMPRESA,",
                                             "       E.CIDADE || ' - ' || E.UF DESCRICAO_CIDADE",
                                             "  FROM KELDA_FIS.EMPRESA E", " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"};

inline void ConfiguraRDprint1(TRDprint& relatorio) {
  TF_CertificadoInspecao::ConfiguraRelatorio(relatorio, 44, 136, TFonteTamanho::S17cpp, TAcentuacao::SemAcento);
}

using F = TF_CertificadoInspecaoAvulsa;

inline constexpr TComponenteDesenho Desenho[] = {
    {.Classe = Membro<&F::Q_Certificado_Avulsa>,
     .Nome = "Q_Certificado_Avulsa",
     .DatabaseName = "Data_Base",
     .Linhas = SqlCertificadoAvulsa},
    {.Classe = Membro<&F::Q_Empresa>, .Nome = "Q_Empresa", .DatabaseName = "Data_Base", .Linhas = SqlEmpresa},
    {.Classe = Membro<&F::Edit2>, .Nome = "Edit2"},
    {.Classe = Membro<&F::Edit3>, .Nome = "Edit3", .Caption = "PLACA: "},
    {.Classe = Membro<&F::Edit4>, .Nome = "Edit4"},
    {.Classe = Membro<&F::Edit5>, .Nome = "Edit5", .Caption = "00:00:00"},
    {.Classe = Membro<&F::Edit6>, .Nome = "Edit6"},
    {.Classe = Membro<&F::Edit7>, .Nome = "Edit7", .Caption = "03"},
    {.Classe = Membro<&F::Edit8>, .Nome = "Edit8"},
    {.Classe = Membro<&F::Edit9>, .Nome = "Edit9", .Caption = "1"},
    {.Classe = Membro<&F::Edit10>, .Nome = "Edit10", .Caption = "0"},
    {.Classe = Membro<&F::Edit11>, .Nome = "Edit11", .Caption = "GRAUS"},
    {.Classe = Membro<&F::Edit12>, .Nome = "Edit12"},
    {.Classe = Membro<&F::Edit13>, .Nome = "Edit13"},
    {.Classe = Membro<&F::Edit14>, .Nome = "Edit14"},
    {.Classe = Membro<&F::Edit15>, .Nome = "Edit15"},
    {.Classe = Membro<&F::Memo1>, .Nome = "Memo1"},
    {.Classe = Membro<&F::RDprint1>, .Nome = "RDprint1", .Ajuste = Ajusta<TRDprint, ConfiguraRDprint1>},
};

} // namespace desenho_certificado_avulso

inline TF_CertificadoInspecaoAvulsa::TF_CertificadoInspecaoAvulsa(TComponent* AOwner) : TF_Print_Form(AOwner) {
  SetCaption("Certificado de Inspeção Avulso");
  ConstroiDesenho(*this, desenho_certificado_avulso::Desenho);
}

inline TF_CertificadoInspecaoAvulsa& FormularioHost(TF_CertificadoInspecaoAvulsa** variavel) {
  if (variavel == nullptr || *variavel == nullptr)
    throw EInvalidArgument("Formulário de impressão não informado.");
  return **variavel;
}

} // namespace kelda
