/*
 * Stores the cells of a table and tells the views as little as possible about each change. Setters
 * ignore missing cells, and most also skip values that are already there; the rest goes through
 * Changed, which emits at once or, between BeginUpdate and EndUpdate, notes a column range per
 * row. Inserting or deleting during an update opens a model reset instead, which replaces the
 * noted ranges. The outermost EndUpdate then either ends that reset or lets AnnounceDirty send the
 * ranges. Every row holds exactly one cell per column, and Cell relies on that.
 */
#include "ui/platform/list_model.h"

#include <QBrush>
#include <QFont>
#include <QTextDocument>
#include <algorithm>

#include "ui/platform/mnemonic_text.h"

namespace {

// Plain text the tooltip must not read as markup.
QString TooltipText(const QString& text) {
  // Text such as "<b>" would be taken for markup; it is escaped, and "pre" keeps its line breaks
  // and runs of blanks, which HTML would fold.
  if (!Qt::mightBeRichText(text)) return text;
  return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

}  // namespace

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {}

int ListModel::rowCount(const QModelIndex& parent) const {
  // A table has no child rows, so a valid parent gets 0, as Qt requires of flat models.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
  const ListCell* cell = Cell(index.row(), index.column());
  if (!cell) return {};
  switch (role) {
    case Qt::DisplayRole:
      return cell->shown;
    case RawTextRole:
      return cell->text;
    case Qt::ForegroundRole:
      // An invalid colour means none was set; the empty variant leaves the choice to the view's
      // palette.
      return cell->textColor.isValid() ? QVariant(QBrush(cell->textColor)) : QVariant();
    case Qt::BackgroundRole:
      return cell->background.isValid() ? QVariant(QBrush(cell->background)) : QVariant();
    case Qt::FontRole: {
      if (!cell->bold) return {};
      QFont bold;  // only the weight is set; the rest comes from the list's font
      bold.setBold(true);
      return bold;
    }
    case Qt::DecorationRole:
      if (cell->image >= 0 && cell->image < static_cast<int>(icons_.size())) return icons_[cell->image];
      return {};
    case Qt::ToolTipRole:
      if (!tooltipsEnabled_ || cell->tooltip.isEmpty()) return {};
      return TooltipText(StripMnemonics(cell->tooltip));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(columns_[index.column()].alignment | Qt::AlignVCenter);
    case HasComboRole:
      return !cell->comboEntries.isEmpty();
    default:
      return {};
  }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size())) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  if (role == Qt::DisplayRole) return columns_[section].title;
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(columns_[section].alignment | Qt::AlignVCenter);
  return {};
}

void ListModel::InsertColumn(int column, const QString& title, Qt::Alignment alignment) {
  column = std::clamp(column, 0, static_cast<int>(columns_.size()));
  const bool announce = BeginStructureChange();
  if (announce) beginInsertColumns(QModelIndex(), column, column);
  columns_.insert(columns_.begin() + column, ListColumn{title, alignment});
  // Existing rows get an empty cell at the same place, or their cells would no longer match
  // columns_.
  for (Row& row : rows_) row.cells.insert(row.cells.begin() + column, ListCell{});
  if (announce) endInsertColumns();
}

int ListModel::InsertRow(int row, const QString& text) {
  row = std::clamp(row, 0, static_cast<int>(rows_.size()));
  const bool announce = BeginStructureChange();
  if (announce) beginInsertRows(QModelIndex(), row, row);
  Row added;
  added.cells.resize(columns_.size());
  // Without columns there is no cell to take the text, and it is dropped; columns inserted later
  // start out empty.
  if (!added.cells.empty()) {
    added.cells[0].text = text;
    added.cells[0].shown = StripMnemonics(text);
  }
  rows_.insert(rows_.begin() + row, std::move(added));
  if (announce) endInsertRows();
  return row;
}

void ListModel::DeleteAllRows() {
  if (rows_.empty()) return;
  const bool announce = BeginStructureChange();
  if (announce) beginResetModel();
  rows_.clear();
  if (announce) endResetModel();
}

// The pointer is good only until rows or columns are inserted or deleted, since the cells live in
// vectors.
const ListCell* ListModel::Cell(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  if (column < 0 || column >= static_cast<int>(columns_.size())) return nullptr;
  return &rows_[row].cells[column];
}

ListCell* ListModel::MutableCell(int row, int column) { return const_cast<ListCell*>(Cell(row, column)); }

void ListModel::SetText(int row, int column, const QString& text) {
  ListCell* cell = MutableCell(row, column);
  if (!cell || cell->text == text) return;
  cell->text = text;
  // The shown text is derived once here rather than at each paint, so whatever writes text must
  // write shown too.
  cell->shown = StripMnemonics(text);
  Changed(row, column);
}

void ListModel::SetTextColor(int row, int column, const QColor& color) {
  ListCell* cell = MutableCell(row, column);
  if (!cell || cell->textColor == color) return;
  cell->textColor = color;
  Changed(row, column);
}

void ListModel::SetBackground(int row, int column, const QColor& color) {
  ListCell* cell = MutableCell(row, column);
  if (!cell || cell->background == color) return;
  cell->background = color;
  Changed(row, column);
}

void ListModel::SetBold(int row, int column, bool bold) {
  ListCell* cell = MutableCell(row, column);
  if (!cell || cell->bold == bold) return;
  cell->bold = bold;
  Changed(row, column);
}

void ListModel::SetImage(int row, int column, int image) {
  ListCell* cell = MutableCell(row, column);
  if (!cell || cell->image == image) return;
  cell->image = image;
  Changed(row, column);
}

void ListModel::SetTooltip(int row, int column, const QString& tooltip) {
  // A tooltip is read when it is shown, so nothing needs drawing again.
  if (ListCell* cell = MutableCell(row, column)) cell->tooltip = tooltip;
}

// Replaces the cell's text with the first entry, or empties it when there are no entries, which
// also removes the list. There is no check for equal values, so each call announces the cell.
void ListModel::SetCombo(int row, int column, const QStringList& entries, int visibleEntries) {
  ListCell* cell = MutableCell(row, column);
  if (!cell) return;
  cell->comboEntries = entries;
  cell->comboVisible = visibleEntries;
  cell->comboSelected = 0;
  const QString first = entries.isEmpty() ? QString() : entries.front();
  cell->text = first;
  cell->shown = StripMnemonics(first);
  Changed(row, column);
}

void ListModel::ChooseComboEntry(int row, int column, int entry) {
  ListCell* cell = MutableCell(row, column);
  if (!cell || entry < 0 || entry >= cell->comboEntries.size()) return;
  // Stored before SetText, which returns early when the chosen entry equals the present text.
  cell->comboSelected = entry;
  SetText(row, column, cell->comboEntries[entry]);
}

void ListModel::SetRowData(int row, quint64 word) {
  if (row >= 0 && row < static_cast<int>(rows_.size())) rows_[row].data = word;
}

// A missing row gives 0, which a caller cannot tell from a stored 0.
quint64 ListModel::RowData(int row) const {
  return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row].data : 0;
}

void ListModel::Touch(int row, int column) {
  if (Cell(row, column)) Changed(row, column);
}

void ListModel::SetImages(const std::vector<QPixmap>& images) {
  images_ = images;
  icons_.clear();
  for (const QPixmap& image : images) {
    // The same picture on a selected row: markers must stay recognisable.
    QIcon icon(image);
    icon.addPixmap(image, QIcon::Selected);
    icons_.push_back(icon);
  }
  if (rows_.empty() || columns_.empty()) return;
  if (updateDepth_ == 0) {
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DecorationRole});
    return;
  }
  // Noting the first and last column stretches each row's range over the whole row: with 5 columns
  // it becomes 0 to 4.
  for (int row = 0; row < rowCount(); ++row) {
    Changed(row, 0);
    Changed(row, columnCount() - 1);
  }
}

void ListModel::BeginUpdate() { ++updateDepth_; }

void ListModel::EndUpdate() {
  // An EndUpdate without a BeginUpdate is ignored, so the depth never falls below 0; inner ends of
  // nested updates only count down.
  if (updateDepth_ == 0 || --updateDepth_ > 0) return;
  if (resetting_) {
    // The flag and the noted ranges are cleared before the views are told, because their row
    // numbers may date from before the inserts and deletions.
    resetting_ = false;
    dirty_.clear();
    dirtyRows_.clear();
    endResetModel();
    return;
  }
  AnnounceDirty();
}

void ListModel::Changed(int row, int column) {
  if (updateDepth_ == 0) {
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell);
    return;
  }
  if (resetting_) return;  // the reset redraws everything
  // dirty_ is indexed by row and only grows here; dirtyRows_ lists the rows in use, so announcing
  // need not scan the whole table.
  if (dirty_.size() < rows_.size()) dirty_.resize(rows_.size());
  DirtyColumns& columns = dirty_[row];
  if (columns.first < 0) {
    dirtyRows_.push_back(row);
    columns.first = columns.last = column;
  } else {
    // One range per row is kept: changes in columns 1 and 4 give 1 to 4, and columns 2 and 3 are
    // redrawn with them.
    columns.first = std::min(columns.first, column);
    columns.last = std::max(columns.last, column);
  }
}

// True tells the caller to announce its change itself with a begin and end pair. False means a
// reset is open and covers it; a second pair inside the reset would break Qt's protocol.
bool ListModel::BeginStructureChange() {
  if (updateDepth_ == 0) return true;
  if (!resetting_) {
    // Rows move under the gathered changes, and one reset is cheaper than
    // announcing many inserts; the views query nothing until it ends.
    beginResetModel();
    resetting_ = true;
  }
  return false;
}

// Joins neighbouring rows with the same column range into one signal. If column 1 changed in rows
// 2 to 4 and columns 0 to 1 in row 5, two signals go out: rows 2 to 4, then row 5. The rows are
// noted in the order of change, so they are sorted first.
void ListModel::AnnounceDirty() {
  std::sort(dirtyRows_.begin(), dirtyRows_.end());
  size_t i = 0;
  while (i < dirtyRows_.size()) {
    const int first = dirtyRows_[i];
    const DirtyColumns columns = dirty_[first];
    size_t j = i + 1;
    while (j < dirtyRows_.size() && dirtyRows_[j] == dirtyRows_[j - 1] + 1 &&
           dirty_[dirtyRows_[j]].first == columns.first && dirty_[dirtyRows_[j]].last == columns.last) {
      ++j;
    }
    const int last = dirtyRows_[j - 1];
    emit dataChanged(index(first, columns.first), index(last, columns.last));
    i = j;
  }
  // Only the rows used are reset, ready for the next update; a range left behind would be widened
  // then without its row being listed.
  for (int row : dirtyRows_) dirty_[row] = DirtyColumns{};
  dirtyRows_.clear();
}
