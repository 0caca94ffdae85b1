#include "tools/progress_bar.h"

#include "tools/user_stderr.h"

#include <fmt/format.h>

#include <algorithm>
#include <unistd.h>

namespace Platform = Orvane::Platform;

namespace OrvaneTool {

namespace {
constexpr int kBarWidth = 30;
}

namespace {

void Write(const std::string& text) {
    // A terminal takes short writes whole; a failed write only loses the bar.
    [[maybe_unused]] const ssize_t written = ::write(UserStderr::Descriptor(), text.data(), text.size());
}

}  // namespace

ProgressBar::ProgressBar(std::string label)
    : ProgressBar(std::move(label), !UserStderr::Quiet() && ::isatty(UserStderr::Descriptor()) == 1) {}

ProgressBar::ProgressBar(std::string label, bool enabled) : m_Label(std::move(label)), m_Enabled(enabled) {}

ProgressBar::~ProgressBar() {
    if (m_Drawn) {
        Write("\r\033[K");
    }
}

void ProgressBar::Update(const Platform::String& text, float fraction) {
    if (!m_Enabled) {
        return;
    }
    const int percent = static_cast<int>(std::clamp(fraction, 0.0f, 1.0f) * 100.0f + 0.5f);
    if (percent == m_Percent && text == m_Text) {
        return;
    }
    m_Percent = percent;
    m_Text = text;
    const int filled = percent * kBarWidth / 100;
    Write(fmt::format("\r{} [{}{}] {:3}% {}\033[K", m_Label, std::string(filled, '#'),
                      std::string(kBarWidth - filled, '.'), percent, Platform::ToUtf8(text)));
    m_Drawn = true;
}

void ProgressBar::Show(const std::string& step) {
    if (!m_Enabled) {
        return;
    }
    Write(step.empty() ? fmt::format("\r{}...\033[K", m_Label) : fmt::format("\r{}: {}\033[K", m_Label, step));
    m_Drawn = true;
    m_Percent = -1;
}

std::function<void(const Platform::String&, float)> ProgressBar::Callback() {
    return [this](const Platform::String& text, float fraction) { Update(text, fraction); };
}

}  // namespace OrvaneTool
