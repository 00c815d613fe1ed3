#pragma once

#include <exception>
#include <variant>
#include <vector>

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/page_request.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi::catalog_name_list {

// The category and brand lists read 20 rows a page behind their "(None)" entry.
inline constexpr int kPageSize = 20;

// A next page is due while the count is above 0 and the current page below
// the count's number of pages: 45 rows make 3 pages, so page 3 asks no 4th.
inline bool nextPageDue(int count, int currentPage) {
    if (count <= 0 || currentPage <= 0) return false;
    return currentPage < (count + kPageSize - 1) / kPageSize;
}

// The entries whose name, in small letters, holds the text in small letters,
// in their order; an empty text keeps every entry, the "(None)" one too.
template <typename Entry>
std::vector<Entry> named(const std::vector<Entry>& entries, const QString& text) {
    if (text.isEmpty()) return entries;
    const QString wanted = text.toLower();
    std::vector<Entry> kept;
    for (const Entry& entry : entries)
        if (entry.name.toLower().contains(wanted)) kept.push_back(entry);
    return kept;
}

// The text of a failure that reached a list as an exception.
QString failureText(std::exception_ptr failure);

// The paged name list both sections share: the count, then page 1 behind the
// pseudo entry, later pages appended; a name filter over what is loaded that
// stays in force for the pages read after it, so a next page never shows the
// unfiltered list under a filter still typed in the field. A first page that
// another replaced drops its answer. `Loaded` has `entries` and `total`
// (the count plus 1, for the pseudo entry); `LoadingMore` is a `Loaded`.
template <typename Entry, typename Initial, typename Loading, typename Loaded, typename LoadingMore, typename Error>
class PagedNameList : public zt_core::Cubit<std::variant<Initial, Loading, Loaded, LoadingMore, Error>> {
public:
    using State = std::variant<Initial, Loading, Loaded, LoadingMore, Error>;

    explicit PagedNameList(QObject* parent) : zt_core::Cubit<State>(Initial{}, parent) {}

    // Page 1 emits Loading, counts and starts the list over with the pseudo
    // entry; a later page emits LoadingMore first and appends. Then Loaded,
    // or Error with the failure's message (a count or page read that failed).
    QCoro::Task<void> load(int page) {
        QPointer<QObject> self(this);
        const quint64 generation = page <= 1 ? ++generation_ : generation_;
        const auto current = [&self, generation, this] { return self && generation == generation_; };
        std::exception_ptr failure;
        if (page <= 1) {
            page = 1;
            this->emitState(Loading{});
            int total = 0;
            try {
                auto counting = readCount();
                total = co_await std::move(counting);
            } catch (...) {
                failure = std::current_exception();
            }
            if (!current()) co_return;
            if (failure) {
                this->emitState(Error{failureText(failure)});
                co_return;
            }
            totalCount_ = total;
            entries_.clear();
            entries_.push_back(pseudoEntry());
        } else {
            this->emitState(LoadingMore{shown()});
        }
        currentPage_ = page;
        zt_core::PageRequest request;
        request.page = page;
        request.limit = kPageSize;
        std::vector<Entry> rows;
        try {
            auto reading = readPage(request);
            rows = co_await std::move(reading);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!current()) co_return;
        if (failure) {
            this->emitState(Error{failureText(failure)});
            co_return;
        }
        entries_.insert(entries_.end(), rows.begin(), rows.end());
        this->emitState(shown());
    }

    // Shows the loaded entries whose name holds the text, case ignored; the
    // loaded list does not change.
    void filter(const QString& text) {
        filter_ = text;
        if (std::holds_alternative<Loaded>(this->state())) this->emitState(shown());
        else if (std::holds_alternative<LoadingMore>(this->state())) this->emitState(LoadingMore{shown()});
    }

    // The next page, when the list is loaded (not reading one) and a page is due.
    void loadMore() {
        if (!std::holds_alternative<Loaded>(this->state()) || !hasMore()) return;
        zt_logging::runGuarded(load(currentPage_ + 1), QStringLiteral("CatalogNameList"));
    }
    bool hasMore() const { return nextPageDue(totalCount_, currentPage_); }

    int totalCount() const { return totalCount_; }
    int currentPage() const { return currentPage_; }
    const std::vector<Entry>& loaded() const { return entries_; }

protected:
    // Either throws the failure; the page's failure text is the message shown.
    virtual QCoro::Task<int> readCount() = 0;
    virtual QCoro::Task<std::vector<Entry>> readPage(zt_core::PageRequest page) = 0;
    virtual Entry pseudoEntry() const = 0;

private:
    Loaded shown() const {
        Loaded next;
        next.entries = named(entries_, filter_);
        next.total = totalCount_ + 1;
        return next;
    }

    int totalCount_ = 0;
    int currentPage_ = 1;
    QString filter_;
    quint64 generation_ = 0;
    std::vector<Entry> entries_;
};

}  // namespace rodi::catalog_name_list
