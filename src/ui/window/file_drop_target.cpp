/*
 * Turns drags of local files onto the window into a call of dropped. The event filter sees drag
 * events before the widgets do and answers those that carry local files; others go on to the
 * widget untouched. A drop is accepted at once, but its paths are delivered later from the event
 * loop.
 */
#include "ui/window/file_drop_target.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

QStringList DroppedFiles(const QMimeData* data) {
  QStringList paths;
  if (data == nullptr || !data->hasUrls()) return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  return paths;
}

FileDropTarget::FileDropTarget(QWidget* window) : QObject(window) {
  window->setAcceptDrops(true);
  window->installEventFilter(this);
  // The companion windows are children too, but not part of this window.
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (child->acceptDrops() && child->window() == window) child->installEventFilter(this);
  }
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (DroppedFiles(drag->mimeData()).isEmpty()) return false;  // text for a text box
      if (!accepting || accepting()) {
        drag->acceptProposedAction();
      } else {
        drag->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList paths = DroppedFiles(drop->mimeData());
      if (paths.isEmpty()) return false;
      drop->acceptProposedAction();
      // The lambda holds its own copy of the paths, as the event is gone when it runs. accepting
      // is asked again there, because a run may have started since the drop.
      QMetaObject::invokeMethod(
          this,
          [this, paths] {
            if (dropped && (!accepting || accepting())) dropped(paths);
          },
          Qt::QueuedConnection);
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}
