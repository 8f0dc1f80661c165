#pragma once

#include <QString>
#include <optional>

namespace vemor {

// The system's credential store for the SMTP password, kept under the user name and the
// server. Nothing here ever writes a password to a file.
class PasswordStore {
 public:
  virtual ~PasswordStore() = default;
  // False where the system offers no store: a typed password then serves one run only.
  virtual bool available() = 0;
  virtual std::optional<QString> read(const QString& user, const QString& server) = 0;
  virtual bool write(const QString& user, const QString& server, const QString& password) = 0;
  virtual void remove(const QString& user, const QString& server) = 0;
};

// The platform's store through QtKeychain (Windows credential store, the desktop's secret
// service), its plain-file fallback left off.
class KeychainPasswordStore : public PasswordStore {
 public:
  explicit KeychainPasswordStore(QString service = QStringLiteral("Vemor Sınav e-Posta"));
  bool available() override;
  std::optional<QString> read(const QString& user, const QString& server) override;
  bool write(const QString& user, const QString& server, const QString& password) override;
  void remove(const QString& user, const QString& server) override;

 private:
  QString service_;
  std::optional<bool> available_;
};

}  // namespace vemor
