/*
 * Loads Qt's Japanese translation and installs it in the application, which owns the translator as
 * its child; after a failed load or install the translator is deleted again.
 */
#include "ui/platform/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString QtTranslationDirectory() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

QTranslator* InstallQtTranslation() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return nullptr;
  auto* translator = new QTranslator(application);
  if (!translator->load(QStringLiteral("qtbase_ja"), QtTranslationDirectory()) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}
