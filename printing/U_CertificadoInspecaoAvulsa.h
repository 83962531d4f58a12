#pragma once
// The host's standalone-document form: a certificate or transit guide that belongs to no order. The user
// types the items (rows of KELDA_VEN.TEMP_CERTIFICADO_AVULSA) and the document's data; the host builds the
// form from this header and hands the library the address of its form variable.

#include "printing/U_CertificadoInspecao.h"

namespace kelda {

class TF_CertificadoInspecaoAvulsa : public TF_Print_Form {
public:
  explicit TF_CertificadoInspecaoAvulsa(TComponent* AOwner) : TF_Print_Form(AOwner) {
    SetCaption("Certificado de Inspeção Avulso");

    Q_Certificado_Avulsa = formulario_host::NovaQueryHost(
        this, "Q_Certificado_Avulsa",
        {"SELECT NVL(PROD.DESCRICAO_CERTIFICADO, PROD.DESCRICAO_FATURAMENTO) DESCRICAO,",
         "       T.PESO, T.VOLUME, T.NATUREZA", "  FROM KELDA_VEN.TEMP_CERTIFICADO_AVULSA T, KELDA_VEN.PRODUTO PROD",
         " WHERE T.SEQUENCIAL_PRODUTO = PROD.SEQUENCIAL_PRODUTO", " ORDER BY T.ID_TEMP_CERTIFICADO_AVULSA"});
    Q_Empresa = formulario_host::NovaQueryHost(
        this, "Q_Empresa",
        {"SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL NOME_EMPRESA,", "       E.CIDADE || ' - ' || E.UF DESCRICAO_CIDADE",
         "  FROM KELDA_FIS.EMPRESA E", " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"});

    Edit2 = formulario_host::NovoEdit(this, this, "Edit2");
    Edit3 = formulario_host::NovoEdit(this, this, "Edit3", "PLACA: ");
    Edit4 = formulario_host::NovoEdit(this, this, "Edit4");
    Edit5 = formulario_host::NovoEdit(this, this, "Edit5", "00:00:00");
    Edit6 = formulario_host::NovoEdit(this, this, "Edit6");
    Edit7 = formulario_host::NovoEdit(this, this, "Edit7", "03");
    Edit8 = formulario_host::NovoEdit(this, this, "Edit8");
    Edit9 = formulario_host::NovoEdit(this, this, "Edit9", "1");
    Edit10 = formulario_host::NovoEdit(this, this, "Edit10", "0");
    Edit11 = formulario_host::NovoEdit(this, this, "Edit11", "GRAUS");
    Edit13 = formulario_host::NovoEdit(this, this, "Edit13");
    Edit14 = formulario_host::NovoEdit(this, this, "Edit14");
    Edit15 = formulario_host::NovoEdit(this, this, "Edit15");
    Memo1 = NovoComponente<TMemo>(this, this, "Memo1");

    RDprint1 = NovoComponente<TRDprint>(this, nullptr, "RDprint1");
    TF_CertificadoInspecao::ConfiguraRelatorio(*RDprint1, 44, 136, TFonteTamanho::S17cpp, TAcentuacao::SemAcento);
  }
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
  TEdit* Edit13; // sender
  TEdit* Edit14; // origin establishment
  TEdit* Edit15; // shipper
  TMemo* Memo1;
  TRDprint* RDprint1;
};

inline TF_CertificadoInspecaoAvulsa& FormularioHost(TF_CertificadoInspecaoAvulsa** variavel) {
  if (variavel == nullptr || *variavel == nullptr)
    throw EInvalidArgument("Formulário de impressão não informado.");
  return **variavel;
}

} // namespace kelda
