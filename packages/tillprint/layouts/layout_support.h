#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "tillprint/layouts/common_print_text_helper.h"

namespace tillprint {

// What the slip layouts share beyond the blocks.
struct LayoutSupport {
    static void append(PrintSections& out, PrintSections more) {
        for (auto& section : more) out.push_back(std::move(section));
    }
    // The bytes of the store's logo file, or none when the path is empty, is
    // no file address or the file cannot be read: a slip then goes on
    // without its logo.
    static QCoro::Task<std::optional<QByteArray>> readLogo(QString path);
};

}  // namespace tillprint
