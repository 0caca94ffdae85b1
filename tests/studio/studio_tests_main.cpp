// Runs every test class of the studio, one after another, in one process
// (one QApplication); the exit status counts the failed test functions.
#include "studio/background_task.h"

#include <QApplication>
#include <QLoggingCategory>

int RunStudioTest(int argc, char** argv);
int RunQuestionsTest(int argc, char** argv);
int RunEditingTest(int argc, char** argv);
int RunViewTest(int argc, char** argv);
int RunBackgroundTest(int argc, char** argv);
int RunKindsTest(int argc, char** argv);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The offscreen platform says of each window that it cannot pass on size
    // hints; that is noise here.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.*.warning=false"));
    int failed = 0;
    for (auto* run : {RunStudioTest, RunQuestionsTest, RunEditingTest, RunViewTest, RunBackgroundTest, RunKindsTest})
        failed += run(argc, argv);
    return failed;
}
