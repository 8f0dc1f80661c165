#include "base/messages.h"

namespace vemor {

MsgAnswer ScriptedMessages::show(const QString& text, MsgButtons buttons, MsgIcon, const QString&) {
  shown.append(text);
  if (!answers.isEmpty()) return answers.takeFirst();
  switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    case MsgButtons::YesNoDefaultNo: return MsgAnswer::No;
  }
  return MsgAnswer::Ok;
}

bool ScriptedMessages::input(const QString& prompt, const QString&, const QString&, QString* text) {
  prompts.append(prompt);
  if (inputs.isEmpty()) return false;
  *text = inputs.takeFirst();
  return true;
}

}  // namespace vemor
