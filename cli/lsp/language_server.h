#pragma once
// The language server: JSON-RPC messages in, responses and notifications out.
// It holds the documents open in the editor, checks each one as it opens,
// changes and is saved, publishes what the core said about it, and answers
// hover, definition, completion and symbol requests from what the core made of
// the text. Everything runs on the caller's thread, one message at a time,
// which is what keeps the core's one instruction set and message sink in order.
// Bad input gets an error response (or, for a notification, is dropped);
// nothing a client sends ends the server but "exit".
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/core_checks.h"
#include "lsp/message_framing.h"
#include "lsp/text_document.h"

class CMachine;

// Documents larger than this are not checked: no instruction file or program
// for a 512-byte memory comes near it.
inline constexpr size_t kMaxCheckedDocument = 2 * 1024 * 1024;
// Messages longer than this are read and dropped.
inline constexpr size_t kMaxMessage = 64 * 1024 * 1024;
// Diagnostics published for one document at most.
inline constexpr size_t kMaxDiagnostics = 1000;

class LanguageServer {
 public:
  using Send = std::function<void(const std::string& json)>;
  // The machine context must be published (a Session lives) while the server does.
  LanguageServer(const CMachine& machine, Send send);
  ~LanguageServer();
  LanguageServer(const LanguageServer&) = delete;
  LanguageServer& operator=(const LanguageServer&) = delete;

  void Handle(std::string_view body);
  // A frame that could not be read as a message.
  void HandleBadFrame(FrameStatus status);

  bool Exited() const { return exited_; }
  // 0 after shutdown then exit, 1 for an exit without shutdown.
  int ExitCode() const { return shutDown_ ? 0 : 1; }

 private:
  struct Document;

  void Dispatch(const nlohmann::json& message);
  nlohmann::json Request(const std::string& method, const nlohmann::json& params);
  void Notification(const std::string& method, const nlohmann::json& params);
  nlohmann::json Initialize(const nlohmann::json& params);
  void ReadSettings(const nlohmann::json& settings);

  void Open(const nlohmann::json& params);
  void Change(const nlohmann::json& params);
  void Save(const nlohmann::json& params);
  void Close(const nlohmann::json& params);

  void CheckDocument(Document& document);
  void CheckProgram(Document& document);
  void CheckPrograms();
  void Publish(const Document& document);

  Document& DocumentOf(const nlohmann::json& params);
  // The line and byte column of params.position; an error for a line past the end.
  void PositionOf(const nlohmann::json& params, const Document& document, size_t& line, size_t& byte) const;

  void Respond(const nlohmann::json& id, const nlohmann::json& result);
  void RespondError(const nlohmann::json& id, int code, const std::string& text);
  void Write(const nlohmann::json& message);

  const CMachine& machine_;
  Send send_;
  CoreChecks core_;
  std::map<std::string, std::unique_ptr<Document>> documents_;
  PositionEncoding encoding_ = PositionEncoding::Utf16;
  std::string instructionFileSetting_;
  std::string rootPath_;
  unsigned long long openCount_ = 0;
  bool initialized_ = false;
  bool shutDown_ = false;
  bool exited_ = false;
};

// Reads framed messages from `read` and writes the responses through `write`
// until the client exits or the input ends; the exit code.
int RunLanguageServer(const CMachine& machine, const FrameReader::ReadFunction& read,
                      const std::function<void(std::string_view)>& write);
