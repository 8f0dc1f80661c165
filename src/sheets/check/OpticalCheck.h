#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vemor {

struct AppState;
class clsDialog;
class Frame2;

// What "Kontrol" needs of the main window.
struct CheckHost {
  Frame2* ossPanel = nullptr;              // the ÖSS sheet browser panel
  clsDialog* fileDialog = nullptr;         // the main window's FileDialog (one of its own if null)
  std::function<void()> updateExamCaption;
};

// "Kontrol": the check of the current exam type. ÖSS loads the chosen file into OSGECICI and
// shows the panel; FEN/SBS, DBS and TANI open their check window modeless (returned, already
// past its first activation; null when it closed at once or none opened). Every path that
// leaves nothing open enables the main panels again.
QWidget* CheckOpticalDataFile(AppState& state, const CheckHost& host = {});

// Starts a program detached; false when it could not be started.
using ProgramStarter = std::function<bool(const QString& program, const QString& folder)>;

// "Optik Okuyucu": starts lumoka.exe of the program folder by its full path.
bool StartOpticalReader(AppState& state, const ProgramStarter& start = {});

inline const QString kReaderProgram = QStringLiteral("lumoka.exe");

}  // namespace vemor
