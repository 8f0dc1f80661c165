#include "sheets/held_sheets.h"

#include <algorithm>
#include <iterator>

namespace vemor {

HeldSheets::Sheet HeldSheets::sheet(int i) const {
  // Batches are full but for the last one of each part appended.
  auto b = std::upper_bound(batches_.begin(), batches_.end(), i,
                            [](int s, const Batch& x) { return s < x.first; });
  const Batch& batch = *std::prev(b);
  return Sheet(&batch, i - batch.first, width());
}

HeldSheets::Batch& HeldSheets::room() {
  if (batches_.empty() || int(batches_.back().ends.size()) >= kSheetsPerBatch * width()) {
    // Room for as much as the batch before took: a batch's text is not grown again and again.
    const qsizetype before = batches_.empty() ? 0 : batches_.back().text.size();
    batches_.push_back({});
    Batch& b = batches_.back();
    b.first = count_;
    b.text.reserve(before);
    b.ends.reserve(size_t(kSheetsPerBatch) * size_t(width()));
  }
  return batches_.back();
}

void HeldSheets::append(HeldSheets&& later) {
  if (fields_.isEmpty()) fields_ = later.fields_;
  for (Batch& b : later.batches_) {
    b.first += count_;
    batches_.push_back(std::move(b));
  }
  count_ += later.count_;
  later = HeldSheets();
}

}  // namespace vemor
