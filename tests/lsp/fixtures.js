// The files both editor clients open: the example instruction set with one
// wrong micro-operation typed into HALT, and a program that jumps to a label
// it never defines. Written into a fresh folder for each test.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

const kProgram = [
  '# A jump to a label that is not defined.',
  'start:\tLD\tAC, 1',
  '\tJP\tnowhere',
  '\tJP\tstart',
  '\tHALT',
  '',
].join('\n');

function WriteFixtures(examples, folder) {
  const ops = fs.readFileSync(path.join(examples, 'kvt3.ops'), 'utf8');
  const broken = ops.replace('\t3:H <- 1\n', '\t3:H <- 1\n\t3:AC <- FOO\n');
  if (broken === ops) throw new Error('HALT not found in kvt3.ops');
  fs.writeFileSync(path.join(folder, 'kvt3.ops'), broken);
  fs.writeFileSync(path.join(folder, 'prog.asm'), kProgram);
  return {ops: path.join(folder, 'kvt3.ops'), program: path.join(folder, 'prog.asm'), opsText: broken,
          programText: kProgram};
}

// Every folder made here goes when the process ends.
const made = [];
process.on('exit', () => {
  for (const folder of made) fs.rmSync(folder, {recursive: true, force: true});
});

function FreshFolder() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quillon-lsp-'));
  made.push(folder);
  return folder;
}

module.exports = {WriteFixtures, FreshFolder};
