#pragma once
// The session as the commands open their files: a file that cannot be read is
// reported by its name before the session is asked to load it.
#include <string>

#include "session/session.h"

class CliSession : public Session {
 public:
  // The command line never goes back: its runs keep no history.
  CliSession() { SetHistoryRecording(false); }

  // False when the file could not be read or loaded (a message has been shown).
  // Check messages do not make it fail.
  bool OpenInstructionSet(const std::string& path);
  // False when a pass failed or two lines start at the same address (the
  // messages have been shown).
  bool OpenProgram(const std::string& path);
};

// Shows the open-file message when `path` names no file that can be read.
bool CheckReadable(const std::string& path, const char* messageFormat);
