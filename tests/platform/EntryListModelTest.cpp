// The entry list behind the program's drop-downs holds, shows and finds what
// the drop-down's usual list would, whether its entries are pieces of a file
// or added later.

#include "platform/EntryListModel.h"
#include "platform/ScreenFit.h"
#include "platform/Text.h"

#include <QStandardItemModel>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// The file's text: pieces of its Windows-1252 bytes or of its text, given
// by their characters.
TTextPieces PiecesOf(const QStringList &entries, QString &text)
{
    TTextPieces pieces;
    for (const QString &entry : entries) {
        pieces.push_back(TTextPiece{uint32_t(text.size()), int32_t(entry.size())});
        text += entry + QStringLiteral("\r\n");
    }
    return pieces;
}

void Load(TEntryListModel &list, const QStringList &entries, bool asBytes)
{
    QString text;
    TTextPieces pieces = PiecesOf(entries, text);
    if (asBytes)
        list.SetPieces(Text::toAnsiBytes(text), std::move(pieces));
    else
        list.SetPieces(text, std::move(pieces));
}

// What the drop-down shows, row by row, and every row's tool tip; and the
// length of its longest entry, by which its open list takes its width.
void ExpectShows(const TScreenComboBox &box, const QStringList &expected, const std::string &when)
{
    SCOPED_TRACE(when);
    ASSERT_EQ(box.count(), expected.size());
    qsizetype longest = 0;
    for (const QString &entry : expected)
        longest = std::max(longest, entry.size());
    EXPECT_EQ(box.Entries().LongestLength(), longest);
    for (int row = 0; row < box.count(); ++row) {
        EXPECT_EQ(box.itemText(row), expected[row]) << row;
        EXPECT_EQ(box.itemData(row, Qt::ToolTipRole).toString(), expected[row]) << row;
    }
}

const QStringList Loaded = {QStringLiteral("sin(X)"), QStringLiteral("caf\u00e9"), QString(),
                            QStringLiteral("2+2"), QStringLiteral("1e300")};

} // namespace

// The drop-down's own operations change the entries as they change a plain
// list of texts, whether the file's text was bytes or text.
TEST(EntryListModel, TheDropDownsOperationsChangeItAsAListOfTexts)
{
    struct Step
    {
        const char *what;
        std::function<void(TScreenComboBox &)> onBox;
        std::function<void(QStringList &)> onList;
    };
    const QString longText(300, QLatin1Char('x'));
    const std::vector<Step> steps = {
        {"insert at the top", [](TScreenComboBox &b) { b.insertItem(0, QStringLiteral("new")); },
         [](QStringList &l) { l.insert(0, QStringLiteral("new")); }},
        {"insert in the middle", [](TScreenComboBox &b) { b.insertItem(3, QStringLiteral("\u222b x")); },
         [](QStringList &l) { l.insert(3, QStringLiteral("\u222b x")); }},
        {"append", [&](TScreenComboBox &b) { b.addItem(longText); }, [&](QStringList &l) { l.append(longText); }},
        {"remove the longest entry", [](TScreenComboBox &b) { b.removeItem(b.count() - 1); },
         [](QStringList &l) { l.removeLast(); }},
        {"append it again", [&](TScreenComboBox &b) { b.addItem(longText); },
         [&](QStringList &l) { l.append(longText); }},
        {"remove a loaded entry", [](TScreenComboBox &b) { b.removeItem(2); }, [](QStringList &l) { l.removeAt(2); }},
        {"remove an added entry", [](TScreenComboBox &b) { b.removeItem(0); }, [](QStringList &l) { l.removeAt(0); }},
        {"change a loaded entry", [](TScreenComboBox &b) { b.setItemText(1, QStringLiteral("cos(Y)")); },
         [](QStringList &l) { l[1] = QStringLiteral("cos(Y)"); }},
        {"change an added entry", [](TScreenComboBox &b) { b.setItemText(2, QString()); },
         [](QStringList &l) { l[2] = QString(); }},
        {"clear", [](TScreenComboBox &b) { b.clear(); }, [](QStringList &l) { l.clear(); }},
        {"add after a clear", [](TScreenComboBox &b) { b.addItems({QStringLiteral("a"), QStringLiteral("b")}); },
         [](QStringList &l) { l << QStringLiteral("a") << QStringLiteral("b"); }},
    };
    for (bool asBytes : {true, false}) {
        SCOPED_TRACE(asBytes ? "read as bytes" : "read as text");
        TScreenComboBox box;
        QStringList expected = Loaded;
        Load(box.Entries(), Loaded, asBytes);
        ExpectShows(box, expected, "loaded");
        for (const Step &step : steps) {
            step.onBox(box);
            step.onList(expected);
            ExpectShows(box, expected, step.what);
        }
    }
}

// Entries added and taken away leave text that no entry uses; once the list
// makes room, the entries that stay keep their texts.
TEST(EntryListModel, EntriesKeepTheirTextsWhileTheListMakesRoom)
{
    TScreenComboBox box;
    Load(box.Entries(), Loaded, true);
    QStringList expected = Loaded;
    for (int i = 0; i < 300; ++i) {
        const QString entry = QString(1000, QChar(u'a' + i % 26)) + QString::number(i);
        box.insertItem(0, entry);
        expected.insert(0, entry);
        if (i % 3 != 0) {
            box.removeItem(1);
            expected.removeAt(1);
        }
        // The newest entry calculated again moves to the top.
        if (i % 7 == 0) {
            const QString again = box.itemText(box.count() / 2);
            box.removeItem(box.count() / 2);
            box.insertItem(0, again);
            expected.removeAt(expected.size() / 2);
            expected.insert(0, again);
        }
    }
    ExpectShows(box, expected, "after many changes");
}

// An exact search finds the rows the drop-down's usual list finds, in the
// same order, for texts stored as bytes, as read text and as added text;
// other searches are answered as that list answers them.
TEST(EntryListModel, SearchesFindTheRowsTheUsualListFinds)
{
    const QStringList entries = {QStringLiteral("a?b"), QStringLiteral("caf\u00e9"), QStringLiteral("sin(X)"),
                                 QStringLiteral("SIN(X)"), QStringLiteral("sin(X)"), QStringLiteral("\u20ac5")};
    struct Search
    {
        QString text;
        Qt::MatchFlags flags;
        int start;
        int hits;
    };
    const Qt::MatchFlags exact = Qt::MatchExactly | Qt::MatchCaseSensitive;
    const std::vector<Search> searches = {
        {QStringLiteral("sin(X)"), exact, 0, 1},
        {QStringLiteral("sin(X)"), exact, 3, 1},
        {QStringLiteral("sin(X)"), exact | Qt::MatchWrap, 5, -1},
        {QStringLiteral("sin(X)"), exact, 5, -1},
        {QStringLiteral("caf\u00e9"), exact, 0, 1},
        {QStringLiteral("\u20ac5"), exact, 0, 1},
        {QStringLiteral("added"), exact, 0, 1},
        // Windows-1252 writes this as "a?b": it is still another text.
        {QStringLiteral("a\u4e2db"), exact, 0, 1},
        {QStringLiteral("a?b"), exact, 0, 1},
        {QStringLiteral("caf"), exact, 0, 1},
        {QStringLiteral("sin"), Qt::MatchStartsWith | Qt::MatchWrap, 2, -1},
        {QStringLiteral("sin(x)"), Qt::MatchFixedString, 0, -1},
    };
    for (bool asBytes : {true, false}) {
        SCOPED_TRACE(asBytes ? "read as bytes" : "read as text");
        TEntryListModel list;
        Load(list, entries, asBytes);
        QStandardItemModel usual;
        for (const QString &entry : entries)
            usual.appendRow(new QStandardItem(entry));
        list.insertRows(3, 1);
        list.setData(list.index(3), QStringLiteral("added"));
        usual.insertRow(3, new QStandardItem(QStringLiteral("added")));
        for (const Search &s : searches) {
            auto rows = [&](const QAbstractItemModel &model) {
                QList<int> found;
                for (const QModelIndex &at :
                     model.match(model.index(s.start, 0), Qt::DisplayRole, s.text, s.hits, s.flags))
                    found << at.row();
                return found;
            };
            EXPECT_EQ(rows(list), rows(usual)) << s.text.toStdString() << " from " << s.start;
        }
    }
}
