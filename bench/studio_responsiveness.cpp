// orvane_studio_bench: how the studio's window answers while it works on a
// large table. The window runs on Qt's offscreen platform; a timer asks the
// window's event loop for a turn every 5 ms, and the longest wait between two
// turns while an operation runs is how long the window did not answer. Each
// operation goes through the window as a user's action does (the load of a
// click on the table, the sort of a click on a header, the filter of the
// filter bar, the save of Ctrl+S), on the benchmark's five-column rows.
//
//   orvane_studio_bench [--rows N] [--runs N] [--keep]
//
// The report (Markdown) goes to standard output, progress to standard error.
// Not run by the test command; build it in Release.

#include "bench_data_table.h"
#include "bench_rows.h"
#include "memory_probe.h"

#include "studio/background_task.h"
#include "studio/grid_panel.h"
#include "studio/main_window.h"
#include "studio/table_document.h"
#include "studio/user_dialogs.h"

#include <orvane/authoring/gauthoring.h>
#include <orvane/platform/string.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The event loop's turns while an operation runs.
class Responsiveness {
public:
    Responsiveness() {
        m_Timer.setInterval(5);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] {
            const qint64 now = m_Clock.nsecsElapsed();
            m_Gaps.push_back(static_cast<double>(now - m_Last) / 1e6);
            m_Last = now;
        });
    }

    struct Result {
        double seconds = 0;
        double longestMs = 0;  // the longest time without a turn
        double p99Ms = 0;
        size_t turns = 0;
    };

    Result Measure(const std::function<void()>& operation) {
        m_Gaps.clear();
        m_Clock.start();
        m_Last = 0;  // the first wait runs from the operation's start
        m_Timer.start();
        operation();
        // The turn after the operation: what it left for the loop counts too.
        QApplication::processEvents();
        m_Timer.stop();
        const qint64 end = m_Clock.nsecsElapsed();
        m_Gaps.push_back(static_cast<double>(end - m_Last) / 1e6);
        Result result;
        result.seconds = static_cast<double>(end) / 1e9;
        result.turns = m_Gaps.size();
        std::vector<double> sorted = m_Gaps;
        std::sort(sorted.begin(), sorted.end());
        result.longestMs = sorted.back();
        result.p99Ms = sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.99 * sorted.size()))];
        return result;
    }

private:
    QTimer m_Timer;
    QElapsedTimer m_Clock;
    qint64 m_Last = 0;
    std::vector<double> m_Gaps;
};

struct Step {
    std::string name;
    Responsiveness::Result result;
};

std::vector<Step> OneRun(std::int64_t rows, const QString& folder) {
    const Bench::Layout& layout = Bench::FindLayout("five");
    const QString file = QDir(folder).filePath(QStringLiteral("studio.fdb"));
    std::cerr << "making the table of " << rows << " rows...\n";
    {
        auto database = Orvane::Data::GAuthoring::Create(file.toStdU16String());
        const Bench::RowStore store(layout, rows);
        auto table = Bench::MakeDataTable(store);
        database->Save(*table, nullptr);
    }
    const QString name = QString::fromStdString(layout.table);

    Studio::MainWindow window;
    window.resize(1180, 680);
    window.show();
    QApplication::processEvents();
    Responsiveness probe;
    std::vector<Step> steps;
    auto step = [&](const std::string& what, const std::function<void()>& operation) {
        std::cerr << what << "...\n";
        steps.push_back({what, probe.Measure(operation)});
    };
    auto sortBy = [&](int column, bool descending) {
        Studio::ViewSpec spec = window.Grid().Spec();
        spec.sortColumn = column;
        spec.descending = descending;
        window.Grid().SetSpec(spec);
    };
    auto filter = [&](const QString& text) {
        Studio::ViewSpec spec = window.Grid().Spec();
        spec.filter = text;
        window.Grid().SetSpec(spec);
    };

    step("open the database", [&] { window.OpenDatabaseAt(file); });
    const std::uint64_t before = Bench::Memory::ResidentBytes();
    step("load the table", [&] { window.LoadTable(name); });
    const std::uint64_t kept = Bench::Memory::ResidentBytes() - before;
    std::cerr << "kept " << kept / 1e6 << " MB for " << Bench::ValueBytes(layout, rows) / 1e6 << " MB of values\n";
    steps.push_back({"(kept MB after the load / MB of the values: " + std::to_string(kept / 1000000) + " / " +
                         std::to_string(Bench::ValueBytes(layout, rows) / 1000000) + ")",
                     {}});
    step("scroll to the end", [&] {
        window.Grid().View().scrollToBottom();
        window.Grid().View().viewport()->repaint();
    });
    step("sort by a text column", [&] { sortBy(1, false); });
    step("sort by a number, descending", [&] { sortBy(0, true); });
    step("filter the rows", [&] { filter(QStringLiteral("7")); });
    step("clear filter and sort", [&] { window.Grid().SetSpec({}); });
    step("edit a cell", [&] {
        window.Document()->SetCells({{0, 0, Orvane::Platform::Value(int32_t{-1})}}, QStringLiteral("Edit"));
    });
    step("remove a row", [&] {
        window.Grid().SelectRow(1);
        window.Grid().RemoveSelectedRows();
    });
    step("undo the removal", [&] { window.Document()->History().undo(); });
    step("add a row", [&] { window.Grid().AddRow(); });
    step("undo the added row", [&] { window.Document()->History().undo(); });
    step("save the table", [&] { window.SaveTable(); });
    step("close the database", [&] { window.CloseDatabase(); });
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::int64_t rows = 1000000;
    int runs = 2;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rows" && i + 1 < argc)
            rows = std::stoll(argv[++i]);
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::stoi(argv[++i]);
        else {
            std::cerr << "usage: orvane_studio_bench [--rows N] [--runs N]\n";
            return 2;
        }
    }
    // The progress window appears after its usual delay.
    std::vector<std::vector<Step>> results;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir folder;
        QDir::setCurrent(folder.path());  // the session's log file goes here
        results.push_back(OneRun(rows, folder.path()));
        QDir::setCurrent(QDir::tempPath());
    }
    std::cout << "## The studio's window on " << rows
              << " rows (five columns): the longest time the event loop did not answer\n\n";
    std::cout << "| operation |";
    for (int run = 0; run < runs; ++run)
        std::cout << " run " << run + 1 << ": time | longest | p99 |";
    std::cout << " target 100 ms |\n|---|";
    for (int run = 0; run < runs; ++run)
        std::cout << "---:|---:|---:|";
    std::cout << "---|\n";
    for (size_t s = 0; s < results.front().size(); ++s) {
        std::cout << "| " << results.front()[s].name << " |";
        bool met = true;
        for (const auto& run : results) {
            const auto& r = run[s].result;
            char cell[96];
            std::snprintf(cell, sizeof cell, " %.2f s | %.0f ms | %.0f ms |", r.seconds, r.longestMs, r.p99Ms);
            std::cout << cell;
            met = met && r.longestMs <= 100;
        }
        std::cout << (results.front()[s].result.turns == 0 && results.front()[s].result.seconds == 0
                          ? " |\n"
                          : (met ? " met |\n" : " not met |\n"));
    }
    return 0;
}
