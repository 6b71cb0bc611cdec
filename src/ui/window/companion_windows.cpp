#include "ui/window/companion_windows.h"

#include "ui/views/memory_data_window.h"

CompanionWindows::CompanionWindows(QWidget* owner)
    : QObject(owner),
      memoryData_(new CMemoryData(owner)),
      ledPanel_(new CLEDDlg(owner)),
      matrixPanel_(new CMatrixLEDDlg(owner)) {}
