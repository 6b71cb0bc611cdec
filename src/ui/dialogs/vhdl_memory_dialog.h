#pragma once
// CVHDLmemory, the MIF file dialog: asks for the name of the memory image to write.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class CVHDLmemory : public QDialog {
 public:
  CVHDLmemory(QWidget* parent, const QString& fileName);

  // The name as the box held it when OK was pressed.
  const QString& FileName() const { return fileName_; }

  QLineEdit* FileNameBox() const { return fileNameBox_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  // OK, by the button or by Enter: takes the box's text, then closes.
  void accept() override;

 private:
  QString fileName_;
  QLineEdit* fileNameBox_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
