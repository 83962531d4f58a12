#pragma once
// The test host of the transit guides: report rows made to order, the host's parameters, and readers of a
// page's body and of single places, on either report component.

#include "tests/printing/host_certificado.h"
#include "tests/printing/pedidos.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kelda::testing_printing {

class HostGuia : public HostCertificado {
protected:
  HostGuia() {
    Empresa("FRIGORIFICO", "Lajeado - RS", 0);
    ListaSIF({"1001", "1002", "1003"});
    form->QuantidadePedidos = 1;
    form->NumeroCertificado = 77;
    form->RDprint1->TamanhoQteColunas = 160;
    form->RDprint1->TamanhoQteLinhas = 60;
    form->RDprint2->TamanhoQteColunas = 160;
  }

  // n report rows: "PRODUTO i" of weight 10 i and quantity i, invoices "N<i>" and sender "REMETENTE <i>".
  void Linhas(int n, const std::function<void(int, Linha&)>& ajuste = {}) {
    std::vector<Linha> linhas;
    for (int i = 1; i <= std::max(n, 1); ++i) {
      const std::string s = std::to_string(i);
      Linha l{{"DESCRICAO", Texto("PRODUTO " + s)},
              {"PESO", std::to_string(10 * i)},
              {"QUANTIDADE", s},
              {"NATUREZA_VOLUME", "'CAIXAS'"},
              {"NOTAS", Texto("N" + s)},
              {"CONSIGNATARIO", "'CLIENTE'"},
              {"DESTINO", "'CIDADE - RS'"},
              {"REMETENTE", Texto("REMETENTE " + s)},
              {"EMBARCADOR", Texto("EMBARCADOR " + s)},
              {"PONTO_EMBARQUE", "'LAJEADO - RS'"},
              {"MARCA", "'MARCA'"},
              {"ESTABELECIMENTO_ORIGEM", "'ORIGEM'"},
              {"SIF", "'1234'"},
              {"SIF_EMPRESA", "'4321'"},
              {"NOME_FANTASIA", "'FANTASIA'"},
              {"PLACA_VEICULO", "'ABC1D23'"},
              {"NUMERO_LACRE", "'0045'"},
              {"HORA_LACRE", "'07:30'"},
              {"MEIO_TRANSPORTE", "'CAMINHAO'"},
              {"CIDADE", "'Lajeado'"},
              {"CODIGO_EMPRESA", "1"},
              {"producao_validade_produto", "CAST(NULL AS VARCHAR2(200))"},
              {"DATA_EMISSAO", "TO_DATE('05/12/2024', 'DD/MM/YYYY')"},
              {"OBSERVACAO_CERTIFICADO", "CAST(NULL AS VARCHAR2(1000))"}};
      if (ajuste)
        ajuste(i, l);
      linhas.push_back(std::move(l));
    }
    if (n == 0) { // an empty report query of the same columns
      Abre(*form->Q_Relatorio, SelecaoLiteral(linhas) + " WHERE 1 = 0");
      return;
    }
    Relatorio(linhas);
  }
  static void Troca(Linha& l, const std::string& coluna, const std::string& valor) {
    for (auto& [nome, texto] : l)
      if (nome == coluna)
        texto = valor;
  }
  void Parametros(int imprimeDados, int somaFrete) {
    Abre(*form->Q_Verifica_Imprime_Dados, SelecaoLiteral({{{"IMPRIME_DADOS_CERTIFICADO", std::to_string(imprimeDados)},
                                                           {"SOMA_FRETE_NOTA", std::to_string(somaFrete)}}}));
  }
  void Campos() {
    form->edSerie->SetText("1");
    form->edGrau1->SetText("2");
    form->edGrau2->SetText("GRAUS");
    form->edVias->SetText("2");
    form->AdrockDateTimeEdit3->SetText("08:15");
  }

  TRDprint& Relatorio1() const { return *form->RDprint1; }
  void Imprime(Rotina rotina, TRDprint& relatorio) {
    relatorio.Open();
    rotina(FormularioHost(&variavel));
  }

  static int Estilo(const TRDprint& r, int pagina, int linha, int coluna) {
    const TRDTextItem* item = r.ItemAt(pagina, linha, coluna);
    return item == nullptr ? -1 : item->Style;
  }
  // A page's body lines read at a column: "I<n>" for the item line of row n, "*" for a row of asterisks
  // only, the text otherwise, "" for nothing.
  static std::vector<std::string> Corpo(const TRDprint& r, int pagina, int coluna, int primeira, int linhas) {
    std::vector<std::string> corpo;
    for (int l = primeira; l < primeira + linhas; ++l) {
      std::string texto = Em(r, pagina, l, coluna);
      if (texto == "<nada>")
        texto.clear();
      if (texto.rfind("PRODUTO ", 0) == 0)
        texto = "I" + texto.substr(8);
      else if (!texto.empty() && texto.find_first_not_of('*') == std::string::npos)
        texto = "*";
      corpo.push_back(texto);
    }
    return corpo;
  }
  // Whether the page holds that text at that place (under or over another).
  static bool Tem(const TRDprint& r, int pagina, int linha, int coluna, const std::string& texto) {
    for (const TRDTextItem& item : r.Page(pagina).Items)
      if (item.Line == linha && item.Column == coluna && item.Text == texto)
        return true;
    return false;
  }
  // How many texts of the page lie on the line.
  static int NaLinha(const TRDprint& r, int pagina, int linha) {
    int n = 0;
    for (const TRDTextItem& item : r.Page(pagina).Items)
      n += item.Line == linha;
    return n;
  }
};

// The load of three orders prepared as the host prepares them, and the batches the marking touched.
class HostGuiaCarga : public HostCertificado {
protected:
  HostGuiaCarga() {
    erp::SeedBase(erp.session);
    InsereCargaDeTresPedidos(erp.session);
  }
  void Prepara(const std::vector<int>& pedidos) { form->PreparaImpressao(1, 1, pedidos, 77, *form->RDprint1); }

  std::map<int, std::string> Marcados() {
    std::map<int, std::string> marcados;
    TQuery q(nullptr);
    q.SetDatabaseName("Data_Base");
    q.SQL()->Add("SELECT ID_LOTE_ENTRADA, TIPO_DOCUMENTO || NUMERO_DOCUMENTO DOCUMENTO FROM KELDA_PCP.LOTE_ENTRADA");
    q.SQL()->Add(" WHERE TIPO_DOCUMENTO IS NOT NULL");
    for (q.Open(); !q.Eof(); q.Next())
      marcados[q.FieldByName("ID_LOTE_ENTRADA")->AsInteger()] = q.FieldByName("DOCUMENTO")->AsString();
    return marcados;
  }
  int BlocosDeMarcacao(std::size_t desde) const {
    int blocos = 0;
    for (const std::string& sql : Enviados(desde))
      blocos += sql.rfind("BEGIN", 0) == 0 && sql.find("LOTE_ENTRADA") != std::string::npos;
    return blocos;
  }
};

} // namespace kelda::testing_printing
