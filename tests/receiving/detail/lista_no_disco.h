#pragma once
// The demo plant in a database folder on disk with the order list shown, and another clerk's session on the same
// folder: the fixture of the tests in which another clerk commits, or holds the writer's turn, between this clerk's
// presses. The errors the library shows are collected in order.

#include "erp/demo/demo.h"
#include "erp/schema/schema.h"
#include "framework/U_Erro.h"
#include "host/U_Biblioteca.h"
#include "platform/engine/session.h"
#include "platform/vcl/application.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/input.h"
#include "platform/vcl/stdctrls.h"
#include "receiving/orders/U_OrdemRecebimento.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kelda {

class ListaNoDisco : public ::testing::Test {
protected:
  // The folder is named by the test; esperaMs is this clerk's writer wait.
  explicit ListaNoDisco(const std::string& nome, int esperaMs = SessionOptions{}.BusyTimeoutMs)
      : pasta(std::filesystem::temp_directory_path() /
              ("kelda_" + nome + "_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(pasta);
    SessionOptions opcoes;
    opcoes.Folder = pasta.string();
    opcoes.BusyTimeoutMs = esperaMs;
    session = std::make_unique<Session>(opcoes);
    session->SetTraceEnabled(false);
    erp::CreateSchema(*session);
    erp::SeedDemo(*session);
    session->SetCurrentCompany(Variant(1));
    outro = std::make_unique<Session>(pasta.string());
    outro->SetTraceEnabled(false);
  }
  ~ListaNoDisco() override {
    outro.reset();
    session.reset();
    std::filesystem::remove_all(pasta);
  }
  void SetUp() override {
    InicializaBiblioteca();
    DBSync(nullptr, session.get(), nullptr);
    script.OnModal("TF_Erro", [this](TCustomForm& f) {
      erros.push_back(dynamic_cast<TF_Erro&>(f).Memo1->Lines().Text());
      f.Close();
    });
    F_OrdemRecebimento = Create<TF_OrdemRecebimento>(Application);
    F_OrdemRecebimento->Show();
  }
  void TearDown() override {
    FreeObject(F_OrdemRecebimento);
    LibExit();
  }

  std::filesystem::path pasta;
  std::unique_ptr<Session> session;
  std::unique_ptr<Session> outro;
  TInteractionScript script;
  std::vector<std::string> erros;
};

} // namespace kelda
