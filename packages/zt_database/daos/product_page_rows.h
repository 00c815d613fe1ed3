#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QString>

#include "zt_core/models/catalogue/product_response.h"
#include "zt_database/daos/base_dao.h"

namespace zt_database {

// One page of the product download read from its text straight into the
// values the staged write binds: the rows `ProductEntityMapper::toEntity`
// makes of the page's records, without a record or a row of `QString`s per
// product. A text without escapes stays a view of the page's own bytes
// until it is bound (SQLite takes UTF-8 as it is); the rare others (escaped,
// or a value that is not a text) are made as the record reading makes them.
// Each row's columns are the mapper's, value for value, and a page is read
// only where the record reading would read it the same: `read` gives none
// for any page it leaves to that reading (ProductResponse and the mapper).
class ProductPageRows {
public:
    // The page's text, kept: the rows' texts are views of it. None when the
    // text is left to the record reading: not read by the straight reader,
    // no list of records, or anything the records' or the page's reading
    // would refuse. `top`, when given, receives the page's other members.
    static std::shared_ptr<const ProductPageRows> read(QByteArray text, zt_core::Json* top = nullptr);

    std::size_t size() const;
    // The page's other members, as ProductResponse reads them (no records).
    const zt_core::ProductResponse& page() const { return page_; }
    // The record's "productID", as the refused records are named.
    qint64 productId(std::size_t i) const;
    // Row i for the writers of whole rows: its columns in place.
    RowSource source(std::size_t i) const;

    // A field of a record: a whole number, or a text as bytes or as made.
    struct Slot {
        union {
            const char* bytes;
            qint64 whole;
            const QString* made;
        };
        std::uint32_t size;
        std::uint8_t state;  // one of the states in the .cpp
    };
    struct Row;
    struct Reader;

    ProductPageRows() = default;
    ProductPageRows(const ProductPageRows&) = delete;
    ProductPageRows& operator=(const ProductPageRows&) = delete;
    ~ProductPageRows();

private:
    QByteArray text_;                 // the page, with room for the reader's padding
    std::vector<Row> rows_;
    std::deque<QString> madeTexts_;   // the texts not read as views
    zt_core::ProductResponse page_;
};

}  // namespace zt_database
