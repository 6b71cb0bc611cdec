#pragma once
// CVHDLinst, the instruction-decoder dialog: the decoder's options and the file name.
#include <QDialog>
#include <QString>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;

struct InstDecodeChoice {
  int32_t pipelined = 1;  // also decode MDR for stage 3; the box cannot be changed
  int32_t usedOnly = 1;   // only the instructions the last program used
  QString fileName;
};

class CVHDLinst : public QDialog {
 public:
  CVHDLinst(QWidget* parent, const InstDecodeChoice& initial);

  // The boxes as they were when OK was pressed.
  const InstDecodeChoice& Choice() const { return choice_; }

  QCheckBox* UsedOnlyBox() const { return usedOnlyBox_; }
  QCheckBox* PipelinedBox() const { return pipelinedBox_; }
  QLineEdit* FileNameBox() const { return fileNameBox_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  void accept() override;

 private:
  InstDecodeChoice choice_;
  QCheckBox* usedOnlyBox_;
  QCheckBox* pipelinedBox_;
  QLineEdit* fileNameBox_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
