#pragma once
// Fonts by the Windows face names the windows are designed for. Those faces are
// not installed here, so each name is mapped once to an installed Japanese font.
#include <QFont>
#include <QString>

// Monospaced Gothic: lists and edit boxes.
inline const QString kGothicFace = QStringLiteral("ＭＳ ゴシック");
// Proportional Gothic: dialog fonts.
inline const QString kPGothicFace = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kUiGothicFace = QStringLiteral("MS UI Gothic");

// Registers the substitutions; call once after the QApplication exists.
void InstallFontSubstitutions();

// The font for `face` at `pointSize`, with a style hint so that a machine
// without the substitutes still gets a fixed-pitch font for the Gothic face.
QFont FontFor(const QString& face, int pointSize);
