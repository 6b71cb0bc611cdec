#include "ui/platform/mnemonic_text.h"

QString StripMnemonics(const QString& text) {
  if (!text.contains(u'&')) return text;
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == u'&') {
      ++i;  // the prefix itself is never drawn; what follows it is, as written
      if (i == text.size()) break;
    }
    shown.append(text[i]);
  }
  return shown;
}
