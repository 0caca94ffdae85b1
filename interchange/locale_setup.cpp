#include "interchange/locale_setup.h"

#include <clocale>
#include <cstring>
#include <initializer_list>

namespace Orvane::Interchange {

namespace {

constexpr const char* kFallback = "C.UTF-8";

bool IsPlainC(const char* name) {
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

}  // namespace

void SetUpLocale() {
    if (std::setlocale(LC_ALL, "") == nullptr) {
        // One category names a missing locale: each one that can be had is
        // taken, the others fall back.
        for (int category : {LC_CTYPE, LC_COLLATE, LC_MESSAGES, LC_MONETARY, LC_TIME}) {
            if (std::setlocale(category, "") == nullptr) {
                std::setlocale(category, kFallback);
            }
        }
    }
    if (IsPlainC(std::setlocale(LC_CTYPE, nullptr))) {
        std::setlocale(LC_CTYPE, kFallback);
    }
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace Orvane::Interchange
