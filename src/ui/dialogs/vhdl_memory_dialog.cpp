/*
 * Asks for one file name: the constructor offers the initial one, selected so that typing replaces
 * it, and accept stores the text.
 */
#include "ui/dialogs/vhdl_memory_dialog.h"

#include "ui/dialogs/dialog_controls.h"
#include "ui/dialogs/export_dialog_texts.h"
#include "ui/platform/fonts.h"

CVHDLmemory::CVHDLmemory(QWidget* parent, const QString& fileName) : QDialog(parent), fileName_(fileName) {
  using namespace export_text;
  const DialogUnits units = SetupDialogFrame(*this, kMifCaption, FontFor(kPGothicFace, 10), QSize(135, 54));
  AddStatic(*this, units, kFileNameLabel, QRect(7, 9, 49, 8));
  fileNameBox_ = AddEdit(*this, units, QRect(59, 7, 68, 12));
  ok_ = AddOkButton(*this, units, kOk, QRect(13, 33, 50, 14));
  cancel_ = AddCancelButton(*this, units, QRect(71, 33, 50, 14));
  fileNameBox_->setText(fileName_);
  GiveInitialFocus(fileNameBox_);
}

void CVHDLmemory::accept() {
  // Stored before QDialog::accept, so that code reacting to the closing dialog already finds the
  // new name.
  fileName_ = fileNameBox_->text();
  QDialog::accept();
}
