#pragma once

#include "zt_core/utils/validation/text_input_formatter.h"

namespace zt_widgets {

// The quantity field's rule: with decimals, digits with at most one point, at
// most 10 before it and 3 after ("12.125", ".5", "5."); without, digits only,
// at most 10 of them and a value above 0 ("05" passes, "0" and "0000" do not).
// An empty field always passes. A refused edit keeps the old value.
class QtyInputFormatter : public zt_core::TextInputFormatter {
public:
    explicit QtyInputFormatter(bool allowDecimal) : allowDecimal_(allowDecimal) {}
    static bool accepts(const QString& text, bool allowDecimal);
    zt_core::TextEditingValue formatEditUpdate(const zt_core::TextEditingValue& oldValue,
                                               const zt_core::TextEditingValue& newValue) const override;

private:
    bool allowDecimal_;
};

// An amount: digits with at most one point, at most 6 before it and 2 after.
class DecimalTextInputFormatter : public zt_core::TextInputFormatter {
public:
    static bool accepts(const QString& text);
    zt_core::TextEditingValue formatEditUpdate(const zt_core::TextEditingValue& oldValue,
                                               const zt_core::TextEditingValue& newValue) const override;
};

}  // namespace zt_widgets
