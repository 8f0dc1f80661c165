#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vemor {

// Joins the lines of a message: one carriage return.
inline const QString kLineBreak = QStringLiteral("\r");
// What a command says whose window is not built yet.
inline const QString kNotBuiltYet = QStringLiteral("Bu işlev henüz eklenmedi.");

// YesNoDefaultNo: a question whose Yes gives something away; Enter answers No.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, YesNoDefaultNo };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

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
  bool confirm(const QString& text) {
    return show(text, MsgButtons::YesNo, MsgIcon::Question) == MsgAnswer::Yes;
  }
};

// The test form: records every text and answers from a script.
class ScriptedMessages : public MessageSink {
 public:
  MsgAnswer show(const QString& text, MsgButtons buttons, MsgIcon icon,
                 const QString& title) override;
  bool input(const QString& prompt, const QString& title, const QString& initial,
             QString* text) override;

  QStringList shown;          // texts in the order shown
  QList<MsgAnswer> answers;   // next answers; when empty: the default button (what Enter gives)
  QStringList inputs;         // next input texts; when empty the input box is cancelled
  QStringList prompts;

  QString last() const { return shown.isEmpty() ? QString() : shown.last(); }
  void clear() { shown.clear(); prompts.clear(); }
};

}  // namespace vemor
