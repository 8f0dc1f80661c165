#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace vemor {

// Where and how one sending run talks to the mail server.
struct SmtpConfig {
  QString host;
  int port = 0;      // 0: the default port (25, or 465 for TLS from the start)
  bool tls = true;   // required TLS: from the start on an implicit-TLS port, else STARTTLS
  QString user;
  QString password;
  // Seams for tests: a certificate file trusted in place of the system's store, and the
  // ports that speak TLS from the start (465 in the program).
  QString caFile;
  QList<int> implicitTlsPorts = {465};
  int connectTimeoutSeconds = 20;
  int transferTimeoutSeconds = 120;
};

struct MailAttachment {
  QString fileName;
  QByteArray contentType;
  QByteArray data;
};

struct MailMessage {
  QString from;       // the sender box: an address, or a display name and <address>
  QStringList to;     // checked addresses
  QString subject;
  QString body;       // plain text, sent as UTF-8
  QList<MailAttachment> attachments;
};

enum class SendFailure { None, Connection, Tls, Login, Sender, Recipient, Message, Other };

struct SendResult {
  SendFailure failure = SendFailure::None;
  QString reason;  // Turkish
  bool ok() const { return failure == SendFailure::None; }
  // A failure every later message of the run would meet as well.
  bool repeats() const {
    return failure == SendFailure::Connection || failure == SendFailure::Tls ||
           failure == SendFailure::Login || failure == SendFailure::Sender;
  }
  // The server took the user name and password (or was not asked for them).
  bool loggedIn() const { return ok() || failure == SendFailure::Recipient || failure == SendFailure::Message; }
};

// The addresses of a parent's address field: trimmed, separated by "," or ";"; nullopt when
// a part has no "@" or holds a blank or a control character (it could add header lines).
std::optional<QStringList> recipientAddresses(const QString& field);

// One sending run: one connection reused for every message.
class SmtpSession {
 public:
  explicit SmtpSession(SmtpConfig config);
  ~SmtpSession();
  SmtpSession(const SmtpSession&) = delete;
  SmtpSession& operator=(const SmtpSession&) = delete;

  SendResult send(const MailMessage& message);

 private:
  struct Handle;
  SmtpConfig config_;
  std::unique_ptr<Handle> handle_;
};

// The header form of a text: as it is when plain ASCII, else RFC 2047 encoded words.
QByteArray encodedHeaderText(const QString& text);

}  // namespace vemor
