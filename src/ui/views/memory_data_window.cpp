#include "ui/views/memory_data_window.h"

#include "ui/platform/artwork.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/enter_key_hook.h"
#include "ui/platform/fonts.h"

namespace {

constexpr QSize kWindowUnits{82, 130};
constexpr int kLabelX = 7;
constexpr QRect kAddressUnits{39, 7, 36, 12};

struct BoxLayout {
  const char* label;
  QRect units;
  bool rightAligned;
};

// In InspectorBox order.
constexpr BoxLayout kBoxes[kInspectorBoxCount] = {
    {"2進数", {38, 24, 37, 12}, false},   {"16進数", {37, 38, 12, 12}, false}, {"文字", {37, 53, 12, 12}, false},
    {"10進数", {37, 67, 18, 12}, true},   {"符号付", {37, 81, 21, 12}, true},  {"2バイト", {37, 96, 27, 12}, true},
    {"符号付", {37, 111, 30, 12}, true},
};

QLabel* AddLabel(QWidget* parent, const DialogUnits& units, const char* text, const QRect& control) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setGeometry(units.ToPixels(QRect(kLabelX, control.y(), control.x() - kLabelX, control.height())));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

}  // namespace

CMemoryData::CMemoryData(QWidget* owner) : CompanionDialog(owner, Qt::Window) {
  setWindowTitle(QStringLiteral("メモリデータ"));
  setWindowIcon(ApplicationIcon());
  setFont(FontFor(kPGothicFace, 10));
  const DialogUnits units(font());
  resize(units.ToPixels(kWindowUnits));
  const QFont boxFont = FontFor(kGothicFace, 10);

  AddLabel(this, units, "アドレス", kAddressUnits);
  addressLabel_ = new QLabel(this);
  addressLabel_->setGeometry(units.ToPixels(kAddressUnits));
  addressLabel_->setAlignment(Qt::AlignCenter);
  addressLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  addressLabel_->setFont(boxFont);
  for (int i = 0; i < kInspectorBoxCount; ++i) {
    AddLabel(this, units, kBoxes[i].label, kBoxes[i].units);
    auto* box = new QLineEdit(this);
    box->setGeometry(units.ToPixels(kBoxes[i].units));
    box->setFont(boxFont);
    box->setAlignment((kBoxes[i].rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    boxes_[static_cast<size_t>(i)] = box;
  }
  enterHook_ = new EnterKeyHook(this, [this](QWidget* target) { OnEnter(target); });
  ShowMemoryData(0, 0, 0);
  hide();
}

void CMemoryData::ShowMemoryData(int32_t address, uint8_t byte, uint8_t next) {
  address_ = address;
  byte_ = byte;
  next_ = next;
  const InspectorTexts texts = InspectorTextsFor(address, byte, next);
  addressLabel_->setText(QString::fromStdString(texts.address));
  for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setText(QString::fromStdString(texts.boxes[i]));
}

void CMemoryData::OnEnter(QWidget* target) {
  // Enter is taken here whatever has the focus, so it never closes the window.
  for (size_t i = 0; i < boxes_.size(); ++i) {
    if (boxes_[i] != target) continue;
    const InspectorEntry entry = ReadInspectorEntry(static_cast<InspectorBox>(i), boxes_[i]->text().toStdString(),
                                                    address_, byte_, next_);
    if (!entry.message.empty()) {
      if (showError) showError(QString::fromStdString(entry.message));
      return;
    }
    if (!postWriteRequest) return;
    for (const MemoryWrite& write : entry.writes) postWriteRequest(write.address, write.byte);
    return;
  }
}
