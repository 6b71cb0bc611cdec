// quillon-cli lsp driven by the protocol library that editors' extensions use:
// every request the server offers, then the bad inputs it must survive.
// node client_test.js QUILLON_CLI EXAMPLES_FOLDER
'use strict';
const assert = require('assert/strict');
const {spawn} = require('child_process');
const path = require('path');
let rpc;
let lsp;
try {
  rpc = require('vscode-jsonrpc/node');
  lsp = require('vscode-languageserver-protocol');
} catch (error) {
  console.error(`${error.message}\nInstall the client's packages with scripts/install-deps.`);
  process.exit(1);
}
const {WriteFixtures, FreshFolder} = require('./fixtures');

const [cli, examples] = process.argv.slice(2);
const folder = FreshFolder();
const files = WriteFixtures(examples, folder);
const opsUri = 'file://' + files.ops;
const programUri = 'file://' + files.program;

function Start() {
  const server = spawn(cli, ['lsp'], {stdio: ['pipe', 'pipe', 'inherit']});
  const connection = rpc.createMessageConnection(new rpc.StreamMessageReader(server.stdout),
                                                 new rpc.StreamMessageWriter(server.stdin));
  const diagnostics = new Map();
  const waiting = [];
  connection.onNotification(lsp.PublishDiagnosticsNotification.type, (params) => {
    diagnostics.set(params.uri, params.diagnostics);
    for (const wait of waiting.splice(0)) wait();
  });
  connection.listen();
  // Resolves once `uri` has diagnostics that `accept` takes.
  const DiagnosticsOf = (uri, accept = () => true) => new Promise((resolve) => {
    const look = () => {
      const found = diagnostics.get(uri);
      if (found && accept(found)) resolve(found); else waiting.push(look);
    };
    look();
  });
  const exited = new Promise((resolve) => server.on('exit', (code) => resolve(code)));
  return {server, connection, DiagnosticsOf, exited};
}

async function Initialize(connection, options = {}) {
  const result = await connection.sendRequest(lsp.InitializeRequest.type, {
    processId: process.pid, rootUri: 'file://' + folder, capabilities: {}, initializationOptions: options,
  });
  connection.sendNotification(lsp.InitializedNotification.type, {});
  return result;
}

function Open(connection, uri, text, version = 1) {
  connection.sendNotification(lsp.DidOpenTextDocumentNotification.type,
                              {textDocument: {uri, languageId: 'plaintext', version, text}});
}

async function ExpectError(promise, code) {
  await assert.rejects(promise, (error) => {
    assert.equal(error.code, code, error.message);
    return true;
  });
}

async function Requests() {
  const {connection, DiagnosticsOf, exited} = Start();
  const init = await Initialize(connection);
  assert.equal(init.capabilities.hoverProvider, true);
  assert.equal(init.capabilities.positionEncoding, 'utf-16');

  Open(connection, opsUri, files.opsText);
  const opsDiagnostics = await DiagnosticsOf(opsUri);
  const foo = opsDiagnostics.find((d) => d.message.includes('FOO'));
  assert.ok(foo, JSON.stringify(opsDiagnostics));
  assert.equal(foo.range.start.line, 48);
  assert.equal(foo.severity, lsp.DiagnosticSeverity.Error);
  assert.equal(foo.message, '命令 HALT (OpCode=01), 第3ステージに\n未知の転送元 FOO が使用されています');
  assert.deepEqual([foo.range.start.character, foo.range.end.character], [3, 12]);

  Open(connection, programUri, files.programText);
  const programDiagnostics = await DiagnosticsOf(programUri);
  assert.equal(programDiagnostics.length, 1);
  assert.equal(programDiagnostics[0].range.start.line, 2);
  assert.equal(programDiagnostics[0].message,
               '3行目: JP nowhere は未知の命令です(GetInstBytes)\n　　　　または未定義のラベルを参照しています');

  // Mending the instruction file in the editor checks the program again, against the new text.
  const withNowhere = files.opsText.replace('JP label\n', 'JP nowhere\n\topcode 11111111\n\tnbyte 2\n\nJP label\n');
  connection.sendNotification(lsp.DidChangeTextDocumentNotification.type,
                              {textDocument: {uri: opsUri, version: 2}, contentChanges: [{text: withNowhere}]});
  await DiagnosticsOf(programUri, (d) => d.length === 0);
  connection.sendNotification(lsp.DidChangeTextDocumentNotification.type,
                              {textDocument: {uri: opsUri, version: 3}, contentChanges: [{text: files.opsText}]});
  await DiagnosticsOf(programUri, (d) => d.length === 1);

  // A lint warning carries its code.
  const lint = 'ODD\n\topcode 11111110\n\tnbyte 1\n\t0:MAR <- PC\n\t1:MDR <- mem, PC <- inc\n\t2:IR <- MDR\n\t3:B <- AC, B <- X\n';
  const lintUri = 'file://' + path.join(folder, 'other', 'lint.ops');
  Open(connection, lintUri, lint);
  const warnings = await DiagnosticsOf(lintUri);
  const doubleWrite = warnings.find((d) => d.code === 'double-write');
  assert.ok(doubleWrite, JSON.stringify(warnings));
  assert.equal(doubleWrite.severity, lsp.DiagnosticSeverity.Warning);
  assert.equal(doubleWrite.range.start.line, 6);

  const hover = await connection.sendRequest(lsp.HoverRequest.type,
                                             {textDocument: {uri: opsUri}, position: {line: 36, character: 5}});
  assert.match(hover.contents.value, /`MAR <- PC`/);
  assert.match(hover.contents.value, /読み出し: PC/);
  assert.match(hover.contents.value, /書き込み: MAR/);
  const alu = await connection.sendRequest(lsp.HoverRequest.type, {
    textDocument: {uri: opsUri},
    position: {line: files.opsText.split('\n').findIndex((l) => l.startsWith('\t5:AC <- AC + MDR')), character: 6},
  });
  assert.match(alu.contents.value, /ALU: \+ \(8ビット\)/);
  assert.match(alu.contents.value, /フラグ: C, Z, S を設定/);

  const instruction = await connection.sendRequest(lsp.HoverRequest.type,
                                                   {textDocument: {uri: programUri}, position: {line: 3, character: 2}});
  assert.match(instruction.contents.value, /\*\*JP label\*\*/);
  assert.match(instruction.contents.value, /nbyte: 3/);
  assert.match(instruction.contents.value, /クロック数: 7/);
  const label = await connection.sendRequest(lsp.HoverRequest.type,
                                             {textDocument: {uri: programUri}, position: {line: 3, character: 6}});
  assert.match(label.contents.value, /\*\*start\*\*: アドレス 000h \(0\)/);

  const toLabel = await connection.sendRequest(lsp.DefinitionRequest.type,
                                               {textDocument: {uri: programUri}, position: {line: 3, character: 6}});
  assert.equal(toLabel.uri, programUri);
  assert.deepEqual(toLabel.range, {start: {line: 1, character: 0}, end: {line: 1, character: 5}});
  const toInstruction = await connection.sendRequest(lsp.DefinitionRequest.type,
                                                     {textDocument: {uri: programUri}, position: {line: 3, character: 2}});
  assert.equal(toInstruction.uri, opsUri);
  assert.equal(files.opsText.split('\n')[toInstruction.range.start.line], 'JP label');

  const opsItems = await connection.sendRequest(lsp.CompletionRequest.type,
                                                {textDocument: {uri: opsUri}, position: {line: 36, character: 3}});
  const opsLabels = opsItems.map((item) => item.label);
  for (const expected of ['AC', 'MDRW', '+', '>>c', 'C', 'Z', 'S']) assert.ok(opsLabels.includes(expected), expected);
  const programItems = await connection.sendRequest(lsp.CompletionRequest.type,
                                                    {textDocument: {uri: programUri}, position: {line: 2, character: 1}});
  const programLabels = programItems.map((item) => item.label);
  for (const expected of ['JP label', 'LD AC arg', 'HALT', 'start']) assert.ok(programLabels.includes(expected), expected);

  const opsSymbols = await connection.sendRequest(lsp.DocumentSymbolRequest.type, {textDocument: {uri: opsUri}});
  const halt = opsSymbols.find((s) => s.name === 'HALT');
  assert.equal(halt.selectionRange.start.line, 41);
  assert.equal(halt.range.end.line, 48);
  const programSymbols = await connection.sendRequest(lsp.DocumentSymbolRequest.type, {textDocument: {uri: programUri}});
  assert.deepEqual(programSymbols.map((s) => [s.name, s.selectionRange.start.line]), [['start', 1]]);

  // Closing the instruction file leaves the one on disk, which is the only one in the folder.
  connection.sendNotification(lsp.DidCloseTextDocumentNotification.type, {textDocument: {uri: opsUri}});
  await DiagnosticsOf(opsUri, (d) => d.length === 0);

  await connection.sendRequest(lsp.ShutdownRequest.type);
  connection.sendNotification(lsp.ExitNotification.type);
  assert.equal(await exited, 0);
  connection.dispose();
}

async function ChoiceOfInstructionFile() {
  // No .ops anywhere near: one information diagnostic on line 1.
  const lonely = FreshFolder();
  const {connection, DiagnosticsOf, exited, server} = Start();
  await Initialize(connection);
  const uri = 'file://' + path.join(lonely, 'alone.asm');
  Open(connection, uri, files.programText);
  const none = await DiagnosticsOf(uri);
  assert.equal(none.length, 1);
  assert.equal(none[0].severity, lsp.DiagnosticSeverity.Information);
  assert.equal(none[0].range.start.line, 0);
  // The one opened last is taken then.
  Open(connection, 'file://' + path.join(FreshFolder(), 'elsewhere.ops'), files.opsText);
  await DiagnosticsOf(uri, (d) => d.length === 1 && d[0].severity === lsp.DiagnosticSeverity.Error);
  server.kill();
  await exited;
  connection.dispose();

  // The setting wins over the folder's own file.
  const second = Start();
  const configured = path.join(FreshFolder(), 'chosen.ops');
  require('fs').writeFileSync(configured, 'JP nowhere\n\topcode 00000001\n\tnbyte 2\n\nLD AC, arg\n\topcode 10\n\tnbyte 2\n\n' +
                                              'JP label\n\topcode 11\n\tnbyte 2\n\nHALT\n\topcode 100\n\tnbyte 1\n');
  await Initialize(second.connection, {quillon: {instructionFile: configured}});
  Open(second.connection, programUri, files.programText);
  assert.deepEqual(await second.DiagnosticsOf(programUri), []);
  second.server.kill();
  await second.exited;
  second.connection.dispose();
}

async function BadInputs() {
  const {connection, DiagnosticsOf, exited} = Start();
  await ExpectError(connection.sendRequest(lsp.HoverRequest.type,
                                           {textDocument: {uri: opsUri}, position: {line: 0, character: 0}}),
                    lsp.ErrorCodes.ServerNotInitialized);
  await Initialize(connection);
  await ExpectError(connection.sendRequest('quillon/unknown', {}), lsp.ErrorCodes.MethodNotFound);
  Open(connection, opsUri, files.opsText);
  await DiagnosticsOf(opsUri);
  await ExpectError(connection.sendRequest(lsp.HoverRequest.type,
                                           {textDocument: {uri: opsUri}, position: {line: 100000, character: 0}}),
                    lsp.ErrorCodes.InvalidParams);
  await ExpectError(connection.sendRequest(lsp.HoverRequest.type,
                                           {textDocument: {uri: opsUri}, position: {line: -1, character: 0}}),
                    lsp.ErrorCodes.InvalidParams);
  await ExpectError(connection.sendRequest(lsp.HoverRequest.type, {textDocument: {uri: opsUri}}),
                    lsp.ErrorCodes.InvalidParams);
  await ExpectError(connection.sendRequest(lsp.HoverRequest.type,
                                           {textDocument: {uri: 'file:///not/open.ops'}, position: {line: 0, character: 0}}),
                    lsp.ErrorCodes.InvalidParams);
  // A column past the line's end is its end.
  const past = await connection.sendRequest(lsp.HoverRequest.type,
                                            {textDocument: {uri: opsUri}, position: {line: 36, character: 5000}});
  assert.match(past.contents.value, /MAR <- PC/);

  // Ten megabytes of program: a diagnostic says it is not checked, requests on it fail.
  const hugeUri = 'file://' + path.join(folder, 'huge.asm');
  Open(connection, hugeUri, '\tHALT\n'.repeat(10 * 1024 * 1024 / 6));
  const huge = await DiagnosticsOf(hugeUri);
  assert.equal(huge.length, 1);
  await ExpectError(connection.sendRequest(lsp.HoverRequest.type,
                                           {textDocument: {uri: hugeUri}, position: {line: 0, character: 1}}),
                    lsp.LSPErrorCodes.RequestFailed);
  // Still answering.
  const symbols = await connection.sendRequest(lsp.DocumentSymbolRequest.type, {textDocument: {uri: opsUri}});
  assert.ok(symbols.length > 10);
  await connection.sendRequest(lsp.ShutdownRequest.type);
  connection.sendNotification(lsp.ExitNotification.type);
  assert.equal(await exited, 0);
  connection.dispose();
}

// Bytes the library would never send: broken framing and JSON, read back raw.
async function BrokenFraming() {
  const server = spawn(cli, ['lsp'], {stdio: ['pipe', 'pipe', 'inherit']});
  const reader = new rpc.StreamMessageReader(server.stdout);
  const received = [];
  let wake = null;
  reader.listen((message) => {
    received.push(message);
    if (wake) wake();
  });
  const Next = () => new Promise((resolve) => {
    const take = () => (received.length ? resolve(received.shift()) : (wake = take));
    take();
  });
  const frame = (text) => `Content-Length: ${Buffer.byteLength(text)}\r\n\r\n${text}`;
  const cases = [
    ['Content-Type: application/json\r\n\r\n', lsp.ErrorCodes.ParseError],
    ['Content-Length: many\r\n\r\n', lsp.ErrorCodes.ParseError],
    [frame('{"jsonrpc":"2.0","id":1,"method":'), lsp.ErrorCodes.ParseError],
    [frame('[1,2,3]'), lsp.ErrorCodes.InvalidRequest],
    [frame('{"jsonrpc":"2.0","id":{"x":1},"method":"initialize"}'), lsp.ErrorCodes.InvalidRequest],
    [frame('"just a string"'), lsp.ErrorCodes.InvalidRequest],
  ];
  for (const [bytes, code] of cases) {
    server.stdin.write(bytes);
    const response = await Next();
    assert.equal(response.id, null, bytes);
    assert.equal(response.error.code, code, bytes);
  }
  server.stdin.write(frame('{"jsonrpc":"2.0","id":7,"method":"initialize","params":{"capabilities":{}}}'));
  assert.equal((await Next()).id, 7);
  // The input ends inside a message: an error, then the server ends.
  const exited = new Promise((resolve) => server.on('exit', resolve));
  server.stdin.end('Content-Length: 100\r\n\r\n{"jsonrpc"');
  assert.equal((await Next()).error.code, lsp.ErrorCodes.ParseError);
  assert.equal(await exited, 1);
}

const Step = (name) => process.env.LSP_TRACE && console.error('step', name);
(async () => {
  Step('requests'); await Requests();
  Step('choice'); await ChoiceOfInstructionFile();
  Step('bad'); await BadInputs();
  Step('framing'); await BrokenFraming();
  console.log('lsp client: all passed');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
