#pragma once

#include <orvane/platform/string.h>

#include <functional>
#include <string>

namespace OrvaneTool {

// A one-line progress bar on the user's standard error (UserStderr), drawn
// only when that is a terminal and the tool is not quiet (-q); otherwise
// every call does nothing, so that redirected output and logs stay clean. The line is cleared when the bar is
// destroyed.
class ProgressBar {
public:
    explicit ProgressBar(std::string label);
    ProgressBar(std::string label, bool enabled);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Shows `text` and the fraction done (0..1). Redraws only when the
    // shown percentage or text changes, since a load reports every row.
    void Update(const Orvane::Platform::String& text, float fraction);

    // Shows the label and `step` ("saving 200 rows"), without a bar: for a
    // step whose progress is not known. An empty step shows "label...".
    void Show(const std::string& step);

    // A callback for GAuthoring::Table that drives this bar.
    std::function<void(const Orvane::Platform::String&, float)> Callback();

private:
    std::string m_Label;
    bool m_Enabled;
    bool m_Drawn = false;
    int m_Percent = -1;
    Orvane::Platform::String m_Text;
};

}  // namespace OrvaneTool
