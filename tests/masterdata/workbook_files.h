#pragma once

// Workbooks written for the tests by Python, independently of the program's own writer.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <vector>

namespace vemor::test {

// Runs `script` in `folder`; false when Python or a module it imports is missing, or it fails.
inline bool writeWorkbook(const QString& script, const QString& folder) {
  QProcess p;
  p.setWorkingDirectory(folder);
  // Debian's python3-xlwt and python3-openpyxl live with the system's interpreter.
  p.start(QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3", {"-c", script});
  return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A workbook of one sheet, zipped by Python's own zipfile: the sheet's XML is the Python
// expression `sheet` (str or bytes), the shared strings' `strings` when given.
inline bool writeSheetPackage(const QString& folder, const QString& file, const QString& sheet,
                              const QString& strings = {}) {
  return writeWorkbook(
      "import zipfile\nz = zipfile.ZipFile('" + file + "', 'w', zipfile.ZIP_DEFLATED)\n"
      "z.writestr('xl/workbook.xml', '<workbook xmlns:r=\"http://schemas.openxmlformats.org/"
      "officeDocument/2006/relationships\"><sheets><sheet name=\"L\" sheetId=\"1\" r:id=\"rId1\"/>"
      "</sheets></workbook>')\n"
      "z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id=\"rId1\" "
      "Target=\"worksheets/sheet1.xml\"/></Relationships>')\n"
      "z.writestr('xl/worksheets/sheet1.xml', " + sheet + ")\n" +
      (strings.isEmpty() ? QString() : "z.writestr('xl/sharedStrings.xml', " + strings + ")\n") +
      "z.close()\n",
      folder);
}

// A workbook of one sheet holding `sheetData`.
inline bool writeSheetData(const QString& folder, const QString& file, const QString& sheetData) {
  return writeSheetPackage(folder, file, "'<worksheet><sheetData>" + sheetData + "</sheetData></worksheet>'");
}

// A workbook whose sheet inflates to 3.5 GiB of `unit` (Python bytes, blanks unless given: a
// file of 3.4 MB) repeated after `head`. The deflated blocks are made once and repeated (each starts
// afresh), and the CRC joined by zlib, so making it takes a moment, not the minutes of
// deflating 3.5 GiB.
inline bool writeInflatingWorkbook(const QString& folder, const QString& file, const QString& unit = "b' '",
                                   const QString& head = "b''") {
  return writeWorkbook("unit, first = " + unit + ", " + head + "\n" + QStringLiteral(R"(import ctypes, ctypes.util, struct, zlib
libz = ctypes.CDLL(ctypes.util.find_library('z'))
libz.crc32_combine64.restype = ctypes.c_ulong
libz.crc32_combine64.argtypes = (ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int64)
def deflated(data, flush):
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    return c.compress(data) + c.flush(flush)
head, blank = b'<worksheet><sheetData>' + first, unit * ((1 << 24) // len(unit))
tail, count = b'</sheetData></worksheet>', 224
crc, block = zlib.crc32(head), zlib.crc32(blank)
for _ in range(count):
    crc = libz.crc32_combine64(crc, block, len(blank))
crc = libz.crc32_combine64(crc, zlib.crc32(tail), len(tail))
sheet = (deflated(head, zlib.Z_FULL_FLUSH) + deflated(blank, zlib.Z_FULL_FLUSH) * count +
         deflated(tail, zlib.Z_FINISH), crc, len(head) + count * len(blank) + len(tail))
small = lambda text: (deflated(text, zlib.Z_FINISH), zlib.crc32(text), len(text))
parts = [('xl/workbook.xml', small(b'<workbook xmlns:r="http://schemas.openxmlformats.org/'
          b'officeDocument/2006/relationships"><sheets><sheet name="L" sheetId="1" r:id="rId1"/>'
          b'</sheets></workbook>')),
         ('xl/_rels/workbook.xml.rels', small(b'<Relationships><Relationship Id="rId1" '
          b'Target="worksheets/sheet1.xml"/></Relationships>')),
         ('xl/worksheets/sheet1.xml', sheet)]
with open(')") + file + QStringLiteral(R"(', 'wb') as out:
    directory = b''
    for name, (data, crc, size) in parts:
        offset, name = out.tell(), name.encode()
        out.write(struct.pack('<IHHHHHIIIHH', 0x04034b50, 20, 0, 8, 0, 33, crc, len(data), size,
                              len(name), 0) + name + data)
        directory += struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 20, 20, 0, 8, 0, 33, crc,
                                 len(data), size, len(name), 0, 0, 0, 0, 0, offset) + name
    start = out.tell()
    out.write(directory + struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, len(parts), len(parts),
                                      len(directory), start, 0))
)"),
                       folder);
}

// The header of a compound file of `shift`-sized sectors: its allocation table of `tableSectors`,
// the first 109 of them named in `headerTable`, the rest through the extension chain of
// `extensions` sectors from `firstExtension`, and its directory from `firstDirectory`. For
// sectors of 4096 bytes the header fills the first.
inline QByteArray compoundHeader(int shift, quint32 tableSectors, quint32 firstDirectory, quint32 firstExtension,
                                 quint32 extensions, const std::vector<quint32>& headerTable) {
  QByteArray header(1 << shift, '\0');
  auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, header.data() + at); };
  auto put = [&](int at, quint32 v) { qToLittleEndian(v, header.data() + at); };
  header.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
  put16(24, 0x3E);
  put16(26, shift == 12 ? 4 : 3);
  put16(28, 0xFFFE);
  put16(30, quint16(shift));
  put16(32, 6);
  put(44, tableSectors);
  put(48, firstDirectory);
  put(56, 4096);
  put(60, 0xFFFFFFFE);
  put(68, firstExtension);
  put(72, extensions);
  for (int i = 0; i < 109; ++i) put(76 + 4 * i, i < int(headerTable.size()) ? headerTable[i] : 0xFFFFFFFF);
  return header;
}

// A compound file (the frame of an .xls) of `megabytes`, sparse but for three sectors, whose
// directory runs through `chain` and from its last sector to `after` (one of the chain again: a
// loop, or 0xFFFFFFFE: its end). Every slot of the allocation table names its one sector (0),
// the slots past the header's 109 through an extension sector (1) that names itself as the
// next: the chain's sectors must fall on different places of that one table sector.
inline bool writeCompoundFile(const QString& path, int megabytes, const std::vector<quint32>& chain,
                              quint32 after) {
  constexpr int kSector = 512;
  auto put = [](QByteArray& b, int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
  const QByteArray header = compoundHeader(9, 110, chain.front(), 1, 1, std::vector<quint32>(109, 0));
  QByteArray table(kSector, '\xff');
  for (size_t i = 0; i < chain.size(); ++i)
    put(table, 4 * (chain[i] % 128), i + 1 < chain.size() ? chain[i + 1] : after);
  QByteArray extension(kSector, '\0');
  put(extension, kSector - 4, 1);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(header) == kSector && f.write(table) == kSector && f.write(extension) == kSector &&
         f.resize(qint64(megabytes) << 20);
}

// A compound file of `megabytes` in sectors of 1 << `shift` bytes, whose allocation table is
// whole and sound, as an office program writes it: the table's sectors first, then its
// extension sectors, then a directory chain of `length` sectors (0: to the file's end) that
// ends, or loops back to its first sector from its last. The directory's sectors are sparse.
inline bool writeChainedCompoundFile(const QString& path, int megabytes, int shift, quint32 length, bool loop) {
  const qint64 sector = qint64(1) << shift;
  const quint32 perSector = quint32(sector / 4);
  const quint32 sectors = quint32((qint64(megabytes) << 20) / sector - 1);
  const quint32 tableSectors = (sectors + perSector - 1) / perSector;
  const quint32 extensions = tableSectors > 109 ? (tableSectors - 109 + perSector - 2) / (perSector - 1) : 0;
  const quint32 first = tableSectors + extensions;
  if (length == 0) length = sectors - first;
  if (length == 0 || first + length > sectors) return false;
  std::vector<quint32> table(size_t(tableSectors) * perSector, 0xFFFFFFFF);
  std::fill_n(table.begin(), tableSectors, 0xFFFFFFFD);
  std::fill_n(table.begin() + tableSectors, extensions, 0xFFFFFFFC);
  for (quint32 s = first; s + 1 < first + length; ++s) table[s] = s + 1;
  table[first + length - 1] = loop ? first : 0xFFFFFFFE;
  // The table sectors' numbers, in the header's 109 places and then each extension sector's.
  std::vector<quint32> named(tableSectors);
  for (quint32 i = 0; i < tableSectors; ++i) named[i] = i;
  std::vector<quint32> extension(size_t(extensions) * perSector, 0xFFFFFFFF);
  for (quint32 k = 0; k < extensions; ++k) {
    for (quint32 i = 0; i + 1 < perSector && 109 + k * (perSector - 1) + i < tableSectors; ++i)
      extension[k * perSector + i] = 109 + k * (perSector - 1) + i;
    extension[k * perSector + perSector - 1] = k + 1 < extensions ? tableSectors + k + 1 : 0xFFFFFFFE;
  }
  for (quint32& v : table) v = qToLittleEndian(v);
  for (quint32& v : extension) v = qToLittleEndian(v);
  const QByteArray header = compoundHeader(shift, tableSectors, first, extensions ? tableSectors : 0xFFFFFFFE,
                                           extensions, named);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const qint64 tableBytes = qint64(table.size()) * 4, extensionBytes = qint64(extension.size()) * 4;
  return f.write(header) == header.size() &&
         f.write(reinterpret_cast<const char*>(table.data()), tableBytes) == tableBytes &&
         f.write(reinterpret_cast<const char*>(extension.data()), extensionBytes) == extensionBytes &&
         f.resize((qint64(sectors) + 1) * sector);
}

}  // namespace vemor::test
