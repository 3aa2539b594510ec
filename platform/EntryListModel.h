#pragma once

// EntryListModel: the entries of a drop-down list of texts, such as a
// history, kept compactly whatever their number.
//
// Entries read from a file stay pieces of the file's text (its bytes, when
// they are Windows-1252) until a view asks for them; entries added or
// changed later live in a text of their own. Every entry answers its whole
// text as its tool tip, so nothing is made for an entry that is never shown.
// The list knows the length of its longest entry at any time, so a view can
// judge its width without reading every entry.

#include <QAbstractListModel>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <deque>
#include <map>

// Where one entry stands in a text: a file's, or (Own) the list's own.
struct TTextPiece
{
    qsizetype Begin = 0;
    int32_t Length = 0;
    bool Own = false;
};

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
    TTextPieces FEntries;
    // The file's text: its Windows-1252 bytes, or its text already read.
    QByteArray FAnsi;
    QString FRead;
    bool FReadText = false;
    // The entries added or changed since, and how many of its characters no
    // entry uses any more.
    QString FOwn;
    qsizetype FOwnUnused = 0;
    // How many entries have each length, the longest last.
    std::map<int32_t, qsizetype> FLengths;

    void Replace(const QByteArray &ansi, const QString &read, bool readText, TTextPieces pieces);
    // An entry that leaves the list, or takes a new text, frees its own text.
    void Forget(const TTextPiece &entry);
    // The own text without what no entry uses, once that is most of it.
    void CompactOwn();
    void CountLengths();
    void CountLength(int32_t length, qsizetype change);
};
