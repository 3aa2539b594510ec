/*
 * A list model over many text entries, each a TTextPiece into text the model holds: the bytes or
 * text given to SetPieces or, for an entry set by editing, a slot in FOwn. Pieces from Holding
 * carry OwnText in place of a length and their FOwn slot as Begin; slots freed by Forget are
 * recycled from FFreeOwn. FLengths counts entries by length in ascending order, and every change
 * to an entry passes through CountLength, so LongestLength stays right. Replace resets the whole
 * model at once, while edits, inserts and removes keep the counts and slots in step row by row.
 */
#include "platform/EntryListModel.h"

#include "platform/Text.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

// A file's many entries are counted by length in a flat table up to this
// length before they go into the map.
constexpr int32_t FlatLengths = 1024;

constexpr int32_t OwnText = -1;

} // namespace

TEntryListModel::TEntryListModel(QObject *parent) : QAbstractListModel(parent) {}

void TEntryListModel::SetPieces(const QByteArray &ansi, TTextPieces pieces)
{
    Replace(ansi, QString(), false, std::move(pieces));
}

void TEntryListModel::SetPieces(const QString &text, TTextPieces pieces)
{
    Replace(QByteArray(), text, true, std::move(pieces));
}

void TEntryListModel::Replace(const QByteArray &ansi, const QString &read, bool readText, TTextPieces pieces)
{
    beginResetModel();
    FAnsi = ansi;
    FRead = read;
    FReadText = readText;
    // The old pieces are replaced below, so no own text is referred to any more.
    FOwn.clear();
    FFreeOwn.clear();
    FEntries = std::move(pieces);
    CountLengths();
    endResetModel();
}

int32_t TEntryListModel::LongestLength() const
{
    return FLengths.empty() ? 0 : FLengths.rbegin()->first;
}

void TEntryListModel::CountLengths()
{
    FLengths.clear();
    // Lengths below FlatLengths are counted in a vector and merged once, so 10000 short entries
    // cost one map insert per distinct length rather than one map lookup per entry.
    std::vector<qsizetype> flat(FlatLengths, 0);
    for (const TTextPiece &e : FEntries) {
        const int32_t length = LengthOf(e);
        if (length < FlatLengths)
            ++flat[size_t(length)];
        else
            CountLength(length, 1);
    }
    for (int32_t length = 0; length < FlatLengths; ++length)
        if (flat[size_t(length)] > 0)
            FLengths[length] += flat[size_t(length)];
}

void TEntryListModel::CountLength(int32_t length, qsizetype change)
{
    const auto at = FLengths.try_emplace(length, 0).first;
    at->second += change;
    // A count that falls to zero removes its key, so the last key is a length some entry has:
    // removing the only entry of length 40 lets LongestLength drop to the next length.
    if (at->second <= 0)
        FLengths.erase(at);
}

QString TEntryListModel::Entry(int row) const
{
    const TStoredEntry stored = Stored(row);
    if (stored.IsAnsi)
        return Text::fromAnsi(std::string_view(stored.Ansi.data(), size_t(stored.Ansi.size())));
    return stored.Text.toString();
}

int32_t TEntryListModel::LengthOf(const TTextPiece &entry) const
{
    if (!IsOwn(entry))
        return entry.Length;
    // The own text's size is a qsizetype and is capped at INT32_MAX to fit the count.
    return int32_t(std::min<qsizetype>(FOwn[entry.Begin].size(), INT32_MAX));
}

TEntryListModel::TStoredEntry TEntryListModel::Stored(int row) const
{
    if (row < 0 || size_t(row) >= FEntries.size())
        return TStoredEntry();
    return StoredOf(FEntries[size_t(row)]);
}

int TEntryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FEntries.size());
}

QVariant TEntryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= FEntries.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
        return Entry(index.row());
    default:
        return QVariant();
    }
}

bool TEntryListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || size_t(index.row()) >= FEntries.size() ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    TTextPiece &e = FEntries[size_t(index.row())];
    // The old length is counted out and its slot freed before the piece is replaced.
    CountLength(LengthOf(e), -1);
    Forget(e);
    e = Holding(value.toString());
    CountLength(LengthOf(e), 1);
    // All three roles are named because data returns the entry for each of them.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
    return true;
}

TTextPiece TEntryListModel::Holding(const QString &text)
{
    // An empty entry is the empty piece of any text.
    if (text.isEmpty())
        return TTextPiece{};
    uint32_t at = 0;
    if (FFreeOwn.empty()) {
        at = uint32_t(FOwn.size());
        FOwn.push_back(text);
    } else {
        // The most recently freed slot is reused first.
        at = FFreeOwn.back();
        FFreeOwn.pop_back();
        FOwn[at] = text;
    }
    return TTextPiece{at, OwnText};
}

Qt::ItemFlags TEntryListModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemNeverHasChildren;
}

bool TEntryListModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || size_t(row) > FEntries.size() || count < 1)
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    FEntries.insert(FEntries.begin() + row, size_t(count), TTextPiece{});
    // New rows are empty pieces, so length 0 gains count entries.
    CountLength(0, count);
    endInsertRows();
    return true;
}

bool TEntryListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || size_t(row) + size_t(count) > FEntries.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    const auto first = FEntries.begin() + row;
    std::for_each(first, first + count, [this](const TTextPiece &e) {
        CountLength(LengthOf(e), -1);
        Forget(e);
    });
    FEntries.erase(first, first + count);
    if (FEntries.empty()) {
        // Nothing refers to the texts any more.
        FAnsi.clear();
        FRead.clear();
        FOwn.clear();
        FFreeOwn.clear();
    }
    endRemoveRows();
    return true;
}

QModelIndexList TEntryListModel::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                       Qt::MatchFlags flags) const
{
    const bool exactText = (flags & Qt::MatchTypeMask) == Qt::MatchExactly &&
                           (role == Qt::DisplayRole || role == Qt::EditRole) &&
                           value.metaType() == QMetaType::fromType<QString>() && start.model() == this;
    if (!exactText)
        return QAbstractListModel::match(start, role, value, hits, flags);
    const QString text = value.toString();
    // The Windows-1252 form of the text, once, when it has one: an entry of
    // the file's bytes equals the text exactly when its bytes equal that form.
    const bool ansi = Text::firstNotAnsi(text) < 0;
    const QByteArray bytes = ansi ? Text::toAnsiBytes(text) : QByteArray();
    auto equals = [&](int row) {
        const TStoredEntry stored = Stored(row);
        if (stored.IsAnsi)
            return ansi && stored.Ansi == QByteArrayView(bytes);
        return stored.Text == text;
    };
    QModelIndexList found;
    const int n = int(FEntries.size());
    const int from = start.row();
    // Without MatchWrap only the rows from start to the end are searched; with it every row is
    // searched, wrapping round: with 5 rows and start at row 3, the order is 3, 4, 0, 1, 2.
    const int rows = flags & Qt::MatchWrap ? n : n - from;
    for (int k = 0; k < rows && (hits == -1 || found.size() < hits); ++k) {
        const int row = (from + k) % n;
        if (equals(row))
            found << index(row);
    }
    return found;
}

void TEntryListModel::Forget(const TTextPiece &entry)
{
    if (!IsOwn(entry))
        return;
    // The slot's text is released at once, and its index waits in FFreeOwn for the next Holding.
    FOwn[entry.Begin] = QString();
    FFreeOwn.push_back(entry.Begin);
}
