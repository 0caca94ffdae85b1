// The process-wide statement observer and the call that notifies it.
#include "db/statement_observer.h"

#include <utility>

namespace Orvane::DB {

namespace {

StatementObserver& Observer() {
    static StatementObserver observer;
    return observer;
}

}  // namespace

void SetStatementObserver(StatementObserver in_Observer) { Observer() = std::move(in_Observer); }

bool HasStatementObserver() { return static_cast<bool>(Observer()); }

void NotifyStatementObserver(std::string_view in_Text) {
    if (const auto& observer = Observer()) {
        observer(in_Text);
    }
}

}  // namespace Orvane::DB
