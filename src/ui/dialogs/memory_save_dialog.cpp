/*
 * Offers the settings of a memory CSV export and takes them back on OK. choice_ keeps the initial
 * values until accept has read all the boxes and is then replaced in one step, so a caller sees
 * either the old choice or a complete new one. A numeric box that does not parse ends accept
 * early, which keeps the dialog open.
 */
#include "ui/dialogs/memory_save_dialog.h"

#include "machine/messages.h"
#include "ui/dialogs/dialog_controls.h"
#include "ui/dialogs/export_dialog_texts.h"
#include "ui/dialogs/integer_field.h"
#include "ui/platform/fonts.h"

CMemorySaveDlg::CMemorySaveDlg(QWidget* parent, const MemorySaveChoice& initial)
    : QDialog(parent), choice_(initial) {
  using namespace export_text;
  const DialogUnits units =
      SetupDialogFrame(*this, kMemorySaveCaption, FontFor(kUiGothicFace, 11), QSize(126, 101));
  AddStatic(*this, units, kFirstColumnLabel, QRect(7, 7, 49, 8));
  AddStatic(*this, units, kStartAddressLabel, QRect(7, 17, 38, 8));
  firstBox_ = AddEdit(*this, units, QRect(7, 27, 40, 12), Qt::AlignRight);
  AddStatic(*this, units, kSecondColumnLabel, QRect(65, 7, 49, 8));
  AddStatic(*this, units, kStartAddressLabel, QRect(65, 17, 38, 8));
  secondBox_ = AddEdit(*this, units, QRect(65, 27, 40, 12), Qt::AlignRight);
  AddStatic(*this, units, kCountLabel, QRect(7, 44, 26, 12));
  countBox_ = AddEdit(*this, units, QRect(40, 44, 40, 12), Qt::AlignRight);
  AddStatic(*this, units, kFileNameLabel, QRect(7, 62, 49, 12));
  fileNameBox_ = AddEdit(*this, units, QRect(56, 62, 63, 12));
  ok_ = AddOkButton(*this, units, kWriteButton, QRect(11, 80, 50, 14));
  cancel_ = AddCancelButton(*this, units, QRect(69, 80, 44, 14));

  // QString::number writes plain decimal digits without group separators, so ReadIntegerField can
  // read an untouched box back.
  firstBox_->setText(QString::number(choice_.first));
  secondBox_->setText(QString::number(choice_.second));
  countBox_->setText(QString::number(choice_.count));
  fileNameBox_->setText(choice_.fileName);
  GiveInitialFocus(firstBox_);
}

void CMemorySaveDlg::accept() {
  // The fields change only once every box has been read.
  MemorySaveChoice taken;
  taken.fileName = fileNameBox_->text();
  // The tests stop at the first box that fails, so one message appears and the focus stays on that
  // box; what `taken` already holds is dropped.
  if (!TakeInteger(firstBox_, taken.first) || !TakeInteger(secondBox_, taken.second) ||
      !TakeInteger(countBox_, taken.count)) {
    return;
  }
  choice_ = taken;
  QDialog::accept();
}

bool CMemorySaveDlg::TakeInteger(QLineEdit* box, int32_t& value) {
  const std::optional<int32_t> number = ReadIntegerField(box->text());
  if (number) {
    value = *number;
    return true;
  }
  ShowErrorMessage(export_text::kNotAnInteger);
  box->setFocus();
  box->selectAll();
  return false;
}
