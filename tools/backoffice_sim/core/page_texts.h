#pragma once

#include <functional>
#include <map>
#include <utility>

#include <QByteArray>

namespace backoffice_sim {

// The answer texts of a generated catalogue's pages (products, batch
// variants), each built once and kept. A page is a function of the seed, the
// store's size and its rows alone, so a kept text never goes stale; a store
// of another size starts afresh. A page of 5,000 products is then bytes
// handed to the socket instead of 5,000 records built and dumped per call.
class PageTexts {
public:
    using Build = std::function<QByteArray()>;

    // The text of rows [offset, offset + limit) of a store of `total` rows:
    // the kept one, else what `build` gives, kept. Pages that hold the same
    // rows share one text.
    QByteArray text(qint64 offset, qint64 limit, qint64 total, const Build& build);

private:
    qint64 total_ = -1;
    std::map<std::pair<qint64, qint64>, QByteArray> pages_;  // first row, end -> text
};

}  // namespace backoffice_sim
