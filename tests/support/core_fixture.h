#pragma once
// Shared test scaffolding: a published machine and a message sink that records
// what the core would have shown the user.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/machine.h"
#include "machine/machine_context.h"
#include "machine/messages.h"

class RecordingMessageSink : public MessageSink {
 public:
  void ShowError(const std::string& text) override { errors.push_back(text); }
  bool AskYesNo(const std::string& text) override {
    questions.push_back(text);
    return answer;
  }

  std::vector<std::string> errors;
  std::vector<std::string> questions;
  bool answer = true;  // Yes
};

// Installs a fresh machine in the machine context and records messages for one test.
class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    PublishMachineContext(machine, writtenAddresses);
    g_flags = 0;
    g_nextFlags = 0;
    g_trackWrites = 0;
  }

  CMachine machine;
  std::vector<int32_t> writtenAddresses;
  RecordingMessageSink messages;
  ScopedMessageSink messagesInstalled{messages};
};
