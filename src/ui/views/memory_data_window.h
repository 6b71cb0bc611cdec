#pragma once
// CMemoryData, the memory inspector: one address in seven forms, each of them
// editable. Enter in a box reads it and asks the main window to write the bytes
// that changed; the inspector shows the new value only once memory holds it.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <cstdint>
#include <functional>

#include "formats/memory_data_entry.h"
#include "ui/platform/companion_dialog.h"

class EnterKeyHook;

class CMemoryData : public CompanionDialog {
 public:
  explicit CMemoryData(QWidget* owner);

  // Rewrites the eight texts; also while hidden.
  void ShowMemoryData(int32_t address, uint8_t byte, uint8_t next);
  int32_t Address() const { return address_; }

  QLineEdit* Box(InspectorBox box) const { return boxes_[static_cast<size_t>(box)]; }
  QLabel* AddressLabel() const { return addressLabel_; }

  // Where the write requests and the refusal messages go.
  std::function<void(int32_t address, uint8_t byte)> postWriteRequest;
  std::function<void(const QString& text)> showError;

 private:
  void OnEnter(QWidget* target);

  std::array<QLineEdit*, kInspectorBoxCount> boxes_{};
  QLabel* addressLabel_ = nullptr;
  EnterKeyHook* enterHook_ = nullptr;
  int32_t address_ = 0;
  uint8_t byte_ = 0;
  uint8_t next_ = 0;
};
