// Entry point of the benchmarks. Every benchmark file registers its own
// benchmarks; they all run with a QApplication (off screen: the reports
// measure their texts in real fonts, the start-up makes the main window), so
// that threads, event loops and queued calls behave as they do in the program.

#include <QApplication>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The conversion benchmark runs the web engine: without a GPU, and
    // without its sandbox when run as root.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    if (::getuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Every large block comes fresh from the kernel, as at the program's
    // start: by default the allocator raises its threshold after the first
    // large block is freed, and the next runs would reuse memory already
    // touched, which no start-up finds.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
