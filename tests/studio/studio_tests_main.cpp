// Runs every test class of the studio, one after another, in one process
// (one QApplication); the exit status counts the failed test functions.
#include <QApplication>

int RunStudioTest(int argc, char** argv);
int RunQuestionsTest(int argc, char** argv);
int RunEditingTest(int argc, char** argv);
int RunViewTest(int argc, char** argv);
int RunBackgroundTest(int argc, char** argv);
int RunServerTest(int argc, char** argv);
int RunKindsTest(int argc, char** argv);
int RunLookTest(int argc, char** argv);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    for (auto* run : {RunStudioTest, RunQuestionsTest, RunEditingTest, RunViewTest, RunBackgroundTest, RunKindsTest,
                      RunLookTest, RunServerTest})
        failed += run(argc, argv);
    return failed;
}
