#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace vemor {

// Joins the lines of a message: one carriage return.
inline const QString kLineBreak = QStringLiteral("\r");
// What a command says whose window is not built yet.
inline const QString kNotBuiltYet = QStringLiteral("Bu işlev henüz eklenmedi.");

// The ...Default... forms are for a question whose Yes (or Tamam) drops, empties or overwrites
// what is stored, or gives something away: Enter answers No (or İptal) there.
enum class MsgButtons {
  Ok,
  OkCancel,
  YesNo,
  YesNoCancel,
  RetryCancel,
  YesNoDefaultNo,
  YesNoCancelDefaultNo,
  OkCancelDefaultCancel,
};
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

// What Enter answers: the box's default button.
MsgAnswer defaultAnswer(MsgButtons buttons);

// Every message box and input box of the program goes through here.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual MsgAnswer show(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                         MsgIcon icon = MsgIcon::None, const QString& title = {}) = 0;
  // An input box; returns false when cancelled.
  virtual bool input(const QString& prompt, const QString& title, const QString& initial,
                     QString* text) = 0;

  void info(const QString& text) { show(text, MsgButtons::Ok, MsgIcon::Information); }
  void error(const QString& text) { show(text, MsgButtons::Ok, MsgIcon::Critical); }
};

// The test form: records every text and answers from a script.
class ScriptedMessages : public MessageSink {
 public:
  MsgAnswer show(const QString& text, MsgButtons buttons, MsgIcon icon,
                 const QString& title) override;
  bool input(const QString& prompt, const QString& title, const QString& initial,
             QString* text) override;

  QStringList shown;          // texts in the order shown
  QList<MsgButtons> buttons;  // and the buttons each was shown with
  QList<MsgAnswer> answers;   // next answers; when empty: the default button (what Enter gives)
  // Standing answers to the questions that begin with a text, given once the next answers are
  // used up.
  QList<std::pair<QString, MsgAnswer>> replies;
  QStringList inputs;         // next input texts; when empty the input box is cancelled
  QStringList prompts;

  QString last() const { return shown.isEmpty() ? QString() : shown.last(); }
  void clear() {
    shown.clear();
    buttons.clear();
    prompts.clear();
  }
};

}  // namespace vemor
