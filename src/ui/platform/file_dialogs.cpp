/*
 * Turns a filter list and a start path into one configured QFileDialog run and returns the chosen
 * path. OpenFile and SaveFile differ in the accept mode and in how the start path is made;
 * RunDialog does the rest for both, with its filters from ConvertFilterText and its size from
 * FileDialogSize. Cancelling comes back as nullopt, not as an empty string.
 */
#include "ui/platform/file_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <QFileDialog>
#include <QStringList>

namespace {

// Patterns are separated by ";" on the way in and by a blank on the way out: "*.csv; *.txt" gives
// "*.csv *.txt".
QString QtPatterns(const QString& patterns) {
  QStringList converted;
  for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
    const QString trimmed = pattern.trimmed();
    if (!trimmed.isEmpty()) converted.append(trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
  }
  return converted.join(u' ');
}

QString DescriptionWithoutPatterns(const QString& description) {
  QString text = description.trimmed();
  // The last bracket is the one examined, so "Text (old) (*.txt)" keeps its "(old)".
  const qsizetype open = text.lastIndexOf(u'(');
  // Only a list of wildcards is replaced; "(CSV)" is part of the description.
  if (text.endsWith(u')') && open >= 0 && text.indexOf(u'*', open) >= 0) text = text.left(open).trimmed();
  return text;
}

// `start` names a folder, or a file to select in its folder.
std::optional<QString> RunDialog(QWidget* parent, QFileDialog::AcceptMode mode, const QString& filterText,
                                 const QString& start) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setNameFilters(ConvertFilterText(filterText).split(QStringLiteral(";;"), Qt::SkipEmptyParts));
  const QFileInfo startInfo(start);
  if (!start.isEmpty() && startInfo.isDir()) {
    dialog.setDirectory(start);
  } else if (!start.isEmpty()) {
    // The folder is set first because the bare file name is then selected in it. A name without a
    // folder has the path ".", the current directory.
    dialog.setDirectory(startInfo.path());
    dialog.selectFile(startInfo.fileName());
  }
  if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    dialog.resize(FileDialogSize(screen->availableGeometry().size()));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QString path = dialog.selectedFiles().front();
  if (path.isEmpty()) return std::nullopt;
  return path;
}

}  // namespace

QString ConvertFilterText(const QString& filterText) {
  const QStringList parts = filterText.split(u'|');
  QStringList filters;
  // Descriptions and patterns alternate, hence the step of two; a last description without
  // patterns is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;  // the "||" that ends the list
    const QString patterns = QtPatterns(parts[i + 1]);
    filters.append(DescriptionWithoutPatterns(parts[i]) + QStringLiteral(" (") +
                   (patterns.isEmpty() ? QStringLiteral("*") : patterns) + u')');
  }
  return filters.join(QStringLiteral(";;"));
}

// At 1366 × 768 the result is 910 × 560; at 800 × 600 the nine-tenths limit beats the minimum and
// gives 720 × 540.
QSize FileDialogSize(QSize available) {
  // Wide enough for name, size, type and date beside the sidebar, and no larger
  // than most of the screen.
  const int width = std::min(available.width() * 9 / 10, std::max(900, available.width() * 2 / 3));
  const int height = std::min(available.height() * 9 / 10, std::max(560, available.height() * 2 / 3));
  return {width, height};
}

std::optional<QString> QtFileDialogProvider::OpenFile(QWidget* parent, const QString& filterText,
                                                      const QString& initialName, const QString& directory) {
  // A start path that names a file opens its folder with the file selected.
  const QString start = directory.isEmpty() ? initialName : QDir(directory).filePath(initialName);
  // With a directory but no name, the start is the folder itself; an absolute initialName makes
  // QDir ignore the directory.
  return RunDialog(parent, QFileDialog::AcceptOpen, filterText, start);
}

std::optional<QString> QtFileDialogProvider::SaveFile(QWidget* parent, const QString& filterText,
                                                      const QString& initialName) {
  return RunDialog(parent, QFileDialog::AcceptSave, filterText, initialName);
}
