#pragma once
// The testbench dialog: the decoder's dialog under its own caption, since the
// testbench is written for the decoder of the same options (the used-only choice,
// the pipelined form) and only the file differs.
#include "ui/dialogs/vhdl_inst_dialog.h"

class TestbenchDialog : public CVHDLinst {
 public:
  TestbenchDialog(QWidget* parent, const InstDecodeChoice& initial);
};
