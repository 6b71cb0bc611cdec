/*
 * Turns JSON-RPC messages into work on stored documents and writes replies and diagnostics back.
 * Dispatch sends messages with an id to Request and the others to Notification, and turns their
 * exceptions into error responses in that one place. Opening, changing or saving a document leads
 * to CheckDocument, which rebuilds its models, and to Publish, which sends its messages; later
 * requests only read the stored models. Programs depend on an instruction file, so a change to an
 * instruction document or to the settings checks them again. The initialize request must come
 * first, and after shutdown only exit has an effect.
 */
#include "lsp/language_server.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "lsp/instruction_file_choice.h"
#include "lsp/lsp_features.h"
#include "text/file_paths.h"

using Json = nlohmann::json;

namespace {

enum ErrorCode {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  kServerNotInitialized = -32002,
  kRequestFailed = -32803,
};

constexpr char kNoInstructionFile[] =
    "命令定義ファイルが見つかりません: quillon.instructionFile で指定するか、同じフォルダに .ops ファイルを置いてください";
// CheckProgram replaces the %s as plain text, so a long path is not cut by the fixed buffer of
// Formatted.
constexpr char kUnreadableInstructionFile[] = "命令定義ファイル %s を開けません";
constexpr char kTooLarge[] = "ファイルが大きすぎるため検査しません (上限 %zu バイト)";
constexpr char kMoreDiagnostics[] = "ほかに %zu 件のメッセージがあります";

// A request or notification whose params do not have the shape the method needs.
struct ParamsError : std::exception {
  explicit ParamsError(std::string why) : text(std::move(why)) {}
  const char* what() const noexcept override { return text.c_str(); }
  std::string text;
};

// A failure with its own protocol code, where ParamsError becomes kInvalidParams. Both derive from
// std::exception, so Dispatch must catch them before that base.
struct RequestError : std::exception {
  RequestError(int errorCode, std::string why) : code(errorCode), text(std::move(why)) {}
  const char* what() const noexcept override { return text.c_str(); }
  int code;
  std::string text;
};

// Looks for the key first because operator[] on a const Json has undefined behavior for a missing
// one. The result refers into `object`, which must outlive it.
const Json& Member(const Json& object, const char* name) {
  if (!object.is_object() || !object.contains(name)) throw ParamsError(std::string("missing ") + name);
  return object[name];
}

std::string StringMember(const Json& object, const char* name) {
  const Json& value = Member(object, name);
  if (!value.is_string()) throw ParamsError(std::string(name) + " is not a string");
  return value.get<std::string>();
}

// The parser stores integers from 0 up as unsigned, so -1 and 2.0 are refused by the type test and
// 4294967296 by the range test.
uint32_t UnsignedMember(const Json& object, const char* name) {
  const Json& value = Member(object, name);
  if (!value.is_number_unsigned() || value.get<uint64_t>() > UINT32_MAX) {
    throw ParamsError(std::string(name) + " is not a position number");
  }
  return value.get<uint32_t>();
}

// `format` must hold exactly one %zu. Text over 255 bytes is cut.
std::string Formatted(const char* format, size_t number) {
  char text[256];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

// True means that no read error occurred, not that the whole file was read: reading stops once the
// limit is passed. At 2097152 bytes, 32 full buffers, it goes on; a 33rd makes 2162688 and ends
// the loop. The caller must therefore compare the size with kMaxCheckedDocument.
bool ReadFileBytes(const std::string& path, std::string& bytes) {
  // A device or a pipe named in the setting could block the server.
  std::error_code error;
  if (!std::filesystem::is_regular_file(PathFromUtf8(path), error)) return false;
  std::FILE* file = OpenFile(path, "rb");
  if (file == nullptr) return false;
  bytes.clear();
  char buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    bytes.append(buffer, got);
    if (bytes.size() > kMaxCheckedDocument) break;
  }
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

enum class DocumentKind { Other, Instructions, Program };

DocumentKind KindOf(const std::string& uri, const std::string& languageId) {
  if (HasExtension(uri, ".ops") || languageId == "quillon-ops") return DocumentKind::Instructions;
  if (HasExtension(uri, ".asm") || languageId == "quillon-asm") return DocumentKind::Program;
  return DocumentKind::Other;
}

}  // namespace

// State of one open document, owned by documents_ and keyed there by uri. The models must describe
// the current text, since requests use their line numbers to index it.
struct LanguageServer::Document {
  std::string uri;
  std::string path;  // normal form; empty for a document that is no file
  DocumentKind kind = DocumentKind::Other;
  TextDocument text;
  Json version;
  unsigned long long openedOrder = 0;
  bool tooLarge = false;

  std::shared_ptr<const InstructionSetModel> instructions;  // an .ops file's own
  // A program's: what it was assembled against, and the result.
  std::shared_ptr<const InstructionSetModel> instructionFile;
  std::string instructionUri;
  ProgramModel program;
  std::vector<CoreMessage> messages;

  DocumentView View(PositionEncoding encoding) const { return {text, encoding, uri}; }
  InstructionFileView InstructionFile() const { return {instructionFile.get(), instructionUri}; }
};

LanguageServer::LanguageServer(const CMachine& machine, Send send) : machine_(machine), send_(std::move(send)) {}

// Defined here, where Document is complete; the unique_ptrs in documents_ cannot destroy an
// incomplete type.
LanguageServer::~LanguageServer() = default;

// All output leaves through here. The dump is one compact line, and U+FFFD takes the place of bad
// bytes, where the default handler would throw.
void LanguageServer::Write(const Json& message) {
  // Users' bytes that are no UTF-8 must not stop a response.
  send_(message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void LanguageServer::Respond(const Json& id, const Json& result) {
  Write({{"jsonrpc", "2.0"}, {"id", id}, {"result", result}});
}

void LanguageServer::RespondError(const Json& id, int code, const std::string& text) {
  Write({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", text}}}});
}

// No body was read, so no request id is known and the errors carry a null id. RunLanguageServer
// handles the last two states itself and does not pass them here.
void LanguageServer::HandleBadFrame(FrameStatus status) {
  switch (status) {
    case FrameStatus::BadHeader: RespondError(nullptr, kParseError, "header without a valid Content-Length"); break;
    case FrameStatus::TooLarge: RespondError(nullptr, kInvalidRequest, "message too large"); break;
    case FrameStatus::Truncated: RespondError(nullptr, kParseError, "input ended inside a message"); break;
    case FrameStatus::Message:
    case FrameStatus::End: break;
  }
}

void LanguageServer::Handle(std::string_view body) {
  Json message;
  try {
    message = Json::parse(body);
  } catch (const Json::exception&) {
    RespondError(nullptr, kParseError, "message is not valid JSON");
    return;
  }
  if (message.is_array()) {
    // Batches are JSON-RPC's, not the language server protocol's.
    RespondError(nullptr, kInvalidRequest, "batches are not supported");
    return;
  }
  Dispatch(message);
}

// The presence of an id makes a message a request. An id that is neither a string nor an integer,
// null included, is an error answered with a null id. A well-formed notification gets no reply,
// not even when it fails.
void LanguageServer::Dispatch(const Json& message) {
  const bool hasId = message.is_object() && message.contains("id");
  const Json id = hasId ? message["id"] : Json(nullptr);
  const bool validId = id.is_string() || id.is_number_integer();
  if (!message.is_object() || !message.contains("method") || !message["method"].is_string() ||
      (hasId && !validId)) {
    // A response from the client to a request of ours would land here; the server sends none.
    if (message.is_object() && hasId && validId && (message.contains("result") || message.contains("error"))) return;
    RespondError(validId ? id : Json(nullptr), kInvalidRequest, "not a request or notification");
    return;
  }
  const std::string method = message["method"].get<std::string>();
  const Json params = message.contains("params") ? message["params"] : Json::object();
  try {
    if (!hasId) {
      Notification(method, params);
      return;
    }
    Respond(id, Request(method, params));
  } catch (const RequestError& error) {
    if (hasId) RespondError(id, error.code, error.text);
  } catch (const ParamsError& error) {
    if (hasId) RespondError(id, kInvalidParams, error.text);
  } catch (const Json::exception& error) {
    if (hasId) RespondError(id, kInvalidParams, error.what());
  } catch (const std::exception& error) {
    if (hasId) RespondError(id, kInternalError, error.what());
  }
}

// Checks go from general to particular, so the client gets the most telling error: server state,
// method name, open document, size, and last the position.
Json LanguageServer::Request(const std::string& method, const Json& params) {
  if (method == "initialize") {
    if (initialized_) throw RequestError(kInvalidRequest, "initialize was sent twice");
    return Initialize(params);
  }
  if (!initialized_) throw RequestError(kServerNotInitialized, "initialize first");
  if (shutDown_) throw RequestError(kInvalidRequest, "the server is shut down");
  if (method == "shutdown") {
    shutDown_ = true;
    return nullptr;
  }
  const bool hover = method == "textDocument/hover";
  const bool definition = method == "textDocument/definition";
  const bool completion = method == "textDocument/completion";
  const bool symbols = method == "textDocument/documentSymbol";
  if (!hover && !definition && !completion && !symbols) throw RequestError(kMethodNotFound, "unknown method " + method);

  Document& document = DocumentOf(params);
  if (document.tooLarge) throw RequestError(kRequestFailed, "the document is too large to be checked");
  if (document.kind == DocumentKind::Other) return nullptr;
  const bool program = document.kind == DocumentKind::Program;
  const DocumentView view = document.View(encoding_);
  // Symbols and completion are answered before PositionOf, since neither uses a position and a
  // symbol request carries none.
  if (symbols) return program ? AsmSymbols(view, document.program) : OpsSymbols(view, *document.instructions);
  if (completion) return program ? AsmCompletion(document.program, document.InstructionFile()) : OpsCompletion(machine_);
  size_t line = 0;
  size_t byte = 0;
  PositionOf(params, document, line, byte);
  if (hover) {
    return program ? AsmHover(view, document.program, document.InstructionFile(), line, byte)
                   : OpsHover(view, *document.instructions, machine_, line, byte);
  }
  return program ? AsmDefinition(view, document.program, document.InstructionFile(), line, byte) : Json(nullptr);
}

void LanguageServer::Notification(const std::string& method, const Json& params) {
  // Tested before the state check, so a client can end the server without initialize; ExitCode is
  // then 1.
  if (method == "exit") {
    exited_ = true;
    return;
  }
  if (!initialized_ || shutDown_) return;
  if (method == "textDocument/didOpen") {
    Open(params);
  } else if (method == "textDocument/didChange") {
    Change(params);
  } else if (method == "textDocument/didSave") {
    Save(params);
  } else if (method == "textDocument/didClose") {
    Close(params);
  } else if (method == "workspace/didChangeConfiguration") {
    if (params.is_object() && params.contains("settings")) ReadSettings(params["settings"]);
    CheckPrograms();
  }
  // Every other notification ("initialized", "$/cancelRequest", ...) needs nothing.
}

// Accepts three shapes: a quillon section, the dotted key and the bare key. With none of them
// `value` stays null and the old setting is kept: {"quillon":{}} empties the setting, {"other":1}
// leaves it alone. A value that is no string also empties it.
void LanguageServer::ReadSettings(const Json& settings) {
  if (!settings.is_object()) return;
  const Json* value = nullptr;
  static const Json kUnset;
  if (settings.contains("quillon") && settings["quillon"].is_object()) {
    // A section without the setting takes it back.
    const Json& section = settings["quillon"];
    value = section.contains("instructionFile") ? &section["instructionFile"] : &kUnset;
  } else if (settings.contains("quillon.instructionFile")) {
    value = &settings["quillon.instructionFile"];
  } else if (settings.contains("instructionFile")) {
    value = &settings["instructionFile"];
  }
  if (value != nullptr) instructionFileSetting_ = value->is_string() ? value->get<std::string>() : std::string();
}

Json LanguageServer::Initialize(const Json& params) {
  if (!params.is_object()) throw ParamsError("params is not an object");
  if (params.contains("initializationOptions")) ReadSettings(params["initializationOptions"]);
  if (params.contains("rootUri") && params["rootUri"].is_string()) {
    rootPath_ = PathFromFileUri(params["rootUri"].get<std::string>());
  }
  // The default is returned when a step of the path is missing, so a client that offers nothing
  // gets UTF-16, the protocol's default. UTF-8 wins whenever it is offered, whatever its place in
  // the list.
  const Json encodings = params.value("/capabilities/general/positionEncodings"_json_pointer, Json::array());
  std::string encoding = "utf-16";
  if (encodings.is_array()) {
    for (const Json& offered : encodings) {
      if (offered == "utf-8") encoding = "utf-8";
    }
  }
  encoding_ = encoding == "utf-8" ? PositionEncoding::Utf8 : PositionEncoding::Utf16;
  // Set only after params has been read, so an initialize that failed on them can be sent again.
  initialized_ = true;
  // `change` 2 asks for edits as ranges, which Change applies, and includeText asks for the saved
  // text, which Save takes over.
  const Json capabilities = {
      {"positionEncoding", encoding},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", true}}}}},
      {"hoverProvider", true},
      {"definitionProvider", true},
      {"completionProvider", Json::object()},
      {"documentSymbolProvider", true},
  };
  return {{"capabilities", capabilities}, {"serverInfo", {{"name", "quillon-cli"}}}};
}

LanguageServer::Document& LanguageServer::DocumentOf(const Json& params) {
  const std::string uri = StringMember(Member(params, "textDocument"), "uri");
  const auto found = documents_.find(uri);
  if (found == documents_.end()) throw RequestError(kInvalidParams, "document not open: " + uri);
  return *found->second;
}

void LanguageServer::PositionOf(const Json& params, const Document& document, size_t& line, size_t& byte) const {
  const Json& position = Member(params, "position");
  line = UnsignedMember(position, "line");
  const uint32_t character = UnsignedMember(position, "character");
  if (line >= document.text.LineCount()) throw RequestError(kInvalidParams, "position past the end of the document");
  // A column past the line's end means its end.
  byte = document.text.ByteColumn(line, character, encoding_);
}

void LanguageServer::Open(const Json& params) {
  const Json& item = Member(params, "textDocument");
  auto document = std::make_unique<Document>();
  document->uri = StringMember(item, "uri");
  const std::string file = PathFromFileUri(document->uri);
  document->path = file.empty() ? std::string() : NormalPath(file);
  document->kind = KindOf(document->uri, item.value("languageId", std::string()));
  document->text = TextDocument(StringMember(item, "text"));
  document->version = item.value("version", Json(nullptr));
  // Starts at 1 and only grows, so the largest number marks the document opened last.
  document->openedOrder = ++openCount_;
  // Taken before the move; the object keeps its address when the map takes ownership. A second
  // open of the same uri replaces the first document.
  Document& opened = *document;
  documents_[opened.uri] = std::move(document);
  CheckDocument(opened);
}

// Edits apply in the order given, each to the text the one before it left, so offsets must be
// worked out afresh for every change.
void LanguageServer::Change(const Json& params) {
  Document& document = DocumentOf(params);
  const Json& changes = Member(params, "contentChanges");
  if (!changes.is_array()) throw ParamsError("contentChanges is not an array");
  for (const Json& change : changes) {
    const std::string text = StringMember(change, "text");
    if (!change.contains("range")) {
      document.text = TextDocument(text);
      continue;
    }
    const Json& range = change["range"];
    const auto offset = [&](const Json& position) {
      const size_t line = UnsignedMember(position, "line");
      const std::string& whole = document.text.Text();
      if (line >= document.text.LineCount()) return whole.size();
      const size_t column = document.text.ByteColumn(line, UnsignedMember(position, "character"), encoding_);
      const std::string_view lineText = document.text.Line(line);
      return static_cast<size_t>(lineText.data() - whole.data()) + column;
    };
    const size_t start = offset(Member(range, "start"));
    // A reversed range becomes an insertion at `start`; without the max, end - start would wrap
    // around.
    const size_t end = std::max(start, offset(Member(range, "end")));
    std::string edited = document.text.Text();
    edited.replace(start, end - start, text);
    document.text = TextDocument(std::move(edited));
  }
  document.version = Member(params, "textDocument").value("version", Json(nullptr));
  CheckDocument(document);
}

// Checks again even when no text came: a program then picks up an instruction file that has
// changed on disk.
void LanguageServer::Save(const Json& params) {
  Document& document = DocumentOf(params);
  if (params.contains("text") && params["text"].is_string()) {
    document.text = TextDocument(params["text"].get<std::string>());
  }
  CheckDocument(document);
}

// A document that is not open is ignored. The erase comes before CheckPrograms, so programs that
// used the closed text choose again among what is left. The empty list removes the document's
// diagnostics from the editor.
void LanguageServer::Close(const Json& params) {
  const std::string uri = StringMember(Member(params, "textDocument"), "uri");
  const auto found = documents_.find(uri);
  if (found == documents_.end()) return;
  const bool instructions = found->second->kind == DocumentKind::Instructions;
  documents_.erase(found);
  Write({{"jsonrpc", "2.0"},
         {"method", "textDocument/publishDiagnostics"},
         {"params", {{"uri", uri}, {"diagnostics", Json::array()}}}});
  if (instructions) CheckPrograms();
}

// Old results are dropped first, so a document that is now too large keeps nothing of its previous
// text. The fresh empty model also lets Request dereference `instructions` without a test.
void LanguageServer::CheckDocument(Document& document) {
  document.tooLarge = document.text.Text().size() > kMaxCheckedDocument;
  document.messages.clear();
  document.instructions = std::make_shared<InstructionSetModel>();
  document.program = ProgramModel();
  if (document.tooLarge) {
    CoreMessage message;
    message.text = Formatted(kTooLarge, kMaxCheckedDocument);
    document.messages.push_back(message);
  } else if (document.kind == DocumentKind::Instructions) {
    document.instructions = core_.CheckInstructions(document.text.Text());
    document.messages = document.instructions->messages;
  } else if (document.kind == DocumentKind::Program) {
    CheckProgram(document);
    Publish(document);
    return;
  }
  Publish(document);
  // Must come after the new model is stored, because CheckProgram shares that model with the
  // programs.
  if (document.kind == DocumentKind::Instructions) CheckPrograms();
}

void LanguageServer::CheckProgram(Document& document) {
  document.instructionFile.reset();
  document.instructionUri.clear();
  std::vector<OpenInstructionFile> open;
  for (const auto& [uri, other] : documents_) {
    if (other->kind == DocumentKind::Instructions && !other->path.empty()) open.push_back({other->path, other->openedOrder});
  }
  const std::string chosen = ChooseInstructionFile(document.path, instructionFileSetting_, rootPath_, open);
  std::string instructionText;
  const auto information = [&document](std::string text) {
    CoreMessage message;
    message.severity = Severity::Information;
    message.text = std::move(text);
    document.messages = {message};
  };
  if (chosen.empty()) {
    information(kNoInstructionFile);
    return;
  }
  const Document* editing = nullptr;
  for (const auto& [uri, other] : documents_) {
    if (other->kind == DocumentKind::Instructions && other->path == chosen) editing = other.get();
  }
  // Text open in the editor goes before the file on disk, and its model is shared, not built
  // again. The shared pointer keeps the model alive for this program when the instruction document
  // is edited or closed.
  if (editing != nullptr && !editing->tooLarge) {
    document.instructionFile = editing->instructions;
    document.instructionUri = editing->uri;
    instructionText = editing->text.Text();
  } else {
    if (editing != nullptr || !ReadFileBytes(chosen, instructionText) || instructionText.size() > kMaxCheckedDocument) {
      std::string text = kUnreadableInstructionFile;
      text.replace(text.find("%s"), 2, chosen);
      information(text);
      return;
    }
    // Only the model is wanted, for hover, definition and completion; the messages published below
    // are the program's own.
    document.instructionFile = core_.CheckInstructions(instructionText);
    document.instructionUri = FileUriFromPath(chosen);
  }
  document.program = core_.AssembleProgram(instructionText, document.text.Text());
  document.messages = document.program.messages;
}

// CheckProgram does not test the program's size, so it is done here; a program over the limit
// keeps the note that CheckDocument published.
void LanguageServer::CheckPrograms() {
  for (auto& [uri, document] : documents_) {
    if (document->kind != DocumentKind::Program || document->tooLarge) continue;
    CheckProgram(*document);
    Publish(*document);
  }
}

void LanguageServer::Publish(const Document& document) {
  Json diagnostics = Json::array();
  for (const CoreMessage& message : document.messages) {
    // With 1003 messages the first 1000 are sent, and the note that follows counts the other 3 and
    // takes the line of the first one left out.
    if (diagnostics.size() == kMaxDiagnostics) {
      CoreMessage more;
      more.line = message.line;
      more.severity = Severity::Information;
      more.text = Formatted(kMoreDiagnostics, document.messages.size() - kMaxDiagnostics);
      const auto line = static_cast<size_t>(more.line);
      diagnostics.push_back({{"range", RangeJson(document.text, encoding_, line, LineSpan(document.text.Line(line)))},
                             {"severity", static_cast<int>(more.severity)},
                             {"source", "quillon"},
                             {"message", more.text}});
      break;
    }
    const size_t line = std::min(static_cast<size_t>(message.line), document.text.LineCount() - 1);
    const std::string_view text = document.text.Line(line);
    ByteSpan span = LineSpan(text);
    if (message.piece >= 0) {
      // MicroOpSpans must number pieces as the core does; a number it does not know leaves the
      // whole line marked.
      const std::vector<ByteSpan> pieces = MicroOpSpans(text);
      if (static_cast<size_t>(message.piece) < pieces.size()) span = pieces[static_cast<size_t>(message.piece)];
    }
    Json diagnostic = {{"range", RangeJson(document.text, encoding_, line, span)},
                       {"severity", static_cast<int>(message.severity)},
                       {"source", "quillon"},
                       {"message", message.text}};
    if (!message.code.empty()) diagnostic["code"] = message.code;
    diagnostics.push_back(std::move(diagnostic));
  }
  Json params = {{"uri", document.uri}, {"diagnostics", diagnostics}};
  // The version lets the client tell diagnostics for an older text from current ones.
  if (document.version.is_number_integer()) params["version"] = document.version;
  Write({{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"}, {"params", params}});
}

// A bad header or an oversized message is answered and reading goes on, while a truncated one ends
// the loop, as the input is over. Input that ends without exit gives 1, even after shutdown.
int RunLanguageServer(const CMachine& machine, const FrameReader::ReadFunction& read,
                      const std::function<void(std::string_view)>& write) {
  LanguageServer server(machine, [&write](const std::string& json) { write(FrameMessage(json)); });
  FrameReader reader(read, kMaxMessage);
  while (!server.Exited()) {
    const Frame frame = reader.Next();
    if (frame.status == FrameStatus::End) break;
    if (frame.status == FrameStatus::Message) {
      server.Handle(frame.body);
    } else {
      server.HandleBadFrame(frame.status);
      if (frame.status == FrameStatus::Truncated) break;
    }
  }
  return server.Exited() ? server.ExitCode() : 1;
}
