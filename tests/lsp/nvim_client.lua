-- Neovim's own LSP client against quillon-cli lsp, headless:
--   nvim --headless --clean -u nvim_client.lua
-- with QUILLON_CLI, QUILLON_EXAMPLES and QUILLON_EXPECTED in the environment.
-- Types a wrong micro-operation into the example instruction set (not saved),
-- opens a program that jumps to an undefined label, prints the diagnostics,
-- one hover and where go-to-definition lands, and compares the lines printed
-- with the expected ones. Exits 0 when they match.
local cli = assert(os.getenv('QUILLON_CLI'))
local examples = assert(os.getenv('QUILLON_EXAMPLES'))
local expected_path = assert(os.getenv('QUILLON_EXPECTED'))

local folder = vim.fn.tempname()
vim.fn.mkdir(folder, 'p')
local function write(name, text)
  local file = assert(io.open(folder .. '/' .. name, 'wb'))
  file:write(text)
  file:close()
end
local source = assert(io.open(examples .. '/kvt3.ops', 'rb'))
write('kvt3.ops', source:read('*a'))
source:close()
write('prog.asm', '# A jump to a label that is not defined.\nstart:\tLD\tAC, 1\n\tJP\tnowhere\n\tJP\tstart\n\tHALT\n')

local printed = {}
local function say(text) table.insert(printed, text) end
local function first_line(text) return (text:gsub('\n.*', '')) end

local client = vim.lsp.start_client({name = 'quillon', cmd = {cli, 'lsp'}, root_dir = folder})
assert(client, 'the server did not start')

local function open(name)
  vim.cmd('edit ' .. vim.fn.fnameescape(folder .. '/' .. name))
  local buffer = vim.api.nvim_get_current_buf()
  vim.lsp.buf_attach_client(buffer, client)
  return buffer
end

local function diagnostics_of(buffer, accept)
  vim.wait(10000, function()
    local found = vim.diagnostic.get(buffer)
    return #found > 0 and (accept == nil or accept(found))
  end, 20)
  local found = vim.diagnostic.get(buffer)
  table.sort(found, function(a, b) return a.lnum < b.lnum end)
  return found
end

local function has_foo(found)
  for _, d in ipairs(found) do
    if d.message:find('FOO', 1, true) then return true end
  end
  return false
end

-- The instruction file, with "3:AC <- FOO" typed after HALT's stage 3.
local ops = open('kvt3.ops')
local halt_line = vim.fn.search('^\t3:H <- 1$', 'n')
vim.api.nvim_buf_set_lines(ops, halt_line, halt_line, false, {'\t3:AC <- FOO'})
for _, d in ipairs(diagnostics_of(ops, has_foo)) do
  if d.message:find('FOO', 1, true) then
    say(string.format('kvt3.ops %d:%d error=%s %s', d.lnum + 1, d.col, tostring(d.severity == vim.diagnostic.severity.ERROR),
                      d.message:gsub('\n', ' / ')))
  end
end

local function hover(buffer, line, character)
  local params = {textDocument = vim.lsp.util.make_text_document_params(buffer),
                  position = {line = line, character = character}}
  local replies = vim.lsp.buf_request_sync(buffer, 'textDocument/hover', params, 5000) or {}
  for _, reply in pairs(replies) do
    if reply.result then return reply.result.contents.value end
  end
  return 'no hover'
end
say('hover MAR <- PC: ' .. hover(ops, 36, 5):gsub('  \n', ' / '))

local program = open('prog.asm')
for _, d in ipairs(diagnostics_of(program)) do
  say(string.format('prog.asm %d %s', d.lnum + 1, first_line(d.message)))
end

-- Go to definition on "start" in "JP start".
vim.api.nvim_win_set_cursor(0, {4, 5})
local params = vim.lsp.util.make_position_params()
local replies = vim.lsp.buf_request_sync(program, 'textDocument/definition', params, 5000) or {}
for _, reply in pairs(replies) do
  local location = reply.result
  if location and location[1] then location = location[1] end
  if location then vim.lsp.util.jump_to_location(location, 'utf-16') end
end
local cursor = vim.api.nvim_win_get_cursor(0)
say(string.format('definition of start: line %d column %d: %s', cursor[1], cursor[2],
                  vim.api.nvim_get_current_line()))

vim.lsp.stop_client(client)
vim.wait(5000, function() return vim.lsp.client_is_stopped(client) end, 20)

for _, line in ipairs(printed) do io.stdout:write(line, '\n') end
local expected = {}
for line in io.lines(expected_path) do table.insert(expected, line) end
local same = #expected == #printed
for i = 1, math.max(#expected, #printed) do
  if expected[i] ~= printed[i] then
    same = false
    io.stderr:write('line ', i, ' expected: ', tostring(expected[i]), '\n', '        got: ', tostring(printed[i]), '\n')
  end
end
vim.fn.delete(folder, 'rf')
vim.cmd(same and 'qall!' or 'cquit! 1')
