/*
 * Keeps passwords in the system's credential store by turning QtKeychain's signal-driven jobs into
 * calls that return once the answer has come. Reading, writing and removing first ask available(),
 * whose probe result is remembered in the object. All three find an entry by the same key, built
 * from the user name and the server.
 */
#include "mail/password_store.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace vemor {
namespace {

// Case counts in the user name but not in the server, so "Mail.Okul" and "mail.okul" share an
// entry.
QString keyOf(const QString& user, const QString& server) {
  return user.trimmed() + u'@' + server.trimmed().toLower();
}

// The jobs report through signals; the caller waits for the answer in place.
QKeychain::Error runJob(QKeychain::Job& job) {
  // The job lives on the caller's stack, so it must not delete itself.
  job.setAutoDelete(false);
  job.setInsecureFallback(false);
  QEventLoop loop;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
  job.start();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  return job.error();
}

}  // namespace

KeychainPasswordStore::KeychainPasswordStore(QString service) : service_(std::move(service)) {}

bool KeychainPasswordStore::available() {
  if (!available_) {
    QKeychain::ReadPasswordJob probe(service_);
    probe.setKey(QStringLiteral("-"));
    const QKeychain::Error e = runJob(probe);
    // EntryNotFound still proves that the store answered.
    available_ = e == QKeychain::NoError || e == QKeychain::EntryNotFound;
  }
  return *available_;
}

std::optional<QString> KeychainPasswordStore::read(const QString& user, const QString& server) {
  if (!available()) return std::nullopt;
  QKeychain::ReadPasswordJob job(service_);
  job.setKey(keyOf(user, server));
  // An empty stored password counts as none.
  if (runJob(job) != QKeychain::NoError || job.textData().isEmpty()) return std::nullopt;
  return job.textData();
}

bool KeychainPasswordStore::write(const QString& user, const QString& server,
                                  const QString& password) {
  if (!available()) return false;
  QKeychain::WritePasswordJob job(service_);
  job.setKey(keyOf(user, server));
  job.setTextData(password);
  return runJob(job) == QKeychain::NoError;
}

void KeychainPasswordStore::remove(const QString& user, const QString& server) {
  if (!available()) return;
  QKeychain::DeletePasswordJob job(service_);
  job.setKey(keyOf(user, server));
  runJob(job);
}

}  // namespace vemor
