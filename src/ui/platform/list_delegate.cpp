#include "ui/platform/list_delegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "ui/platform/list_model.h"

void ListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Rows are selected whole; a frame around one cell would only distract.
  option->state &= ~QStyle::State_HasFocus;
  // Blanks after the text of a cell with a list only made room for the arrow.
  if (index.data(ListModel::HasComboRole).toBool()) {
    while (option->text.endsWith(u' ')) option->text.chop(1);
  }
}

void ListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QStyle* style = option.widget ? option.widget->style() : nullptr;
  if (!style || !index.data(ListModel::HasComboRole).toBool()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  // The arrow gets a narrow strip of its own at the right, and the text is
  // centred in the rest without the usual margins: an address fills the
  // memory columns' width, and the arrow must cover none of it.
  const int side = std::min(option.rect.height(), 10);
  QStyleOptionViewItem item(option);
  initStyleOption(&item, index);
  const QString text = item.text;
  item.text.clear();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, option.widget);
  const QRect textRect = option.rect.adjusted(0, 0, -side - 1, 0);
  const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                           : QPalette::Inactive;
  painter->save();
  painter->setFont(item.font);
  painter->setPen(item.palette.color(group, (item.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                   : QPalette::Text));
  const QFontMetrics metrics(item.font);
  painter->drawText(textRect, static_cast<int>(item.displayAlignment | Qt::AlignVCenter),
                    metrics.elidedText(text, Qt::ElideRight, textRect.width()));
  painter->restore();
  QStyleOption arrow;
  arrow.initFrom(option.widget);
  arrow.rect = QRect(option.rect.right() - side, option.rect.top() + (option.rect.height() - side) / 2, side, side);
  arrow.state = option.state & ~QStyle::State_HasFocus;
  style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}
