#pragma once

#include <memory>
#include <stdexcept>

#include "app/Ana.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "exams/ExamNumberPanel.h"
#include "support/program_folder.h"

namespace vemor::test {

// The program as a user starts it in a fresh folder: the main window loaded and active, the
// exam-number question left with "İptal".
struct StartedProgram {
  ProgramFolder folder;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  std::unique_ptr<Ana> ana;
  StartedProgram() {
    ana = std::make_unique<Ana>(folder.path(), messages, files);
    if (!ana->load()) throw std::runtime_error("start-up failed");
    ana->activate();
    ana->examNumberPanel()->Cancel();
  }
  AppState& state() { return ana->state(); }
};

}  // namespace vemor::test
