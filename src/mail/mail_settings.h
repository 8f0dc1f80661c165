#pragma once

#include <QByteArray>
#include <QString>

namespace vemor {

// ePosta.ini: user name, outgoing server, port as typed, sender, subject, and the SSL box as
// " 0 " or " 1 ". Neither the password nor the message is kept.
struct MailSettings {
  QString user;
  QString server;
  QString port;
  QString sender;
  QString subject;
  bool ssl = false;
};

inline const QString kMailSettingsFile = QStringLiteral("ePosta.ini");

// A missing file gives empty boxes and the box off; a shorter file leaves the later boxes
// empty. The sixth line ticks the box only when its numeric value rounds to 1.
MailSettings readMailSettings(const QString& path);
QByteArray mailSettingsBytes(const MailSettings& settings);

}  // namespace vemor
