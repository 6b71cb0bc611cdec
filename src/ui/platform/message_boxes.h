#pragma once
// Message boxes for the core (through MessageSink) and for the windows. Boxes
// are always shown on the window thread: a thread that asks waits there for
// the answer. What shows a box can be replaced, so tests need no real dialog.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "machine/messages.h"

inline const QString kApplicationTitle = QStringLiteral("Quillon");

enum class BoxKind {
  Plain,       // no icon, OK
  Error,       // error icon, OK
  ErrorYesNo,  // error icon, Yes and No
};

// Shows one modal box; true for OK or Yes.
using BoxPresenter = std::function<bool(QWidget* parent, BoxKind kind, const QString& title, const QString& text)>;

// The real QMessageBox.
bool ShowMessageBox(QWidget* parent, BoxKind kind, const QString& title, const QString& text);

class QtMessageSink : public MessageSink {
 public:
  // Construct on the window thread.
  explicit QtMessageSink(const QString& title = kApplicationTitle);

  // The window the boxes are modal to (none: application-modal).
  void SetParentWidget(QWidget* parent) { parent_ = parent; }
  void SetPresenter(BoxPresenter presenter) { presenter_ = std::move(presenter); }

  void ShowError(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
  // A box of any kind, from any thread.
  bool Show(BoxKind kind, const QString& text);

 private:
  bool Present(BoxKind kind, const QString& text);

  QObject relay_;  // lives on the window thread; calls from others go through it
  QPointer<QWidget> parent_;
  QString title_;
  BoxPresenter presenter_;
};
