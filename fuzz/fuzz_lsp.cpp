// A client's byte stream through the language server as quillon-cli lsp runs
// it: framing, JSON, every method and the documents they open. The input is
// also handed over as one message after an initialize, so that the fuzzer
// reaches the methods without having to find the framing first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lsp/language_server.h"
#include "machine/messages.h"
#include "session/session.h"

namespace {

class SilentSink : public MessageSink {
 public:
  void ShowError(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return true; }
};

struct Setup {
  Setup() { SetMessageSink(&sink); }
  SilentSink sink;
  Session session;
};

constexpr char kInitialize[] =
    R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{"general":{"positionEncodings":["utf-8"]}}}})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup setup;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  size_t position = 0;
  const auto read = [&](char* buffer, size_t capacity) {
    const size_t take = std::min(capacity, input.size() - position);
    input.copy(buffer, take, position);
    position += take;
    return take;
  };
  RunLanguageServer(setup.session.Machine(), read, [](std::string_view) {});

  LanguageServer server(setup.session.Machine(), [](const std::string&) {});
  server.Handle(kInitialize);
  server.Handle(input);
  return 0;
}
