/*
 * Builds dialogs whose layout is given in dialog units. SetupDialogFrame comes first, since the
 * units it returns depend on the font and the Add functions need them to place their controls in
 * pixels. The controls are children of the dialog, which deletes them, so callers keep plain
 * pointers. Tab visits them in the order they were added.
 */
#include "ui/dialogs/dialog_controls.h"

#include <algorithm>

#include "ui/dialogs/export_dialog_texts.h"

DialogUnits SetupDialogFrame(QDialog& dialog, const char* caption, const QFont& font, QSize unitsSize) {
  dialog.setWindowTitle(QString::fromUtf8(caption));
  // Must be set before labels are added: they inherit the font, and AddStatic measures their text
  // with it.
  dialog.setFont(font);
  const DialogUnits units(font);
  dialog.setFixedSize(units.ToPixels(unitsSize));
  return units;
}

QLabel* AddStatic(QDialog& dialog, const DialogUnits& units, const char* text, QRect unitsRect) {
  auto* label = new QLabel(QString::fromUtf8(text), &dialog);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The substitute fonts run wider than the faces the templates were drawn
  // for: a text grows to the right rather than lose its last characters.
  const QRect rect = units.ToPixels(unitsRect);
  label->setGeometry(rect.x(), rect.y(), std::max(rect.width(), label->sizeHint().width()), rect.height());
  return label;
}

QLineEdit* AddEdit(QDialog& dialog, const DialogUnits& units, QRect unitsRect, Qt::Alignment alignment) {
  auto* edit = new QLineEdit(&dialog);
  edit->setAlignment(alignment | Qt::AlignVCenter);
  edit->setGeometry(units.ToPixels(unitsRect));
  return edit;
}

QCheckBox* AddCheckBox(QDialog& dialog, const DialogUnits& units, const char* text, QRect unitsRect) {
  auto* box = new QCheckBox(QString::fromUtf8(text), &dialog);
  box->setGeometry(units.ToPixels(unitsRect));
  return box;
}

QPushButton* AddOkButton(QDialog& dialog, const DialogUnits& units, const char* text, QRect unitsRect) {
  auto* button = new QPushButton(QString::fromUtf8(text), &dialog);
  button->setGeometry(units.ToPixels(unitsRect));
  button->setDefault(true);
  // accept is virtual, so a dialog's override runs here and can keep the dialog open by not
  // calling QDialog::accept.
  QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
  return button;
}

QPushButton* AddCancelButton(QDialog& dialog, const DialogUnits& units, QRect unitsRect) {
  auto* button = new QPushButton(QString::fromUtf8(export_text::kCancel), &dialog);
  button->setGeometry(units.ToPixels(unitsRect));
  QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
  return button;
}

void GiveInitialFocus(QWidget* control) {
  // Other controls, such as a check box, have no text to select and just get the focus.
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
  control->setFocus();
}
