/*
 * Offers the decoder's options as two check boxes and a file name, filled from the initial choice.
 * accept copies the boxes into choice_ before the dialog closes, so Cancel leaves the initial
 * values.
 */
#include "ui/dialogs/vhdl_inst_dialog.h"

#include "ui/dialogs/dialog_controls.h"
#include "ui/dialogs/export_dialog_texts.h"
#include "ui/platform/fonts.h"

CVHDLinst::CVHDLinst(QWidget* parent, const InstDecodeChoice& initial) : QDialog(parent), choice_(initial) {
  using namespace export_text;
  const DialogUnits units = SetupDialogFrame(*this, kDecoderCaption, FontFor(kPGothicFace, 10), QSize(150, 90));
  usedOnlyBox_ = AddCheckBox(*this, units, kUsedOnlyBox, QRect(9, 15, 135, 10));
  pipelinedBox_ = AddCheckBox(*this, units, kPipelinedBox, QRect(9, 28, 109, 10));
  // The window always writes the pipelined decoder; the box only says so.
  pipelinedBox_->setEnabled(false);
  AddStatic(*this, units, kFileNameLabel, QRect(8, 50, 49, 8));
  fileNameBox_ = AddEdit(*this, units, QRect(60, 48, 68, 12));
  ok_ = AddOkButton(*this, units, kOk, QRect(21, 69, 50, 14));
  cancel_ = AddCancelButton(*this, units, QRect(79, 69, 50, 14));

  // Any non-zero option checks its box, while accept writes back exactly 1 or 0.
  usedOnlyBox_->setChecked(choice_.usedOnly != 0);
  pipelinedBox_->setChecked(choice_.pipelined != 0);
  fileNameBox_->setText(choice_.fileName);
  GiveInitialFocus(usedOnlyBox_);
}

void CVHDLinst::accept() {
  // A disabled box still reports its state, so this returns the initial option, with 5 becoming 1.
  choice_.pipelined = pipelinedBox_->isChecked() ? 1 : 0;
  choice_.usedOnly = usedOnlyBox_->isChecked() ? 1 : 0;
  choice_.fileName = fileNameBox_->text();
  QDialog::accept();
}
