#pragma once
// A file-dialog provider that answers from a list of paths given in advance:
// each open or save takes the next one; an empty list answers "cancelled".
#include <QStringList>

#include "ui/platform/file_dialogs.h"

class ScriptedFileDialogs : public FileDialogProvider {
 public:
  void Add(const QString& path) { paths_.append(path); }

  std::optional<QString> OpenFile(QWidget*, const QString& filterText, const QString& initialName,
                                  const QString& directory) override {
    lastFilter = filterText;
    lastInitialName = initialName;
    lastDirectory = directory;
    return Next();
  }
  std::optional<QString> SaveFile(QWidget*, const QString& filterText, const QString& initialName) override {
    lastFilter = filterText;
    lastInitialName = initialName;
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

  QStringList paths_;
};
