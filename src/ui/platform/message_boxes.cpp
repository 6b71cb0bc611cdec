/*
 * Turns messages into modal boxes and brings the answer back as a bool: errors and questions go
 * through Show, which picks the thread, to Present, which calls the presenter, ShowMessageBox by
 * default.
 */
#include "ui/platform/message_boxes.h"

#include <QMessageBox>
#include <QThread>

bool ShowMessageBox(QWidget* parent, BoxKind kind, const QString& title, const QString& text) {
  const bool question = kind == BoxKind::ErrorYesNo;
  QMessageBox box(kind == BoxKind::Plain ? QMessageBox::NoIcon : QMessageBox::Critical, title, text,
                  question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);  // texts from users' files are not markup
  box.setDefaultButton(question ? QMessageBox::Yes : QMessageBox::Ok);
  const int answer = box.exec();
  // Escape counts as No when both buttons are there, and as OK when OK is the only one.
  return answer == QMessageBox::Yes || answer == QMessageBox::Ok;
}

QtMessageSink::QtMessageSink(const QString& title) : title_(title), presenter_(&ShowMessageBox) {}

void QtMessageSink::ShowError(const std::string& text) { Show(BoxKind::Error, QString::fromStdString(text)); }

bool QtMessageSink::AskYesNo(const std::string& text) {
  return Show(BoxKind::ErrorYesNo, QString::fromStdString(text));
}

bool QtMessageSink::Show(BoxKind kind, const QString& text) {
  // Called directly here, because a blocking queued call to the current thread would deadlock.
  if (QThread::currentThread() == relay_.thread()) return Present(kind, text);
  // If the sink goes away first, the pending call is dropped and the asker
  // is released with "No".
  bool answer = false;
  // The text and the answer are captured by reference, which holds because this frame waits for
  // the call.
  QMetaObject::invokeMethod(
      &relay_, [this, kind, &text, &answer] { answer = Present(kind, text); }, Qt::BlockingQueuedConnection);
  return answer;
}

bool QtMessageSink::Present(BoxKind kind, const QString& text) { return presenter_(parent_, kind, title_, text); }
