/*
 * Puts a table view over a ListModel and turns mouse and keyboard input into CellClicked and
 * ComboSelected. Cell changes go to the model, which decides what is announced for redrawing;
 * selection, row height and the open drop-down list are handled here. At most one drop-down list
 * is open, held in combo_: OpenCombo closes the previous one, and a choice closes the list, stores
 * the entry in the model and only then emits ComboSelected, so a handler already reads the new
 * text.
 */
#include "ui/platform/list_control.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "ui/platform/cached_controls_style.h"
#include "ui/platform/cell_combo.h"
#include "ui/platform/list_delegate.h"
#include "ui/platform/mnemonic_text.h"

const QString ListControl::kEmptyText = QStringLiteral("There are no items to show in this view.");

// The model is set before the selection is used, since the view gets its selection model from
// setModel. Model and delegate are children of the list and are deleted with it.
ListControl::ListControl(QWidget* parent)
    : QTableView(parent), model_(new ListModel(this)), delegate_(new ListDelegate(this)) {
  setModel(model_);
  setItemDelegate(delegate_);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the list for the next control; the arrow keys move between rows.
  setTabKeyNavigation(false);
  setShowGrid(false);
  setWordWrap(false);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The header's own minimum could otherwise keep rows taller than UpdateRowHeight asks for.
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setMinimumSectionSize(0);
  UpdateRowHeight();
  // QWidget::setStyle takes no ownership, so both bars can share the one instance.
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) bar->setStyle(CachedControlsStyle::Instance());
}

int ListControl::InsertColumn(int column, const QString& title, int width, Qt::Alignment alignment) {
  // Clamped here as well as in the model, because the width must go to the column that was really
  // inserted: with 3 columns, a request for 9 becomes 3.
  column = std::clamp(column, 0, ColumnCount());
  model_->InsertColumn(column, title, alignment);
  setColumnWidth(column, width);
  return column;
}

int ListControl::InsertRow(int row, const QString& text) { return model_->InsertRow(row, text); }

void ListControl::DeleteAllRows() {
  // The open list belongs to a cell that is about to disappear.
  CloseCombo();
  model_->DeleteAllRows();
}

QString ListControl::CellText(int row, int column) const {
  const ListCell* cell = model_->Cell(row, column);
  return cell ? cell->text : QString();
}

void ListControl::SetCellColors(int row, int column, const QColor& text, const QColor& background) {
  BeginUpdate();  // one announcement for both colours
  model_->SetTextColor(row, column, text);
  model_->SetBackground(row, column, background);
  EndUpdate();
}

void ListControl::SetCellCombo(int row, int column, const QStringList& entries, int visibleEntries) {
  model_->SetCombo(row, column, entries, visibleEntries);
}

void ListControl::SetImageList(const std::vector<QPixmap>& images) {
  model_->SetImages(images);
  // The size is in logical pixels: a 32-pixel image with a device pixel ratio of 2 counts as 16.
  // An empty list leaves the icon size as it was.
  if (!images.empty()) setIconSize(images.front().deviceIndependentSize().toSize());
  UpdateRowHeight();
}

int ListControl::SelectedRow() const {
  // selectedRows() promises no order, so the minimum is searched for.
  int lowest = -1;
  for (const QModelIndex& index : selectionModel()->selectedRows()) {
    if (lowest < 0 || index.row() < lowest) lowest = index.row();
  }
  return lowest;
}

bool ListControl::IsRowSelected(int row) const { return selectionModel()->isRowSelected(row, QModelIndex()); }

void ListControl::SelectRow(int row) {
  // A row out of range leaves the present selection alone instead of clearing it.
  if (row < 0 || row >= RowCount()) return;
  selectionModel()->setCurrentIndex(model_->index(row, 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListControl::ClearSelection() { selectionModel()->clearSelection(); }

void ListControl::SetSingleSelection(bool single) {
  setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

// Qt draws an unfocused window's selection from the Inactive colour group. Showing it always
// copies the Active highlight colours there; switching this off takes the Inactive ones from the
// style's standard palette again.
void ListControl::SetSelectionAlwaysShown(bool shown) {
  QPalette colours = palette();
  const QPalette source = shown ? colours : style()->standardPalette();
  const QPalette::ColorGroup group = shown ? QPalette::Active : QPalette::Inactive;
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    colours.setColor(QPalette::Inactive, role, source.color(group, role));
  }
  setPalette(colours);
}

int ListControl::TextWidth(const QString& text) const {
  // The item style leaves this margin on either side of a cell's text.
  const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
  return fontMetrics().horizontalAdvance(StripMnemonics(text)) + 2 * margin;
}

void ListControl::OpenCombo(int row, int column) {
  const ListCell* cell = model_->Cell(row, column);
  if (!cell || cell->comboEntries.isEmpty()) return;
  CloseCombo();
  const qsizetype shownEntry = cell->comboEntries.indexOf(cell->text);
  // The entry equal to the cell's text is preselected. If SetCellText has put in a text that is no
  // entry, the last chosen entry is used instead.
  const int selected = shownEntry >= 0 ? static_cast<int>(shownEntry) : cell->comboSelected;
  combo_ = new CellCombo(viewport(), cell->comboEntries, cell->comboVisible, selected);
  combo_->setFont(font());
  combo_->setGeometry(visualRect(model_->index(row, column)));
  CellCombo* opened = combo_;
  connect(opened, &CellCombo::Chosen, this, [this, opened, row, column](int entry) {
    // A signal from a list that has since been closed or replaced must not change the cell.
    if (combo_ != opened) return;
    CloseCombo();
    model_->ChooseComboEntry(row, column, entry);
    emit ComboSelected(row, column);
  });
  connect(opened, &CellCombo::Dismissed, this, [this, opened] {
    if (combo_ == opened) CloseCombo();
  });
  combo_->show();
  combo_->showPopup();
}

void ListControl::CloseCombo() {
  if (!combo_) return;
  combo_->hide();
  // Deletion waits for the event loop because this also runs inside the list's own Chosen and
  // Dismissed signals; deleting it at once would destroy the sender during its emit.
  combo_->deleteLater();
  combo_ = nullptr;
}

void ListControl::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  if (model_->rowCount() > 0) return;
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Text));
  const QRect area = viewport()->rect().adjusted(0, fontMetrics().height() / 2 + 2, 0, 0);
  painter.drawText(area, Qt::AlignHCenter | Qt::AlignTop, emptyText_);
}

void ListControl::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  // Qt sends press, release, double click, release. The first release reports a single click, the
  // double click reports itself, and the flag swallows the second release, which would otherwise
  // count as another click.
  if (releaseEndsDoubleClick_) {
    releaseEndsDoubleClick_ = false;  // the double click was reported already
    return;
  }
  const QModelIndex index = indexAt(event->position().toPoint());
  const int row = index.isValid() ? index.row() : -1;
  const int column = index.isValid() ? index.column() : -1;
  emit CellClicked(row, column, event->button(), false);
  // Handlers of CellClicked have run by now and may have removed the row; OpenCombo looks the cell
  // up afresh and ignores one that is gone, as it does -1.
  if (event->button() == Qt::LeftButton) OpenCombo(row, column);
}

void ListControl::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  releaseEndsDoubleClick_ = true;
  const QModelIndex index = indexAt(event->position().toPoint());
  emit CellClicked(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1, event->button(),
                   true);
}

void ListControl::keyPressEvent(QKeyEvent* event) {
  const QModelIndex current = currentIndex();
  const bool space = event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier;
  const bool dropDown = event->key() == Qt::Key_F4 ||
                        (event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier));
  if (!current.isValid() || !(space || dropDown)) {
    QTableView::keyPressEvent(event);
    return;
  }
  const int row = current.row();
  if (!IsRowSelected(row)) SelectRow(row);
  if (space) emit CellClicked(row, current.column(), Qt::LeftButton, false);
  // The row may be gone after the click's command.
  for (int column = 0; row < RowCount() && column < ColumnCount(); ++column) {
    const ListCell* cell = model_->Cell(row, column);
    if (cell && !cell->comboEntries.isEmpty()) {
      OpenCombo(row, column);
      break;
    }
  }
  event->accept();
}

void ListControl::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange) UpdateRowHeight();
}

// The taller of text and icon decides, plus 2 pixels: a 16-pixel font with 24-pixel icons gives
// rows of 26. It must run again whenever the font or the icon size changes.
void ListControl::UpdateRowHeight() {
  verticalHeader()->setDefaultSectionSize(std::max(fontMetrics().height(), iconSize().height()) + 2);
}
