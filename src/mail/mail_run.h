#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "mail/mail_settings.h"
#include "mail/result_page.h"

namespace vemor {

struct AppState;
class Database;
class PasswordStore;

// A chosen student of the picker: the number held as the entry's data, and its text.
struct ChosenStudent {
  QString studentNo;
  QString entryText;
};

// What the e-mail window hands to a sending run.
struct MailRunInput {
  MailSettings settings;
  QString typedPassword;
  QString message;
  QList<ChosenStudent> chosen;       // empty: every row of the results table
  QList<ComparisonExam> comparisons; // the chart's exams in their order
};

// The run's connections (the window's own) and the seams tests use.
struct MailRunContext {
  Database* mainDb = nullptr;
  Database* parentsDb = nullptr;
  QString resultsTable;           // "fen" + the current exam number
  PasswordStore* passwords = nullptr;
  QString caFile;                 // a certificate to trust in place of the system's store
  QList<int> implicitTlsPorts = {465};
};

// How the run shows itself in the window.
struct MailRunView {
  std::function<void(const QString&)> setStatus;  // Label2, repainted at once
  std::function<void()> clearUnsent;              // List1
  std::function<void(const QString&)> addUnsent;
  std::function<void(const QString&)> setHidden;  // Text2: the file last written
};

enum class MailRunEnd { NotStarted, AllSent, SomeFailed, Stopped };

inline const QString kUnsentMailLog = QStringLiteral("gonderilmeyen.txt");
inline const QString kNoPasswordMessage = QStringLiteral("Şifrenizi girmediniz");
inline const QString kPlainQuestion = QStringLiteral(
    "SSL kapalı: kullanıcı adı, şifre ve sonuçlar şifrelenmeden gönderilecek. Devam edilsin mi?");
inline const QString kAllSentText =
    QStringLiteral("Tüm mesajlar tamam. Gönderilmeyen listesini kontrol ediniz.");
inline const QString kSomeFailedText =
    QStringLiteral("Bazı mesajlar gönderilemedi. Gönderilmeyen listesini kontrol ediniz.");
inline const QString kStoppedText =
    QStringLiteral("Gönderim durduruldu. Gönderilmeyen listesini kontrol ediniz.");

// The heading of the current exam's result page: the title, date and question counts of its
// register row; the known title and date stay where the row leaves them empty.
ResultPageExam mailExamHeading(Database* mainDb, const QString& examNo, const QString& knownTitle,
                               const QString& knownDate);

// "&Gönder": checks the password and the plain-text question, writes ePosta.ini, mails every
// chosen student (or every row) their result text and page, lists the unsent ones in List1
// and gonderilmeyen.txt, and ends with the status text of how it went.
MailRunEnd mailResultsToParents(AppState& state, const MailRunContext& context,
                                const MailRunInput& input, const MailRunView& view);

}  // namespace vemor
