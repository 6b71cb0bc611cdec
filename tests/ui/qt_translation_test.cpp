/*
 * Installs Qt's Japanese translation and checks the button texts of real message boxes against it.
 * ShowMessageBox does not return until its box is closed, so a timer firing inside the box's event
 * loop reads the buttons and then rejects the box.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTranslator>

#include "ui/platform/message_boxes.h"
#include "ui/platform/qt_translation.h"

namespace {

// The button texts of the box ShowMessageBox puts up, read while it is open.
QStringList ButtonTextsOf(BoxKind kind) {
  QStringList texts;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&texts] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      if (box == nullptr || !box->isVisible()) continue;
      for (QAbstractButton* button : box->buttons()) texts << button->text();
      box->reject();
    }
  });
  // Has to run before the box opens, since the next call blocks until a tick closes it.
  poll.start(10);
  ShowMessageBox(nullptr, kind, QStringLiteral("Quillon"), QStringLiteral("text"));
  // Sorting makes the result independent of the button order of the platform; "いいえ" sorts before
  // "はい", hence {no, yes} below.
  texts.sort();
  return texts;
}

TEST(QtTranslationTest, MessageBoxButtonsReadAsTheJapaneseTranslationGivesThem) {
  QTranslator* translator = InstallQtTranslation();
  ASSERT_NE(translator, nullptr) << "qtbase_ja.qm not found in " << QtTranslationDirectory().toStdString();
  const QString yes = translator->translate("QPlatformTheme", "&Yes");
  const QString no = translator->translate("QPlatformTheme", "&No");
  EXPECT_EQ(yes, QString::fromUtf8("はい(&Y)"));
  EXPECT_EQ(no, QString::fromUtf8("いいえ(&N)"));

  EXPECT_EQ(ButtonTextsOf(BoxKind::ErrorYesNo), (QStringList{no, yes}));
  EXPECT_EQ(ButtonTextsOf(BoxKind::Error), QStringList{"OK"});
  EXPECT_EQ(ButtonTextsOf(BoxKind::Plain), QStringList{"OK"});

  QCoreApplication::removeTranslator(translator);
  delete translator;
}

}  // namespace
