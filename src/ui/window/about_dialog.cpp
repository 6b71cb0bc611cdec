/*
 * Builds a fixed-size dialog whose children are placed in dialog units converted to pixels; the
 * dialog owns them, and OK closes it as accepted.
 */
#include "ui/window/about_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "ui/platform/dialog_units.h"
#include "ui/platform/fonts.h"
#include "ui/window/window_texts.h"

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(window_text::kAboutCaption));
  setFont(FontFor(kPGothicFace, 9));
  // The units are derived from the dialog's font, so the font has to be set before this.
  const DialogUnits units(font());
  setFixedSize(units.ToPixels(QSize(270, 68)));

  auto* icon = new QLabel(this);
  const QIcon appIcon = QApplication::windowIcon();
  const int iconSize = 32;
  icon->setPixmap(appIcon.pixmap(iconSize, iconSize));
  // Only the position is in dialog units; the size stays at the 32 pixels asked of the icon.
  icon->setGeometry(QRect(units.ToPixels(11, 17, 0, 0).topLeft(), QSize(iconSize, iconSize)));

  auto* name = new QLabel(QString::fromUtf8(window_text::kAboutName), this);
  name->setGeometry(units.ToPixels(40, 10, 43, 8));
  auto* version = new QLabel(QString::fromUtf8(window_text::kAboutVersion), this);
  version->setGeometry(units.ToPixels(83, 10, 137, 11));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setGeometry(units.ToPixels(224, 7, 39, 14));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
