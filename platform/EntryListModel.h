#pragma once

// EntryListModel: the entries of a drop-down list of texts, such as a
// history, kept compactly whatever their number.
//
// Entries read from a file stay pieces of the file's text (its bytes, when
// they are Windows-1252) until a view asks for them; entries added or
// changed later have a text of their own. Every entry answers its whole
// text as its tool tip, so nothing is made for an entry that is never shown.
// The list knows the length of its longest entry at any time, so a view can
// judge its width without reading every entry.

#include <QAbstractListModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

// Where one entry stands in a file's text: its first character (or byte)
// and its length. The text is shorter than 2 GiB, so a piece takes eight
// bytes: a million entries read from a file hold 8 MB besides the text.
struct TTextPiece
{
    uint32_t Begin = 0;
    int32_t Length = 0;
};

// Entries are added and removed at the top: a deque takes them there at
// once, and grows in small blocks rather than by copying itself.
using TTextPieces = std::deque<TTextPiece>;

class TEntryListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TEntryListModel(QObject *parent = nullptr);

    // Replaces the entries, first row first, by pieces of a file's text:
    // Windows-1252 bytes, or text already read. The text is shared, not
    // copied, and the pieces are taken over.
    void SetPieces(const QByteArray &ansi, TTextPieces pieces);
    void SetPieces(const QString &text, TTextPieces pieces);

    QString Entry(int row) const;

    // The number of characters of the longest entry; 0 for an empty list.
    int32_t LongestLength() const;

    // An entry as it is stored: bytes of the file's Windows-1252 text, or
    // text. Valid until the list changes.
    struct TStoredEntry
    {
        bool IsAnsi = false;
        QByteArrayView Ansi;
        QStringView Text;
    };
    TStoredEntry Stored(int row) const;
    // Calls `visit` with each of the first `rows` entries as stored, first
    // row first: quicker than Stored row by row over a long list.
    template <typename Visit>
    void ForEachStored(int rows, Visit visit) const
    {
        const auto end = FEntries.begin() + std::clamp<qsizetype>(rows, 0, qsizetype(FEntries.size()));
        for (auto entry = FEntries.begin(); entry != end; ++entry)
            visit(StoredOf(*entry));
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // An exact search for a text compares the stored characters in place.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

private:
    // The entries, first row first. An entry with a text of its own is
    // marked by a negative length; its Begin is its text's place in FOwn.
    TTextPieces FEntries;
    // The file's text: its Windows-1252 bytes, or its text already read.
    QByteArray FAnsi;
    QString FRead;
    bool FReadText = false;
    // The texts of the entries added or changed since, and the places in
    // FOwn that no entry uses any more.
    std::vector<QString> FOwn;
    std::vector<uint32_t> FFreeOwn;
    // How many entries have each length, the longest last.
    std::map<int32_t, qsizetype> FLengths;

    void Replace(const QByteArray &ansi, const QString &read, bool readText, TTextPieces pieces);
    static bool IsOwn(const TTextPiece &entry) { return entry.Length < 0; }
    TStoredEntry StoredOf(const TTextPiece &entry) const
    {
        if (IsOwn(entry))
            return TStoredEntry{false, QByteArrayView(), FOwn[entry.Begin]};
        if (FReadText)
            return TStoredEntry{false, QByteArrayView(), QStringView(FRead).sliced(entry.Begin, entry.Length)};
        return TStoredEntry{true, QByteArrayView(FAnsi).sliced(entry.Begin, entry.Length), QStringView()};
    }
    int32_t LengthOf(const TTextPiece &entry) const;
    // An entry that takes `text`: an empty one, or one with a text of its own.
    TTextPiece Holding(const QString &text);
    // An entry that leaves the list, or takes a new text, frees its own text.
    void Forget(const TTextPiece &entry);
    void CountLengths();
    void CountLength(int32_t length, qsizetype change);
};
