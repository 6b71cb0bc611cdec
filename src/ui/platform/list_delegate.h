#pragma once
// Draws the cells of a ListControl: the standard item look without a focus
// frame, and a drop-down arrow in cells that offer a list, beside their text.
#include <QStyledItemDelegate>

class ListDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
