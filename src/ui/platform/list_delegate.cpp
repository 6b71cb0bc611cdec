#include "ui/platform/list_delegate.h"

#include <QIcon>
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
  const QStyle* style = option.widget ? option.widget->style() : nullptr;
  if (!style || !index.data(ListModel::HasComboRole).toBool()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The arrow gets a strip of its own at the right, so that it covers no text.
  const int side = std::min(option.rect.height(), 16);
  QStyleOptionViewItem background(option);
  initStyleOption(&background, index);
  background.text.clear();
  background.icon = QIcon();
  background.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
  style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
  QStyleOptionViewItem content(option);
  content.rect.setRight(option.rect.right() - side);
  QStyledItemDelegate::paint(painter, content, index);
  QStyleOption arrow;
  arrow.initFrom(option.widget);
  arrow.rect = QRect(option.rect.right() - side, option.rect.top() + (option.rect.height() - side) / 2, side, side);
  arrow.state = option.state & ~QStyle::State_HasFocus;
  style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}
