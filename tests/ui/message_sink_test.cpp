/*
 * Raises error and yes/no messages from the window thread and from a worker, and checks which box
 * is shown, on which thread, and what answer comes back. The fixture's presenter records each box
 * and returns a settable answer, so nothing waits for a user. In the threaded test the worker
 * blocks in each question while the window thread processes events.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <memory>
#include <vector>

#include "machine/messages.h"
#include "support/wait.h"
#include "ui/platform/message_boxes.h"

namespace {

struct Shown {
  BoxKind kind;
  QString title;
  QString text;
  QThread* thread;
};

// Answers instead of the user, on whatever thread the box would be shown.
class MessageSinkTest : public ::testing::Test {
 protected:
  MessageSinkTest() {
    sink.SetPresenter([this](QWidget*, BoxKind kind, const QString& title, const QString& text) {
      shown.push_back({kind, title, text, QThread::currentThread()});
      return answer;
    });
  }

  QtMessageSink sink;
  // Declared after sink, so it is destroyed first, while the sink it was given still exists.
  ScopedMessageSink sinkInstalled{sink};
  std::vector<Shown> shown;
  bool answer = true;
};

TEST_F(MessageSinkTest, WindowThreadShowsDirectly) {
  ShowErrorMessage("3行目: 未知の命令です");
  answer = false;
  EXPECT_FALSE(AskYesNoMessage("範囲外"));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].kind, BoxKind::Error);
  EXPECT_EQ(shown[0].title, "Quillon");
  EXPECT_EQ(shown[0].text, QString::fromUtf8("3行目: 未知の命令です"));
  EXPECT_EQ(shown[1].kind, BoxKind::ErrorYesNo);
  EXPECT_EQ(shown[1].thread, QThread::currentThread());
}

TEST_F(MessageSinkTest, OtherThreadWaitsForTheWindowThreadsAnswer) {
  std::vector<int> answers;
  std::atomic<bool> done{false};
  std::unique_ptr<QThread> runThread(QThread::create([&] {
    ShowErrorMessage("error");
    answers.push_back(AskYesNoMessage("first"));
    answer = false;  // read by the presenter only after this thread asks again
    answers.push_back(AskYesNoMessage("second"));
    done = true;
  }));
  runThread->start();
  // The window thread has to process events here: a plain wait() would block the thread that
  // answers the worker.
  ASSERT_TRUE(ProcessEventsUntil([&] { return done.load(); }));
  runThread->wait();

  EXPECT_EQ(answers, (std::vector<int>{1, 0}));
  ASSERT_EQ(shown.size(), 3u);
  for (const Shown& box : shown) EXPECT_EQ(box.thread, QThread::currentThread()) << box.text.toStdString();
  EXPECT_EQ(shown[0].kind, BoxKind::Error);
  EXPECT_EQ(shown[2].text, "second");
}

}  // namespace
