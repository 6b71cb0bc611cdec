#pragma once
// A file-dialog provider that answers from a list of paths given in advance:
// each open or save takes the next one. When the list is empty it asks the
// fallback provider, or answers "cancelled" without one.
#include <QStringList>

#include "ui/platform/file_dialogs.h"

class ScriptedFileDialogs : public FileDialogProvider {
 public:
  explicit ScriptedFileDialogs(FileDialogProvider* fallback = nullptr) : fallback_(fallback) {}

  void Add(const QString& path) { paths_.append(path); }

  std::optional<QString> OpenFile(QWidget* parent, const QString& filterText, const QString& initialName,
                                  const QString& directory) override {
    lastFilter = filterText;
    lastInitialName = initialName;
    lastDirectory = directory;
    if (paths_.isEmpty() && fallback_ != nullptr) {
      return fallback_->OpenFile(parent, filterText, initialName, directory);
    }
    return Next();
  }
  std::optional<QString> SaveFile(QWidget* parent, const QString& filterText, const QString& initialName) override {
    lastFilter = filterText;
    lastInitialName = initialName;
    if (paths_.isEmpty() && fallback_ != nullptr) return fallback_->SaveFile(parent, filterText, initialName);
    return Next();
  }

  QString lastFilter;
  QString lastInitialName;
  QString lastDirectory;  // of the last open

 private:
  std::optional<QString> Next() {
    if (paths_.isEmpty()) return std::nullopt;
    return paths_.takeFirst();
  }

  FileDialogProvider* fallback_;
  QStringList paths_;
};
