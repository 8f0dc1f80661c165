#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "data/database.h"

namespace vemor::test {

// A program folder of its own for one test: fresh delivered databases made by the schema
// code, and room for fixtures.
class ProgramFolder {
 public:
  explicit ProgramFolder(bool withDatabases = true);
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const;
  void write(const QString& name, const QByteArray& content) const;
  QByteArray read(const QString& name) const;
  bool exists(const QString& name) const;
  void remove(const QString& name) const;
  std::unique_ptr<Database> open(const QString& dbFile) const;

 private:
  QTemporaryDir dir_;
};

}  // namespace vemor::test
