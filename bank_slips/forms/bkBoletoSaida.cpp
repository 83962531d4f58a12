// The slip's outward face: preview, print, PDF and pictures, each through a form made and freed per call.

#include "bank_slips/forms/bkBoletoPreencher.h"
#include "platform/report/report.h"
#include "platform/sys/exceptions.h"
#include "platform/sys/format.h"
#include "platform/sys/printers.h"
#include "platform/sys/scope.h"
#include "platform/sys/strutils.h"
#include "platform/sys/system.h"
#include "platform/sys/whole_file.h"

namespace kelda {

namespace {

// The pictures are always of the general form, whatever the bank.
Owned<TBoleto> FormularioGeral(TbkTitulo& t) {
  auto f = MakeOwned<TBoleto>(nullptr);
  PreencherBoleto(t, *f);
  return f;
}

// The unregistered bank-399 form keeps the engine's preview defaults.
void OpcoesDaVisualizacao(TBoleto& f) {
  if (dynamic_cast<const TBoletoSemRegistro*>(&f) != nullptr)
    return;
  f.PreviewOptions.Maximized = false;
  f.PreviewOptions.ZoomToFit = true;
  f.PreviewOptions.DefaultSaveType = "pdf";
}

// Only what cannot leave the folder or confuse a shell: letters, digits, "_" and "-".
std::string SoSeguro(std::string_view s) {
  std::string r;
  for (char c : s)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '-')
      r += c;
  return r;
}

// The pages prepared on the PDF printer (unless OrigemGeracao is "A"), saved by ASalvar and cleared. The user's
// printer comes back after rendering, so the next paper print does not go to a file.
template <class F> void Renderizar(TReport& Form, const std::string& OrigemGeracao, F&& ASalvar) {
  const std::string impressora = Form.PrinterName;
  const int indice = Form.PrinterIndex;
  ScopeExit devolve([&] {
    Form.PrinterName = impressora;
    Form.PrinterIndex = indice;
  });
  if (OrigemGeracao != "A")
    TbkTitulo::SelecionarImpressoraPDF(Form);
  Form.Prepare();
  ASalvar();
  Form.ClearPages();
}

} // namespace

std::string GravarPDFNovo(TReport& Form, const std::string& pasta, const std::string& nome,
                          const std::string& OrigemGeracao) {
  const std::string base = nome.substr(0, nome.size() - 4);
  TWholeFile arquivo(pasta + nome, "Não foi possível gravar o arquivo");
  Renderizar(Form, OrigemGeracao, [&] { Form.SaveToPDF(arquivo); });
  // Linked under its name only when whole, and never over another file: two slips of one second both stay.
  for (int n = 1; n < 10000; ++n) {
    std::string caminho = pasta;
    caminho.append(base).append(n == 1 ? "" : "_" + std::to_string(n)).append(".pdf");
    if (arquivo.CommitNew(caminho))
      return caminho;
  }
  throw EInOutError("Não foi possível criar o arquivo " + pasta + nome + ": todos os nomes estão ocupados");
}

void RenderizarPDF(TReport& Form, const std::string& Caminho, const std::string& OrigemGeracao) {
  Renderizar(Form, OrigemGeracao, [&] { Form.SaveToPDF(Caminho); });
}

void TbkTitulo::SelecionarImpressoraPDF(TReport& AReport) {
  const TStringList nomes = PrinterNames();
  for (int i = 0; i < nomes.Count(); ++i)
    if (AnsiUpperCase(nomes[i]).find("PDF") != std::string::npos) {
      if (AReport.PrinterName != nomes[i]) {
        AReport.PrinterName = nomes[i];
        AReport.PrinterIndex = i;
      }
      return;
    }
}

std::string TbkTitulo::NomeArquivoPDF() const {
  std::string digitos;
  for (char c : DateTimeToStr(Now()))
    if (c >= '0' && c <= '9')
      digitos += c;
  return "Tit" + SoSeguro(NossoNumero) + SoSeguro(NumeroDocumento) + digitos + ".pdf";
}

void TbkTitulo::Visualizar() {
  Owned<TBoleto> f = BoletoPreenchido(*this);
  OpcoesDaVisualizacao(*f);
  f->Preview();
}

void TbkTitulo::Imprimir() {
  Owned<TBoleto> f = BoletoPreenchido(*this);
  f->Print();
}

std::string TbkTitulo::GerarPDF(const std::string& Operacao, const std::string& OrigemGeracao,
                                TStrings& MensagemInstrucao) {
  const std::string nome = NomeArquivoPDF();
  Owned<TBoleto> f = BoletoPreenchido(*this);
  MensagemInstrucao.Clear();
  if (auto* memo = f->Element<TRMemo>("txtInstrucoes"))
    for (int i = 0; i < memo->Lines.Count(); ++i)
      MensagemInstrucao.Add(memo->Lines[i]);
  std::string caminho = GravarPDFNovo(*f, GetPrivateTempPath(), nome, OrigemGeracao);
  if (!Operacao.empty() && Operacao[0] == 'I') {
    f->Print();
  } else if (!Operacao.empty() && Operacao[0] == 'V') {
    OpcoesDaVisualizacao(*f);
    f->Preview();
  }
  return caminho;
}

std::unique_ptr<TRasterImage> TbkTitulo::ImagemBoleto() {
  Owned<TBoleto> f = FormularioGeral(*this);
  f->Prepare();
  auto imagem = std::make_unique<TRasterImage>(f->PagePicture(1).ToMonochrome());
  f->ClearPages();
  return imagem;
}

std::unique_ptr<TRasterImage> TbkTitulo::ImagemFichaCompensacao() {
  // Cut at the compensation band's own top, on the page that holds it, whatever bands print before it.
  Owned<TBoleto> f = FormularioGeral(*this);
  f->Prepare();
  for (const TPreparedPage& p : f->Pages())
    if (const TPlacedBand* banda = p.FindBand("bandDetalhe")) {
      const TRasterImage pagina = f->PagePicture(p.Number).ToMonochrome();
      const int topo = static_cast<int>(banda->Top) - 5;
      const int altura = pagina.Height() - topo;
      return std::make_unique<TRasterImage>(
          pagina.CopyStretched(35, topo, 762, pagina.Height(), pagina.Width(), altura).ToMonochrome());
    }
  throw Exception("A ficha de compensação não foi impressa");
}

} // namespace kelda
