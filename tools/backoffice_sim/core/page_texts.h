#pragma once

#include <functional>
#include <utility>

#include <QByteArray>
#include <QString>

namespace backoffice_sim {

// The answer texts of a generated catalogue's pages (products, batch
// variants), each built once and kept for every simulator of the process. A
// page is a function of the catalogue (its seed, its generated size, whether
// the add flows' rows follow) and its rows alone, so a kept text never goes
// stale. A page of 5,000 products is then bytes handed to the socket instead
// of 5,000 records built and dumped per call, and a test binary that starts a
// simulator per test builds each page once. Each kind of page keeps the last
// catalogue's pages only.
class PageTexts {
public:
    using Build = std::function<QByteArray()>;

    explicit PageTexts(QString kind) : kind_(std::move(kind)) {}

    // The text of rows [offset, offset + limit) of `catalogue`, a store of
    // `total` rows: the kept one, else what `build` gives, kept. Pages that
    // hold the same rows share one text.
    QByteArray text(const QString& catalogue, qint64 offset, qint64 limit, qint64 total, const Build& build) const;

private:
    QString kind_;
};

}  // namespace backoffice_sim
