/*
 * Reuses the decoder's dialog whole and only replaces its caption once built.
 */
#include "ui/dialogs/testbench_dialog.h"

#include "ui/dialogs/export_dialog_texts.h"

TestbenchDialog::TestbenchDialog(QWidget* parent, const InstDecodeChoice& initial) : CVHDLinst(parent, initial) {
  setWindowTitle(QString::fromUtf8(export_text::kTestbenchCaption));
}
