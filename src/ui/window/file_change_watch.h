#pragma once
// Tells when the instruction file or the program changes on disk. An editor
// that saves by writing a new file and renaming it over the old one leaves the
// watch on a file that is gone, so the folders are watched too and a path
// that reappears is watched again.
#include <QFileSystemWatcher>
#include <QObject>
#include <array>
#include <functional>
#include <string>

class FileChangeWatch : public QObject {
 public:
  enum File { Instructions = 0, Program = 1 };

  explicit FileChangeWatch(QObject* parent = nullptr);

  // Watches these two paths (file system bytes; empty for none) from now on.
  void Watch(const std::string& instructionPath, const std::string& programPath);

  // Called on the window thread for each change to a watched file.
  std::function<void(File)> changed;

 private:
  void OnFileChanged(const QString& path);
  void OnDirectoryChanged();
  void Report(const QString& path);

  QFileSystemWatcher watcher_;
  std::array<QString, 2> paths_;
};
