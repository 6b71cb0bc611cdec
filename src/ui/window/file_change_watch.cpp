#include "ui/window/file_change_watch.h"

#include <QFile>
#include <QFileInfo>

FileChangeWatch::FileChangeWatch(QObject* parent) : QObject(parent) {
  connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this](const QString& path) { OnFileChanged(path); });
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this](const QString&) { OnDirectoryChanged(); });
}

void FileChangeWatch::Watch(const std::string& instructionPath, const std::string& programPath) {
  for (const QStringList& watched : {watcher_.files(), watcher_.directories()}) {
    if (!watched.isEmpty()) watcher_.removePaths(watched);
  }
  paths_ = {QFile::decodeName(QByteArray::fromStdString(instructionPath)),
            QFile::decodeName(QByteArray::fromStdString(programPath))};
  for (const QString& path : paths_) {
    if (path.isEmpty()) continue;
    const QFileInfo info(path);
    if (info.exists()) watcher_.addPath(path);
    const QString folder = info.absolutePath();
    if (QFileInfo(folder).isDir() && !watcher_.directories().contains(folder)) watcher_.addPath(folder);
  }
}

void FileChangeWatch::OnFileChanged(const QString& path) {
  // After a rename the watch may sit on the old file or on none: watch
  // whatever file has the name now.
  if (watcher_.files().contains(path)) watcher_.removePath(path);
  if (QFileInfo(path).isFile()) watcher_.addPath(path);
  Report(path);
}

void FileChangeWatch::OnDirectoryChanged() {
  // A watched file that was gone has come back: that is a change too.
  for (const QString& path : paths_) {
    if (path.isEmpty() || watcher_.files().contains(path) || !QFileInfo(path).isFile()) continue;
    if (watcher_.addPath(path)) Report(path);
  }
}

void FileChangeWatch::Report(const QString& path) {
  if (!changed) return;
  for (size_t i = 0; i < paths_.size(); ++i) {
    if (!paths_[i].isEmpty() && paths_[i] == path) changed(static_cast<File>(i));
  }
}
