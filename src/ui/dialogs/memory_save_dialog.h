#pragma once
// CMemorySaveDlg, the memory CSV dialog: two start addresses, a count and the file name. The
// numeric boxes take decimal integers only; OK with anything else in one of
// them says so and leaves the dialog open on that box.
#include <QDialog>
#include <QString>
#include <cstdint>

class QLineEdit;
class QPushButton;

struct MemorySaveChoice {
  QString fileName;
  int32_t first = 0;   // start of the first column
  int32_t second = 0;  // start of the second column
  int32_t count = 0;
};

class CMemorySaveDlg : public QDialog {
 public:
  CMemorySaveDlg(QWidget* parent, const MemorySaveChoice& initial);

  // The boxes as they were when OK was accepted.
  const MemorySaveChoice& Choice() const { return choice_; }

  QLineEdit* FirstBox() const { return firstBox_; }
  QLineEdit* SecondBox() const { return secondBox_; }
  QLineEdit* CountBox() const { return countBox_; }
  QLineEdit* FileNameBox() const { return fileNameBox_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  void accept() override;

 private:
  // Reads the box into `value`; false after the message, with the box focused
  // and its text selected.
  bool TakeInteger(QLineEdit* box, int32_t& value);

  MemorySaveChoice choice_;
  QLineEdit* firstBox_;
  QLineEdit* secondBox_;
  QLineEdit* countBox_;
  QLineEdit* fileNameBox_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
