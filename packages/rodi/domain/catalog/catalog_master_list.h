#pragma once

#include <exception>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/catalog/catalog_name_list.h"
#include "zt_core/cubits/state_holder.h"
#include "zt_core/network/resource.h"

namespace rodi::catalog_master_list {

// The failure text of a read that threw instead of answering; logged.
void noteUnanswered(const QString& what, std::exception_ptr failure);

// A whole master list read once (the store's charges, its taxes: a few
// rows), kept, and filtered by name over what was kept. `Loaded` has
// `entries`; `Error` has `message`.
template <typename Entry, typename Initial, typename Loading, typename Loaded, typename Error>
class MasterList : public zt_core::Cubit<std::variant<Initial, Loading, Loaded, Error>> {
public:
    using State = std::variant<Initial, Loading, Loaded, Error>;

    explicit MasterList(QObject* parent) : zt_core::Cubit<State>(Initial{}, parent) {}

    // Loading, then Loaded with everything read (kept for the filter), Error
    // with the read's message, or Error with `unansweredMessage()` when the
    // read gave neither (it threw).
    QCoro::Task<void> load() {
        auto out = this->emitter();
        out(Loading{});
        std::optional<zt_core::Resource<std::vector<Entry>>> answer;
        std::exception_ptr failure;
        try {
            auto reading = read();
            answer = co_await std::move(reading);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!out.isAlive()) co_return;
        if (answer) {
            if (auto* ok = std::get_if<zt_core::Result<std::vector<Entry>>>(&*answer)) {
                kept_ = std::move(ok->data);
                out(Loaded{kept_});
            } else {
                out(Error{std::get<zt_core::Error<std::vector<Entry>>>(*answer).message});
            }
            co_return;
        }
        noteUnanswered(unansweredMessage(), failure);
        out(Error{unansweredMessage()});
    }

    // Loaded with the kept entries whose name, case ignored, holds the text
    // (all for an empty one); the kept list stays.
    void filter(const QString& text) { this->emitState(Loaded{catalog_name_list::named(kept_, text)}); }

    const std::vector<Entry>& kept() const { return kept_; }

protected:
    virtual QCoro::Task<zt_core::Resource<std::vector<Entry>>> read() = 0;
    virtual QString unansweredMessage() const = 0;

private:
    std::vector<Entry> kept_;
};

}  // namespace rodi::catalog_master_list
