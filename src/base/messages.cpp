/*
 * Answers message boxes from a script and records what was asked. `shown` and `buttons` grow
 * together, so the same index in both belongs to one message.
 */
#include "base/messages.h"

namespace vemor {

MsgAnswer defaultAnswer(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return MsgAnswer::Ok;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    case MsgButtons::YesNoDefaultNo:
    case MsgButtons::YesNoCancelDefaultNo: return MsgAnswer::No;
    case MsgButtons::OkCancelDefaultCancel: return MsgAnswer::Cancel;
  }
  return MsgAnswer::Ok;
}

MsgAnswer ScriptedMessages::show(const QString& text, MsgButtons shownWith, MsgIcon, const QString&) {
  shown.append(text);
  buttons.append(shownWith);
  // Queued answers come first and are used up; a reply matched by the start of the text stays for
  // later messages.
  if (!answers.isEmpty()) return answers.takeFirst();
  for (const auto& [start, answer] : replies)
    if (text.startsWith(start)) return answer;
  return defaultAnswer(shownWith);
}

bool ScriptedMessages::input(const QString& prompt, const QString&, const QString&, QString* text) {
  prompts.append(prompt);
  // The prompt is recorded even when the input counts as cancelled, and *text is then left as it
  // was.
  if (inputs.isEmpty()) return false;
  *text = inputs.takeFirst();
  return true;
}

}  // namespace vemor
