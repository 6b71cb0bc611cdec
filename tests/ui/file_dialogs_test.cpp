/*
 * Checks the open dialog in three parts: the conversion of pipe-separated filter texts to Qt's
 * form, the dialog's start folder, selection and size, and the size rule by itself. The middle
 * part opens a real QFileDialog, which a timer finds, reads and cancels while the provider call is
 * still waiting.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "ui/platform/file_dialogs.h"

namespace {

struct FilterCase {
  const char* filterText;
  const char* qtFilter;
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, Converts) {
  EXPECT_EQ(ConvertFilterText(QString::fromUtf8(GetParam().filterText)).toStdString(), GetParam().qtFilter);
}

// Texts and patterns alternate. A pattern list already in the text is not doubled, while "(CSV)"
// is no pattern and stays in front of the added one. Semicolons become spaces, *.* becomes a lone
// *, and a text without a pattern, like "Dangling", is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTest,
    ::testing::Values(
        FilterCase{"命令定義ファイル (*.ops)|*.ops|すべてのファイル (*.*)|*.*||",
                   "命令定義ファイル (*.ops);;すべてのファイル (*)"},
        FilterCase{"アセンブリプログラムファイル (*.asm)|*.asm|すべてのファイル (*.*)|*.*||",
                   "アセンブリプログラムファイル (*.asm);;すべてのファイル (*)"},
        FilterCase{"Sources|*.asm; *.inc||", "Sources (*.asm *.inc)"},
        FilterCase{"Memory data (CSV)|*.csv||", "Memory data (CSV) (*.csv)"},
        FilterCase{"Old (*.txt)|*.log||", "Old (*.log)"},  // the patterns decide, not the text
        FilterCase{"Unterminated|*.a|Dangling", "Unterminated (*.a)"}, FilterCase{"", ""}));

struct DialogSeen {
  QString directory;
  QStringList selected;
  QSize size;
  QSize screen;
};

// Opens the real dialog and reads where it stands before cancelling it.
DialogSeen OpenAndCancel(const QString& name, const QString& directory) {
  DialogSeen seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&seen] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QFileDialog*>(widget);
      // Other top-level widgets may exist, and the dialog counts once it is visible; until then
      // the next tick tries again.
      if (dialog == nullptr || !dialog->isVisible()) continue;
      seen = {dialog->directory().absolutePath(), dialog->selectedFiles(), dialog->size(),
              dialog->screen()->availableGeometry().size()};
      dialog->reject();
    }
  });
  // The timer must run before OpenFile is called, because that call returns after the dialog has
  // closed.
  poll.start(10);
  QtFileDialogProvider provider;
  EXPECT_FALSE(provider.OpenFile(nullptr, QStringLiteral("Programs|*.asm||"), name, directory));
  return seen;
}

TEST(OpenDialogTest, StartsInTheGivenFolderWithTheOfferedNameSelected) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile file(folder.filePath("prog.asm"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString where = QDir(folder.path()).absolutePath();

  const DialogSeen withName = OpenAndCancel("prog.asm", folder.path());
  EXPECT_EQ(withName.directory, where);
  EXPECT_EQ(withName.selected, QStringList{QDir(where).filePath("prog.asm")});

  EXPECT_EQ(OpenAndCancel(QString(), folder.path()).directory, where);
  EXPECT_EQ(withName.size, FileDialogSize(withName.screen));
}

TEST(OpenDialogTest, OpensLargeEnoughForItsColumnsAndNoLargerThanTheScreen) {
  struct SizeCase {
    QSize screen;
    QSize atLeast;
  };
  // 1366 × 768 less a task bar; a small screen; a large one.
  for (const SizeCase& c : {SizeCase{{1366, 728}, {900, 560}}, SizeCase{{800, 600}, {720, 540}},
                            SizeCase{{2560, 1400}, {900, 560}}}) {
    // For 800 × 600 both bounds meet: nine tenths are 720 × 540, which is also the least allowed,
    // so that size is exact. For 1366 × 728 the width may lie between 900 and 1229.
    const QSize size = FileDialogSize(c.screen);
    EXPECT_GE(size.width(), c.atLeast.width()) << c.screen.width();
    EXPECT_GE(size.height(), c.atLeast.height()) << c.screen.width();
    EXPECT_LE(size.width(), c.screen.width() * 9 / 10);
    EXPECT_LE(size.height(), c.screen.height() * 9 / 10);
  }
}

}  // namespace
