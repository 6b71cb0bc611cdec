/*
 * Wraps Qt's static open and save dialogs: the filter text is rewritten into Qt's form on the way
 * in, and the returned path becomes an optional on the way out.
 */
#include "ui/platform/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace {

// Turns "*.c; *.h" into "*.c *.h"; blank entries between semicolons are dropped.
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
  // The last parenthesis counts: "Data (old) (*.d)" becomes "Data (old)".
  const qsizetype open = text.lastIndexOf(u'(');
  // Only a list of wildcards is replaced; "(CSV)" is part of the description.
  if (text.endsWith(u')') && open >= 0 && text.indexOf(u'*', open) >= 0) text = text.left(open).trimmed();
  return text;
}

// Qt reports a cancelled dialog as an empty path.
std::optional<QString> Chosen(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  return path;
}

}  // namespace

QString ConvertFilterText(const QString& filterText) {
  const QStringList parts = filterText.split(u'|');
  QStringList filters;
  // Parts are taken in pairs, so a last description without patterns is dropped. "A|*.a||" splits
  // into "A", "*.a" and two empty parts; the second pair starts empty and ends the loop.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;  // the "||" that ends the list
    const QString patterns = QtPatterns(parts[i + 1]);
    filters.append(DescriptionWithoutPatterns(parts[i]) + QStringLiteral(" (") +
                   (patterns.isEmpty() ? QStringLiteral("*") : patterns) + u')');
  }
  return filters.join(QStringLiteral(";;"));
}

std::optional<QString> QtFileDialogProvider::OpenFile(QWidget* parent, const QString& filterText,
                                                      const QString& initialName, const QString& directory) {
  // A start path that names a file opens its folder with the file selected.
  const QString start = directory.isEmpty() ? initialName : QDir(directory).filePath(initialName);
  return Chosen(QFileDialog::getOpenFileName(parent, QString(), start, ConvertFilterText(filterText)));
}

std::optional<QString> QtFileDialogProvider::SaveFile(QWidget* parent, const QString& filterText,
                                                      const QString& initialName) {
  return Chosen(QFileDialog::getSaveFileName(parent, QString(), initialName, ConvertFilterText(filterText)));
}
