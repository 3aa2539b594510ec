#pragma once

// TextListBox: the component pack's text list box, lines of text in a list
// whose horizontal scroll bar is as wide as its longest line.
//
// It shows and sizes its lines as a list widget of the same lines would, but
// keeps them in one model filled in one go: tens of thousands of lines cost
// about what their characters do, and lines that are pieces of a text the
// caller has read (Piece) are not even copied. The rows are as wide as the
// widest line, found by measuring only the lines that can be the widest.

#include <QListView>
#include <QString>
#include <QStringList>

class TTextListBox : public QListView
{
    Q_OBJECT
public:
    explicit TTextListBox(QWidget *parent = nullptr);

    int count() const;
    QString Line(int row) const;
    QStringList Lines() const;

    // Replaces the lines. A line may be a Piece of `storage`: the box keeps
    // `storage` as it is while it holds such a line.
    void SetLines(const QStringList &lines, const QString &storage = QString());
    // The characters [begin, begin + length) of `storage` as a line for
    // SetLines, without a copy. Hand it to SetLines with the same storage
    // and keep it no longer than that storage lives.
    static QString Piece(const QString &storage, qsizetype begin, qsizetype length);

    void InsertLine(int row, const QString &line);
    void SetLine(int row, const QString &line);
    void RemoveLine(int row);
    void clear();

    int currentRow() const;
    // Makes `row` the current row and the only one selected.
    void setCurrentRow(int row);
    bool IsSelected(int row) const;

    // A number the owner keeps with a line: 0 until set.
    int Tag(int row) const;
    void SetTag(int row, int tag);
    // A line with a note is drawn in the disabled text colour and shows the
    // note as its tool tip.
    QString Note(int row) const;
    void SetNote(int row, const QString &note);

    // How many lines the box measured as drawn since it was made.
    qint64 LinesMeasured() const;

    void doItemsLayout() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    class TLines;
    class TDelegate;
    TLines *FLines; // a child of the box
};
