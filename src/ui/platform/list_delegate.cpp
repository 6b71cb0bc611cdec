#include "ui/platform/list_delegate.h"

#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "ui/platform/list_model.h"

void ListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Rows are selected whole; a frame around one cell would only distract.
  option->state &= ~QStyle::State_HasFocus;
}

void ListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (!index.data(ListModel::HasComboRole).toBool()) return;
  const QStyle* style = option.widget ? option.widget->style() : nullptr;
  if (!style) return;
  const int side = std::min(option.rect.height(), 16);
  QStyleOption arrow;
  arrow.initFrom(option.widget);
  arrow.rect = QRect(option.rect.right() - side, option.rect.top() + (option.rect.height() - side) / 2, side, side);
  arrow.state = option.state & ~QStyle::State_HasFocus;
  style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}
