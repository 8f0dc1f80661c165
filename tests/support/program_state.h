#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "base/progress.h"
#include "data/database.h"
#include "support/program_folder.h"

namespace vemor::test {

// "Tamam" to the question whether an exam evaluated before is evaluated again, whose "İptal" is
// what Enter gives.
inline const std::pair<QString, MsgAnswer> kEvaluateAgain{
    QStringLiteral("Bu sınav daha önceden değerlendirilmiş."), MsgAnswer::Ok};

// What a fixture puts on the shared state besides the folder, the messages and the chooser.
struct StateWiring {
  bool vemor = true;          // vemor.mdb opened; off where the windows open their own connections
  bool mainDbOnState = true;  // vemor.mdb is also the state's main connection
  bool dbs = false;           // dbs.mdb opened as the state's DBS connection
  MainWindowLink* mainWindow = nullptr;
  ProgressView* progress = nullptr;
};

// The shared state wired to a program folder of its own, as the main window wires it: the
// scripted messages and file chooser, vemor.mdb open unless asked not to, dbs.mdb where asked.
struct ProgramState {
  ProgramState() = default;
  // A folder without databases for tests that need none.
  explicit ProgramState(bool withDatabases) : folder(withDatabases) {}

  void wireState(const StateWiring& wiring) {
    if (wiring.vemor) vemor = folder.open("vemor.mdb");
    if (wiring.dbs) dbs = folder.open("dbs.mdb");
    state.programFolder = folder.path();
    state.messages = &messages;
    state.files = &files;
    if (wiring.mainWindow) state.mainWindow = wiring.mainWindow;
    if (wiring.progress) state.progress.view = wiring.progress;
    if (wiring.vemor && wiring.mainDbOnState) state.mainDb = vemor.get();
    if (wiring.dbs) state.dbsDb = dbs.get();
  }

  ProgramFolder folder;
  std::unique_ptr<Database> vemor, dbs;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  AppState state;
};

// The same as a test fixture: the subsystems' fixtures derive from it and wire in SetUp.
class ProgramStateTest : public ::testing::Test, public ProgramState {};

}  // namespace vemor::test
