#pragma once
// The rows and cells behind a ListControl. Every change announces only the
// cell it touched, and not at all when nothing changed; between BeginUpdate and
// EndUpdate the changes are gathered and announced once, per run of rows.
#include <QAbstractTableModel>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <vector>

struct ListColumn {
  QString title;
  Qt::Alignment alignment;
};

struct ListCell {
  QString text;   // as set, "&" being the mnemonic prefix
  QString shown;  // as drawn
  QColor textColor;   // invalid: the list's own colour
  QColor background;  // invalid: the list's own colour
  bool bold = false;
  int image = -1;  // index into the list's images, -1 for none
  QString tooltip;
  QStringList comboEntries;  // not empty: the cell offers a drop-down list
  int comboVisible = 20;
  int comboSelected = 0;
};

class ListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Role { RawTextRole = Qt::UserRole + 1, HasComboRole };

  explicit ListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void InsertColumn(int column, const QString& title, Qt::Alignment alignment);
  int InsertRow(int row, const QString& text);
  void DeleteAllRows();

  // nullptr for a cell that does not exist.
  const ListCell* Cell(int row, int column) const;
  void SetText(int row, int column, const QString& text);
  void SetTextColor(int row, int column, const QColor& color);
  void SetBackground(int row, int column, const QColor& color);
  void SetBold(int row, int column, bool bold);
  void SetImage(int row, int column, int image);
  void SetTooltip(int row, int column, const QString& tooltip);
  void SetCombo(int row, int column, const QStringList& entries, int visibleEntries);
  // The user chose entry `entry` of the cell's drop-down list.
  void ChooseComboEntry(int row, int column, int entry);
  void SetRowData(int row, quint64 word);
  quint64 RowData(int row) const;
  // Announces the cell as changed, so that it is drawn again.
  void Touch(int row, int column);

  void SetImages(const std::vector<QPixmap>& images);
  const std::vector<QPixmap>& Images() const { return images_; }
  void SetTooltipsEnabled(bool enabled) { tooltipsEnabled_ = enabled; }

  // Nestable; EndUpdate of the outermost pair announces what changed.
  void BeginUpdate();
  void EndUpdate();

 private:
  struct Row {
    quint64 data = 0;
    std::vector<ListCell> cells;
  };
  struct DirtyColumns {
    int first = -1;
    int last = -1;
  };

  ListCell* MutableCell(int row, int column);
  void Changed(int row, int column);
  // Called before rows or columns are added or removed.
  bool BeginStructureChange();
  void AnnounceDirty();

  std::vector<ListColumn> columns_;
  std::vector<Row> rows_;
  std::vector<QPixmap> images_;
  std::vector<QIcon> icons_;
  bool tooltipsEnabled_ = true;
  int updateDepth_ = 0;
  bool resetting_ = false;
  std::vector<DirtyColumns> dirty_;  // per row, while updating
  std::vector<int> dirtyRows_;
};
