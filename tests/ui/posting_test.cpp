/*
 * Checks how a second thread reaches the window thread, through a timer and a posted call, and how
 * a key hook takes Enter away from one dialog. The first test starts and stops the timer from
 * short-lived threads and lets the window thread's events deliver the results. The second sends
 * key clicks and looks at which widget the hook reported.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>
#include <memory>

#include "support/wait.h"
#include "ui/platform/enter_key_hook.h"
#include "ui/platform/posting.h"

namespace {

TEST(Posting, RunThreadReachesTheWindowThread) {
  QObject window;
  CrossThreadTimer timer;
  int ticks = 0;
  QObject::connect(&timer, &CrossThreadTimer::Timeout, &window, [&] { ++ticks; });
  QThread* postedOn = nullptr;
  std::unique_ptr<QThread> runThread(QThread::create([&] {
    timer.Start(5);
    PostCall(&window, [&] { postedOn = QThread::currentThread(); });
  }));
  runThread->start();
  runThread->wait();
  // The posting thread has ended by now, so the results arrive through the events processed here.
  // Two ticks show that the timer repeats.
  EXPECT_TRUE(ProcessEventsUntil([&] { return ticks >= 2 && postedOn; }));
  EXPECT_EQ(postedOn, QThread::currentThread());

  runThread.reset(QThread::create([&] { timer.Stop(); }));
  runThread->start();
  runThread->wait();
  EXPECT_TRUE(ProcessEventsUntil([&] { return !timer.IsActive(); }));
}

TEST(EnterKeyHook, EnterNeverReachesTheDialog) {
  QDialog dialog;
  auto* edit = new QLineEdit(&dialog);
  auto* button = new QPushButton("OK", &dialog);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(edit);
  layout->addWidget(button);
  // Enter in a dialog clicks its default button, so a click count of zero below shows that the
  // hook kept the key from it.
  button->setDefault(true);
  QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
  QWidget* target = nullptr;
  new EnterKeyHook(&dialog, [&](QWidget* widget) { target = widget; });
  QSignalSpy clicked(button, &QPushButton::clicked);
  dialog.show();
  edit->setFocus();

  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Enter, Qt::AltModifier);
  QTest::keyClick(edit, Qt::Key_A);
  EXPECT_EQ(target, edit);
  EXPECT_EQ(clicked.count(), 0);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(edit->text(), "a");  // other keys pass

  // Other windows keep their Enter key.
  QLineEdit other;
  other.show();
  target = nullptr;
  QTest::keyClick(&other, Qt::Key_Return);
  EXPECT_EQ(target, nullptr);
}

}  // namespace
