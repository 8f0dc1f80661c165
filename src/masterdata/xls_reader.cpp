// The program's .xls reader: reads the first sheet of the workbook named by its argument with
// FreeXL and hands its cells to the program over standard output (xls_answer_format.h). It runs
// as a process of its own because FreeXL reads past its buffers on damaged files: whatever it
// does with a file ends here, not in the program. Knows no bounds of the program's: the
// program checks every count of the answer.

#include <freexl.h>

#include <cstdio>
#include <cstring>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "masterdata/xls_answer_format.h"

namespace {

namespace answer = vemor::xls_answer;

class Out {
 public:
  void byte(unsigned char b) { bytes_.push_back(b); }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) byte(static_cast<unsigned char>(v >> (8 * i)));
  }
  void f64(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i) byte(static_cast<unsigned char>(bits >> (8 * i)));
  }
  void raw(const char* p, std::size_t n) { bytes_.insert(bytes_.end(), p, p + n); }
  // Handed on in pieces, so the program reads while this one goes on.
  bool flush(bool whenFull = false) {
    if (whenFull && bytes_.size() < (1u << 16)) return true;
    const bool written = std::fwrite(bytes_.data(), 1, bytes_.size(), stdout) == bytes_.size();
    bytes_.clear();
    return written && std::fflush(stdout) == 0;
  }

 private:
  std::vector<unsigned char> bytes_;
};

int failed(Out& out, answer::Failure why) {
  out.byte(answer::kFailure);
  out.byte(why);
  return out.flush() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  if (argc != 2) return 2;
  Out out;
  out.raw(answer::kMark, sizeof answer::kMark);
  const void* handle = nullptr;
  if (freexl_open(argv[1], &handle) != FREEXL_OK) return failed(out, answer::kNotOpened);
  unsigned int sheets = 0;
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0 ||
      freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
      freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
    return failed(out, answer::kNoSheet);
  out.byte(answer::kSheet);
  out.u32(rows);
  out.u32(columns);
  std::uint32_t cells = 0;
  for (unsigned int r = 0; r < rows; ++r) {
    for (unsigned short c = 0; c < columns; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) continue;
      switch (v.type) {
        case FREEXL_CELL_INT:
        case FREEXL_CELL_DOUBLE:
          out.byte(answer::kNumber);
          out.u32(r);
          out.u32(c);
          out.f64(v.type == FREEXL_CELL_INT ? double(v.value.int_value) : v.value.double_value);
          ++cells;
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
        case FREEXL_CELL_TIME: {
          const std::size_t n = v.value.text_value ? std::strlen(v.value.text_value) : 0;
          out.byte(answer::kText);
          out.u32(r);
          out.u32(c);
          out.u32(static_cast<std::uint32_t>(n));
          out.raw(v.value.text_value, n);
          ++cells;
          break;
        }
        default: break;
      }
    }
    if (!out.flush(true)) return 1;
  }
  out.byte(answer::kEnd);
  out.u32(cells);
  // FreeXL's memory goes with the process.
  return out.flush() ? 0 : 1;
}
