/*
 * Keeps a test's files in a temporary folder that goes away with the object, resolving each name
 * against it and throwing when setup or a fixture write fails.
 */
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "maintenance/delivered_databases.h"

namespace vemor::test {

ProgramFolder::ProgramFolder(bool withDatabases) {
  if (!dir_.isValid()) throw std::runtime_error("no temporary folder");
  QString error;
  if (withDatabases && !createDeliveredDatabases(dir_.path(), &error))
    throw std::runtime_error(error.toStdString());
}

QString ProgramFolder::file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

void ProgramFolder::write(const QString& name, const QByteArray& content) const {
  // QFile does not create folders, so a name with a subfolder needs this first.
  QDir().mkpath(QFileInfo(file(name)).absolutePath());
  QFile f(file(name));
  if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
    throw std::runtime_error("cannot write fixture");
}

QByteArray ProgramFolder::read(const QString& name) const {
  QFile f(file(name));
  // A missing file reads like an empty one; exists() tells them apart.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ProgramFolder::exists(const QString& name) const { return QFileInfo::exists(file(name)); }

void ProgramFolder::remove(const QString& name) const { QFile::remove(file(name)); }

std::unique_ptr<Database> ProgramFolder::open(const QString& dbFile) const {
  return Database::open(file(dbFile));
}

}  // namespace vemor::test
