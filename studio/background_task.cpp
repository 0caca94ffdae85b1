#include "studio/background_task.h"

#include "studio/progress_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace Studio {

namespace {

int g_ShowDelay = 300;
int g_DisconnectDelay = 4000;
bool g_Running = false;

// Holds back what a user does to every window but the progress window:
// keys, shortcuts, clicks, menus and drops. Paints, timers and the window
// system's other events pass, so that the window stays alive; the main
// window refuses to close while work runs (MainWindow::closeEvent).
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget* allowed) : m_Allowed(allowed) { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::ContextMenu:
            case QEvent::Drop:
            case QEvent::Close: return !Inside(watched);
            default: return false;
        }
    }

private:
    bool Inside(QObject* object) const {
        for (QObject* o = object; o != nullptr; o = o->parent()) {
            if (o == m_Allowed)
                return true;
        }
        return false;
    }

    QPointer<QWidget> m_Allowed;
};

}  // namespace

void BackgroundTask::SetShowDelay(int milliseconds) { g_ShowDelay = milliseconds; }

void BackgroundTask::SetDisconnectDelay(int milliseconds) { g_DisconnectDelay = milliseconds; }

bool BackgroundTask::Running() { return g_Running; }

void BackgroundTask::Run(QWidget* parent, const QString& title, TaskProgress& progress,
                         const std::function<void()>& work) {
    ProgressWindow window(parent, title);
    const InputBlocker blocker(&window);
    g_Running = true;

    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });

    // A cancel request goes from a thread of its own: passing it to a server
    // that does not answer may take a while, and the window stays alive.
    std::vector<std::thread> requests;
    QElapsedTimer sinceCancel;
    QObject::connect(&window, &ProgressWindow::CancelRequested, &window, [&] {
        requests.emplace_back([&progress] { progress.RequestCancel(); });
        sinceCancel.start();
        window.CancelButton().setEnabled(false);
    });

    QElapsedTimer elapsed;
    elapsed.start();
    QTimer poll;
    poll.setInterval(30);
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        TaskProgress::State state = progress.Snapshot();
        const bool offerDisconnect = sinceCancel.isValid() && sinceCancel.elapsed() >= g_DisconnectDelay;
        window.Show(state);
        if (state.cancelRequests > 0) {
            // A second request closes the connection: offered only once the
            // first has had time to work.
            window.CancelButton().setText(offerDisconnect ? QStringLiteral("Disconnect") : QStringLiteral("Cancel"));
            window.CancelButton().setEnabled(state.cancellable && offerDisconnect);
        }
        if (!window.isVisible() && elapsed.elapsed() >= g_ShowDelay)
            window.show();
    });
    poll.start();
    loop.exec();
    poll.stop();
    worker.join();
    for (std::thread& request : requests)
        request.join();
    g_Running = false;
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace Studio
