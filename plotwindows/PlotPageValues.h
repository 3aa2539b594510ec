#pragma once
// TPlotPageValues and TPlotOutcome: what the Graphics page hands a tabulation and what it hands back.

#include <QString>

#include "platform/Color.h"
#include "platform/Pacer.h"

#include <cstdint>
#include <functional>
#include <string>

// The Graphics page's fields as OK has checked them.
struct TPlotPageValues
{
    std::string Input;   // the input line, Windows-1252
    bool ComplexMode = false;
    QString XName;       // edX
    QString YName;       // edY
    QString Title;       // edTitle
    QString Legend;      // edLegend
    long double FromX = 0;
    long double ToX = 0;
    int32_t StepsX = 1;
    long double FromY = 0;
    long double ToY = 0;
    int32_t StepsY = 1;
    // Contour lines: the number of levels (edNumCont, 10 when not a number).
    int32_t ContourCount = 10;
    // The contour window's vertical exaggeration (0 when not a number).
    double Exaggerate = 0;
    // f(x): the colour chosen with "Color" for the new series; -1 for the
    // plot's next free colour.
    TColor SeriesColor = -1;
    // The page's progress bar, 0 to 100.
    std::function<void(int)> Progress;
};

enum class TPlotResult : uint8_t {
    Done,
    // The engine failed at a point: its error is in ErrorCode, ErrorPosition
    // and ErrorLength (positions in the text evaluated).
    Failed,
    // Refused before anything changed; the user has been told why.
    Refused,
    // The series being filled went away meanwhile (the user deleted it):
    // nothing to report.
    Abandoned,
};

struct TPlotOutcome
{
    TPlotResult Result = TPlotResult::Done;
    int32_t ErrorCode = 0;
    int32_t ErrorPosition = 0;
    int32_t ErrorLength = 0;
    bool Ok() const { return Result == TPlotResult::Done; }
};

// The text without its blanks, as the engine evaluates it at every point.
std::string WithoutBlanks(const std::string &text);

struct TPointValue;
// The outcome of a run that ends at a point the engine could not evaluate.
TPlotOutcome PointFailure(const TPointValue &point);
// The same for a grid, which also gives the special functions their start
// precision back (choosing a grid plot lowered it).
TPlotOutcome GridPointFailure(const TPointValue &point);

// While a tabulation runs: the hourglass, and the page's progress. The bar
// repaints at once whenever it is told (it must: most tabulations let no
// events through), which costs more than many points, so it is told at most
// every ProgressInterval, and only a changed percentage; once it has moved,
// the last point's percentage is always shown. A tabulation shorter than
// the interval leaves the bar alone. At the end, on every path, the progress
// goes back to 0 and the cursor to the default.
class TTabulationRun
{
public:
    static constexpr int64_t ProgressInterval = 50'000'000; // nanoseconds

    explicit TTabulationRun(const std::function<void(int)> &progress);
    ~TTabulationRun();
    TTabulationRun(const TTabulationRun &) = delete;
    TTabulationRun &operator=(const TTabulationRun &) = delete;

    // `points` of `total` are done.
    void Done(long long points, long long total);

private:
    const std::function<void(int)> &progress_;
    Pacer pacer_{ProgressInterval};
    int shown_ = -1;
};
