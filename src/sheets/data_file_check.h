#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <functional>

#include "sheets/sheet_layout.h"

namespace vemor {

class MessageSink;

// How far the lines of a data file look like sheets of the layout they are read by. A sheet
// line (not empty, not all blank) is odd when it ends before the first answer column, holds
// control bytes (below 0x20 but a tab), or holds letters encoded as UTF-8 where the reader
// writes code page 857.
struct DataFileShape {
  int sheetLines = 0;
  QList<int> oddLines;  // numbered from 1 over every line of the file

  bool allOdd() const { return sheetLines > 0 && oddLines.size() == sheetLines; }
  // "Veri dosyasında n satır beklenen biçimde değil (satır 3, 7). Yine de devam edilsin mi?"
  QString question() const;
};

// `firstAnswerColumn` counts from 1; 0 when the layout reads no answers (then only the bytes
// are looked at).
DataFileShape checkDataFileShape(const QList<QByteArray>& lines, int firstAnswerColumn);
DataFileShape checkDataFileShape(const QList<QByteArrayView>& lines, int firstAnswerColumn);

// The first column a layout dialog's plan reads answers from, 0 when it reads none.
int firstAnswerColumn(SheetLayoutKind kind, const SheetLayout& layout);

inline const QString kNotADataFileMessage =
    QStringLiteral("Bu dosya seçilen sınav türünün veri dosyasına benzemiyor.");

// Before anything is stored: refuses a file whose every sheet line is odd, asks (OK, Cancel)
// about one with some odd lines. True when the import may go on. Without `messages` odd
// lines stop it, with the refusal or the question's statement in *message.
bool acceptDataFileShape(const DataFileShape& shape, MessageSink* messages, QString* message = nullptr);

// The shape of the lines of `content` for a layout whose answers begin at `firstAnswerColumn`;
// lines `passedOver` names are no sheet lines.
DataFileShape sheetLinesShape(QByteArrayView content, int firstAnswerColumn,
                              const std::function<bool(QByteArrayView)>& passedOver = {});

// The check every reader of sheet lines makes before it stores anything: the shape of the
// lines of `content`, then acceptDataFileShape. Lines `passedOver` names (the records a reader
// skips by its own rule, such as one whose name and number are NUL) are no sheet lines.
bool acceptSheetLines(QByteArrayView content, int firstAnswerColumn, MessageSink* messages,
                      QString* message = nullptr,
                      const std::function<bool(QByteArrayView)>& passedOver = {});

}  // namespace vemor
