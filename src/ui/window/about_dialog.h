#pragma once
// CAboutDlg, the about box: icon, name, version and an OK button.
#include <QDialog>

class CAboutDlg : public QDialog {
 public:
  explicit CAboutDlg(QWidget* parent);
};
