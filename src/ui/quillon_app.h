#pragma once
// The application: start-up, the main window's life, teardown.

class CQuillonApp {
 public:
  // Runs the main window until it is closed; the exit code of the event loop.
  int InitInstance();
};
