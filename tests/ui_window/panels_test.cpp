// The two panels in the main window: the Window-menu commands, their check
// marks and the close boxes.
#include <QTest>

#include "window_fixture.h"

namespace {

using PanelsTest = WindowFixture;

TEST_F(PanelsTest, MenuItemsShowThePanelsAndTheCloseBoxesClearTheMarks) {
  struct Panel {
    QAction* item;
    QDialog* window;
  };
  MainMenu& menu = window->Menu();
  CompanionWindows* companions = window->Companions();
  for (const Panel& panel : {Panel{menu.ledPanel, companions->LedPanel()}, Panel{menu.matrixPanel, companions->MatrixPanel()}}) {
    SCOPED_TRACE(panel.window->windowTitle().toStdString());
    EXPECT_FALSE(panel.window->isVisible());
    EXPECT_FALSE(panel.item->isChecked());
    panel.item->trigger();
    EXPECT_TRUE(panel.window->isVisible());
    EXPECT_TRUE(panel.item->isChecked());
    panel.item->trigger();  // chosen again while shown: stays shown and marked
    EXPECT_TRUE(panel.window->isVisible());
    EXPECT_TRUE(panel.item->isChecked());
    panel.window->close();
    EXPECT_FALSE(panel.window->isVisible());
    EXPECT_FALSE(panel.item->isChecked());
    panel.item->trigger();
    QTest::keyClick(panel.window, Qt::Key_Escape);
    EXPECT_FALSE(panel.window->isVisible());
    EXPECT_FALSE(panel.item->isChecked());
  }
  EXPECT_EQ(companions->LedPanel()->windowTitle(), "LED パネル");
  EXPECT_EQ(companions->MatrixPanel()->windowTitle(), "ドットマトリクス LED パネル");
}

TEST_F(PanelsTest, ShowingAgainResetsTheAddresses) {
  CLEDDlg* led = window->Companions()->LedPanel();
  CMatrixLEDDlg* matrix = window->Companions()->MatrixPanel();
  window->Menu().ledPanel->trigger();
  window->Menu().matrixPanel->trigger();
  for (QComboBox* combo : {led->Address0Combo(), led->Address1Combo(), matrix->DataCombo(), matrix->ColumnCombo()}) {
    combo->setCurrentIndex(7);
    emit combo->activated(7);
  }
  EXPECT_EQ(led->Model().Address1(), 7);
  EXPECT_EQ(matrix->Model().ColumnAddress(), 7);
  window->Menu().ledPanel->trigger();
  window->Menu().matrixPanel->trigger();
  EXPECT_EQ(led->Model().Address1(), 0x1C0);
  EXPECT_EQ(led->Model().Address0(), 0x1C1);
  EXPECT_EQ(matrix->Model().DataAddress(), 0x1FE);
  EXPECT_EQ(matrix->Model().ColumnAddress(), 0x1FF);
  EXPECT_EQ(matrix->ColumnCombo()->currentIndex(), 0x1FF);
}

}  // namespace
