#pragma once
// File dialogs behind an interface, so that tests can supply the path. Filters
// are given in the "Description|patterns|…||" form and converted for Qt.
#include <QSize>
#include <QString>
#include <optional>

class QWidget;

// "Files (*.ops)|*.ops|All (*.*)|*.*||" → "Files (*.ops);;All (*)". A pair's
// patterns replace a parenthesised wildcard list at the end of its description;
// "*.*" becomes "*", which also matches names without an extension.
QString ConvertFilterText(const QString& filterText);

// The size Qt's own file dialog opens at on a screen of `available` size: its
// default is too narrow for the columns of the detail view at 1366 × 768.
QSize FileDialogSize(QSize available);

class FileDialogProvider {
 public:
  virtual ~FileDialogProvider() = default;
  // An existing file, or nothing when the user cancels. The dialog starts in
  // `directory` (the current one when empty) with `initialName` offered there.
  virtual std::optional<QString> OpenFile(QWidget* parent, const QString& filterText,
                                          const QString& initialName = QString(),
                                          const QString& directory = QString()) = 0;
  virtual std::optional<QString> SaveFile(QWidget* parent, const QString& filterText,
                                          const QString& initialName = QString()) = 0;
};

class QtFileDialogProvider : public FileDialogProvider {
 public:
  std::optional<QString> OpenFile(QWidget* parent, const QString& filterText, const QString& initialName,
                                  const QString& directory) override;
  std::optional<QString> SaveFile(QWidget* parent, const QString& filterText, const QString& initialName) override;
};
