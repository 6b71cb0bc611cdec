// The three export dialogs on their own: their frames and the numeric boxes of
// the memory CSV dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "machine/messages.h"
#include "ui/dialogs/integer_field.h"
#include "ui/dialogs/memory_save_dialog.h"
#include "ui/dialogs/vhdl_inst_dialog.h"
#include "ui/dialogs/vhdl_memory_dialog.h"
#include "ui/platform/dialog_units.h"

namespace {

// What one dialog should look like. The size is in dialog units, not pixels, so it holds for
// whatever font the machine offers.
struct Frame {
  const char* caption;
  const char* face;
  int pointSize;
  QSize units;
  const char* okText;
};

// Checks what the three dialogs have in common. The dialogs are not shown, so it reads the state
// that their constructors leave behind.
void ExpectFrame(const QDialog& dialog, const QPushButton* ok, const QPushButton* cancel, const Frame& frame,
                 QWidget* firstFocus) {
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(frame.caption));
  EXPECT_EQ(dialog.font().family(), QString::fromUtf8(frame.face));
  EXPECT_EQ(dialog.font().pointSize(), frame.pointSize);
  // The units are converted with the dialog's own font, so the expected size follows the real font
  // metrics.
  EXPECT_EQ(dialog.size(), DialogUnits(dialog.font()).ToPixels(frame.units));
  EXPECT_EQ(ok->text(), QString::fromUtf8(frame.okText));
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(cancel->text(), "ｷｬﾝｾﾙ");
  EXPECT_FALSE(cancel->isDefault());
  // focusWidget() also answers for a dialog that is not shown: it gives the child that will take
  // the focus.
  EXPECT_EQ(dialog.focusWidget(), firstFocus);
  // The decoder starts on a check box, for which the cast gives null; the selection is checked
  // only where the first widget is an edit box.
  if (auto* edit = qobject_cast<QLineEdit*>(firstFocus)) {
    EXPECT_EQ(edit->selectedText(), edit->text());
  }
}

TEST(ExportDialogsTest, FramesFollowTheirTemplates) {
  CVHDLmemory mif(nullptr, "a.mif");
  ExpectFrame(mif, mif.OkButton(), mif.CancelButton(), {"VHDL: メモリデータ", "ＭＳ Ｐゴシック", 10, {135, 54}, "OK"},
              mif.FileNameBox());
  CVHDLinst decoder(nullptr, {1, 1, "a.vhd"});
  ExpectFrame(decoder, decoder.OkButton(), decoder.CancelButton(),
              {"VHDL: 命令デコード", "ＭＳ Ｐゴシック", 10, {150, 90}, "OK"}, decoder.UsedOnlyBox());
  EXPECT_EQ(decoder.UsedOnlyBox()->text(), "プログラムで使用する命令のみデコード");
  EXPECT_EQ(decoder.PipelinedBox()->text(), "制御信号をパイプライン化する");
  // The user sees the pipelining choice but cannot change it.
  EXPECT_FALSE(decoder.PipelinedBox()->isEnabled());
  CMemorySaveDlg csv(nullptr, {"a.csv", 1, 2, 3});
  ExpectFrame(csv, csv.OkButton(), csv.CancelButton(), {"メモリデータ書き出し", "MS UI Gothic", 11, {126, 101}, "書き出し"},
              csv.FirstBox());
  // The number boxes are right-aligned, unlike the file name box checked after them.
  for (QLineEdit* box : {csv.FirstBox(), csv.SecondBox(), csv.CountBox()}) {
    EXPECT_TRUE(box->alignment() & Qt::AlignRight);
  }
  EXPECT_FALSE(csv.FileNameBox()->alignment() & Qt::AlignRight);
}

TEST(ExportDialogsTest, DecoderDialogReadsItsBoxesBackOnOk) {
  CVHDLinst dialog(nullptr, {1, 1, "inst_decode.vhd"});
  EXPECT_TRUE(dialog.UsedOnlyBox()->isChecked());
  EXPECT_TRUE(dialog.PipelinedBox()->isChecked());
  dialog.UsedOnlyBox()->setChecked(false);
  dialog.FileNameBox()->setText("other.vhd");
  dialog.OkButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Choice().usedOnly, 0);
  // The disabled box was not touched, and OK still reports the value that the dialog was opened
  // with.
  EXPECT_EQ(dialog.Choice().pipelined, 1);
  EXPECT_EQ(dialog.Choice().fileName, "other.vhd");
}

TEST(ExportDialogsTest, IntegerFieldTakesSignedDecimalsThatFit) {
  struct Case {
    const char* text;
    // An empty optional keeps refused text apart from a real zero: "0" gives 0, while "" gives no
    // value.
    std::optional<int32_t> value;
  };
  // Blanks around the number and a leading plus are accepted; a blank inside it, an exponent, hex
  // forms and full-width digits are not. The limits are those of int32_t: 2147483647 fits, and one
  // more is refused instead of wrapping round.
  const Case cases[] = {
      {"400", 400},         {" -7 ", -7},      {"+12", 12},           {"0", 0},
      {"2147483647", 2147483647},              {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},            {"-2147483649", std::nullopt},
      {"", std::nullopt},   {"-", std::nullopt}, {"1e3", std::nullopt}, {"$1C0", std::nullopt},
      {"0x10", std::nullopt}, {"1 2", std::nullopt}, {"４", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadIntegerField(QString::fromUtf8(c.text)), c.value) << c.text;
  }
}

// Keeps error texts for the tests and answers each question with no, so nothing waits for a user.
class RecordingSink : public MessageSink {
 public:
  void ShowError(const std::string& text) override { errors.push_back(text); }
  bool AskYesNo(const std::string&) override { return false; }
  std::vector<std::string> errors;
};

class MemorySaveDialogTest : public ::testing::Test {
 protected:
  RecordingSink sink;

 private:
  // Declared after the sink it refers to. Members are destroyed in reverse order, so the
  // installation ends before the sink goes away.
  ScopedMessageSink sinkInstalled_{sink};
};

TEST_F(MemorySaveDialogTest, TextThatIsNoIntegerKeepsTheDialogOpenOnTheFirstSuchBox) {
  CMemorySaveDlg dialog(nullptr, {"MemData.csv", 400, 450, 50});
  dialog.FirstBox()->setText("401");
  // Two boxes are bad here, but only the first of them may be reported and selected.
  dialog.SecondBox()->setText("abc");
  dialog.CountBox()->setText("5x");
  dialog.OkButton()->click();
  // Rejected is also the result of a dialog that has not been closed yet, so this shows that OK
  // was not accepted.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(sink.errors, std::vector<std::string>{"10進数の整数を入力してください"});
  // The whole bad text is selected, so typing replaces it.
  EXPECT_EQ(dialog.SecondBox()->selectedText(), "abc");
  EXPECT_FALSE(dialog.CountBox()->hasSelectedText());
  // A refused OK takes none of the boxes, not even those read before the bad one.
  EXPECT_EQ(dialog.Choice().first, 400);

  dialog.SecondBox()->setText("0");
  // 112 rows from 401 would reach address 512, beyond the last one, and the dialog still accepts
  // them: it only checks that the boxes hold integers. The leading blank is allowed.
  dialog.CountBox()->setText(" 112");
  dialog.FileNameBox()->setText("x.csv");
  dialog.OkButton()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Still the one message from the first attempt; the accepted OK added none.
  EXPECT_EQ(sink.errors.size(), 1u);
  // The 401 typed before the refusal was still in its box and is taken over now.
  EXPECT_EQ(dialog.Choice().first, 401);
  EXPECT_EQ(dialog.Choice().second, 0);
  EXPECT_EQ(dialog.Choice().count, 112);
  EXPECT_EQ(dialog.Choice().fileName, "x.csv");
}

}  // namespace
