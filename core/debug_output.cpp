// The debugger output channel: the process-wide sinks the host installs and the calls that write to them.
#include <orvane/core/debug_output.h>

#include <cstdio>
#include <utility>

namespace Orvane::Vendra {

namespace {

DebugOutputSinkW& WideSink() {
    static DebugOutputSinkW sink;
    return sink;
}

DebugOutputSinkA& NarrowSink() {
    static DebugOutputSinkA sink;
    return sink;
}

ConsoleSink& Console() {
    static ConsoleSink sink;
    return sink;
}

}  // namespace

void SetDebugOutputSink(DebugOutputSinkW in_Sink) { WideSink() = std::move(in_Sink); }
void SetDebugOutputSinkA(DebugOutputSinkA in_Sink) { NarrowSink() = std::move(in_Sink); }

void DebugOutput(std::u16string_view in_Text) {
    if (const auto& sink = WideSink()) {
        sink(in_Text);
    }
}

void DebugOutputA(std::string_view in_Text) {
    if (const auto& sink = NarrowSink()) {
        sink(in_Text);
    }
}

void SetConsoleSink(ConsoleSink in_Sink) { Console() = std::move(in_Sink); }
bool HasConsoleSink() { return static_cast<bool>(Console()); }

void ConsoleOutput(std::string_view in_Text) {
    if (const auto& sink = Console()) {
        sink(in_Text);
        return;
    }
    std::fwrite(in_Text.data(), 1, in_Text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace Orvane::Vendra
