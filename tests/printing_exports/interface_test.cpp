// The host's whole interface of libkelda.so: the names the host finds by dlsym, and nothing else in the
// dynamic symbol table that a host could take for an export (a name that is not a C++ one).

#include "host/exports/printing_exports.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

// The interface the host was built against: the library's three entry points and the 38 printing exports.
const std::set<std::string> kInterface = {
    "DBSync",
    "LibExit",
    "Ex_F_OrdemRecebimento",
    "ex_impressao_certificado_sanitario_avulso_caldrimo",
    "ex_impressao_certificado_sanitario_mirandol",
    "ex_impressao_certificado_sanitario_mirandolnorte",
    "ex_impressao_certificado_sanitario_caldrimo",
    "ex_impressao_certificado_sanitario_tivrano",
    "ex_impressao_certificado_sanitario_quelmar",
    "ex_impressao_certificado_sanitario_quelmar_salbrino",
    "ex_impressao_certificado_sanitario_quelmar_merolva",
    "ex_ImpressaoCertificadoSanitarioQuelmarVaduna",
    "ex_impressao_certificado_sanitario_tavrel",
    "ex_impressao_certificado_sanitario_tavrel_para",
    "ex_impressao_certificado_sanitario_harvoni",
    "ex_impressao_certificado_sanitario_dolvera",
    "ex_impressao_certificado_sanitario_brenhaus",
    "ex_impressao_certificado_sanitario_quisbel",
    "ex_impressao_certificado_sanitario_renvolt",
    "ex_impressao_guia_transito_avulso_caldrimo",
    "ex_impressao_guia_transito_mirandol",
    "ex_impressao_guia_transito_mirandolnorte",
    "ex_impressao_guia_transito_felstona",
    "ex_impressao_guia_transito_caldrimorimo",
    "ex_ImpressaoGuiaTransitoTivrano",
    "ex_impressao_guia_transito_tessalca",
    "ex_impressao_guia_transito_quelmar",
    "ex_impressao_guia_transito_quelmar_salbrino",
    "ex_ImpressaoGuiaTransitoQuelmarVaduna",
    "ex_impressao_guia_transito_lumbeto",
    "ex_impressao_guia_transito_tavrel",
    "ex_impressao_guia_transito_tavrel_para",
    "ex_ImpressaoGuiaTransitoTernil",
    "ex_impressao_guia_transito_ternil_norvada",
    "ex_impressao_guia_transito_vaduna",
    "ex_impressao_guia_transito_brenhaus",
    "ex_impressao_guia_transito_renvolt",
    "ex_impressao_guia_transito_zembrato",
    "ex_impressao_certificado_sanitario_zembrato",
    "ex_impressao_guia_transito_ostravel",
    "ex_impressao_certificado_sanitario_ostravel",
};

#define KELDA_NOME_EXPORTACAO(Export, Rotina, Formulario) #Export,
const std::set<std::string> kTabela = {KELDA_PRINTING_EXPORTS(KELDA_NOME_EXPORTACAO)};
#undef KELDA_NOME_EXPORTACAO

// What the library defines and exports to the dynamic linker, as nm -D lists it, less the C++ names.
std::set<std::string> NomesNaoCpp() {
  std::set<std::string> nomes;
  const std::string comando = std::string("nm -D --defined-only '") + KELDA_LIBRARY + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> nm(popen(comando.c_str(), "r"), pclose);
  EXPECT_NE(nm, nullptr);
  if (nm == nullptr)
    return nomes;
  char linha[4096];
  while (std::fgets(linha, sizeof linha, nm.get()) != nullptr) {
    std::istringstream campos(linha);
    std::string endereco, tipo, nome;
    if (!(campos >> endereco >> tipo >> nome))
      continue;
    // C++ names, and the sanitizer build's markers of C++ globals.
    if (nome.rfind("_Z", 0) == 0 || nome.rfind("__odr_asan.", 0) == 0)
      continue;
    nomes.insert(nome);
  }
  return nomes;
}

std::string Lista(const std::set<std::string>& nomes) {
  std::string texto;
  for (const std::string& n : nomes)
    texto += " " + n;
  return texto;
}

TEST(InterfaceHost, ThePrintingTableNamesOnlyExportsOfTheInterface) {
  std::set<std::string> fora;
  std::set_difference(kTabela.begin(), kTabela.end(), kInterface.begin(), kInterface.end(),
                      std::inserter(fora, fora.end()));
  EXPECT_TRUE(fora.empty()) << Lista(fora);
}

// The dynamic table holds no plain name but the library's entry points and the table's exports, and the
// host finds each of them by its exact name.
TEST(InterfaceHost, TheLibraryExportsExactlyTheInterfaceNames) {
  std::set<std::string> esperados = {"DBSync", "LibExit", "Ex_F_OrdemRecebimento"};
  esperados.insert(kTabela.begin(), kTabela.end());
  EXPECT_EQ(Lista(NomesNaoCpp()), Lista(esperados));

  void* biblioteca = dlopen(KELDA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(biblioteca, nullptr) << dlerror();
  for (const std::string& nome : esperados)
    EXPECT_NE(dlsym(biblioteca, nome.c_str()), nullptr) << nome;
  dlclose(biblioteca);
}

// Every layout is in the table: the library is the whole interface of 41 names.
TEST(InterfaceHost, AllFortyOneNamesAreExported) {
  std::set<std::string> faltam;
  std::set<std::string> esperados = {"DBSync", "LibExit", "Ex_F_OrdemRecebimento"};
  esperados.insert(kTabela.begin(), kTabela.end());
  std::set_difference(kInterface.begin(), kInterface.end(), esperados.begin(), esperados.end(),
                      std::inserter(faltam, faltam.end()));
  EXPECT_TRUE(faltam.empty()) << faltam.size() << " printing exports missing:" << Lista(faltam);
  EXPECT_EQ(kInterface.size(), 41u);
  EXPECT_EQ(Lista(NomesNaoCpp()), Lista(kInterface));
}

} // namespace
