// GraphContours (tracing): one level through the grid's cells, segments joined into polylines, and grid interpolation.
#include "graph/GraphContours.h"

#include "graph/GraphFloatText.h"
#include "platform/NumberText.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>

namespace {

bool isMissing(double z)
{
    // A value counts as missing when it is MissingValue of either sign.
    return std::fabs(z) == MissingValue;
}

// The level as its 12-digit text reads back, so that levels typed by the
// user and levels computed from a range meet the same grid values.
bool roundedLevel(double level, double &rounded)
{
    // The level is formatted and read back; a level whose text does not parse gives false, and
    // TraceLevel then traces nothing.
    const std::string text = GraphFloatText::General(level, 12, 2);
    const std::optional<double> read = NumberText::textToReal(QString::fromStdString(text));
    if (!read)
        return false;
    rounded = *read;
    return true;
}

struct Vertex
{
    // A grid corner or a cell centre, with its value.
    double X, Y, Z;
};

// The crossing of the level with the edge from s to e. Every edge is handed
// in from the same end by every cell and triangle that shares it, so shared
// crossings come out bit for bit the same; t of exactly 0 or 1 is the vertex
// itself.
bool crossing(const Vertex &s, const Vertex &e, double level, TRealPoint &p)
{
    // Equal ends give no single crossing; an edge lying on the level is handled by the caller. For
    // s.Z 1, e.Z 3 and level 2, t is 0.5 and p the midpoint.
    if (s.Z == e.Z)
        return false;
    const double t = (level - s.Z) / (e.Z - s.Z);
    // Also rejects a t that is NaN.
    if (!(t >= 0 && t <= 1))
        return false;
    if (t == 0)
        p = {s.X, s.Y};
    else if (t == 1)
        p = {e.X, e.Y};
    else
        p = {s.X + t * (e.X - s.X), s.Y + t * (e.Y - s.Y)};
    return true;
}

// Repairs the missing corners of a cell where the pattern allows; false for
// a cell that keeps a missing corner.
bool repairCorners(double z[5])
{
    // Bits 1 to 4 mark missing corners, so z1 to z4 are 2, 4, 8 and 16. Corners run (i,j),
    // (i+1,j), (i+1,j+1), (i,j+1), so 1 and 3 are opposite, as are 2 and 4.
    int mask = 0;
    for (int k = 1; k <= 4; ++k)
        if (isMissing(z[k]))
            mask |= 1 << k;
    const int z1 = 2, z2 = 4, z3 = 8, z4 = 16;
    switch (mask) {
    case 0:
        return true;
    // A single missing corner takes the mean of its two neighbours: with z1 missing, z2 = 4 and z4
    // = 6, z1 becomes 5.
    case z1:
        z[1] = (z[2] + z[4]) / 2;
        return true;
    case z3:
        z[3] = (z[2] + z[4]) / 2;
        return true;
    case z2:
        z[2] = (z[1] + z[3]) / 2;
        return true;
    case z4:
        z[4] = (z[1] + z[3]) / 2;
        return true;
    // With three missing, all take the value of the one corner left.
    case z1 | z2 | z3:
        z[1] = z[2] = z[3] = z[4];
        return true;
    case z1 | z2 | z4:
        z[1] = z[2] = z[4] = z[3];
        return true;
    case z1 | z3 | z4:
        z[1] = z[3] = z[4] = z[2];
        return true;
    case z2 | z3 | z4:
        z[2] = z[3] = z[4] = z[1];
        return true;
    // Two missing on the top side (3 and 4) or on the right side (2 and 3) copy the opposite side,
    // leaving the cell constant across it.
    case z3 | z4:
        z[4] = z[1];
        z[3] = z[2];
        return true;
    case z2 | z3:
        z[2] = z[1];
        z[3] = z[4];
        return true;
    // Any other pattern, such as two missing on the bottom or left side, a diagonal pair or all
    // four, leaves the cell untraced.
    default:
        return false;
    }
}

bool near(double a, double b, double tolerance)
{
    // Strictly less, so a tolerance of 0 matches nothing.
    return std::fabs(a - b) < tolerance;
}

// A line of one straight grid line that holds the new one: the new one is a
// copy from the neighbouring cell.
bool isDuplicate(const ContourLine &c, const ContourLine &n)
{
    // Judged on the end points only and by exact equality: both on the same vertical grid line,
    // with n's y span inside c's; likewise on a horizontal one.
    if (c.StartX == c.EndX && n.StartX == n.EndX && c.StartX == n.StartX)
        return std::min(n.StartY, n.EndY) >= std::min(c.StartY, c.EndY) &&
               std::max(n.StartY, n.EndY) <= std::max(c.StartY, c.EndY);
    if (c.StartY == c.EndY && n.StartY == n.EndY && c.StartY == n.StartY)
        return std::min(n.StartX, n.EndX) >= std::min(c.StartX, c.EndX) &&
               std::max(n.StartX, n.EndX) <= std::max(c.StartX, c.EndX);
    return false;
}

// Which end of c meets which end of n.
enum JoinKind { NoJoin, EndToStart, EndToEnd, StartToStart, StartToEnd };

JoinKind joinKind(const ContourLine &c, const ContourLine &n, double tx, double ty)
{
    // Ends meet when both coordinates lie within the tolerances; the kinds are tried in this order
    // and the first that fits wins: with tx 1e-5, c ending at (1,2) and n starting at (1.000001,2)
    // give EndToStart.
    auto meets = [&](double ax, double ay, double bx, double by) { return near(ax, bx, tx) && near(ay, by, ty); };
    if (meets(c.EndX, c.EndY, n.StartX, n.StartY))
        return EndToStart;
    if (meets(c.EndX, c.EndY, n.EndX, n.EndY))
        return EndToEnd;
    if (meets(c.StartX, c.StartY, n.StartX, n.StartY))
        return StartToStart;
    if (meets(c.StartX, c.StartY, n.EndX, n.EndY))
        return StartToEnd;
    return NoJoin;
}

// C takes n's points beyond the joining one; a bare segment brings its far
// end only.
void join(ContourLine &c, ContourLine &n, JoinKind kind)
{
    // The pair keeps the anchor of the segment with the lower gradient value, and that value with
    // it.
    if (n.BestGradient < c.BestGradient) {
        c.X1 = n.X1, c.Y1 = n.Y1, c.X2 = n.X2, c.Y2 = n.Y2;
        c.BestGradient = n.BestGradient;
    }
    // A bare segment gets its two ends as points, so every case below can copy points.
    if (n.Points.empty())
        n.Points = {TRealPoint{n.StartX, n.StartY}, TRealPoint{n.EndX, n.EndY}};
    auto &p = n.Points;
    switch (kind) {
    case EndToStart:
        // n's joining point is left out, as c already has it: c = [A,B] and n = [B,C,D] give
        // [A,B,C,D].
        c.Points.insert(c.Points.end(), std::next(p.begin()), p.end());
        c.EndX = n.EndX, c.EndY = n.EndY;
        break;
    case EndToEnd:
        // EndToEnd appends n reversed, StartToStart prepends it reversed, StartToEnd prepends it
        // as it stands.
        c.Points.insert(c.Points.end(), std::next(p.rbegin()), p.rend());
        c.EndX = n.StartX, c.EndY = n.StartY;
        break;
    case StartToStart:
        c.Points.insert(c.Points.begin(), p.rbegin(), std::prev(p.rend()));
        c.StartX = n.EndX, c.StartY = n.EndY;
        break;
    case StartToEnd:
        c.Points.insert(c.Points.begin(), p.begin(), std::prev(p.end()));
        c.StartX = n.StartX, c.StartY = n.StartY;
        break;
    case NoJoin:
        break;
    }
    // n's label now points at c; c keeps its own label if it had one.
    if (n.Label) {
        n.Label->Line = &c;
        if (!c.Label)
            c.Label = n.Label;
    }
}

} // namespace

void TContour::JoinTolerance(double &tx, double &ty) const
{
    // Per axis, the smaller of 1e-5 and a thousandth of the narrowest non-zero spacing between
    // neighbouring grid values: a spacing of 0.001 gives 1e-6, a spacing of 1 gives 1e-5, and an
    // axis without a non-zero spacing gives 1e-5.
    auto tolerance = [](const GraphMatrix::TVector &v) {
        double smallest = std::numeric_limits<double>::infinity();
        for (int32_t i = 1; i < v.Count(); ++i) {
            const double w = std::fabs(v.GetValue(i + 1) - v.GetValue(i));
            if (w > 0)
                smallest = std::min(smallest, w);
        }
        return std::min(1e-5, 1e-3 * smallest);
    };
    tx = tolerance(XValues);
    ty = tolerance(YValues);
}

// The lines of a chain by their ends and, for straight grid-line pieces, by
// their x or y: the line the walk along the chain would meet first is found
// among the few near the new one, by the order the lines have in the chain.
struct TContour::JoinIndex
{
    // The level and either a cell pair, for Ends, or an exact x or y with B = 0, for Vertical and
    // Horizontal; compared exactly, which cell numbers allow because they are floored.
    struct Key
    {
        double Level, A, B;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash
    {
        size_t operator()(const Key &k) const
        {
            const std::hash<double> h;
            // Combines the hashes of the three doubles.
            return h(k.Level) * 1000003u ^ h(k.A) * 10007u ^ h(k.B);
        }
    };
    // Order grows with each Append, so a smaller Order means a line earlier in the chain; At lets
    // First hand back the line's position.
    struct Place
    {
        uint64_t Order;
        TContourChain::iterator At;
    };

    JoinIndex(TContourChain &chain, double tx, double ty) : Chain(chain), TX(tx), TY(ty)
    {
        // Indexes the lines already in the chain, in chain order.
        for (auto it = chain.begin(); it != chain.end(); ++it)
            Append(it);
    }

    // Cells a thousand joining distances wide: a point near no cell border
    // has all its partners in its own cell.
    double cellX(double x) const { return std::floor(x / (1000 * TX)); }
    double cellY(double y) const { return std::floor(y / (1000 * TY)); }
    // -1, 0 or 1: the neighbouring cell a partner within the joining
    // distance may lie in.
    static double side(double v, double t)
    {
        // For t = 1e-5 a cell is 0.01 wide; v = 0.01999 lies 1e-5 below the next border, less than
        // 2t, so 1 comes back and that cell is searched too.
        const double w = 1000 * t, q = std::floor(v / w);
        return v - q * w < 2 * t ? -1 : (q + 1) * w - v < 2 * t ? 1 : 0;
    }

    using Map = std::unordered_map<Key, std::vector<ContourLine *>, KeyHash>;

    template <class F>
    void forEachKey(const ContourLine &l, F f)
    {
        // Each line is filed under the cells of both its ends, and an exactly vertical or
        // horizontal one also under its x or y, so a duplicate that shares no end is still found.
        f(Ends, Key{l.Level, cellX(l.StartX), cellY(l.StartY)});
        f(Ends, Key{l.Level, cellX(l.EndX), cellY(l.EndY)});
        if (l.StartX == l.EndX)
            f(Vertical, Key{l.Level, l.StartX, 0});
        if (l.StartY == l.EndY)
            f(Horizontal, Key{l.Level, l.StartY, 0});
    }
    void Insert(ContourLine &l)
    {
        forEachKey(l, [&](Map &m, const Key &k) { m[k].push_back(&l); });
    }
    void Erase(ContourLine &l)
    {
        // Keys come from the line's ends, so a line must be erased before its ends change and
        // inserted again after, as AddSegment does around join.
        forEachKey(l, [&](Map &m, const Key &k) {
            auto &lines = m[k];
            const auto it = std::find(lines.begin(), lines.end(), &l);
            if (it != lines.end())
                lines.erase(it);
        });
    }
    // A line that now stands at the chain's end.
    void Append(TContourChain::iterator it)
    {
        // The appended line gets the highest order so far, matching its place at the chain's end.
        Places[&*it] = Place{Next++, it};
        Insert(*it);
    }
    // A line taken out of the chain.
    void Remove(ContourLine &l)
    {
        Erase(l);
        Places.erase(&l);
    }

    // The first line in chain order that holds n or meets one of its ends.
    TContourChain::iterator First(const ContourLine &n) const
    {
        // Among lines in the buckets near n's ends and on n's grid line, the one of lowest Order
        // that holds or meets n; the level is in every key, so other levels are never looked at.
        const ContourLine *best = nullptr;
        uint64_t bestOrder = 0;
        auto consider = [&](const std::vector<ContourLine *> *lines) {
            if (!lines)
                return;
            for (const ContourLine *c : *lines) {
                const uint64_t order = Places.at(c).Order;
                if (best && order >= bestOrder)
                    continue;
                if (isDuplicate(*c, n) || joinKind(*c, n, TX, TY) != NoJoin) {
                    best = c;
                    bestOrder = order;
                }
            }
        };
        auto bucket = [](const Map &m, const Key &k) -> const std::vector<ContourLine *> * {
            const auto it = m.find(k);
            return it == m.end() ? nullptr : &it->second;
        };
        for (const TRealPoint &e : {TRealPoint{n.StartX, n.StartY}, TRealPoint{n.EndX, n.EndY}}) {
            const double qx = cellX(e.X), qy = cellY(e.Y);
            // An end near a cell border also searches the neighbouring cell, and the diagonal one
            // when near both borders.
            const double sx = side(e.X, TX), sy = side(e.Y, TY);
            consider(bucket(Ends, Key{n.Level, qx, qy}));
            if (sx != 0)
                consider(bucket(Ends, Key{n.Level, qx + sx, qy}));
            if (sy != 0)
                consider(bucket(Ends, Key{n.Level, qx, qy + sy}));
            if (sx != 0 && sy != 0)
                consider(bucket(Ends, Key{n.Level, qx + sx, qy + sy}));
        }
        if (n.StartX == n.EndX)
            consider(bucket(Vertical, Key{n.Level, n.StartX, 0}));
        if (n.StartY == n.EndY)
            consider(bucket(Horizontal, Key{n.Level, n.StartY, 0}));
        // Chain.end() when nothing fits.
        return best ? Places.at(best).At : Chain.end();
    }

    TContourChain &Chain;
    double TX, TY;
    uint64_t Next = 0;
    std::unordered_map<const ContourLine *, Place> Places;
    Map Ends, Vertical, Horizontal;
};

void TContour::AddSegment(TContourChain &chain, const TRealPoint &p, const TRealPoint &q, double level,
                          double gradient)
{
    // Adds one traced segment and joins it to the first line it meets; the grown line is taken out
    // and merged again until it meets nothing, when it goes to the chain's end, or proves a
    // duplicate, when it is dropped.
    const double tx = FJoinX, ty = FJoinY;
    // A segment shorter than the tolerances on both axes is dropped.
    if (near(p.X, q.X, tx) && near(p.Y, q.Y, ty))
        return;
    // The index is used only when TraceLevel built it for this very chain.
    JoinIndex *index = FJoinIndex && &FJoinIndex->Chain == &chain ? FJoinIndex : nullptr;
    // The new line waits in a one-element chain, so it is spliced in or joined the same way as a
    // line taken out of the chain.
    TContourChain pending(1);
    ContourLine &fresh = pending.front();
    fresh.X1 = p.X, fresh.Y1 = p.Y, fresh.X2 = q.X, fresh.Y2 = q.Y;
    fresh.BestGradient = gradient;
    fresh.Level = level;
    fresh.StartX = p.X, fresh.StartY = p.Y, fresh.EndX = q.X, fresh.EndY = q.Y;
    auto appendPending = [&] {
        ContourLine &n = pending.front();
        // A bare segment gets its two ends as points before it enters the chain.
        if (n.Points.empty())
            n.Points = {TRealPoint{n.StartX, n.StartY}, TRealPoint{n.EndX, n.EndY}};
        chain.splice(chain.end(), pending);
        if (index)
            index->Append(std::prev(chain.end()));
    };
    if (chain.empty()) {
        appendPending();
        return;
    }
    for (;;) {
        ContourLine &n = pending.front();
        auto match = chain.end();
        if (index) {
            // Both the index and the scan below take the earliest line in the chain that fits.
            match = index->First(n);
        } else {
            for (auto it = chain.begin(); it != chain.end(); ++it) {
                // Lines of another level never join: a crossing of a steep
                // cell may lie within the tolerance of another level's.
                if (it->Level == n.Level && (isDuplicate(*it, n) || joinKind(*it, n, tx, ty) != NoJoin)) {
                    match = it;
                    break;
                }
            }
        }
        if (match == chain.end()) {
            appendPending();
            return;
        }
        // A line lying within another on the same grid line is dropped.
        if (isDuplicate(*match, n))
            return;
        // The match is re-keyed around the join, since its ends change.
        if (index)
            index->Erase(*match);
        join(*match, n, joinKind(*match, n, tx, ty));
        if (index)
            index->Insert(*match);
        pending.clear();
        // With a single line left there is nothing to merge with.
        if (std::next(chain.begin()) == chain.end())
            return;
        // The grown line may now meet another one: it is merged again (the
        // first line stays and the one after it is merged instead).
        auto next = match != chain.begin() ? match : std::next(chain.begin());
        if (index)
            index->Remove(*next);
        // The line taken out becomes the pending one and is sought against the rest on the next
        // turn.
        pending.splice(pending.begin(), chain, next);
    }
}

std::unique_ptr<TContour::TraceGrid> TContour::MakeTraceGrid(const TContour &c)
{
    // Copies the grid into flat arrays: sizes are the smaller of each axis's value count and the
    // matrix size, and X and Y leave slot 0 unused so they index from 1 as the vectors do.
    auto g = std::make_unique<TraceGrid>();
    g->NX = std::max(std::min(c.XValues.Count(), c.ZValues.ColCount()), 0);
    g->NY = std::max(std::min(c.YValues.Count(), c.ZValues.RowCount()), 0);
    g->Z.reserve(size_t(g->NX) * size_t(g->NY));
    for (int32_t j = 1; j <= g->NY; ++j)
        for (int32_t i = 1; i <= g->NX; ++i)
            g->Z.push_back(c.ZValues.GetValue(i, j));
    g->X.assign(size_t(g->NX) + 1, 0);
    g->Y.assign(size_t(g->NY) + 1, 0);
    for (int32_t i = 1; i <= g->NX; ++i)
        g->X[size_t(i)] = c.XValues.GetValue(i);
    for (int32_t j = 1; j <= g->NY; ++j)
        g->Y[size_t(j)] = c.YValues.GetValue(j);
    // Rows have NX - 1 cells, grouped in runs: for NX = 10 and a Run of 4, (10 - 2) / 4 + 1 = 3
    // runs, of cells 1-4, 5-8 and 9.
    g->RunsPerRow = g->NX > 1 ? (g->NX - 2) / TraceGrid::Run + 1 : 0;
    const size_t runs = size_t(g->RunsPerRow) * size_t(std::max(g->NY - 1, 0));
    g->Low.assign(runs, std::numeric_limits<double>::infinity());
    g->High.assign(runs, -std::numeric_limits<double>::infinity());
    for (int32_t j = 1; j < g->NY; ++j)
        for (int32_t i = 1; i < g->NX; ++i) {
            const size_t r = size_t(j - 1) * size_t(g->RunsPerRow) + size_t((i - 1) / TraceGrid::Run);
            for (double v : {g->value(i, j), g->value(i + 1, j), g->value(i, j + 1), g->value(i + 1, j + 1)}) {
                // A missing corner opens the run's range to both infinities, so the run is never
                // skipped: a repair can give the corner any value.
                if (isMissing(v)) {
                    g->Low[r] = -std::numeric_limits<double>::infinity();
                    g->High[r] = std::numeric_limits<double>::infinity();
                }
                g->Low[r] = std::min(g->Low[r], v);
                g->High[r] = std::max(g->High[r], v);
            }
        }
    return g;
}

void TContour::TraceLevel(TContourChain &chain, double level)
{
    // Traces one level across every cell into the chain, each cell split at its centre into four
    // triangles; the tolerances, the join index and the grid are set up first for the AddSegment
    // calls made here.
    double L;
    if (!roundedLevel(level, L))
        return;
    // Levels outside ZLow to ZHigh give nothing.
    if (!(ZLow <= L && L <= ZHigh))
        return;
    JoinTolerance(FJoinX, FJoinY);
    std::unique_ptr<TraceGrid> local;
    // A prepared grid is used when there is one, else one is built for this call.
    if (!FTraceGrid)
        local = MakeTraceGrid(*this);
    const TraceGrid &grid = FTraceGrid ? *FTraceGrid : *local;
    std::optional<JoinIndex> index;
    // With DirectJoining set, AddSegment scans the chain instead.
    if (!DirectJoining)
        index.emplace(chain, FJoinX, FJoinY);
    // Clears FJoinIndex on every way out; declared after index, it runs before the index it points
    // to is destroyed.
    struct Using
    {
        TContour &Contour;
        ~Using() { Contour.FJoinIndex = nullptr; }
    } using_{*this};
    FJoinIndex = index ? &*index : nullptr;
    const int32_t nx = grid.NX, ny = grid.NY;
    const std::vector<double> &xs = grid.X, &ys = grid.Y;
    auto value = [&](int32_t i, int32_t j) { return grid.value(i, j); };

    for (int32_t j = 1; j < ny; ++j) {
        for (int32_t i = 1; i < nx; ++i) {
            // A run of cells whose corners all lie above or below the level
            // has nothing to trace.
            if ((i - 1) % TraceGrid::Run == 0) {
                const size_t r = size_t(j - 1) * size_t(grid.RunsPerRow) + size_t((i - 1) / TraceGrid::Run);
                if (L < grid.Low[r] || L > grid.High[r]) {
                    i += TraceGrid::Run - 1;
                    continue;
                }
            }
            // Corners in grid order from (i,j); z[0] is unused, so repairCorners numbers its bits
            // from 1.
            double z[5] = {0, value(i, j), value(i + 1, j), value(i + 1, j + 1), value(i, j + 1)};
            const double lo = std::min({z[1], z[2], z[3], z[4]});
            const double hi = std::max({z[1], z[2], z[3], z[4]});
            // With every corner above (or below) the level, so are the
            // centre and every triangle.
            if ((lo > L || hi < L) && !isMissing(z[1]) && !isMissing(z[2]) && !isMissing(z[3]) && !isMissing(z[4]))
                continue;
            if (!repairCorners(z))
                continue;
            const double x0 = xs[size_t(i)], x1 = xs[size_t(i) + 1];
            const double y0 = ys[size_t(j)], y1 = ys[size_t(j) + 1];
            const Vertex c[5] = {{0, 0, 0}, {x0, y0, z[1]}, {x1, y0, z[2]}, {x1, y1, z[3]}, {x0, y1, z[4]}};
            // The centre takes the mean of the four corners, after repair.
            const Vertex centre{(x0 + x1) * 0.5, (y0 + y1) * 0.5, (z[1] + z[2] + z[3] + z[4]) * 0.25};
            double g = std::numeric_limits<double>::infinity();
            // The squared gradient from central differences over the cell; a cell of zero width
            // keeps infinity, so in join its anchor never displaces another's.
            if (x1 - x0 != 0 && y1 - y0 != 0) {
                const double gx = (z[2] + z[3] - z[1] - z[4]) / (2 * (x1 - x0));
                const double gy = (z[3] + z[4] - z[1] - z[2]) / (2 * (y1 - y0));
                g = gx * gx + gy * gy;
            }
            for (int k = 1; k <= 4; ++k) {
                // Triangle k runs from corner k to the next corner, back to corner 1 after 4, and
                // to the centre.
                const int k1 = k % 4 + 1;
                const Vertex &a = c[k], &b = c[k1];
                const bool above = a.Z > L && b.Z > L && centre.Z > L;
                const bool below = a.Z < L && b.Z < L && centre.Z < L;
                // A triangle lying wholly on the level is flat and gives no line.
                const bool equal = a.Z == L && b.Z == L && centre.Z == L;
                if (above || below || equal)
                    continue;
                // An edge lying on the level is itself the segment.
                if (a.Z == L && b.Z == L) {
                    AddSegment(chain, {a.X, a.Y}, {b.X, b.Y}, L, g);
                    continue;
                }
                if (b.Z == L && centre.Z == L) {
                    AddSegment(chain, {b.X, b.Y}, {centre.X, centre.Y}, L, g);
                    continue;
                }
                if (a.Z == L && centre.Z == L) {
                    AddSegment(chain, {a.X, a.Y}, {centre.X, centre.Y}, L, g);
                    continue;
                }
                // Edges 1-2 and 2-3 are computed from their first corner,
                // 3-4 and 4-1 from their second: the lower grid index.
                const bool fromA = k == 1 || k == 2;
                TRealPoint points[3];
                int count = 0;
                // Crossings are kept without repeats; a vertex on the level comes back exactly
                // from two edges and counts once. A third distinct crossing pushes out the oldest.
                auto collect = [&](bool found, const TRealPoint &p) {
                    if (!found)
                        return;
                    for (int m = 0; m < count; ++m)
                        if (points[m] == p)
                            return;
                    if (count == 3) {
                        points[0] = points[1];
                        points[1] = points[2];
                        count = 2;
                    }
                    points[count++] = p;
                };
                TRealPoint p;
                collect(fromA ? crossing(a, b, L, p) : crossing(b, a, L, p), p);
                collect(crossing(b, centre, L, p), p);
                collect(crossing(a, centre, L, p), p);
                // The segment joins the last two crossings; fewer than two give nothing.
                if (count >= 2)
                    AddSegment(chain, points[count - 2], points[count - 1], L, g);
            }
        }
    }
}

double InterpolateGrid(const GraphMatrix::TVector &x, const GraphMatrix::TVector &y, const GraphMatrix::TMatrix &z,
                       double px, double py)
{
    // The bilinear value in the cell whose upper corner is the first grid value not below each
    // coordinate; a point beyond the last value uses the last cell and one before the first uses
    // the first, so both are extrapolated.
    const int32_t nx = std::min(x.Count(), z.ColCount());
    const int32_t ny = std::min(y.Count(), z.RowCount());
    // Fewer than two values on an axis give MissingValue.
    if (nx < 2 || ny < 2)
        return MissingValue;
    int32_t i = nx, j = ny;
    for (int32_t k = 2; k <= nx; ++k)
        if (x.GetValue(k) >= px) {
            i = k;
            break;
        }
    for (int32_t k = 2; k <= ny; ++k)
        if (y.GetValue(k) >= py) {
            j = k;
            break;
        }
    const double z00 = z.GetValue(i - 1, j - 1), z01 = z.GetValue(i - 1, j);
    const double z10 = z.GetValue(i, j - 1), z11 = z.GetValue(i, j);
    // A missing corner is returned with its own sign.
    for (double v : {z00, z01, z10, z11})
        if (isMissing(v))
            return v;
    const double x0 = x.GetValue(i - 1), x1 = x.GetValue(i);
    const double y0 = y.GetValue(j - 1), y1 = y.GetValue(j);
    // A cell of zero width gives MissingValue instead of a division by zero.
    if (x0 == x1 || y0 == y1)
        return MissingValue;
    // With x and y from 0 to 1, z00 = z01 = 0 and z10 = z11 = 1, the point (0.25, py) gives 0.25
    // for any py.
    return z00 * (px - x1) * (py - y1) / ((x0 - x1) * (y0 - y1)) +
           z10 * (px - x0) * (py - y1) / ((x1 - x0) * (y0 - y1)) +
           z11 * (px - x0) * (py - y0) / ((x1 - x0) * (y1 - y0)) +
           z01 * (px - x1) * (py - y0) / ((x0 - x1) * (y1 - y0));
}
