#include "ui/platform/cell_combo.h"

#include <QAbstractItemView>
#include <QStyle>

CellCombo::CellCombo(QWidget* parent, const QStringList& entries, int visibleEntries, int selected)
    : QComboBox(parent) {
  // Styles that open the list centred on the current entry ignore the visible
  // count; the plain drop-down honours it.
  setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
  setMaxVisibleItems(visibleEntries);
  addItems(entries);
  setCurrentIndex(selected);
  connect(this, &QComboBox::activated, this, [this](int entry) {
    chosen_ = true;
    emit Chosen(entry);
  });
}

void CellCombo::showPopup() {
  // The cell may be narrower than its entries; the list is not.
  QAbstractItemView* list = view();
  list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                        style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
  QComboBox::showPopup();
}

void CellCombo::hidePopup() {
  QComboBox::hidePopup();
  // The combo box hides its list before it reports the choice, so wait for it.
  QMetaObject::invokeMethod(
      this, [this] { if (!chosen_) emit Dismissed(); }, Qt::QueuedConnection);
}
