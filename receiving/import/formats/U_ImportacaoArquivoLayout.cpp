// The layouts a user defines: their fields, the reading dataset and what the four readers share.
#include "receiving/import/formats/U_ImportacaoArquivoLayout.h"

#include "platform/db/client_dataset.h"
#include "platform/db/fields.h"
#include "platform/sys/c_locale.h"
#include "platform/sys/datetime.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/strutils.h"
#include "receiving/file_layouts/U_LayoutArquivoExpedicaoRecepcaoSql.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

namespace kelda {

namespace {

// The field codes the readers know and the item column each fills; an empty column: read and discarded.
struct TCodigoCampo {
  const char* Campo;
  const char* Tabela;
};
inline constexpr TCodigoCampo CodigosCampo[] = {
    {"NUMERO_CAIXA", "NUMERO_CAIXA"},
    {"CODIGO_PRODUTO", "CODIGO_PRODUTO_ARQUIVO"},
    {"PESO_BRUTO", "PESO_BRUTO"},
    {"PESO", "PESO_LIQUIDO"},
    {"TARA_CAIXA", "TARA_EXTERNA"},
    {"TARA_EMBALAGEM", "TARA_INTERNA"},
    {"TARA_TOTAL", "TARA_TOTAL"},
    {"DATA_PRODUCAO", "DATA_PRODUCAO"},
    {"DATA_VALIDADE", "DATA_VALIDADE"},
    {"CODIGO_SIF", "CODIGO_SIF"},
    {"ID_PALLET", "ID_PALLET"},
    {"DATA_ABATE", "DATA_ABATE"},
    {"NUMERO_DOCUMENTO", "NUMERO_DOCUMENTO"},
    {"SEXO", "SEXO"},
    {"SERIE_DOCUMENTO", "SERIE"},
    {"QTDE_PC_CX", "QUANTIDADE"},
    {"TARA_PALLET", "TARA_PALLET"},
    {"TARA_RACK", "TARA_RACK"},
    {"TARA_STRECH", "TARA_STRECH"},
    {"TARA_CANTONEIRA", "TARA_CANTONEIRA"},
    {"BANDA", "BANDA"},
    {"SEQUENCIA_ABATE", "SEQUENCIA_ABATE"},
    {"ID_ESPECIE_ANIMAL", "ID_ESPECIE"},
    {"ID_IDADE_ANIMAL", "ID_IDADE"},
    {"DIA", "DIA"},
    {"ID_REGISTRO_ABATE", "ID_REGISTRO_ABATE"},
    {"CNPJ_FORNECEDOR", "CNPJ_FORNECEDOR"},
    {"TARA_INTERNA", "TARA_INTERNA"},
    {"TARA_EXTERNA", "TARA_EXTERNA"},
    {"SEQUENCIAL_PEDIDO", ""},
    {"DESCRICAO", ""},
    {"CODIGO_RASTREABILIDADE", ""},
    {"CODIGO_FILIAL", ""},
    {"NUMERO_ITEM_DOCUMENTO", ""},
    {"REFERENCIA_PRODUTO", ""},
    {"DATA_CONGELAMENTO", ""},
    {"BRANCOS", ""},
    {"QUANTIDADE_DENTRO_EMBALAGEM", ""},
    {"QUANTIDADE_INTERNA_VOLUME", ""},
    {"TMV", ""},
    {"HORA_GERACAO_VOLUME", ""},
    {"FILIAL_SERIE_NUMERO_VOLUME", ""},
    {"UNIDADE_PRODUCAO", ""},
    {"DATA_EMBALAGEM", ""},
    {"ASTERISCOS", ""},
    {"CODIGO_BARRAS_REDUZIDO", ""},
    {"CODIGO_BARRAS_NORMAL", ""},
    {"SEQUENCIAL", ""},
    {"SITUACAO", ""},
    {"ZEROS", ""},
    {"TEXTO_FIXO", ""},
};

constexpr bool ColunasConhecidas() {
  return std::all_of(std::begin(CodigosCampo), std::end(CodigosCampo), [](const TCodigoCampo& c) {
    return std::string_view(c.Tabela).empty() || ColunaItemPorNome(c.Tabela).has_value();
  });
}
static_assert(ColunasConhecidas(), "every item column of the field codes is a column of the item insert");

// The field's attributes by its mask, as the layout screens derive them.
const std::string SqlCabecalhoCampos = std::string("SELECT C.CAMPO_LAYOUT, C.CAMPO_TABELA, LC.ORDEM, LC.FORMATO,\n") +
                                       layout_arquivo::SqlAtributosMascara + R"(,
       COUNT(*) OVER (PARTITION BY LC.CAMPO) QTD_CAMPO,
       L.FORMATO FORMATO_LAYOUT
  FROM ()";
constexpr const char* SqlRodapeCampos = R"() C,
       KELDA_VEN.LAYOUT_EXP_REC_CAMPOS LC, KELDA_VEN.LAYOUT_ARQUIVO_EXP_REC L
 WHERE LC.CAMPO = C.CAMPO_LAYOUT
   AND L.ID_LAYOUT_ARQUIVO_EXP_REC = LC.ID_LAYOUT_ARQUIVO_EXP_REC
   AND L.ID_LAYOUT_ARQUIVO_EXP_REC = :ID_LAYOUT
 ORDER BY LC.ORDEM)";

// A value of the column's type: text as text, numbers as numbers, dates as dates. Text meets a number column
// as a number written with "." and a date column in the short date format the dates are held in.
Variant ParaColuna(const Variant& valor, TFieldType tipo) {
  const bool data = valor.Type() == varDate;
  const bool numero = valor.IsNumeric();
  switch (tipo) {
  case ftString:
    if (data)
      return Variant(FormatDateTime("dd/mm/yyyy", valor.AsDateTime()));
    return Variant(numero ? FloatToStr(valor.AsFloat(), FormatoPonto()) : valor.AsString());
  case ftDateTime:
    if (data)
      return valor;
    return Variant::FromDateTime(StrToDate(Trim(numero ? FloatToStr(valor.AsFloat()) : valor.AsString())));
  case ftLargeint: {
    // Digits are taken exactly; a number the conversion made stays whole below 2^53 or is refused, never rounded.
    if (valor.Type() == varInteger || valor.Type() == varInt64)
      return Variant(valor.AsInt64());
    if (!numero && TextoInteiro(valor.AsString()))
      return Variant(InteiroCampo(valor.AsString()));
    const double d = numero ? valor.AsFloat() : StrToFloat(Trim(valor.AsString()), FormatoPonto());
    if (d != std::trunc(d) || std::fabs(d) > 9007199254740992.0)
      throw EConvertError("'" + Trim(valor.AsString()) + "' is not a valid integer value");
    return Variant(static_cast<std::int64_t>(d));
  }
  default:
    if (numero)
      return Variant(valor.AsFloat());
    return Variant(StrToFloat(Trim(valor.AsString()), FormatoPonto()));
  }
}

// A number with decimals met by a whole-number column.
bool DecimalInteiro(const TCampoLayout& campo, const std::string& texto) {
  double d = 0;
  return TipoColunaItem(*campo.Coluna) == ftLargeint && TryStrToFloat(Trim(texto), d, FormatoPonto()) &&
         std::isfinite(d);
}

} // namespace

std::string SqlCamposLayout() {
  std::string sql = SqlCabecalhoCampos;
  bool primeiro = true;
  for (const TCodigoCampo& c : CodigosCampo) {
    sql.append(primeiro ? "" : "\n        UNION ALL ")
        .append("SELECT '")
        .append(c.Campo)
        .append("' CAMPO_LAYOUT, '")
        .append(c.Tabela)
        .append("' CAMPO_TABELA FROM DUAL");
    primeiro = false;
  }
  return sql + SqlRodapeCampos;
}

double EscalaMascara(std::string_view Mascara) {
  // The mask's last character made a 1 and read as a number, its separator the decimal point.
  const std::size_t separador = Mascara.find_last_of(".,");
  if (separador == std::string_view::npos)
    return 1;
  double escala = 1;
  for (std::size_t i = separador + 1; i < Mascara.size(); ++i)
    escala /= 10;
  return escala;
}

namespace {

// The elements of a date mask as TO_DATE reads them, longest first where one name begins another.
enum class TElemento { Numero, Ano, Nome, Meridiano, Nada };
struct TElementoData {
  std::string_view Nome;
  TElemento Tipo;
  int Digitos; // the most a number reads; a year's are what the mask asks for
};
constexpr TElementoData ElementosData[] = {
    {"SSSSS", TElemento::Numero, 5}, {"YYYY", TElemento::Ano, 4},       {"RRRR", TElemento::Ano, 4},
    {"HH24", TElemento::Numero, 2},  {"HH12", TElemento::Numero, 2},    {"MONTH", TElemento::Nome, 0},
    {"YYY", TElemento::Ano, 3},      {"DDD", TElemento::Numero, 3},     {"MON", TElemento::Nome, 0},
    {"DAY", TElemento::Nome, 0},     {"A.M.", TElemento::Meridiano, 0}, {"P.M.", TElemento::Meridiano, 0},
    {"YY", TElemento::Ano, 2},       {"RR", TElemento::Ano, 2},         {"MM", TElemento::Numero, 2},
    {"DD", TElemento::Numero, 2},    {"DY", TElemento::Nome, 0},        {"HH", TElemento::Numero, 2},
    {"MI", TElemento::Numero, 2},    {"SS", TElemento::Numero, 2},      {"AM", TElemento::Meridiano, 0},
    {"PM", TElemento::Meridiano, 0}, {"J", TElemento::Numero, 7},       {"D", TElemento::Numero, 1},
    {"Y", TElemento::Ano, 1},        {"FM", TElemento::Nada, 0},        {"FX", TElemento::Nada, 0},
};

const TElementoData* ElementoEm(std::string_view mascara, std::size_t m) {
  for (const TElementoData& e : ElementosData)
    if (m + e.Nome.size() <= mascara.size() && UpperCase(mascara.substr(m, e.Nome.size())) == e.Nome)
      return &e;
  return nullptr;
}

bool Alfanumerico(char c) {
  return IsAsciiAlnum(c);
}

} // namespace

bool AnoCompletoMascara(std::string_view Texto, std::string_view Mascara) {
  std::size_t i = 0;
  int pedidos = 0; // the year's digits the mask asks for; 0 when it names no year
  int lidos = 0;
  bool rrrr = false;
  const auto brancos = [&] {
    while (i < Texto.size() && Texto[i] == ' ')
      ++i;
  };
  for (std::size_t m = 0; m < Mascara.size();) {
    std::string_view literal;
    const TElementoData* e = Mascara[m] == '"' ? nullptr : ElementoEm(Mascara, m);
    if (Mascara[m] == '"') {
      const std::size_t fim = std::min(Mascara.find('"', m + 1), Mascara.size());
      literal = Mascara.substr(m + 1, fim - m - 1);
      m = fim + 1;
    } else if (e == nullptr) {
      literal = Mascara.substr(m++, 1);
    } else {
      m += e->Nome.size();
    }
    if (e != nullptr && e->Tipo == TElemento::Ano) {
      pedidos = e->Digitos;
      rrrr = e->Nome == "RRRR";
    }
    // What the text does not reach takes the database's default: for the year, the current one.
    if (i >= Texto.size())
      continue;
    if (e == nullptr) {
      if (!Alfanumerico(Texto[i])) {
        ++i;
        for (std::size_t n = 1; n < literal.size() && i < Texto.size() && !Alfanumerico(Texto[i]); ++n)
          ++i;
      } else if (!literal.empty() && Alfanumerico(literal[0])) {
        i += literal.size();
      }
      continue;
    }
    switch (e->Tipo) {
    case TElemento::Numero:
    case TElemento::Ano: {
      brancos();
      if (e->Digitos >= 4 && i < Texto.size() && (Texto[i] == '-' || Texto[i] == '+'))
        ++i;
      int n = 0;
      for (; i < Texto.size() && n < e->Digitos && IsAsciiDigit(Texto[i]); ++i)
        ++n;
      if (e->Tipo == TElemento::Ano)
        lidos = n;
      break;
    }
    case TElemento::Nome:
      brancos();
      while (i < Texto.size() && IsAsciiAlpha(Texto[i]))
        ++i;
      break;
    case TElemento::Meridiano:
      brancos();
      i = std::min(Texto.size(), i + (i + 1 < Texto.size() && Texto[i + 1] == '.' ? 4 : 2));
      break;
    case TElemento::Nada:
      break;
    }
  }
  return pedidos == 0 || lidos == pedidos || (rrrr && lidos == 2);
}

void ConverteValorCampo(TDestinoLeitura& Destino, const std::string& Texto, const std::string& Tipo,
                        const std::string& Mascara, Variant& Valor) {
  Valor = Variant(Texto);
  if (Tipo == "DATA") {
    const TDateTime data = DateOf(Destino.DataMascara(Texto, Mascara));
    // The database takes a short year as it stands (15/12/26 is the year 26): such a date does not fit its mask.
    if (!AnoCompletoMascara(Trim(Texto), Mascara))
      throw EConvertError("'" + Texto + "' does not give the year of the mask " + Mascara + " whole");
    Valor = Variant::FromDateTime(data);
  } else if (Tipo == "REAL") {
    // Kept as a number: a text would be read again with the workstation's separator.
    if (Mascara.find('.') == std::string::npos)
      Valor = Variant(StrToFloat(Trim(Texto)) * 0.01);
    else
      Valor = Variant(StrToFloat(StringReplace(Trim(Texto), ",", ".", rfReplaceAll), FormatoPonto()));
  }
}

std::optional<TFalhaCampo> VerificaCampoImportacao(TDestinoLeitura& Destino, int Linha, const std::string& Campo,
                                                   const std::string& Texto) {
  const std::string t = Trim(Texto);
  auto falta = [&](const char* zeros) { return t.empty() || t == zeros; };
  if (Campo == "NUMERO_CAIXA") {
    if (falta("0000000000"))
      return TFalhaCampo{"Número Caixa", "Número da Caixa não informado"};
    if (auto longa = CaixaLongaDemais(t))
      return TFalhaCampo{"Número Caixa", *longa};
    if (auto arquivo = Destino.CaixaJaImportada(t, Linha, ""))
      return TFalhaCampo{"Número Caixa", *arquivo};
  } else if (Campo == "CODIGO_PRODUTO_ARQUIVO") {
    if (falta("000000000000"))
      return TFalhaCampo{"Cód. Produto", "Código do Produto não informado"};
    if (Destino.ProdutoFornecedor(t).IsNull())
      return TFalhaCampo{"Cód. Produto", MensagemProduto(t, Linha)};
  } else if (Campo == "DATA_PRODUCAO") {
    if (falta("00000000"))
      return TFalhaCampo{"Data Produção", "Data Produção não informado"};
  } else if (Campo == "DATA_VALIDADE") {
    if (falta("00000000"))
      return TFalhaCampo{"61 a 68", "Data Validade não informada"};
  } else if (Campo == "PESO_LIQUIDO") {
    if (falta("000000"))
      return TFalhaCampo{"Peso Líquido", "Peso Líquido não informado"};
  } else if (Campo == "PESO_BRUTO") {
    if (falta("000000"))
      return TFalhaCampo{"Peso Bruto", "Peso Bruto não informado"};
  } else if (Campo == "QUANTIDADE") {
    if (falta("000000"))
      return TFalhaCampo{"Quantidade Peças", "Quantidade não informada ou deve ser maior do que ZERO"};
  }
  return std::nullopt;
}

// ---- the field readers ----------------------------------------------------------------------------------------

std::string TLinhaLayout::LeProximoCampoDelimitado(char Separador) {
  ++FPosicao;
  const auto inicio = static_cast<std::size_t>(std::max(FPosicao, 1) - 1);
  std::size_t fim = inicio;
  while (fim < FLinha.size() && FLinha[fim] != Separador && static_cast<unsigned char>(FLinha[fim]) >= 32)
    ++fim;
  FPosicao = static_cast<int>(fim) + 1; // on the stop, which the next call passes over
  return inicio < FLinha.size() ? std::string(FLinha.substr(inicio, fim - inicio)) : std::string();
}

TValorLido TLinhaLayout::LeProximoCampoFixo(const TCampoLayout& Campo) {
  TValorLido lido;
  lido.Texto = Copy(FLinha, FPosicao, Campo.Tamanho);
  if (Campo.TipoFormato != "REAL") {
    FPosicao += Campo.QtdeFixo;
    return lido;
  }
  if (lido.Texto.find_first_of(".,") != std::string::npos) {
    FPosicao += Campo.Tamanho;
  } else {
    lido.Texto = Copy(FLinha, FPosicao, Campo.QtdeFixo);
    FPosicao += Campo.QtdeFixo;
  }
  std::string digitos = Trim(lido.Texto);
  std::erase_if(digitos, [](char c) { return c == '.' || c == ','; });
  // A line that ends before the field gives nothing to scale: the conversion takes it as "0".
  if (!digitos.empty()) {
    try {
      lido.Numero = StrToFloat(digitos, FormatoPonto()) * EscalaMascara(Campo.Formato);
    } catch (const EConvertError&) {
      if (!Campo.Coluna)
        throw;
      throw ECampoInvalido(*Campo.Coluna, Trim(lido.Texto), "não é um número válido", Campo.CampoLayout);
    }
  }
  return lido;
}

// ---- the frame's passes ---------------------------------------------------------------------------------------

TFormatoLayout::TFormatoLayout(TDestinoLeitura& destino, TLayoutLeitura layout, int tamanhoTexto)
    : TFormatoArquivo(destino), Campos(std::move(layout.Campos)), FormatoLayout(std::move(layout.Formato)),
      FIdLayout(layout.Id), FTamanhoTexto(tamanhoTexto) {}

void TFormatoLayout::CriaLeitura() {
  TClientDataSet* leitura = &Destino.NovaLeitura();
  for (const TCampoLayout& c : Campos) {
    if (!c.Coluna)
      continue;
    const TFieldType tipo = TipoColunaItem(*c.Coluna);
    leitura->FieldDefs().Add(c.CampoTabela(), tipo, tipo == ftString ? FTamanhoTexto : 0);
  }
  leitura->CreateDataSet();
  FLeitura = leitura;
  FCampos.clear();
  for (const TCampoLayout& c : Campos)
    FCampos.push_back(c.Coluna ? leitura->FieldByName(c.CampoTabela()) : nullptr);
}

Variant TFormatoLayout::Converte(const TCampoLayout& campo, const TValorLido& lido) {
  Variant valor;
  if (lido.Numero)
    valor = Variant(*lido.Numero);
  else
    ConverteValorCampo(Destino, lido.Texto.empty() ? std::string("0") : lido.Texto, campo.TipoFormato, campo.Formato,
                       valor);
  return ParaColuna(valor, TipoColunaItem(*campo.Coluna));
}

void TFormatoLayout::LeRegistro(int linha, const std::string& texto) {
  IniciaRegistro(linha, texto);
  TClientDataSet& leitura = *FLeitura;
  leitura.Append();
  for (std::size_t i = 0; i < Campos.size(); ++i) {
    const TCampoLayout& campo = Campos[i];
    const TValorLido lido = Proximo(campo, i);
    if (!campo.Coluna)
      continue;
    // The checks see the value as the file gives it; one they refuse is not converted.
    if (auto falha = VerificaCampoImportacao(Destino, linha, campo.CampoTabela(), lido.Texto)) {
      Destino.Inconsistencia(linha, falha->Posicao, Trim(lido.Texto), falha->Erro);
      continue;
    }
    try {
      const Variant valor = Converte(campo, lido);
      VerificaPrecisao(*campo.Coluna, valor, Trim(lido.Texto));
      FCampos[i]->SetValue(valor);
    } catch (const EAbort&) {
      throw;
    } catch (const ECampoInvalido& e) {
      throw ECampoInvalido(e.Coluna, Trim(lido.Texto), e.Motivo, campo.CampoLayout);
    } catch (const Exception&) {
      // The database's or the conversion's own text names neither the field nor the line.
      throw ECampoInvalido(*campo.Coluna, Trim(lido.Texto),
                           campo.TipoFormato == "DATA" ? "não é uma data válida (" + campo.Formato + ")"
                           : TipoColunaItem(*campo.Coluna) == ftString ? "não cabe no campo"
                           : TextoInteiro(lido.Texto)                  ? "é maior que o campo permite"
                           : DecimalInteiro(campo, lido.Texto)         ? "não é um número inteiro"
                                                                       : "não é um número válido",
                           campo.CampoLayout);
    }
  }
  // The dataset converts one record at a time; what it converted is kept packed for the write pass, a Variant
  // and a record per value and box would cost several times the file. A file with inconsistencies stores
  // nothing: its records are not kept, so that a damaged file of any size is read in bounded memory.
  if (!Destino.GerouInconsistencia()) {
    FValores.clear();
    for (const TField* f : FCampos)
      if (f != nullptr)
        FValores.push_back(f->AsVariant());
    FLidos.Add(FValores);
  }
  leitura.Cancel();
}

void TFormatoLayout::Conteudo(int linha, const std::string& texto) {
  if (FLeitura == nullptr)
    CriaLeitura();
  const int indice = linha - PrimeiraLinha();
  if (!ExplicaFalhaConteudo()) {
    try {
      LeRegistro(linha, texto);
    } catch (const ECampoInvalido& e) {
      FLeitura->Cancel();
      throw Exception(MensagemCampoInvalido(e, LocalRegistro(indice)));
    }
    return;
  }
  try {
    LeRegistro(linha, texto);
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    FLeitura->Cancel();
    const auto* campo = dynamic_cast<const ECampoInvalido*>(&e);
    throw EFalhaRegistro("Falha ao importar o arquivo. Verifique se o arquivo possui cabeçalho!\rErro: " +
                         (campo != nullptr ? MensagemCampoInvalido(*campo, LocalRegistro(indice)) : e.Message) +
                         "\rProcessamento Cancelado !");
  }
}

void TFormatoLayout::Item(int, const std::string&, TItemImportado& item) {
  if (!FLeitor)
    FLeitor = FLidos.Reader();
  if (!FLeitor->Next(FValores))
    throw Exception("The write pass asked for more records than the content pass read");
  auto valor = FValores.begin();
  for (std::size_t i = 0; i < Campos.size(); ++i)
    if (FCampos[i] != nullptr)
      item[*Campos[i].Coluna] = std::move(*valor++);
  // The content pass found every code's product; a file without codes has product 0.
  const bool temCodigo = FLeitura->FindField("CODIGO_PRODUTO_ARQUIVO") != nullptr;
  item[TColunaItem::SEQUENCIAL_PRODUTO] =
      temCodigo ? Destino.ProdutoFornecedor(Trim(item[TColunaItem::CODIGO_PRODUTO_ARQUIVO].AsString())) : Variant(0);
}

} // namespace kelda
