#include "ui/platform/fonts.h"

#include <QStringList>

void InstallFontSubstitutions() {
  // The IPA faces were drawn to the metrics of the faces the windows were
  // designed with, so dialog units come out at the designed size; Noto CJK has
  // a taller line and stays behind them only as the fallback.
  QFont::insertSubstitutions(kGothicFace, {QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans Mono CJK JP"),
                                           QStringLiteral("Noto Sans CJK JP"), QStringLiteral("monospace")});
  const QStringList proportional = {QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"),
                                    QStringLiteral("sans-serif")};
  QFont::insertSubstitutions(kPGothicFace, proportional);
  QFont::insertSubstitutions(kUiGothicFace, proportional);
}

QFont FontFor(const QString& face, int pointSize) {
  QFont font(face, pointSize);
  font.setStyleHint(face == kGothicFace ? QFont::Monospace : QFont::SansSerif);
  return font;
}
