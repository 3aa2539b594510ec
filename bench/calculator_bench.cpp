// Benchmarks of the calculator windows: the Graphics page's OK to a drawn plot
// window for every plot kind (offscreen; the surface also at Steps 999 and
// 999, which graph_bench's SurfaceWindow rows take apart into tabulation and
// paint), the opening of a long history's drop-down before and after a
// calculation, a pasted text of 2 MB calculated from the input line, the
// program's start to a drawn main window beside a minimal Qt window's, and its
// close to the end of its process beside the close with an empty history; each
// row's comment says what its counters mean. Run from the build folder's bench/
// (a Release build), with a display: an X server, or Xvfb (Xvfb :57 & then
// DISPLAY=:57), or QT_QPA_PLATFORM=offscreen. The start and close rows start
// programs of their own: run them on cores nothing else uses, and on a shared
// machine note its load and compare only rows measured in the same run,
// repeated:
//   uptime; taskset -c 6,7 ./calculator_bench --benchmark_filter='BM_CloseWithHistory'; uptime
//   uptime; taskset -c 6,7 ./calculator_bench --benchmark_filter='BM_StartUpToDrawnMainWindow'; uptime
//   ./calculator_bench --benchmark_filter='BM_OpenHistoryDropDown/entries:1000000'
//   ./calculator_bench --benchmark_filter='BM_GraphicsPageOK'
//   ./calculator_bench --benchmark_filter='OK/kind:3/steps:999'    (the surface at 999 x 999)
//   ./calculator_bench --benchmark_filter='BM_PasteLongTextAndEnter'
#include "calculator/Rescu.h"
#include "controls/ZarvoTrctrls.h"
#include "engine/NlxMain.h"
#include "platform/BusyState.h"
#include "platform/DataFolder.h"
#include "platform/MessageDlg.h"
#include "plot/Plot.h"
#include "plotwindows/ContourPlot.h"
#include "plotwindows/Plot2D.h"
#include "plotwindows/PolarTee.h"
#include "plotwindows/SURFACETee.h"
#include "plotwindows/chart/Chart.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Notes the first paint of a widget that `watched` chooses: whether it came
// and when, in milliseconds from the note's making.
class PaintSeen : public QObject
{
public:
    explicit PaintSeen(std::function<bool(QWidget &)> watched) : watched_(std::move(watched))
    {
        clock_.start();
        qApp->installEventFilter(this);
    }
    // A paint of any widget of `window`.
    explicit PaintSeen(QWidget *window) : PaintSeen([window](QWidget &w) { return w.window() == window; }) {}
    ~PaintSeen() override { qApp->removeEventFilter(this); }
    bool seen = false;
    double ms = -1;
    double Elapsed() const { return double(clock_.nsecsElapsed()) / 1e6; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen && event->type() == QEvent::Paint)
            if (auto *widget = qobject_cast<QWidget *>(watched); widget && watched_(*widget)) {
                seen = true;
                ms = Elapsed();
            }
        return false;
    }

private:
    std::function<bool(QWidget &)> watched_;
    QElapsedTimer clock_;
};

// The events are handled until the paint has been seen; a paint is put on
// the screen within the same pass.
bool WaitUntilDrawn(PaintSeen &paint)
{
    for (int pass = 0; pass < 1000 && !paint.seen; ++pass)
        QApplication::processEvents();
    return paint.seen;
}

enum PlotKind { Fx = 0, Contour = 1, Surface = 3, Polar = 4 };

// The program's windows on a data folder of their own, the Graphics page
// open with one kind chosen and its fields filled.
class GraphicsPage
{
public:
    GraphicsPage(int kind, int steps)
    {
        DataFolder::SetProgramDir(dir_.path());
        boxes_.answerAlways(mrOk);
        windows_ = std::make_unique<TProgramWindows>();
        fmCalc->show();
        QApplication::processEvents();
        const char *input = kind == Fx ? "sin(X)" : kind == Polar ? "1+sin(3*X)" : "sin(X)*cos(Y)";
        Find<QLineEdit>("Edit1")->setText(QString::fromLatin1(input));
        Find<QTabWidget>("pcCalc")->setCurrentIndex(3);
        Find<TZarvoRadioGroup>("rgPlot")->setItemIndex(kind);
        Find<QLineEdit>("edFromX")->setText(kind == Polar ? QStringLiteral("0") : QStringLiteral("-3"));
        Find<QLineEdit>("edToX")->setText(kind == Polar ? QStringLiteral("360") : QStringLiteral("3"));
        Find<QLineEdit>("edStepsX")->setText(QString::number(steps));
        Find<QLineEdit>("edFromY")->setText(QStringLiteral("-3"));
        Find<QLineEdit>("edToY")->setText(QStringLiteral("3"));
        Find<QLineEdit>("edStepsY")->setText(QString::number(steps));
        QApplication::processEvents();
    }
    ~GraphicsPage()
    {
        windows_.reset();
        DataFolder::SetProgramDir(QString());
        ResetEngineState();
    }

    template <typename T>
    T *Find(const char *name) const
    {
        return fmCalc->findChild<T *>(QLatin1String(name));
    }

private:
    QTemporaryDir dir_;
    MessageDlgScript boxes_;
    std::unique_ptr<TProgramWindows> windows_;
};

QWidget *TargetWindow(int kind)
{
    switch (kind) {
    case Fx: return fmPlot2D;
    case Contour: return fmContourPlot;
    case Surface: return fmSurfaceTee;
    default: return PolarForm;
    }
}

// OK on the Graphics page until the plot window shows the plot. With
// `lean` the page's progress bar does not repaint and nothing pumps
// messages: the difference is what the two cost.
void BM_GraphicsPageOK(benchmark::State &state)
{
    const int kind = int(state.range(0));
    const int steps = int(state.range(1));
    const bool lean = state.range(2) != 0;
    GraphicsPage page(kind, steps);
    auto *ok = page.Find<QPushButton>("bbOK");
    auto *gauge = page.Find<QProgressBar>("Gauge");
    QWidget *window = TargetWindow(kind);
    if (lean) {
        gauge->setUpdatesEnabled(false);
        SetEngineHost(nullptr);
    }
    for (auto _ : state) {
        PaintSeen paint(window);
        ok->click();
        if (!WaitUntilDrawn(paint)) {
            state.SkipWithError("the plot window was not drawn");
            break;
        }
        state.PauseTiming();
        // The 2D and polar windows keep adding series: one at a time here.
        if (kind == Fx)
            fmPlot2D->Chart->ClearAll();
        else if (kind == Polar)
            PolarForm->Chart1()->RemoveAllSeries();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (lean) {
        SetEngineHost(fmCalc);
        gauge->setUpdatesEnabled(true);
    }
}
BENCHMARK(BM_GraphicsPageOK)
    ->ArgNames({"kind", "steps", "lean"})
    ->ArgsProduct({{Fx}, {1000, 16000}, {0, 1}})
    ->ArgsProduct({{Contour}, {100}, {0, 1}})
    ->ArgsProduct({{Surface}, {50, 999}, {0, 1}})
    ->ArgsProduct({{Polar}, {999}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct StartTimes
{
    double WallMs = -1;
    // The probe's own processor time, which a loaded machine does not
    // stretch as it does the wall clock.
    double CpuMs = -1;
    // The most memory the probe held until its window was drawn, in megabytes.
    double PeakMb = -1;
    // When it was closed: from the drawn window to the end of the program's
    // process, the part of that from the close's request on (the rest is
    // the start's, which goes on after the first picture), and the most
    // memory it held over its whole run.
    double CloseMs = -1;
    double RequestedCloseMs = -1;
    double RunPeakMb = -1;
};

// From starting `program` with `arguments` to its report of a drawn window;
// with "--close" among them, on to the end of the closed program's process.
StartTimes StartToDrawn(const QString &program, const QStringList &arguments = {})
{
    const QByteArray path = program.toLocal8Bit();
    std::vector<QByteArray> given;
    for (const QString &argument : arguments)
        given.push_back(argument.toLocal8Bit());
    std::vector<char *> argv{const_cast<char *>(path.constData())};
    for (QByteArray &argument : given)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const bool untilClosed = arguments.contains(QStringLiteral("--close"));
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return {};
    }
    QByteArray said;
    char buffer[256];
    ssize_t n = 0;
    StartTimes times;
    auto readUntil = [&](const char *word) {
        while (!said.contains(word) && (n = read(out[0], buffer, sizeof buffer)) > 0)
            said.append(buffer, n);
        return double(clock.nsecsElapsed()) / 1e6;
    };
    // The number of kilobytes on the line of `word`, once the line is whole.
    auto kilobytesAfter = [&](const char *word) {
        const qsizetype at = said.indexOf(word);
        if (at < 0)
            return -1.0;
        while (said.indexOf('\n', at) < 0 && (n = read(out[0], buffer, sizeof buffer)) > 0)
            said.append(buffer, n);
        const qsizetype from = at + qsizetype(std::strlen(word));
        return said.mid(from, said.indexOf('\n', at) - from).trimmed().toDouble();
    };
    times.WallMs = readUntil("drawn");
    // "drawn" and the probe's peak memory until then.
    times.PeakMb = kilobytesAfter("drawn") / 1024;
    double closing = -1;
    if (untilClosed) {
        closing = readUntil("closing");
        // "ended" and the whole run's peak, once the program's process is gone.
        readUntil("ended");
        times.RunPeakMb = kilobytesAfter("ended") / 1024;
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (untilClosed) {
        const double end = double(clock.nsecsElapsed()) / 1e6;
        times.CloseMs = end - times.WallMs;
        times.RequestedCloseMs = end - closing;
    }
    if (!said.contains("drawn") || (untilClosed && !said.contains("ended")) || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {};
    times.CpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                  (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    return times;
}

// The data folder of a start: the probe's own (the files shipped with the
// program), one whose user files are large, or one whose history is long.
enum StartData {
    ShippedFiles = 0,
    ManyUserVariables = 1,
    LongFunctionLine = 2,
    HistoryOf1e5Lines = 3,
    HistoryOf1e6Lines = 4,
};

// The files shipped with the program, copied into the folder.
bool CopyShippedFiles(const QTemporaryDir &dir)
{
    for (const char *name : {"Nolix.CON", "Nolix.USR", "Nolix.FNC"}) {
        const QString file = QString::fromLatin1(name);
        if (!QFile::copy(QApplication::applicationDirPath() + QLatin1Char('/') + file, dir.filePath(file)))
            return false;
    }
    return true;
}

// A history file's text: `inputs` and `results` entries, as a day's
// calculations leave them.
QByteArray HistoryText(int inputs, int results)
{
    QByteArray content = QByteArray::number(inputs) + "\r\n";
    for (int i = 0; i < inputs; ++i)
        content += "sin(" + QByteArray::number(i) + "*X)+" + QByteArray::number(i) + "/7\r\n";
    content += QByteArray::number(results) + "\r\n";
    for (int i = 0; i < results; ++i)
        content += QByteArray::number(i / 7.0 + 0.5, 'g', 10) + "\r\n";
    return content;
}

// A history of `lines` lines, half of them inputs, half results; or of
// `lines` inputs alone.
bool WriteHistory(const QTemporaryDir &dir, int lines, bool inputsAlone = false)
{
    QFile history(dir.filePath(QStringLiteral("Nolix.HST")));
    if (!history.open(QIODevice::WriteOnly))
        return false;
    const QByteArray content = inputsAlone ? HistoryText(lines, 0) : HistoryText(lines / 2, lines / 2);
    return history.write(content) == content.size();
}

// A data folder for `data`: the shipped constants with 40,000 user variables
// or one user function of 100,000 parameter uses; the shipped files with a
// history of 10^5 or 10^6 lines; the shipped files alone for ShippedFiles.
QString DataFolderFor(const QTemporaryDir &dir, int data)
{
    if (data == HistoryOf1e5Lines || data == HistoryOf1e6Lines || data == ShippedFiles) {
        const int lines = data == HistoryOf1e5Lines ? 100000 : data == HistoryOf1e6Lines ? 1000000 : 0;
        return CopyShippedFiles(dir) && (lines == 0 || WriteHistory(dir, lines)) ? dir.path() : QString();
    }
    const QString shipped = QApplication::applicationDirPath() + QStringLiteral("/Nolix.CON");
    QFile::copy(shipped, dir.filePath(QStringLiteral("Nolix.CON")));
    QFile variables(dir.filePath(QStringLiteral("Nolix.USR")));
    QFile functions(dir.filePath(QStringLiteral("Nolix.FNC")));
    if (!variables.open(QIODevice::WriteOnly) || !functions.open(QIODevice::WriteOnly))
        return QString();
    if (data == ManyUserVariables)
        for (int i = 0; i < 40000; ++i)
            variables.write("v" + QByteArray::number(i) + " = " + QByteArray::number(i * 1.2345678901, 'g', 12) +
                            "\r\n");
    if (data == LongFunctionLine)
        functions.write("f(x) = x" + QByteArray("+x").repeated(99999) + "\r\n");
    return dir.path();
}

double FileMb(const QString &path)
{
    return QFileInfo(path).size() / (1024.0 * 1024.0);
}

// The program's start to its drawn main window (the iteration's time) and
// a minimal Qt window's beside it, bare and with a line of text, started in
// turn so that all meet the same load; the counters are medians and their
// ratios, by the wall clock and by the processor time the probes used. The
// argument chooses the data folder (StartData). A start with other data than
// the shipped files also has the start with the shipped files alone (an
// empty history) beside it: with large user files it is to take about that
// time, with a history of 10^5 lines at most 1.3 times and of 10^6 lines at
// most 3 times that time, and the memory a history adds is to stay within 3
// times its file's size.
void BM_StartUpToDrawnMainWindow(benchmark::State &state)
{
    const QString folder = QApplication::applicationDirPath();
    const QString program = folder + QStringLiteral("/nolix_start_probe");
    const QString minimal = folder + QStringLiteral("/minimal_window_probe");
    QTemporaryDir dir, emptyDir;
    const int data = static_cast<int>(state.range(0));
    const QString dataFolder = data == ShippedFiles ? QString() : DataFolderFor(dir, data);
    const QString emptyFolder = data == ShippedFiles ? QString() : DataFolderFor(emptyDir, ShippedFiles);
    if (data != ShippedFiles && (dataFolder.isEmpty() || emptyFolder.isEmpty())) {
        state.SkipWithError("the data folder could not be written");
        return;
    }
    auto inFolder = [](const QString &path) { return path.isEmpty() ? QStringList() : QStringList{path}; };
    std::vector<double> programWall, minimalWall, programCpu, minimalCpu, textWall, programPeak, emptyWall, emptyPeak;
    for (auto _ : state) {
        const StartTimes m = StartToDrawn(minimal);
        const StartTimes t = StartToDrawn(minimal, {QStringLiteral("text")});
        const StartTimes p = StartToDrawn(program, inFolder(dataFolder));
        const StartTimes e = data == ShippedFiles ? p : StartToDrawn(program, inFolder(emptyFolder));
        if (m.CpuMs < 0 || t.CpuMs < 0 || p.CpuMs < 0 || e.CpuMs < 0) {
            state.SkipWithError("a probe did not report a drawn window");
            break;
        }
        minimalWall.push_back(m.WallMs);
        textWall.push_back(t.WallMs);
        programWall.push_back(p.WallMs);
        minimalCpu.push_back(m.CpuMs);
        programCpu.push_back(p.CpuMs);
        programPeak.push_back(p.PeakMb);
        emptyWall.push_back(e.WallMs);
        emptyPeak.push_back(e.PeakMb);
        state.SetIterationTime(p.WallMs / 1000);
    }
    const double pw = Median(programWall), mw = Median(minimalWall), tw = Median(textWall);
    const double pc = Median(programCpu), mc = Median(minimalCpu);
    state.counters["program_ms"] = pw;
    state.counters["minimal_ms"] = mw;
    state.counters["ratio"] = mw > 0 ? pw / mw : 0;
    // Beside the minimal window with a line of text, which sets up the fonts
    // as any window with text must.
    state.counters["text_window_ms"] = tw;
    state.counters["text_ratio"] = tw > 0 ? pw / tw : 0;
    state.counters["program_cpu_ms"] = pc;
    state.counters["minimal_cpu_ms"] = mc;
    state.counters["cpu_ratio"] = mc > 0 ? pc / mc : 0;
    state.counters["peak_mb"] = Median(programPeak);
    if (data == ShippedFiles)
        return;
    const double ew = Median(emptyWall);
    state.counters["empty_ms"] = ew;
    state.counters["vs_empty"] = ew > 0 ? pw / ew : 0;
    state.counters["empty_peak_mb"] = Median(emptyPeak);
    if (data == HistoryOf1e5Lines || data == HistoryOf1e6Lines) {
        const double file = FileMb(dir.filePath(QStringLiteral("Nolix.HST")));
        state.counters["history_mb"] = file;
        state.counters["added_mb_per_file_mb"] = file > 0 ? (Median(programPeak) - Median(emptyPeak)) / file : 0;
    }
}
BENCHMARK(BM_StartUpToDrawnMainWindow)
    ->DenseRange(ShippedFiles, HistoryOf1e6Lines)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// The close of the main window, as the user closes it once it is drawn, to
// the end of the program's process (the settings and the history written,
// the windows and the application gone, the process's memory given back),
// with a history of the argument's size (StartData: none, 10^5 or 10^6
// lines), and beside it, started in turn so that both meet the same load, the
// close with an empty history. The iteration's time and close_ms run from the
// drawn window, as a user who closes the window at once waits;
// requested_close_ms from the moment the close is asked for, as a user who
// has worked in the window waits. The close of a 10^6-line history is to take
// at most twice the empty one's (vs_empty), and the memory the history adds
// over the whole run, the close included, at most twice its file's size
// (added_mb_per_file_mb).
void BM_CloseWithHistory(benchmark::State &state)
{
    const QString program = QApplication::applicationDirPath() + QStringLiteral("/nolix_start_probe");
    QTemporaryDir dir, emptyDir;
    const int data = static_cast<int>(state.range(0));
    const QString dataFolder = DataFolderFor(dir, data);
    const QString emptyFolder = DataFolderFor(emptyDir, ShippedFiles);
    if (dataFolder.isEmpty() || emptyFolder.isEmpty()) {
        state.SkipWithError("the data folder could not be written");
        return;
    }
    // The close writes the history back as it read it: each run starts from
    // the same file.
    const double file = FileMb(dir.filePath(QStringLiteral("Nolix.HST")));
    std::vector<double> closes, emptyCloses, requested, emptyRequested, peaks, emptyPeaks;
    for (auto _ : state) {
        const StartTimes p = StartToDrawn(program, {QStringLiteral("--close"), dataFolder});
        const StartTimes e = StartToDrawn(program, {QStringLiteral("--close"), emptyFolder});
        if (p.CloseMs < 0 || e.CloseMs < 0) {
            state.SkipWithError("a probe did not report its end");
            break;
        }
        closes.push_back(p.CloseMs);
        emptyCloses.push_back(e.CloseMs);
        requested.push_back(p.RequestedCloseMs);
        emptyRequested.push_back(e.RequestedCloseMs);
        peaks.push_back(p.RunPeakMb);
        emptyPeaks.push_back(e.RunPeakMb);
        state.SetIterationTime(p.CloseMs / 1000);
    }
    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0; };
    const double close = Median(closes), emptyClose = Median(emptyCloses);
    const double request = Median(requested), emptyRequest = Median(emptyRequested);
    const double peak = Median(peaks), emptyPeak = Median(emptyPeaks);
    state.counters["close_ms"] = close;
    state.counters["empty_close_ms"] = emptyClose;
    state.counters["vs_empty"] = ratio(close, emptyClose);
    state.counters["requested_close_ms"] = request;
    state.counters["empty_requested_close_ms"] = emptyRequest;
    state.counters["requested_vs_empty"] = ratio(request, emptyRequest);
    state.counters["run_peak_mb"] = peak;
    state.counters["empty_run_peak_mb"] = emptyPeak;
    if (file > 0) {
        state.counters["history_mb"] = file;
        state.counters["added_mb_per_file_mb"] = (peak - emptyPeak) / file;
    }
}
BENCHMARK(BM_CloseWithHistory)
    ->Arg(ShippedFiles)
    ->Arg(HistoryOf1e5Lines)
    ->Arg(HistoryOf1e6Lines)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

enum OpenBy { ArrowClick = 0, AltDown = 1 };

// The input line's history drop-down of the argument's number of entries
// opened as the user opens it, by a click on its arrow or by Alt+Down, until
// the open list is drawn, and closed again. Each iteration opens it twice:
// once as it was at the last opening (unchanged_ms), and once after a
// calculation typed into the input line has added its entry (the iteration's
// time, after_calculation_ms), as between two openings in use. The opening
// after a calculation is to take the time of an unchanged one (ratio
// after_vs_unchanged), and opening is to cost about the same for any number
// of entries.
void BM_OpenHistoryDropDown(benchmark::State &state)
{
    const int entries = int(state.range(0));
    const auto by = OpenBy(state.range(1));
    QTemporaryDir dir;
    // Inputs alone: 10^6 of them and as many results would pass the size up
    // to which a history file is read.
    if (!WriteHistory(dir, entries, true)) {
        state.SkipWithError("the history could not be written");
        return;
    }
    DataFolder::SetProgramDir(dir.path());
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    {
        TProgramWindows windows;
        fmCalc->show();
        QApplication::processEvents();
        auto *list = fmCalc->findChild<QComboBox *>(QStringLiteral("cbHistory"));
        auto *input = fmCalc->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        QAbstractItemView *view = list->view();
        const QPoint arrow(list->width() - 6, list->height() / 2);
        // Milliseconds from the user's opening to the open list drawn, the
        // list closed again afterwards; negative when it did not open.
        auto open = [&] {
            PaintSeen paint(view->window());
            QElapsedTimer clock;
            clock.start();
            if (by == ArrowClick)
                QTest::mouseClick(list, Qt::LeftButton, {}, arrow);
            else
                QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
            const bool drawn = view->isVisible() && WaitUntilDrawn(paint);
            const double ms = double(clock.nsecsElapsed()) / 1e6;
            list->hidePopup();
            QApplication::processEvents();
            return drawn ? ms : -1;
        };
        std::vector<double> unchanged, afterCalculation;
        int calculation = 0;
        open();
        for (auto _ : state) {
            const double before = open();
            // Typed into the input line, which the user clicks into first.
            QTest::mouseClick(input, Qt::LeftButton);
            input->selectAll();
            QTest::keyClicks(input, QStringLiteral("2+%1/7").arg(++calculation));
            QTest::keyClick(input, Qt::Key_Return);
            QApplication::processEvents();
            const double after = open();
            if (before < 0 || after < 0) {
                state.SkipWithError("the drop-down did not open");
                break;
            }
            unchanged.push_back(before);
            afterCalculation.push_back(after);
            state.SetIterationTime(after / 1000);
        }
        if (list->count() < entries + calculation)
            state.SkipWithError("the history was not read whole, or a calculation added no entry");
        const double u = Median(unchanged), a = Median(afterCalculation);
        state.counters["unchanged_ms"] = u;
        state.counters["after_calculation_ms"] = a;
        state.counters["after_vs_unchanged"] = u > 0 ? a / u : 0;
    }
    DataFolder::SetProgramDir(QString());
    ResetEngineState();
}
BENCHMARK(BM_OpenHistoryDropDown)
    ->ArgNames({"entries", "by"})
    ->ArgsProduct({{100, 100000, 1000000}, {ArrowClick, AltDown}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The texts of the long pastes, each of about 2 MB.
enum LongText {
    NestedParentheses = 0, // 10^6 of them around a number: too deep for the engine
    LongSum = 1,           // 1+1+...+1: a result, recorded in the histories and on the tape
    SumWithBlanks = 2,     // 1 + 1 + ... + 1 + ( : a ")" missing at the end, blanks before it
};

QString LongInput(LongText kind)
{
    switch (kind) {
    case NestedParentheses:
        return QString(1000000, QLatin1Char('(')) + QLatin1Char('1') + QString(1000000, QLatin1Char(')'));
    case LongSum:
        return QStringLiteral("1+").repeated(1000000) + QLatin1Char('1');
    default:
        return QStringLiteral("1 + ").repeated(500000) + QLatin1Char('(');
    }
}

// A long text (LongText) pasted and calculated as the user does it: Ctrl+V
// into the empty input line, then Enter, until the window has drawn the
// answer (the iteration's time). The counters: the paste until the line is
// drawn, and from Enter to the keypad drawn disabled. The whole is to take
// about what the engine and one drawing of the line take, and the busy state
// is to show before the engine begins.
void BM_PasteLongTextAndEnter(benchmark::State &state)
{
    QTemporaryDir dir;
    DataFolder::SetProgramDir(dir.path());
    MessageDlgScript boxes;
    boxes.answerAlways(mrOk);
    const QString text = LongInput(LongText(state.range(0)));
    std::vector<double> pastes, busyDrawn;
    {
        TProgramWindows windows;
        fmCalc->show();
        QApplication::processEvents();
        auto *edit = fmCalc->findChild<QLineEdit *>(QStringLiteral("Edit1"));
        auto *result = fmCalc->findChild<QLineEdit *>(QStringLiteral("Edit2"));
        auto *pages = fmCalc->findChild<QTabWidget *>(QStringLiteral("pcCalc"));
        for (auto _ : state) {
            // A text set by the program leaves no undo steps behind.
            edit->setText(QString());
            result->clear();
            edit->setFocus();
            QApplication::clipboard()->setText(text);
            QApplication::processEvents();
            {
                PaintSeen line([edit](QWidget &w) { return &w == edit; });
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
                if (edit->text().size() != text.size() || !WaitUntilDrawn(line)) {
                    state.SkipWithError("the text was not pasted whole");
                    break;
                }
                pastes.push_back(line.Elapsed());
            }
            // The pages are disabled only while a calculation runs.
            PaintSeen busy([pages](QWidget &w) { return (&w == pages || pages->isAncestorOf(&w)) && !w.isEnabled(); });
            PaintSeen answer([edit](QWidget &w) { return &w == edit && !BusyState::isBusy(); });
            QTest::keyClick(edit, Qt::Key_Return);
            if (result->text().isEmpty() || !WaitUntilDrawn(answer)) {
                state.SkipWithError("the result line shows nothing");
                break;
            }
            state.SetIterationTime(answer.Elapsed() / 1000);
            busyDrawn.push_back(busy.ms);
        }
    }
    state.counters["paste_ms"] = Median(pastes);
    state.counters["busy_drawn_ms"] = Median(busyDrawn);
    DataFolder::SetProgramDir(QString());
    ResetEngineState();
}
BENCHMARK(BM_PasteLongTextAndEnter)
    ->ArgName("text")
    ->DenseRange(NestedParentheses, SumWithBlanks)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
