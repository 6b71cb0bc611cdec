#pragma once
// The drop-down list a ListControl opens over a cell: it reports the entry the
// user chooses, or that the list was closed without a choice.
#include <QComboBox>

class CellCombo : public QComboBox {
  Q_OBJECT

 public:
  CellCombo(QWidget* parent, const QStringList& entries, int visibleEntries, int selected);

  void showPopup() override;
  void hidePopup() override;

 signals:
  void Chosen(int entry);
  void Dismissed();

 private:
  bool chosen_ = false;
};
