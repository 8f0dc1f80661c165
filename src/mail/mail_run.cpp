#include "mail/mail_run.h"

#include <QDir>
#include <cmath>

#include "base/app_state.h"
#include "base/codepages.h"
#include "base/files.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/turkish.h"
#include "data/table.h"
#include "mail/chart_pictures.h"
#include "mail/password_store.h"
#include "mail/result_text.h"
#include "mail/smtp_sender.h"

namespace vemor {
namespace {

struct Student {
  QString key;
  QString name;
  std::optional<Row> row;
};

int portOf(const QString& typed) {
  const double p = std::floor(numericValue(typed));
  if (!std::isfinite(p) || p < 0 || p > 65535) return -1;
  return static_cast<int>(p);
}

}  // namespace

MailRunEnd mailResultsToParents(AppState& state, const MailRunContext& context,
                                const MailRunInput& input, const MailRunView& view) {
  const QString crLf = QStringLiteral("\r\n");
  const MailSettings& settings = input.settings;
  PasswordStore* store = context.passwords;

  // The password: typed, or the one stored for this user and server.
  QString password = input.typedPassword;
  bool typed = !password.trimmed().isEmpty();
  if (!typed) {
    password.clear();
    if (store && store->available())
      if (const auto stored = store->read(settings.user, settings.server)) password = *stored;
    if (password.isEmpty()) {
      state.messages->show(kNoPasswordMessage);
      return MailRunEnd::NotStarted;
    }
  }
  if (!settings.ssl && state.messages->show(kPlainQuestion, MsgButtons::YesNoDefaultNo, MsgIcon::Question) != MsgAnswer::Yes)
    return MailRunEnd::NotStarted;

  if (view.clearUnsent) view.clearUnsent();
  const QDir folder(state.programFolder);
  QStringList unwritten;
  auto writeFile = [&](const QString& name, const QByteArray& bytes) {
    if (!writeFileAtomically(folder.filePath(name), bytes) && !unwritten.contains(name)) unwritten << name;
  };
  writeFile(kMailSettingsFile, mailSettingsBytes(settings));

  Table results;
  Table parents;
  if (context.mainDb) results = Table(*context.mainDb, context.resultsTable);
  if (context.parentsDb) parents = Table(*context.parentsDb, QStringLiteral("Veli"));

  // The exam's own register row: title, date and the question counts of the page.
  ResultPageExam exam;
  QString& title = state.examTitle[ExamType::Fen];
  QString& date = state.examDate[ExamType::Fen];
  if (context.mainDb) {
    const Table register_(*context.mainDb, QStringLiteral("sabit1"));
    const auto row = register_.isOpen() ? register_.seek(QStringLiteral("S_NO"), {state.examNo(ExamType::Fen)})
                                        : std::nullopt;
    if (row) {
      if (!row->isEmpty(QStringLiteral("der_adi"))) title = row->text(QStringLiteral("der_adi"));
      if (!row->isEmpty(QStringLiteral("tarih"))) date = turkishDateText(row->value(QStringLiteral("tarih")));
      const char* counts[] = {"FenSS", "MatSS", "TurSS", "SosSS", "ingss"};
      for (int i = 0; i < 5; ++i) exam.questionCounts[i] = row->value(QString::fromLatin1(counts[i]));
    }
  }
  exam.title = title;
  exam.date = date;
  exam.studentCount = results.isOpen() ? results.count() : 0;

  QList<Student> students;
  if (input.chosen.isEmpty()) {
    if (results.isOpen())
      for (const Row& r : results.rows(QStringLiteral("E_DERNO")))
        students << Student{r.text(QStringLiteral("E_DERNO")), r.text(QStringLiteral("E_Adi")), r};
  } else {
    for (const ChosenStudent& c : input.chosen) {
      Student s{c.studentNo, c.entryText.mid(c.studentNo.size() + 1), std::nullopt};
      if (results.isOpen()) s.row = results.seek(QStringLiteral("E_DERNO"), {c.studentNo});
      if (s.row) s.name = s.row->text(QStringLiteral("E_Adi"));
      students << s;
    }
  }

  QStringList unsentLines;
  auto unsent = [&](const Student& s) {
    if (view.addUnsent) view.addUnsent(s.key);
    unsentLines << s.key + u' ' + s.name;
  };

  const ChartPictures pictures = drawChartPictures();
  SmtpConfig config;
  config.host = settings.server;
  config.port = portOf(settings.port);
  config.tls = settings.ssl;
  config.user = settings.user;
  config.password = password;
  config.caFile = context.caFile;
  config.implicitTlsPorts = context.implicitTlsPorts;
  SmtpSession session(config);

  bool anyFailed = false;
  bool stopped = false;
  bool passwordKept = !typed;
  for (int i = 0; i < students.size(); ++i) {
    const Student& s = students[i];
    if (stopped) {
      unsent(s);
      continue;
    }
    if (!s.row) {
      unsent(s);
      continue;
    }
    const auto parent = parents.isOpen() ? parents.seek(QStringLiteral("Derno"), {s.key}) : std::nullopt;
    const auto addresses = parent ? recipientAddresses(parent->text(QStringLiteral("ePostasi"))) : std::nullopt;
    if (!addresses) {
      unsent(s);
      continue;
    }
    const QString status = s.key + u' ' + addresses->join(QStringLiteral(", "));

    const QByteArray text = encodeWindows1254(buildResultMailText(*s.row));
    if (view.setHidden) view.setHidden(decodeWindows1254(text));
    writeFile(QStringLiteral("SinavSonucu.txt"), text + "\r\n");
    const QString chart = buildResultChart(*s.row, input.comparisons, context.mainDb, date, pictures);
    const QByteArray page = encodeWindows1254(buildResultMailPage(*s.row, exam, chart));
    if (view.setHidden) view.setHidden(decodeWindows1254(page));
    writeFile(QStringLiteral("SinavSonucu.htm"), page + "\r\n");

    MailMessage m;
    m.from = settings.sender;
    m.to = *addresses;
    m.subject = settings.subject;
    m.body = input.message + u' ';
    m.attachments << MailAttachment{QStringLiteral("SinavSonucu.txt"), "text/plain; charset=windows-1254", text + "\r\n"}
                  << MailAttachment{QStringLiteral("SinavSonucu.htm"), "text/html; charset=windows-1254", page + "\r\n"};
    const SendResult sent = session.send(m);
    if (!sent.ok()) {
      anyFailed = true;
      state.messages->show(QStringLiteral("Hata") + kLineBreak + sent.reason, MsgButtons::Ok, MsgIcon::Critical);
      unsent(s);
    }
    if (view.setStatus) view.setStatus(status);
    if (store && sent.loggedIn() && !passwordKept && store->available()) {
      store->write(settings.user, settings.server, password);
      passwordKept = true;
    }
    if (sent.failure == SendFailure::Login && store) store->remove(settings.user, settings.server);
    if (sent.repeats()) stopped = true;
  }

  QByteArray log;
  for (const QString& line : unsentLines) log += encodeWindows1254(line) + crLf.toLatin1();
  writeFile(kUnsentMailLog, log);

  const MailRunEnd end = stopped ? MailRunEnd::Stopped : anyFailed ? MailRunEnd::SomeFailed : MailRunEnd::AllSent;
  if (view.setStatus)
    view.setStatus(end == MailRunEnd::Stopped ? kStoppedText : end == MailRunEnd::SomeFailed ? kSomeFailedText : kAllSentText);
  if (!unwritten.isEmpty())
    state.messages->show(QStringLiteral("Şu dosyalar yazılamadı: ") + unwritten.join(QStringLiteral(", ")),
                         MsgButtons::Ok, MsgIcon::Warning);
  return end;
}

}  // namespace vemor
