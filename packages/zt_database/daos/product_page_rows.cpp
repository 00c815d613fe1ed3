#include "zt_database/daos/product_page_rows.h"

#include <array>
#include <charconv>
#include <cstring>
#include <exception>
#include <optional>
#include <type_traits>

#include "zt_core/json/record_text_read.h"
#include "zt_core/utils/number_text.h"
#include "zt_database/entities/product_entity_mapper.h"

namespace zt_database {

namespace {

namespace field = zt_core::field;
using zt_core::JsonTextValue;
using Slot = ProductPageRows::Slot;

#define ZT_PAGE_ROW_KEY(Kind, name, key) std::string_view(key),
#define ZT_PAGE_ROW_PLACE(Kind, name, key) at_##name,
#define ZT_PAGE_ROW_KIND_CHECK(Kind, name, key)                                                   \
    static_assert(std::is_same_v<field::Kind, field::Text> || std::is_same_v<field::Kind, field::Int>, \
                  "a product field of a kind the page rows do not read: " #name);

constexpr std::array kKeys{ZT_PRODUCT_DTO_FIELDS(ZT_PAGE_ROW_KEY)};
constexpr std::size_t kFields = kKeys.size();
enum Place : std::size_t { ZT_PRODUCT_DTO_FIELDS(ZT_PAGE_ROW_PLACE) };
ZT_PRODUCT_DTO_FIELDS(ZT_PAGE_ROW_KIND_CHECK)

// What a slot holds.
enum State : std::uint8_t {
    whole,  // a number: `whole`
    bytes,  // a text as UTF-8: `bytes`, `size` (a view of the page, or empty)
    made,   // a text made as the record reading makes it: `made`
};

const char kNoBytes[] = "";

Slot wholeSlot(qint64 value) {
    Slot slot;
    slot.whole = value;
    slot.size = 0;
    slot.state = whole;
    return slot;
}

Slot bytesSlot(const char* data, std::size_t size) {
    Slot slot;
    slot.bytes = size ? data : kNoBytes;
    slot.size = static_cast<std::uint32_t>(size);
    slot.state = bytes;
    return slot;
}

Slot madeSlot(const QString* text) {
    Slot slot;
    slot.made = text;
    slot.size = 0;
    slot.state = made;
    return slot;
}

}  // namespace

struct ProductPageRows::Row {
    std::array<Slot, kFields> cells;
};

// The reading of one page: where its texts stand, and where the texts it
// makes are kept.
struct ProductPageRows::Reader {
    const char* begin;
    const char* end;
    std::deque<QString>* madeTexts;

    // A text made as the record reading makes it; empty ones bound as the
    // empty text, as the row's empty `QString` is.
    Slot keep(QString text) const {
        if (text.isEmpty()) return bytesSlot(nullptr, 0);
        madeTexts->push_back(std::move(text));
        return madeSlot(&madeTexts->back());
    }

    template <typename Kind, std::size_t P>
    static void read(const Reader& reader, Slot& slot, const JsonTextValue& value) {
        if constexpr (std::is_same_v<Kind, field::Int>) {
            slot = wholeSlot(field::readTextValue<field::Int>(&value, kKeys[P]));
        } else {
            if (value.kind() == JsonTextValue::Kind::string) {
                const std::string_view text = value.string();
                // Bytes where they stand in the page are the text as it is
                // bound (checked UTF-8); a leading byte-order mark is left to
                // the made text, which may not keep it.
                const bool inPage = text.data() >= reader.begin && text.data() + text.size() <= reader.end;
                const bool marked = text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0;
                if (text.empty() || (inPage && !marked)) {
                    slot = bytesSlot(text.data(), text.size());
                    return;
                }
            }
            slot = reader.keep(field::readTextValue<field::Text>(&value, kKeys[P]));
        }
    }
};

namespace {

using SlotReader = void (*)(const ProductPageRows::Reader&, Slot&, const JsonTextValue&);
#define ZT_PAGE_ROW_READER(Kind, name, key) &ProductPageRows::Reader::read<field::Kind, at_##name>,
const std::array<SlotReader, kFields> kReaders{ZT_PRODUCT_DTO_FIELDS(ZT_PAGE_ROW_READER)};

// Each field as a record gets it when its key is absent.
const std::array<Slot, kFields>& absentSlots() {
    static const std::array<Slot, kFields> cells = [] {
        static std::deque<QString> texts;
        std::array<Slot, kFields> out{};
        std::size_t place = 0;
#define ZT_PAGE_ROW_ABSENT(Kind, name, key)                                                   \
    if constexpr (std::is_same_v<field::Kind, field::Int>) {                                \
        out[place] = wholeSlot(field::readTextValue<field::Int>(nullptr, key));             \
    } else {                                                                                 \
        QString text = field::readTextValue<field::Text>(nullptr, key);                     \
        if (text.isEmpty()) {                                                                \
            out[place] = bytesSlot(nullptr, 0);                                              \
        } else {                                                                             \
            texts.push_back(text);                                                           \
            out[place] = madeSlot(&texts.back());                                            \
        }                                                                                    \
    }                                                                                        \
    ++place;
        ZT_PRODUCT_DTO_FIELDS(ZT_PAGE_ROW_ABSENT)
#undef ZT_PAGE_ROW_ABSENT
        return out;
    }();
    return cells;
}

// The row's columns and where the mapper's values go in them: the mapper's
// row of an empty record gives every column the mapper sets to a constant
// (and the table's defaults for the rest); the places are found by the
// fields' addresses in that row.
struct Columns {
    Products row;
    std::vector<FieldRef> proto;

    struct Copy {
        std::size_t column;
        Place place;
    };
    std::vector<Copy> texts;     // a text as it came
    std::vector<Copy> wholes;    // a number as it came
    std::vector<Copy> numbered;  // a number as its text
    std::vector<Copy> flags;     // a number, yes at exactly 1
    std::vector<Copy> reals;     // a text read as a number, 0 when it does not read
    Copy inventoryValue{};       // a text read as a whole number, left out when it is not one
    Copy maxItemSellable{};      // a number as a real

    Columns() : row(ProductEntityMapper::toEntity(zt_core::ProductDTO{})) {
        row.inventoryValue = 0;  // its place found too; left out per row when it does not read
        row.fieldRefs(proto);
        const auto column = [this](const void* member) {
            for (std::size_t i = 0; i < proto.size(); ++i) {
                if (proto[i].value == member) return i;
            }
            std::terminate();  // a field the mapper sets is not a column of the row
        };
        const auto at = [&](auto& member) -> const void* {
            if constexpr (requires { member.has_value(); }) return &*member;
            else return &member;
        };
#define ZT_TEXT(member, from) texts.push_back({column(at(row.member)), at_##from});
#define ZT_WHOLE(member, from) wholes.push_back({column(at(row.member)), at_##from});
#define ZT_NUMBERED(member, from) numbered.push_back({column(at(row.member)), at_##from});
#define ZT_FLAG(member, from) flags.push_back({column(at(row.member)), at_##from});
#define ZT_REAL(member, from) reals.push_back({column(at(row.member)), at_##from});
        ZT_NUMBERED(productID, productID)
        ZT_TEXT(productName, productName)
        ZT_WHOLE(categoryID, categoryID)
        ZT_WHOLE(subCategoryID, subCategoryID)
        ZT_TEXT(categoryName, categoryName)
        ZT_TEXT(hsnOrSACCode, hsnOrSACCode)
        ZT_TEXT(subCategoryName, subCategoryName)
        ZT_TEXT(taxIDs, taxIDs)
        ZT_TEXT(additionalChargeIDs, additionalChargeIDs)
        ZT_WHOLE(variantID, variantID)
        ZT_TEXT(variantName, variantName)
        ZT_WHOLE(colourID, colourID)
        ZT_TEXT(colourName, colourName)
        ZT_WHOLE(sizeID, sizeID)
        ZT_TEXT(sizeName, sizeName)
        ZT_WHOLE(styleID, styleID)
        ZT_TEXT(styleName, styleName)
        ZT_WHOLE(brandID, brandID)
        ZT_TEXT(brandName, brandName)
        ZT_TEXT(price, price)
        ZT_REAL(mrp, mrp)
        ZT_TEXT(barcode, barcode)
        ZT_TEXT(sku, sku)
        ZT_NUMBERED(weightUnit, weightUnit)
        ZT_TEXT(weight, weight)
        ZT_FLAG(priceIncludesTaxes, priceIncludesTaxes)
        inventoryValue = {column(at(row.inventoryValue)), at_inventory};
        ZT_TEXT(measurementUnitID, measurementUnitID)
        ZT_TEXT(incomeHead, incomeHead)
        ZT_TEXT(costCentre, costCentre)
        ZT_FLAG(isInventoryManaged, isInventoryManaged)
        ZT_FLAG(isGoldItem, isGoldItem)
        ZT_FLAG(enableLowStockAlertProduct, enableLowStockAlertProduct)
        ZT_TEXT(shortDescription, shortDescription)
        ZT_TEXT(soldIn, soldIn)
        ZT_TEXT(soldInValue, soldInValue)
        ZT_NUMBERED(batchID, batchID)
        ZT_TEXT(longDescription, longDescription)
        ZT_TEXT(tags, tags)
        ZT_TEXT(lowStockAlertQuantity, lowStockAlertQuantity)
        ZT_REAL(inventoryAmount, inventory)
        ZT_REAL(costPrice, costPrice)
        ZT_FLAG(enableProductGroup, enableProductGroup)
        ZT_FLAG(isSellableOnPOS, isSellableOnPOS)
        ZT_TEXT(colorCode, colorCode)
        ZT_TEXT(printerIDs, printerIDs)
        ZT_FLAG(allowManualStockIn, allowManualStockIn)
        ZT_FLAG(isActive, isActive)
        ZT_FLAG(allowVariablePricing, allowVariablePricing)
        ZT_TEXT(stockAttributeIDs, stockAttributeIDs)
        ZT_TEXT(imageLocation, imageLocation)
        ZT_REAL(maxSaleableQuantity, lowStockAlertQuantity)
        ZT_TEXT(inventoryBehaviourOnSales, inventoryBehaviourOnSales)
        ZT_WHOLE(manufacturerID, manufacturerID)
        ZT_TEXT(manufacturerName, manufacturerName)
        ZT_WHOLE(sellOnStore, sellOnStore)
        ZT_WHOLE(sellOnline, sellOnline)
        ZT_REAL(onlinePrice, onlinePrice)
        ZT_WHOLE(sortOrder, sortOrder)
        maxItemSellable = {column(at(row.maxItemSellableQuantity)), at_maxItemSellableQuantity};
        ZT_WHOLE(departmentID, departmentID)
        ZT_TEXT(departmentName, departmentName)
        ZT_FLAG(disableSalesOnStockExpiry, disableSalesOnStockExpiry)
        ZT_TEXT(incomeHeadName, incomeHeadName)
        ZT_NUMBERED(incomeHeadID, incomeHeadID)
        ZT_WHOLE(defaultBatchVariantID, defaultBatchVariantID)
#undef ZT_TEXT
#undef ZT_WHOLE
#undef ZT_NUMBERED
#undef ZT_FLAG
#undef ZT_REAL
        // The one column the mapper may leave out starts out left out.
        proto[inventoryValue.column] = FieldRef{};
    }
};

const Columns& columns() {
    static const Columns c;
    return c;
}

// The values of one row that are made from its fields, kept for the write
// of that row on this thread (the writer binds them before the next row).
struct PageRowScratch {
    std::array<std::string_view, kFields> views;
    std::array<double, kFields> reals;
    std::array<bool, kFields> flags;
    std::array<std::array<char, 24>, kFields> numbers;
    qint64 inventoryValue = 0;
};

PageRowScratch& pageRowScratch() {
    thread_local PageRowScratch scratch;
    return scratch;
}

// A text field's UTF-8, as the mapper's `toStdString` of its text gives it.
template <typename Fn>
auto withUtf8(const Slot& slot, Fn fn) {
    if (slot.state == made) return fn(std::string_view(slot.made->toStdString()));
    return fn(std::string_view(slot.bytes, slot.size));
}

void rowFields(const void* r, std::vector<FieldRef>& out) {
    const auto& row = *static_cast<const ProductPageRows::Row*>(r);
    const Columns& c = columns();
    PageRowScratch& scratch = pageRowScratch();
    out = c.proto;
    for (const Columns::Copy& copy : c.texts) {
        const Slot& slot = row.cells[copy.place];
        if (slot.state == made) {
            out[copy.column] = FieldRef{FieldRef::text, slot.made};
        } else {
            scratch.views[copy.place] = std::string_view(slot.bytes, slot.size);
            out[copy.column] = FieldRef{FieldRef::utf8, &scratch.views[copy.place]};
        }
    }
    for (const Columns::Copy& copy : c.wholes) {
        out[copy.column] = FieldRef{FieldRef::integer, &row.cells[copy.place].whole};
    }
    for (const Columns::Copy& copy : c.numbered) {
        std::array<char, 24>& digits = scratch.numbers[copy.place];
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), row.cells[copy.place].whole);
        scratch.views[copy.place] = std::string_view(digits.data(), std::size_t(written.ptr - digits.data()));
        out[copy.column] = FieldRef{FieldRef::utf8, &scratch.views[copy.place]};
    }
    for (const Columns::Copy& copy : c.flags) {
        scratch.flags[copy.place] = row.cells[copy.place].whole == 1;
        out[copy.column] = FieldRef{FieldRef::boolean, &scratch.flags[copy.place]};
    }
    for (const Columns::Copy& copy : c.reals) {
        // No two of these read one field, so each place holds one value.
        double& real = scratch.reals[copy.place];
        real = withUtf8(row.cells[copy.place],
                        [](std::string_view text) { return zt_core::parseFiniteRealText(text).value_or(0.0); });
        out[copy.column] = FieldRef{FieldRef::real, &real};
    }
    const std::optional<qint64> inventory =
        withUtf8(row.cells[c.inventoryValue.place], [](std::string_view text) { return zt_core::parseIntegerText(text); });
    if (inventory) {
        scratch.inventoryValue = *inventory;
        out[c.inventoryValue.column] = FieldRef{FieldRef::integer, &scratch.inventoryValue};
    }
    scratch.reals[c.maxItemSellable.place] = static_cast<double>(row.cells[c.maxItemSellable.place].whole);
    out[c.maxItemSellable.column] = FieldRef{FieldRef::real, &scratch.reals[c.maxItemSellable.place]};
}

std::vector<SqlValue> rowValues(const void* r) {
    std::vector<FieldRef> fields;
    rowFields(r, fields);
    std::vector<SqlValue> values;
    values.reserve(fields.size());
    for (const FieldRef& f : fields) values.push_back(f.toValue());
    return values;
}

QString rowText(const void* r) { return declarationOf<ProductEntityTable>().rowText(rowValues(r)); }

}  // namespace

ProductPageRows::~ProductPageRows() = default;

std::size_t ProductPageRows::size() const { return rows_.size(); }

qint64 ProductPageRows::productId(std::size_t i) const { return rows_[i].cells[at_productID].whole; }

RowSource ProductPageRows::source(std::size_t i) const { return RowSource{&rows_[i], &rowFields, &rowValues, &rowText}; }

std::shared_ptr<const ProductPageRows> ProductPageRows::read(QByteArray text, zt_core::Json* top) {
    auto out = std::make_shared<ProductPageRows>();
    ProductPageRows& page = *out;
    const qsizetype size = text.size();
    page.text_ = std::move(text);
    // Room after the text for the in-place read: reserve leaves at least
    // this much from the first byte on, copying the text when it is shared.
    const std::size_t readable = std::size_t(size) + zt_core::kJsonTextPadding;
    page.text_.reserve(qsizetype(readable));
    const std::string_view whole(page.text_.constData(), std::size_t(size));
    const Reader reader{whole.data(), whole.data() + whole.size(), &page.madeTexts_};
    const std::array<Slot, kFields>& absent = absentSlots();
    static const auto first = field::firstPlaces(kKeys);
    static const auto next = field::nextPlaces(kKeys);
    columns();  // made before the first write, on the thread that reads
    try {
        zt_core::Json rest = zt_core::Json::object();
        bool listed = false;
        const bool read = zt_core::readPaddedJsonText(whole, readable, [&](const JsonTextValue& root) {
            if (root.kind() != JsonTextValue::Kind::object) throw zt_core::JsonTextFallback{};
            root.forEachMember([&](std::string_view key, const JsonTextValue& value) {
                if (key != "productList") {
                    rest[std::string(key)] = value.toJson();
                    return;
                }
                // As the record reading keeps a list written twice: its first place, its last value.
                rest[std::string(key)] = zt_core::Json::array();
                listed = false;
                page.rows_.clear();
                page.madeTexts_.clear();
                if (value.kind() != JsonTextValue::Kind::list) return;
                bool objects = true;
                std::size_t firstAt = 0;
                value.forEachElement([&](const JsonTextValue& element) {
                    if (element.kind() != JsonTextValue::Kind::object) objects = false;
                    if (!objects) return;
                    if (page.rows_.empty()) firstAt = field::textOffset(element);
                    if (page.rows_.size() == 1) {
                        field::reserveLikeTheFirst(page.rows_, firstAt, field::textOffset(element), whole.size());
                    }
                    Row& row = page.rows_.emplace_back(Row{absent});
                    field::readTextMembers(element, kKeys, first, next,
                                           [&](std::size_t place, const JsonTextValue& member) {
                                               kReaders[place](reader, row.cells[place], member);
                                           });
                });
                listed = objects;
            });
        });
        if (!read || !listed) return nullptr;
        page.page_ = zt_core::ProductResponse::fromJson(rest);
        if (top) *top = std::move(rest);
    } catch (const std::exception&) {
        // A page the record reading would refuse: it says how, word for word.
        return nullptr;
    }
    return out;
}

}  // namespace zt_database
