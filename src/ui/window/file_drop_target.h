#pragma once
// Files dragged from a file manager onto the main window. The window's own
// text boxes would take the drop as text, so the target sits in front of them
// as well: a drop anywhere on the window is a drop of files.
#include <QObject>
#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

class FileDropTarget : public QObject {
 public:
  // Takes drops on `window` and on each of its widgets that accepts drops;
  // widgets added later are not covered.
  explicit FileDropTarget(QWidget* window);

  // Local paths of the dropped files, in the order dragged; called after the
  // drop has finished, so the drag's source is not kept waiting by messages.
  std::function<void(const QStringList& paths)> dropped;
  // A drag is refused (the cursor says so) while this answers false.
  std::function<bool()> accepting;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// The local files of a drag, in order; other addresses are left out.
QStringList DroppedFiles(const QMimeData* data);
