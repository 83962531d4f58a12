// Printing through a real print server (a cupsd of the test's own): raw jobs reach the printer byte for byte, the
// server's refusals name the printer and its reason and leave nothing queued, and held jobs reach the printer as
// one job after their release, whatever stops the release, with nothing left queued that will not print.

#include "platform/sys/exceptions.h"
#include "platform/sys/printers.h"
#include "platform/sys/textfile.h"
#include "tests/fixtures/child_process.h"
#include "tests/fixtures/print_server.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace kelda;
namespace testing_print = kelda::testing_print;

namespace {

class PrintServerJobs : public ::testing::Test {
protected:
  void SetUp() override {
    KELDA_REQUIRE_PRINT_SERVER(server);
    zebra = &server.AddQueue("Zebra");
    Printer().Refresh();
  }
  void TearDown() override {
    SimulatePrintJobFailure(TPrintJobStage::None);
    Printer().Refresh();
  }
  static void Add(THeldPrintJobs& set, const std::string& key) {
    set.Open(key);
    set.Write("^XA^FD" + key + "^FS^XZ\r\n");
    set.Close();
  }
  static std::string Labels(const std::vector<std::string>& keys) {
    std::string all;
    for (const std::string& k : keys)
      all += "^XA^FD" + k + "^FS^XZ\r\n";
    return all;
  }
  static std::vector<std::string> Recover(bool all = true) {
    return RecoverHeldPrintJobs("Zebra", [&](const std::string&, const std::vector<std::string>& keys) {
      return std::optional(std::vector<bool>(keys.size(), all));
    });
  }
  // Printed so far, once the server has nothing more to print; and nothing it holds waits to print.
  std::vector<std::string> Printed() {
    EXPECT_TRUE(server.WaitIdle()) << server.Log();
    EXPECT_TRUE(zebra->WaitQuiet());
    EXPECT_TRUE(server.ActiveJobs().empty()) << "a job left queued";
    return zebra->Connections();
  }

  testing_print::PrintServer server;
  testing_print::Listener* zebra = nullptr;
};

// Every byte as written, to a queue of a plain name and to one whose name the URI must escape.
TEST_F(PrintServerJobs, ARawJobReachesThePrinterByteForByte) {
  testing_print::Listener& camara = server.AddQueue("Câmara-Fria");
  Printer().Refresh();
  ASSERT_GE(Printer().Printers().IndexOf("Zebra"), 0);
  ASSERT_GE(Printer().Printers().IndexOf("Câmara-Fria"), 0);
  std::string bytes = "^XA^CI28^FDAção ~JA^FS^XZ\r\n";
  for (int b = 0; b < 256; ++b)
    bytes += static_cast<char>(b);
  for (const char* printer : {"Zebra", "Câmara-Fria"}) {
    TRawPrintJob job;
    job.Open(printer, "Etiqueta Ação");
    job.Write(bytes);
    job.Close();
  }
  EXPECT_EQ(Printed(), std::vector<std::string>{bytes});
  EXPECT_TRUE(camara.WaitQuiet());
  EXPECT_EQ(camara.Connections(), std::vector<std::string>{bytes});
}

// The server turns the job away: the printer and the server's reason, in Portuguese, from each way of printing,
// and nothing left on the server or at the printer.
TEST_F(PrintServerJobs, RefusalsNameThePrinterAndTheServersReason) {
  struct Caso {
    const char* nome;
    std::function<void(testing_print::PrintServer&)> prepara;
    std::string mensagem;
  };
  const Caso casos[] = {
      {"rejecting", [](testing_print::PrintServer& s) { s.Reject("Zebra", "fora de linha"); },
       "Impressora Zebra: está recusando trabalhos no servidor de impressão (fora de linha)"},
      {"deleted after the list was read", [](testing_print::PrintServer& s) { s.Delete("Zebra"); },
       "Impressora Zebra: não existe no servidor de impressão"},
      {"server stopped", [](testing_print::PrintServer& s) { s.Stop(); },
       "Impressora Zebra: o servidor de impressão não responde, e não há pasta desta impressora em "
       "KELDA_PRINT_SPOOL"},
  };
  const std::function<void()> modos[] = {
      [] {
        TRawPrintJob job;
        job.Open("Zebra", "x");
      },
      [] { THeldPrintJobs set("Zebra", "x"); },
      [] { PrintFileDocument("Zebra", "x", 1, [](const std::string& path) { WriteFileBytes(path, "%PDF-1.4\n"); }); },
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    if (!server.Running())
      server.Start();
    zebra = &server.AddQueue("Zebra"); // accepting, at a printer of its own
    Printer().Refresh();
    c.prepara(server);
    for (const auto& modo : modos)
      try {
        modo();
        ADD_FAILURE() << "printed";
      } catch (const EPrinterError& e) {
        EXPECT_EQ(e.Message, c.mensagem);
      }
    if (!server.Running())
      server.Start();
    EXPECT_TRUE(server.ActiveJobs().empty());
    EXPECT_TRUE(zebra->Connections().empty());
  }
}

// Nothing reaches the printer until the release; then every job, in order, as one job of the server.
TEST_F(PrintServerJobs, HeldJobsGoAsOneJobWhenReleased) {
  THeldPrintJobs set("Zebra", "Etiquetas");
  const std::vector<std::string> keys{"1000", "1001", "1002"};
  for (const std::string& k : keys)
    Add(set, k);
  set.Hold("pallets /db");
  ASSERT_EQ(server.ActiveJobs().size(), 1U) << "the set's job, made first";
  EXPECT_EQ(server.ActiveJobs()[0].State, IPP_JSTATE_HELD);
  set.Release();
  EXPECT_EQ(set.Released(), 3U);
  EXPECT_EQ(Printed(), std::vector<std::string>{Labels(keys)});
  EXPECT_TRUE(Recover().empty());
}

// A set withdrawn, or given up before it is held, takes its job on the server with it.
TEST_F(PrintServerJobs, AWithdrawnSetLeavesNothingOnTheServer) {
  {
    THeldPrintJobs set("Zebra", "Etiquetas");
    Add(set, "1000");
    set.Withdraw();
  }
  {
    THeldPrintJobs set("Zebra", "Etiquetas");
    Add(set, "1001");
  }
  EXPECT_TRUE(Printed().empty());
}

// The release stops part-way through the document: the server drops what it got and the job is cancelled, so
// nothing prints; the jobs stay held, and the next release sends them all once.
TEST_F(PrintServerJobs, AReleaseStoppedPartWayIsCancelledAndSentWholeLater) {
  THeldPrintJobs set("Zebra", "Etiquetas");
  const std::vector<std::string> keys{"1000", "1001", "1002"};
  SimulatePrintJobFailure(TPrintJobStage::Release, 1);
  for (const std::string& k : keys)
    Add(set, k);
  set.Hold("pallets /db");
  EXPECT_THROW(set.Release(), EPrinterError);
  EXPECT_EQ(set.Pending(), keys);
  EXPECT_TRUE(Printed().empty());
  set.Release();
  EXPECT_EQ(Printed(), std::vector<std::string>{Labels(keys)});
}

// The server stops after the set is held: the release is refused, the job the server will have again holds
// nothing, and once the server is back a recovery cancels it and sends the jobs once.
TEST_F(PrintServerJobs, AServerStoppedBeforeTheReleaseGetsTheJobsOnceItIsBack) {
  const std::vector<std::string> keys{"1000", "1001"};
  {
    THeldPrintJobs set("Zebra", "Etiquetas");
    for (const std::string& k : keys)
      Add(set, k);
    set.Hold("pallets /db");
    server.Stop();
    try {
      set.Release();
      ADD_FAILURE() << "released to a stopped server";
    } catch (const EPrinterError& e) {
      EXPECT_EQ(e.Message, "Impressora Zebra: o servidor de impressão não responde");
    }
  }
  EXPECT_THROW(Recover(), EPrinterError) << "the server is still stopped";
  server.Start();
  ASSERT_EQ(server.ActiveJobs().size(), 1U) << "the set's empty job, kept by the server";
  EXPECT_EQ(Recover(), keys);
  EXPECT_EQ(Printed(), std::vector<std::string>{Labels(keys)});
  EXPECT_TRUE(Recover().empty());
}

// A writer killed before it held its set, and one killed after: the first's job on the server is cancelled and
// nothing prints; the second's jobs are sent once by the recovery, which cancels its empty job first.
TEST_F(PrintServerJobs, WritersKilledLeaveNothingQueuedButWhatTheRecoverySends) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "killed after holding" : "killed before holding");
    const pid_t writer = testing_process::Child([this, held] {
      cupsSetServer(server.Socket().c_str()); // a connection of its own
      THeldPrintJobs set("Zebra", "Etiquetas");
      Add(set, "2000");
      Add(set, "2001");
      if (held)
        set.Hold("pallets /db");
      ::kill(::getpid(), SIGKILL);
    });
    EXPECT_EQ(testing_process::ExitOf(writer), 128 + SIGKILL);
    EXPECT_EQ(server.ActiveJobs().size(), 1U);
    const std::vector<std::string> keys = held ? std::vector<std::string>{"2000", "2001"} : std::vector<std::string>{};
    EXPECT_EQ(Recover(), keys);
    EXPECT_EQ(Printed(), held ? std::vector<std::string>{Labels(keys)} : std::vector<std::string>{});
  }
}

// A recovery sends only what its caller says, in one job, and withdraws the rest.
TEST_F(PrintServerJobs, ARecoverySendsWhatItsCallerSays) {
  const pid_t writer = testing_process::Child([this] {
    cupsSetServer(server.Socket().c_str()); // a connection of its own
    THeldPrintJobs set("Zebra", "Etiquetas");
    for (const char* k : {"3000", "3001", "3002"})
      Add(set, k);
    set.Hold("pallets /db");
    ::kill(::getpid(), SIGKILL);
  });
  EXPECT_EQ(testing_process::ExitOf(writer), 128 + SIGKILL);
  const std::vector<std::string> sent =
      RecoverHeldPrintJobs("Zebra", [](const std::string& note, const std::vector<std::string>& keys) {
        EXPECT_EQ(note, "pallets /db");
        std::vector<bool> which;
        for (const std::string& k : keys)
          which.push_back(k != "3001");
        return std::optional(which);
      });
  EXPECT_EQ(sent, (std::vector<std::string>{"3000", "3002"}));
  EXPECT_EQ(Printed(), std::vector<std::string>{Labels({"3000", "3002"})});
}

} // namespace
