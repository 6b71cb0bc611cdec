#include "ui/platform/fonts.h"

#include <QStringList>

void InstallFontSubstitutions() {
  // Noto's monospaced CJK face keeps Latin at half width, as the Gothic face does.
  QFont::insertSubstitutions(kGothicFace, {QStringLiteral("Noto Sans Mono CJK JP"),
                                           QStringLiteral("Noto Sans CJK JP"), QStringLiteral("monospace")});
  const QStringList proportional = {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")};
  QFont::insertSubstitutions(kPGothicFace, proportional);
  QFont::insertSubstitutions(kUiGothicFace, proportional);
}

QFont FontFor(const QString& face, int pointSize) {
  QFont font(face, pointSize);
  font.setStyleHint(face == kGothicFace ? QFont::Monospace : QFont::SansSerif);
  return font;
}
