#pragma once
// Qt's own Japanese texts for its standard buttons and dialogs (はい, いいえ,
// 開く, キャンセル …), so they match the messages that name them.
#include <QString>

class QTranslator;

// Loads qtbase_ja from Qt's translations directory into the application;
// call once after the QApplication exists. The translator, or nullptr when
// the file is missing (the texts then stay English).
QTranslator* InstallQtTranslation();

// Where InstallQtTranslation looks.
QString QtTranslationDirectory();
