/*
 * Runs one mailing of exam results: it settles the password, saves the settings, then goes through
 * the students one by one over a single shared SMTP session. For each student it looks up the
 * parents' addresses, builds a text and an HTML page with a chart, writes both to the program
 * folder and sends them as attachments. Students who are not mailed gather in a list that goes to
 * the window and to a log file. The password and plain-text checks come before anything is
 * written, so a refused run leaves files and window list as they were.
 */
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

// Fractions are cut off, so "587.9" gives 587; a negative, non-finite or too large value gives -1.
int portOf(const QString& typed) {
  const double p = std::floor(numericValue(typed));
  if (!std::isfinite(p) || p < 0 || p > 65535) return -1;
  return static_cast<int>(p);
}

// The password: typed, or the one stored for this user and server; nothing, after its
// message, when there is neither.
std::optional<QString> runPassword(AppState& state, PasswordStore* store, const MailSettings& settings,
                                   const QString& typedPassword) {
  // Blanks alone count as nothing typed, but a real password is returned untrimmed, since spaces
  // at its ends may belong to it.
  if (!typedPassword.trimmed().isEmpty()) return typedPassword;
  QString password;
  if (store && store->available())
    if (const auto stored = store->read(settings.user, settings.server)) password = *stored;
  if (password.isEmpty()) {
    state.messages->show(kNoPasswordMessage);
    return std::nullopt;
  }
  return password;
}

// Every row of the results table when none was chosen; else the chosen ones in their order,
// each with its row when it is still there.
QList<Student> studentsToMail(const Table& results, const QList<ChosenStudent>& chosen) {
  QList<Student> students;
  if (chosen.isEmpty()) {
    if (results.isOpen())
      for (const Row& r : results.rows(QStringLiteral("E_DERNO")))
        students << Student{r.text(QStringLiteral("E_DERNO")), r.text(QStringLiteral("E_Adi")), r};
    return students;
  }
  for (const ChosenStudent& c : chosen) {
    // The entry text starts with the number and one separator: for number "12" and entry "12 Ali",
    // mid(3) leaves "Ali". This name serves the unsent log when the row is gone; otherwise the
    // row's name replaces it.
    Student s{c.studentNo, c.entryText.mid(c.studentNo.size() + 1), std::nullopt};
    if (results.isOpen()) s.row = results.seek(QStringLiteral("E_DERNO"), {c.studentNo});
    if (s.row) s.name = s.row->text(QStringLiteral("E_Adi"));
    students << s;
  }
  return students;
}

// What every send of a run shares.
struct SendRun {
  const MailSettings& settings;
  const MailRunInput& input;
  const MailRunContext& context;
  const MailRunView& view;
  const ResultPageExam& exam;
  const ChartPictures& pictures;
  const Table& parents;
  std::function<void(const QString&, const QByteArray&)> writeFile;
};

enum class SendOutcome { NoAddress, Sent, Failed };

// One student: his parents' addresses, the text and the page written and mailed.
SendOutcome sendOne(const SendRun& run, SmtpSession& session, const Student& s, SendResult* sent,
                    QString* status) {
  const auto parent = run.parents.isOpen() ? run.parents.seek(QStringLiteral("Derno"), {s.key}) : std::nullopt;
  const auto addresses = parent ? recipientAddresses(parent->text(QStringLiteral("ePostasi"))) : std::nullopt;
  if (!addresses) return SendOutcome::NoAddress;
  *status = s.key + u' ' + addresses->join(QStringLiteral(", "));

  const QByteArray text = encodeWindows1254(buildResultMailText(*s.row));
  // Decoding the encoded bytes again shows the text as windows-1254 holds it, not as it was built.
  if (run.view.setHidden) run.view.setHidden(decodeWindows1254(text));
  run.writeFile(QStringLiteral("SinavSonucu.txt"), text + "\r\n");
  const QString chart = buildResultChart(*s.row, run.input.comparisons, run.context.mainDb, run.exam.date, run.pictures);
  const QByteArray page = encodeWindows1254(buildResultMailPage(*s.row, run.exam, chart));
  if (run.view.setHidden) run.view.setHidden(decodeWindows1254(page));
  run.writeFile(QStringLiteral("SinavSonucu.htm"), page + "\r\n");

  MailMessage m;
  m.from = run.settings.sender;
  m.to = *addresses;
  m.subject = run.settings.subject;
  m.body = run.input.message + u' ';
  m.attachments << MailAttachment{QStringLiteral("SinavSonucu.txt"), "text/plain; charset=windows-1254", text + "\r\n"}
                << MailAttachment{QStringLiteral("SinavSonucu.htm"), "text/html; charset=windows-1254", page + "\r\n"};
  *sent = session.send(m);
  return sent->ok() ? SendOutcome::Sent : SendOutcome::Failed;
}

}  // namespace

ResultPageExam mailExamHeading(Database* mainDb, const QString& examNo, const QString& knownTitle,
                               const QString& knownDate) {
  ResultPageExam exam;
  exam.title = knownTitle;
  exam.date = knownDate;
  // The known title and date are set first, so each early return still hands back a usable
  // heading.
  if (!mainDb) return exam;
  const Table register_(*mainDb, QStringLiteral("sabit1"));
  const auto row = register_.isOpen() ? register_.seek(QStringLiteral("S_NO"), {examNo}) : std::nullopt;
  if (!row) return exam;
  if (!row->isEmpty(QStringLiteral("der_adi"))) exam.title = row->text(QStringLiteral("der_adi"));
  if (!row->isEmpty(QStringLiteral("tarih"))) exam.date = turkishDateText(row->value(QStringLiteral("tarih")));
  const char* counts[] = {"FenSS", "MatSS", "TurSS", "SosSS", "ingss"};
  for (int i = 0; i < 5; ++i) exam.questionCounts[i] = row->value(QString::fromLatin1(counts[i]));
  return exam;
}

MailRunEnd mailResultsToParents(AppState& state, const MailRunContext& context,
                                const MailRunInput& input, const MailRunView& view) {
  const MailSettings& settings = input.settings;
  PasswordStore* store = context.passwords;

  const bool typed = !input.typedPassword.trimmed().isEmpty();
  const auto password = runPassword(state, store, settings, input.typedPassword);
  if (!password) return MailRunEnd::NotStarted;
  if (!settings.ssl && state.messages->show(kPlainQuestion, MsgButtons::YesNoDefaultNo, MsgIcon::Question) != MsgAnswer::Yes)
    return MailRunEnd::NotStarted;

  if (view.clearUnsent) view.clearUnsent();
  const QDir folder(state.programFolder);
  QStringList unwritten;
  auto writeFile = [&](const QString& name, const QByteArray& bytes) {
    // A failed write doesn't stop the run. The two result files are rewritten for every student,
    // so the name is noted only once for the closing warning.
    if (!writeFileAtomically(folder.filePath(name), bytes) && !unwritten.contains(name)) unwritten << name;
  };
  writeFile(kMailSettingsFile, mailSettingsBytes(settings));

  Table results;
  Table parents;
  if (context.mainDb) results = Table(*context.mainDb, context.resultsTable);
  if (context.parentsDb) parents = Table(*context.parentsDb, QStringLiteral("Veli"));

  ResultPageExam exam = mailExamHeading(context.mainDb, state.examNo(ExamType::Fen),
                                        state.examTitle.value(ExamType::Fen), state.examDate.value(ExamType::Fen));
  // Counts the whole results table, even when only a few students were chosen.
  exam.studentCount = results.isOpen() ? results.count() : 0;
  const QList<Student> students = studentsToMail(results, input.chosen);

  QStringList unsentLines;
  auto unsent = [&](const Student& s) {
    if (view.addUnsent) view.addUnsent(s.key);
    unsentLines << s.key + u' ' + s.name;
  };

  // Drawn once here and shared by every student's chart.
  const ChartPictures pictures = drawChartPictures();
  SmtpConfig config;
  config.host = settings.server;
  config.port = portOf(settings.port);
  config.tls = settings.ssl;
  config.user = settings.user;
  config.password = *password;
  config.caFile = context.caFile;
  config.implicitTlsPorts = context.implicitTlsPorts;
  SmtpSession session(config);
  const SendRun run{settings, input, context, view, exam, pictures, parents, writeFile};

  bool anyFailed = false;
  bool stopped = false;
  // A password that came from the store counts as kept already, so only a typed one is written
  // back.
  bool passwordKept = !typed;
  for (const Student& s : students) {
    SendResult sent;
    QString status;
    // The order matters: after a stop nobody else is tried, and a missing row is caught before
    // sendOne would dereference it. These students are listed as unsent without a message box and
    // without setting anyFailed.
    if (stopped || !s.row || sendOne(run, session, s, &sent, &status) == SendOutcome::NoAddress) {
      unsent(s);
      continue;
    }
    if (!sent.ok()) {
      anyFailed = true;
      state.messages->show(QStringLiteral("Hata") + kLineBreak + sent.reason, MsgButtons::Ok, MsgIcon::Critical);
      unsent(s);
    }
    if (view.setStatus) view.setStatus(status);
    // Waits for a successful login, so a mistyped password is not stored; the flag then prevents
    // further writes in this run.
    if (store && sent.loggedIn() && !passwordKept && store->available()) {
      store->write(settings.user, settings.server, *password);
      passwordKept = true;
    }
    // Drops the stored entry after a refused login, so that a later run doesn't pick up the same
    // password again.
    if (sent.failure == SendFailure::Login && store) store->remove(settings.user, settings.server);
    // The loop goes on after a stop, because the remaining students still have to be listed as
    // unsent.
    if (sent.repeats()) stopped = true;
  }

  QByteArray log;
  for (const QString& line : unsentLines) log += encodeWindows1254(line) + "\r\n";
  // Written even when no line was gathered, so the log describes this run and not an earlier one.
  writeFile(kUnsentMailLog, log);

  // A stop outranks single failures. AllSent only means that no send failed: with three students,
  // one of them without an address, two mails go out, one student is listed, and the end is still
  // AllSent.
  const MailRunEnd end = stopped ? MailRunEnd::Stopped : anyFailed ? MailRunEnd::SomeFailed : MailRunEnd::AllSent;
  if (view.setStatus)
    view.setStatus(end == MailRunEnd::Stopped ? kStoppedText : end == MailRunEnd::SomeFailed ? kSomeFailedText : kAllSentText);
  if (!unwritten.isEmpty())
    state.messages->show(QStringLiteral("Şu dosyalar yazılamadı: ") + unwritten.join(QStringLiteral(", ")),
                         MsgButtons::Ok, MsgIcon::Warning);
  return end;
}

}  // namespace vemor
