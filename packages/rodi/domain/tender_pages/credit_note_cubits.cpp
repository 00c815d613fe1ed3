/*
 * Loads a customer's credit notes, requests the code sent before a note is redeemed, and works out
 * how much a note can pay. Both cubits emit loading, await the same use case and then emit success
 * or an error with its message. The rules are pure functions on the notes a successful load
 * delivers.
 */
#include "rodi/domain/tender_pages/credit_note_cubits.h"

#include <algorithm>

#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

QCoro::Task<void> CreditNoteCubit::getCreditNoteList(QString phone) {
    auto out = emitter();
    out(CreditNoteListLoading{});
    auto useCase = zt_core::CoreDependencyInjection::inject<CreditNoteUseCase>();
    auto reading = useCase->call(std::move(phone));
    auto answer = co_await std::move(reading);
    if (auto* ok = std::get_if<zt_core::Result<std::vector<CreditNoteList>>>(&answer)) {
        out(CreditNoteListSuccess{std::move(ok->data)});
    } else {
        out(CreditNoteListError{std::get<zt_core::Error<std::vector<CreditNoteList>>>(answer).message});
    }
}

QCoro::Task<void> CreditNoteSendOtpCubit::sendOtpForCreditNote(QString phone, double amount) {
    auto out = emitter();
    out(CreditNoteSendOtpLoading{});
    auto useCase = zt_core::CoreDependencyInjection::inject<CreditNoteUseCase>();
    auto sending = useCase->sendOtpForCreditNote(std::move(phone), amount);
    auto answer = co_await std::move(sending);
    if (auto* ok = std::get_if<zt_core::Result<CreditNoteOtpRequestResponse>>(&answer)) {
        out(CreditNoteSendOtpSuccess{std::make_shared<CreditNoteOtpRequestResponse>(std::move(ok->data))});
    } else {
        out(CreditNoteSendOtpError{std::get<zt_core::Error<CreditNoteOtpRequestResponse>>(answer).message});
    }
}

// Of a note of 100 with a balance of 40, 40 can be paid; with a balance of 0, nothing; with no
// balance given, 100. A balance of 150 is capped at 100.
double CreditNoteRules::redeemable(const CreditNoteList& note) {
    // A negative balance is no balance a note can have: the amount stands.
    if (!note.creditNoteBalance || *note.creditNoteBalance < 0) return note.amount;
    return std::min(note.amount, *note.creditNoteBalance);
}

double CreditNoteRules::codedAmount(const CreditNoteList& note, double payingAmount) {
    // With 40 redeemable and 25 left to pay, the result is 25.
    return std::min(redeemable(note), payingAmount);
}

double CreditNoteRules::shownBalance(const std::vector<CreditNoteList>& notes) {
    return validateCustomerBalance(notes.empty() ? 0.0 : notes.front().customerBalance);
}

// The pointer refers into the caller's vector and holds only while that vector lives and is not
// changed.
const CreditNoteList* CreditNoteRules::find(const std::vector<CreditNoteList>& notes, const QString& id) {
    const auto it = std::find_if(notes.begin(), notes.end(), [&](const CreditNoteList& n) { return n.id == id; });
    return it == notes.end() ? nullptr : &*it;
}

}  // namespace rodi

#include "moc_credit_note_cubits.cpp"
