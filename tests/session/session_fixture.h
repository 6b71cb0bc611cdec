#pragma once
// A session with recorded messages and the small test files in a directory of
// its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "export/file_support.h"
#include "session/session.h"
#include "support/core_fixture.h"
#include "support/small_programs.h"

class SessionFixture : public ::testing::Test {
 protected:
  void TearDown() override { session.reset(); }

  std::string Write(const std::string& name, const std::string& bytes) {
    WriteBytes(dir.path / name, bytes);
    return dir.File(name);
  }
  void Load(const std::string& program) {
    ASSERT_TRUE(session->LoadInstructionSet(Write("test.ops", kTestOps)));
    ASSERT_TRUE(session->AssembleProgram(Write("prog.asm", program)));
    ASSERT_TRUE(session->Assembled());
  }
  // A whole run on this thread, as the run thread would do it between BeginRun and EndRun.
  RunResult RunHere(const RunOptions& options) {
    EXPECT_EQ(session->BeginRun(), RunStart::Started);
    return FinishRun(options);
  }
  // The rest of a run BeginRun started; `stopped` ends it after its first instruction.
  RunResult FinishRun(const RunOptions& options = {}, bool stopped = false) {
    if (stopped) session->RequestStop();
    const RunResult result = session->Run(options);
    session->EndRun();
    return result;
  }

  TempDir dir;
  RecordingMessageSink messages;
  ScopedMessageSink messagesInstalled{messages};
  std::unique_ptr<Session> session = std::make_unique<Session>();
};
