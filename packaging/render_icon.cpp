// Writes the application icon, as the window paints it, as PNG files for the
// desktop's icon theme: render_icon SIZE FILE [SIZE FILE ...].
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

#include "ui/platform/artwork.h"

int main(int argc, char* argv[]) {
  // A build machine has no display, and painting needs none.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 3 || argc % 2 == 0) {
    std::fputs("usage: render_icon SIZE FILE [SIZE FILE ...]\n", stderr);
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    const int size = std::atoi(argv[i]);
    if (size <= 0 || !PaintApplicationIcon(size).save(QString::fromLocal8Bit(argv[i + 1]), "PNG")) {
      std::fprintf(stderr, "render_icon: cannot write %s at %s px\n", argv[i + 1], argv[i]);
      return 1;
    }
  }
  return 0;
}
