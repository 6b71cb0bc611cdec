#pragma once
// Cell texts use "&" as a mnemonic prefix: "&&" shows one "&", and a single
// "&" only marks the next character, so it is not shown.
#include <QString>

QString StripMnemonics(const QString& text);
