/*
 * Sends plain-text mail with attachments over SMTP through libcurl. SmtpSession::send checks the
 * host, port and sender before it touches the network, then builds the envelope, headers and MIME
 * parts, runs the transfer and lets classify turn the outcome into a failure kind with a Turkish
 * reason. The session owns one curl handle, so later messages can reuse the open connection, while
 * every option is set anew for each message. The small helpers at the top reject or clean text
 * that would break an address or a header line.
 */
#include "mail/smtp_sender.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QUuid>
#include <mutex>

namespace vemor {
namespace {

// Brackets, blanks and control characters are refused because the address is later put between "<"
// and ">" in the envelope and the From header, where a line break would start a new header. It is
// no full syntax check.
bool plainAddress(const QString& a) {
  if (a.isEmpty() || !a.contains(u'@')) return false;
  for (QChar c : a)
    if (c.unicode() <= 0x20 || c.unicode() == 0x7f || c == u'<' || c == u'>' ||
        c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
        c.category() == QChar::Separator_Paragraph || c.isSpace())
      return false;
  return true;
}

bool isAscii(const QString& s) {
  for (QChar c : s)
    if (c.unicode() >= 0x80) return false;
  return true;
}

// Replaces instead of deleting, so that words from two lines stay apart: "Sınav\r\nSonucu" becomes
// one line with two blanks between the words.
QString withoutControls(QString s) {
  for (QChar& c : s)
    if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Separator_Line ||
        c.category() == QChar::Separator_Paragraph)
      c = u' ';
  return s.trimmed();
}

struct Sender {
  QString name;
  QString address;
};

// "Okul <okul@example.com>" or a bare address.
std::optional<Sender> parseSender(const QString& text) {
  const QString t = text.trimmed();
  Sender s;
  // The last "<" opens the address, so an earlier one stays part of the name.
  const int open = t.lastIndexOf(u'<');
  if (open >= 0 && t.endsWith(u'>')) {
    // Two characters go for the brackets: in "Okul <o@x>" the size is 10 and open is 5, which
    // leaves the 3 characters "o@x".
    s.address = t.mid(open + 1, t.size() - open - 2).trimmed();
    s.name = withoutControls(t.left(open));
    // Outer quotes come off because displayName adds its own when needed; kept, they would show up
    // as part of the name. The size test stops a lone quote from counting as both ends.
    if (s.name.size() >= 2 && s.name.startsWith(u'"') && s.name.endsWith(u'"'))
      s.name = s.name.mid(1, s.name.size() - 2);
  } else {
    s.address = t;
  }
  if (!plainAddress(s.address)) return std::nullopt;
  return s;
}

// Picks one of three header forms: encoded words for non-ASCII names, the bare name when it holds
// only the listed characters and blanks, and a quoted string otherwise. "Okul, Merkez" has to be
// quoted, as a bare comma would separate two addresses.
QByteArray displayName(const QString& name) {
  if (!isAscii(name)) return encodedHeaderText(name);
  static const QRegularExpression atoms(QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~ -]+$"));
  if (atoms.match(name).hasMatch()) return name.toLatin1();
  QString quoted = name;
  // Backslashes are doubled first; the other way round, those added before the quotes would be
  // doubled as well.
  quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
  return '"' + quoted.toLatin1() + '"';
}

SendResult failed(SendFailure f, const QString& reason) { return {f, reason}; }

// Goes from the most definite sign to the least: curl's own code, then its error text, then the
// server's reply code. The kind chosen here also decides what repeats() and loggedIn() answer.
SendResult classify(CURLcode code, const char* errorText, long responseCode) {
  const QString text = QString::fromUtf8(errorText);
  switch (code) {
    case CURLE_OK:
      return {};
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return failed(SendFailure::Connection, QStringLiteral("Giden sunucu adı geçersiz."));
    case CURLE_COULDNT_RESOLVE_HOST:
      return failed(SendFailure::Connection, QStringLiteral("Giden sunucu bulunamadı."));
    case CURLE_COULDNT_CONNECT:
      return failed(SendFailure::Connection, QStringLiteral("Giden sunucuya bağlanılamadı."));
    case CURLE_OPERATION_TIMEDOUT:
      return failed(SendFailure::Connection, QStringLiteral("Giden sunucu zamanında yanıt vermedi."));
    case CURLE_USE_SSL_FAILED:
      return failed(SendFailure::Tls,
                    QStringLiteral("Giden sunucu şifreli bağlantı (STARTTLS) sunmuyor; kullanıcı adı ve "
                                   "şifre gönderilmedi."));
    case CURLE_SSL_CONNECT_ERROR:
      return failed(SendFailure::Tls, QStringLiteral("Giden sunucuyla şifreli bağlantı kurulamadı."));
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
      return failed(SendFailure::Tls, QStringLiteral("Giden sunucunun sertifikası doğrulanamadı."));
    case CURLE_LOGIN_DENIED:
      return failed(SendFailure::Login,
                    QStringLiteral("Kullanıcı adı veya şifre giden sunucu tarafından kabul edilmedi."));
    default:
      break;
  }
  // A refused recipient or sender also leaves a reply code of 400 or more, so both texts must be
  // tested before that code is read as a refusal of the message.
  if (text.startsWith(QLatin1String("RCPT failed")))
    return failed(SendFailure::Recipient, QStringLiteral("Alıcı adresi sunucu tarafından kabul edilmedi."));
  if (text.startsWith(QLatin1String("MAIL failed")))
    return failed(SendFailure::Sender, QStringLiteral("Gönderen adres sunucu tarafından kabul edilmedi."));
  if (responseCode >= 400)
    return failed(SendFailure::Message, QStringLiteral("Mesaj sunucu tarafından kabul edilmedi."));
  if (code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR || code == CURLE_GOT_NOTHING)
    return failed(SendFailure::Other, QStringLiteral("Giden sunucuyla bağlantı koptu."));
  return failed(SendFailure::Other, QStringLiteral("Mesaj gönderilemedi (hata %1).").arg(int(code)));
}

}  // namespace

std::optional<QStringList> recipientAddresses(const QString& field) {
  QStringList out;
  static const QRegularExpression separators(QStringLiteral("[,;]"));
  for (const QString& part : field.split(separators)) {
    const QString a = part.trimmed();
    if (a.isEmpty()) continue;  // a trailing separator names no one
    // One bad part voids the whole field; the good addresses beside it are not returned.
    if (!plainAddress(a)) return std::nullopt;
    out << a;
  }
  // A field of nothing but blanks and separators ends here.
  if (out.isEmpty()) return std::nullopt;
  return out;
}

QByteArray encodedHeaderText(const QString& text) {
  // Runs before the ASCII test, so both return paths work on text without line breaks.
  const QString clean = withoutControls(text);
  if (isAscii(clean)) return clean.toLatin1();
  // Encoded words of at most 45 bytes of UTF-8 each, never splitting a letter.
  QList<QByteArray> words;
  QByteArray chunk;
  for (char32_t c : clean.toUcs4()) {
    const QByteArray bytes = QString::fromUcs4(&c, 1).toUtf8();
    // 45 bytes make 60 base64 characters; with the 12 of "=?UTF-8?B?" and "?=" a word has 72,
    // within the 75 that RFC 2047 allows. With 44 bytes in the chunk, a two-byte "ş" would make 46
    // and so opens the next word.
    if (chunk.size() + bytes.size() > 45) {
      words << chunk;
      chunk.clear();
    }
    chunk += bytes;
  }
  if (!chunk.isEmpty()) words << chunk;
  QByteArray out;
  for (const QByteArray& w : words) {
    // A line break and a blank continue the header; mail readers drop the white space between
    // neighbouring encoded words, so no gap appears in the text.
    if (!out.isEmpty()) out += "\r\n ";
    out += "=?UTF-8?B?" + w.toBase64() + "?=";
  }
  return out;
}

// Keeps curl's types out of the header. The error buffer sits beside the handle because libcurl
// writes to it during transfers, so it must live as long.
struct SmtpSession::Handle {
  CURL* curl = nullptr;
  char error[CURL_ERROR_SIZE] = {};
};

SmtpSession::SmtpSession(SmtpConfig config) : config_(std::move(config)), handle_(new Handle) {
  // The global set-up runs once per process, however many sessions are created. A failed
  // curl_easy_init leaves a null handle, which send() reports.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  handle_->curl = curl_easy_init();
}

// Defined here because the unique_ptr can delete Handle only where the struct is complete. The
// clean-up also closes the connection.
SmtpSession::~SmtpSession() {
  if (handle_->curl) curl_easy_cleanup(handle_->curl);
}

SendResult SmtpSession::send(const MailMessage& message) {
  CURL* curl = handle_->curl;
  if (!curl) return failed(SendFailure::Connection, QStringLiteral("Posta bağlantısı hazırlanamadı."));

  // The host becomes part of a URL, so only host name characters or an IPv6 address get through; a
  // "/" would change what the URL means. IPv6 gets brackets, "::1" becoming "[::1]", to tell its
  // colons from the one before the port.
  static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?$"));
  static const QRegularExpression ipv6(QStringLiteral("^[0-9A-Fa-f:.]+$"));
  const QString host = config_.host.trimmed();
  QString urlHost;
  if (hostName.match(host).hasMatch())
    urlHost = host;
  else if (host.contains(u':') && ipv6.match(host).hasMatch())
    urlHost = u'[' + host + u']';
  else
    return failed(SendFailure::Connection, QStringLiteral("Giden sunucu adı geçersiz."));
  if (config_.port < 0 || config_.port > 65535)
    return failed(SendFailure::Connection, QStringLiteral("SMTP port numarası geçersiz."));
  const auto sender = parseSender(message.from);
  if (!sender) return failed(SendFailure::Sender, QStringLiteral("Gönderen adres geçersiz."));

  const bool implicitTls = config_.tls && config_.implicitTlsPorts.contains(config_.port);
  QByteArray url = (implicitTls ? "smtps://" : "smtp://") + urlHost.toLatin1();
  if (config_.port > 0) url += ':' + QByteArray::number(config_.port);

  curl_easy_reset(curl);  // keeps the open connection
  handle_->error[0] = 0;
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, handle_->error);
  // Keeps libcurl from using signals for its timeouts, which matters in a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
#if LIBCURL_VERSION_NUM >= 0x075500
  // The version test, 0x075500, stands for libcurl 7.85.0, the first to know this option.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
#endif
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(config_.connectTimeoutSeconds));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(config_.transferTimeoutSeconds));
  // CURLUSESSL_ALL makes the transfer fail when the server offers no STARTTLS, before any login is
  // sent. An smtps connection is encrypted already and needs no upgrade.
  curl_easy_setopt(curl, CURLOPT_USE_SSL, config_.tls && !implicitTls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
  const QByteArray caFile = config_.caFile.toLocal8Bit();
  if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
  const QByteArray user = config_.user.toUtf8();
  const QByteArray password = config_.password.toUtf8();
  if (!user.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
  }

  const QByteArray from = '<' + sender->address.toUtf8() + '>';
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
  curl_slist* recipients = nullptr;
  QList<QByteArray> rcpt;
  // The recipients are not checked again here: they must come in the form recipientAddresses
  // returns.
  for (const QString& to : message.to) rcpt << '<' + to.toUtf8() + '>';
  for (const QByteArray& r : rcpt) recipients = curl_slist_append(recipients, r.constData());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);

  // parseSender has made sure that there is an "@", so the domain for the Message-ID can be cut
  // off behind it.
  const QString domain = sender->address.mid(sender->address.lastIndexOf(u'@') + 1);
  QList<QByteArray> headerLines;
  headerLines << "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1()
              << "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + '@' +
                     domain.toUtf8() + '>'
              << "From: " + (sender->name.isEmpty() ? QByteArray() : displayName(sender->name) + ' ') + from
              << "To: " + message.to.join(QStringLiteral(", ")).toUtf8()
              << "Subject: " + encodedHeaderText(message.subject);
  curl_slist* headers = nullptr;
  for (const QByteArray& h : headerLines) headers = curl_slist_append(headers, h.constData());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  curl_mime* mime = curl_mime_init(curl);
  QByteArray body = message.body.toUtf8();
  // Brings all line ends to CR LF by way of a single LF: "a\r\nb\rc" becomes "a\r\nb\r\nc".
  // Replacing the lone CR first would turn each CR LF pair into two breaks.
  body.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
  curl_mimepart* part = curl_mime_addpart(mime);
  curl_mime_data(part, body.constData(), size_t(body.size()));
  curl_mime_type(part, "text/plain; charset=UTF-8");
  // Quoted-printable carries the Turkish letters as ASCII and folds long lines.
  curl_mime_encoder(part, "quoted-printable");
  QList<QByteArray> names;
  for (const MailAttachment& a : message.attachments) {
    names << a.fileName.toUtf8();
    part = curl_mime_addpart(mime);
    curl_mime_data(part, a.data.constData(), size_t(a.data.size()));
    curl_mime_filename(part, names.last().constData());
    curl_mime_type(part, a.contentType.constData());
    curl_mime_encoder(part, "base64");
  }
  curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);

  const CURLcode code = curl_easy_perform(curl);
  long response = 0;
  // Stays 0 when the server sent no reply, so classify does not take a failed connection for a
  // refused message.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response);
  const SendResult result = classify(code, handle_->error, response);

  // These may go only after the transfer, which reads them. The handle keeps their old pointers
  // until curl_easy_reset in the next send, so no other transfer may be run on it in between.
  curl_mime_free(mime);
  curl_slist_free_all(headers);
  curl_slist_free_all(recipients);
  // Nothing of the password stays in the handle.
  curl_easy_setopt(curl, CURLOPT_PASSWORD, "");
  return result;
}

}  // namespace vemor
