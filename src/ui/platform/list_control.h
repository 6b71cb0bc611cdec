#pragma once
// A report-style list: titled columns, rows of cells with their own colours,
// bold face, image and tooltip, drop-down lists in cells, and a per-row data
// word. Only changed cells are drawn again; see ListModel.
#include <QPixmap>
#include <QStringList>
#include <QTableView>
#include <vector>

#include "ui/platform/list_model.h"

class CellCombo;
class ListDelegate;

class ListControl : public QTableView {
  Q_OBJECT

 public:
  static constexpr int kComboVisibleEntries = 20;
  static const QString kEmptyText;

  explicit ListControl(QWidget* parent = nullptr);

  ListModel* Model() const { return model_; }
  // What an empty list shows; kEmptyText unless a view says otherwise.
  void SetEmptyText(const QString& text) { emptyText_ = text; }
  const QString& EmptyText() const { return emptyText_; }

  // Columns. InsertColumn returns the column's index.
  int InsertColumn(int column, const QString& title, int width, Qt::Alignment alignment = Qt::AlignLeft);
  int ColumnCount() const { return model_->columnCount(); }
  int ColumnWidth(int column) const { return columnWidth(column); }
  void SetColumnWidth(int column, int width) { setColumnWidth(column, width); }

  // Rows. A new row's cells are empty, not bold, without image or drop-down,
  // in the list's colours; `text` goes to column 0. Returns the row's index.
  int InsertRow(int row, const QString& text = QString());
  void DeleteAllRows();
  int RowCount() const { return model_->rowCount(); }

  // Cells; operations on cells that do not exist are ignored. Texts use "&" as
  // the mnemonic prefix; CellText gives them back as set.
  void SetCellText(int row, int column, const QString& text) { model_->SetText(row, column, text); }
  QString CellText(int row, int column) const;
  void SetCellTextColor(int row, int column, const QColor& color) { model_->SetTextColor(row, column, color); }
  void SetCellBackground(int row, int column, const QColor& color) { model_->SetBackground(row, column, color); }
  void SetCellColors(int row, int column, const QColor& text, const QColor& background);
  void SetCellBold(int row, int column, bool bold) { model_->SetBold(row, column, bold); }
  void SetCellImage(int row, int column, int image) { model_->SetImage(row, column, image); }
  void SetCellTooltip(int row, int column, const QString& text) { model_->SetTooltip(row, column, text); }
  // Attaches a drop-down list; its first entry is selected and shown. A click
  // on the cell opens it; a choice sets the cell's text and emits ComboSelected.
  void SetCellCombo(int row, int column, const QStringList& entries, int visibleEntries = kComboVisibleEntries);
  void RedrawCell(int row, int column) { model_->Touch(row, column); }
  void SetRowData(int row, quint64 word) { model_->SetRowData(row, word); }
  quint64 RowData(int row) const { return model_->RowData(row); }

  // Images for SetCellImage, all of one size.
  void SetImageList(const std::vector<QPixmap>& images);
  void SetTooltipsEnabled(bool enabled) { model_->SetTooltipsEnabled(enabled); }

  // Gathers the changes in between into one announcement (nestable).
  void BeginUpdate() { model_->BeginUpdate(); }
  void EndUpdate() { model_->EndUpdate(); }

  // Selection. SelectedRow is the lowest selected row, -1 for none.
  int SelectedRow() const;
  bool IsRowSelected(int row) const;
  void SelectRow(int row);
  void ClearSelection();
  void SetSingleSelection(bool single);
  // Keeps the selection in its active colours when the list loses the focus.
  void SetSelectionAlwaysShown(bool shown);

  // The column width that shows `text` in full in the list's font.
  int TextWidth(const QString& text) const;

  // Opens the cell's drop-down list, as a click on it does.
  void OpenCombo(int row, int column);
  // The drop-down list that is open, nullptr when none is.
  CellCombo* OpenComboBox() const { return combo_; }

 signals:
  // Row and column are -1 where the click hit no cell.
  void CellClicked(int row, int column, Qt::MouseButton button, bool doubleClick);
  void ComboSelected(int row, int column);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  // From the keyboard: Space acts on the current row as a left click does;
  // F4 and Alt+Down open the row's drop-down list.
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UpdateRowHeight();
  void CloseCombo();

  ListModel* model_;
  ListDelegate* delegate_;
  CellCombo* combo_ = nullptr;
  bool releaseEndsDoubleClick_ = false;
  QString emptyText_ = kEmptyText;
};

// BeginUpdate on construction, EndUpdate on destruction.
class ListUpdateScope {
 public:
  explicit ListUpdateScope(ListControl& list) : list_(list) { list_.BeginUpdate(); }
  ~ListUpdateScope() { list_.EndUpdate(); }
  ListUpdateScope(const ListUpdateScope&) = delete;
  ListUpdateScope& operator=(const ListUpdateScope&) = delete;

 private:
  ListControl& list_;
};
