#include "tools/progress_bar.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace OrvaneTool {

namespace {
constexpr int kBarWidth = 30;
}

ProgressBar::ProgressBar(std::string label) : ProgressBar(std::move(label), ::isatty(STDERR_FILENO) == 1) {}

ProgressBar::ProgressBar(std::string label, bool enabled) : m_Label(std::move(label)), m_Enabled(enabled) {}

ProgressBar::~ProgressBar() {
    if (m_Drawn) {
        std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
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
    fmt::print(stderr, "\r{} [{}{}] {:3}% {}\033[K", m_Label, std::string(filled, '#'),
               std::string(kBarWidth - filled, '.'), percent, Platform::ToUtf8(text));
    std::fflush(stderr);
    m_Drawn = true;
}

std::function<void(const Platform::String&, float)> ProgressBar::Callback() {
    return [this](const Platform::String& text, float fraction) { Update(text, fraction); };
}

}  // namespace OrvaneTool
