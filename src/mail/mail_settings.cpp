/*
 * Turns the mail window's settings into the lines of their file and back, by position only, so
 * reader and writer must keep the same order.
 */
#include "mail/mail_settings.h"

#include "base/codepages.h"
#include "base/files.h"
#include "base/numbers.h"

namespace vemor {

MailSettings readMailSettings(const QString& path) {
  MailSettings s;
  const auto lines = readWindows1254Lines(path);
  if (!lines) return s;
  QString* boxes[] = {&s.user, &s.server, &s.port, &s.sender, &s.subject};
  for (int i = 0; i < 5 && i < lines->size(); ++i) *boxes[i] = lines->at(i);
  // " 1 " ticks the box; "1.5" rounds to 2 and leaves it off.
  if (lines->size() > 5) s.ssl = roundHalfEven(numericValue(lines->at(5))) == 1;
  return s;
}

QByteArray mailSettingsBytes(const MailSettings& s) {
  QByteArray out;
  for (const QString& line : {s.user, s.server, s.port, s.sender, s.subject}) {
    out += encodeWindows1254(line);
    out += "\r\n";
  }
  out += s.ssl ? " 1 \r\n" : " 0 \r\n";
  return out;
}

}  // namespace vemor
