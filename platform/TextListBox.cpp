#include "platform/TextListBox.h"

#include <QAbstractListModel>
#include <QBrush>
#include <QEvent>
#include <QFontMetricsF>
#include <QPalette>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QtMath>

#include <array>
#include <functional>
#include <optional>

namespace {

// Characters below this code get an entry in the advance table; a line with
// others is measured whole.
constexpr char16_t AdvanceTableSize = 0x300;
constexpr qreal NotInTable = -1;
constexpr qreal NotLookedUp = -2;

} // namespace

// The lines, with what the owner keeps beside them, and the size of a row.
class TTextListBox::TLines : public QAbstractListModel
{
public:
    explicit TLines(TTextListBox &box) : QAbstractListModel(&box), Box(box) {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(Texts.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= Texts.size())
            return QVariant();
        const int row = index.row();
        const bool noted = !Marks.isEmpty() && !Marks[row].Note.isEmpty();
        switch (role) {
        case Qt::DisplayRole:
            return Own(Texts[row]);
        case Qt::ToolTipRole:
            return noted ? QVariant(Marks[row].Note) : QVariant();
        case Qt::ForegroundRole:
            return noted ? QVariant(QBrush(QPalette().color(QPalette::Disabled, QPalette::Text))) : QVariant();
        default:
            return QVariant();
        }
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QAbstractListModel::flags(index) | Qt::ItemNeverHasChildren;
    }

    // A line as the box hands it out: a piece of the storage is copied, so
    // that no line outlives what it points into.
    QString Own(const QString &line) const
    {
        const QChar *data = line.constData();
        const QChar *begin = Storage.constData();
        if (!Storage.isEmpty() && data >= begin && data < begin + Storage.size())
            return QString(data, line.size());
        return line;
    }

    void Reset(const QStringList &lines, const QString &storage)
    {
        beginResetModel();
        Texts = lines;
        Storage = storage;
        Marks.clear();
        SizeKnown = false;
        endResetModel();
    }

    void Insert(int row, const QString &line)
    {
        beginInsertRows(QModelIndex(), row, row);
        Texts.insert(row, line);
        if (!Marks.isEmpty())
            Marks.insert(row, TMark());
        Widened(line);
        endInsertRows();
    }

    void Set(int row, const QString &line)
    {
        Narrowed(Texts[row]);
        Texts[row] = line;
        Widened(line);
        const QModelIndex at = index(row);
        emit dataChanged(at, at, {Qt::DisplayRole});
    }

    void Remove(int row)
    {
        beginRemoveRows(QModelIndex(), row, row);
        Narrowed(Texts[row]);
        Texts.removeAt(row);
        if (!Marks.isEmpty())
            Marks.removeAt(row);
        endRemoveRows();
    }

    struct TMark
    {
        int Tag = 0;
        QString Note;
    };

    TMark &Mark(int row)
    {
        if (Marks.isEmpty())
            Marks.resize(Texts.size());
        return Marks[row];
    }

    void Note(int row, const QString &note)
    {
        Mark(row).Note = note;
        const QModelIndex at = index(row);
        emit dataChanged(at, at, {Qt::ToolTipRole, Qt::ForegroundRole});
    }

    // A row's size as the style gives it for the line the row shows.
    using TMeasure = std::function<QSize(int row)>;

    // The size of every row: as wide as the widest line, as high as a line
    // of the box's font. `margin` is what a row adds to its text's width.
    // Rows are measured only where their characters' advances could reach
    // the widest measured so far (kerning only ever narrows a line), or where
    // a character has no advance of its own in the font: another font may
    // draw it, and make the row higher (RowsAlike false).
    QSize RowSize(const TMeasure &measure, int margin)
    {
        if (SizeKnown)
            return Size;
        SizeKnown = true;
        Size = QSize(0, 0);
        RowsAlike = true;
        Margin = margin;
        // Pass 1: the line with the greatest sum, and every line the table
        // cannot bound.
        qreal greatest = -1;
        int greatestRow = -1;
        for (int row = 0; row < Texts.size(); ++row) {
            const std::optional<qreal> bound = AdvanceBound(Texts[row]);
            if (!bound)
                Take(measure(row));
            else if (*bound > greatest) {
                greatest = *bound;
                greatestRow = row;
            }
        }
        if (greatestRow < 0)
            return Size;
        Take(measure(greatestRow));
        // Pass 2: the lines that could still be wider.
        for (int row = 0; row < Texts.size(); ++row) {
            const std::optional<qreal> bound = AdvanceBound(Texts[row]);
            if (bound && row != greatestRow && qCeil(*bound) + Margin > Size.width())
                Take(measure(row));
        }
        return Size;
    }

    // The font or the style changed: every advance with it.
    void ForgetSizes()
    {
        Metrics.reset();
        SizeKnown = false;
    }

    qint64 Measured = 0;

private:
    // A row measured whole: its width may be the widest, its height one of
    // its own.
    void Take(QSize size)
    {
        ++Measured;
        if (Size.height() == 0)
            Size.setHeight(size.height());
        RowsAlike = RowsAlike && size.height() == Size.height();
        Size.setWidth(qMax(Size.width(), size.width()));
    }

    // A line comes: the rows may have to grow.
    void Widened(const QString &line)
    {
        if (!SizeKnown)
            return;
        const std::optional<qreal> bound = AdvanceBound(line);
        if (!bound || qCeil(*bound) + Margin > Size.width())
            SizeKnown = false;
    }

    // A line goes: the rows may shrink if it was the widest.
    void Narrowed(const QString &line)
    {
        if (!SizeKnown)
            return;
        const std::optional<qreal> bound = AdvanceBound(line);
        if (!bound || qCeil(*bound) + Margin >= Size.width())
            SizeKnown = false;
    }

    // The sum of the advances of the line's characters in the box's font,
    // or nothing when a character has no advance of its own there (a tab,
    // a control character, a mark that joins the one before, a character
    // another font draws).
    std::optional<qreal> AdvanceBound(const QString &line)
    {
        if (!Metrics) {
            Metrics.emplace(Box.font());
            Advances.fill(NotLookedUp);
        }
        qreal sum = 0;
        for (QChar c : line) {
            if (c.unicode() >= AdvanceTableSize)
                return std::nullopt;
            qreal &advance = Advances[c.unicode()];
            if (advance == NotLookedUp)
                advance = c.unicode() >= 0x20 && c.unicode() != 0x7F && !(c.unicode() >= 0x80 && c.unicode() < 0xA0) &&
                                  Metrics->inFont(c)
                              ? Metrics->horizontalAdvance(c)
                              : NotInTable;
            if (advance == NotInTable)
                return std::nullopt;
            sum += advance;
        }
        return sum;
    }

    TTextListBox &Box;
    QList<QString> Texts;
    QString Storage;
    // Empty until a line gets a tag or a note; then one per line.
    QList<TMark> Marks;

    std::optional<QFontMetricsF> Metrics;
    std::array<qreal, AdvanceTableSize> Advances{};
    bool SizeKnown = false;
    QSize Size;
    bool RowsAlike = true;
    int Margin = 0;

    friend class TTextListBox;
};

// Every row is as wide as the widest line; while all rows are alike the view
// lays the list out without asking for any row's size.
class TTextListBox::TDelegate : public QStyledItemDelegate
{
public:
    TDelegate(TTextListBox &box, TLines &lines) : QStyledItemDelegate(&box), Box(box), Lines(lines) {}

    QSize RowSize(const QStyleOptionViewItem &option) const
    {
        if (Lines.SizeKnown)
            return Lines.Size;
        // A one-letter sample tells the margins beside a row's text.
        QStyleOptionViewItem sample = option;
        sample.features |= QStyleOptionViewItem::HasDisplay;
        sample.text = QStringLiteral("M");
        const int margin = Box.style()->sizeFromContents(QStyle::CT_ItemViewItem, &sample, QSize(), &Box).width() -
                           qCeil(QFontMetricsF(option.font).horizontalAdvance(sample.text));
        return Lines.RowSize([&](int row) { return QStyledItemDelegate::sizeHint(option, Lines.index(row)); },
                             margin);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = RowSize(option);
        if (!Lines.RowsAlike)
            size.setHeight(QStyledItemDelegate::sizeHint(option, index).height());
        return size;
    }

private:
    TTextListBox &Box;
    TLines &Lines;
};

TTextListBox::TTextListBox(QWidget *parent) : QListView(parent), FLines(new TLines(*this))
{
    setModel(FLines);
    setItemDelegate(new TDelegate(*this, *FLines));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

int TTextListBox::count() const
{
    return FLines->rowCount();
}

QString TTextListBox::Line(int row) const
{
    return row >= 0 && row < count() ? FLines->Own(FLines->Texts[row]) : QString();
}

QStringList TTextListBox::Lines() const
{
    QStringList lines;
    lines.reserve(FLines->Texts.size());
    for (const QString &line : FLines->Texts)
        lines.append(FLines->Own(line));
    return lines;
}

void TTextListBox::SetLines(const QStringList &lines, const QString &storage)
{
    FLines->Reset(lines, storage);
}

QString TTextListBox::Piece(const QString &storage, qsizetype begin, qsizetype length)
{
    return QString::fromRawData(storage.constData() + begin, length);
}

void TTextListBox::InsertLine(int row, const QString &line)
{
    FLines->Insert(qBound(0, row, count()), line);
}

void TTextListBox::SetLine(int row, const QString &line)
{
    if (row < 0 || row >= count())
        return;
    FLines->Set(row, line);
}

void TTextListBox::RemoveLine(int row)
{
    if (row >= 0 && row < count())
        FLines->Remove(row);
}

void TTextListBox::clear()
{
    SetLines(QStringList());
}

int TTextListBox::currentRow() const
{
    return currentIndex().row();
}

void TTextListBox::setCurrentRow(int row)
{
    selectionModel()->setCurrentIndex(FLines->index(row), QItemSelectionModel::ClearAndSelect);
}

bool TTextListBox::IsSelected(int row) const
{
    return row >= 0 && row < count() && selectionModel()->isSelected(FLines->index(row));
}

int TTextListBox::Tag(int row) const
{
    return row >= 0 && row < count() && !FLines->Marks.isEmpty() ? FLines->Marks[row].Tag : 0;
}

void TTextListBox::SetTag(int row, int tag)
{
    if (row >= 0 && row < count())
        FLines->Mark(row).Tag = tag;
}

QString TTextListBox::Note(int row) const
{
    return row >= 0 && row < count() && !FLines->Marks.isEmpty() ? FLines->Marks[row].Note : QString();
}

void TTextListBox::SetNote(int row, const QString &note)
{
    if (row >= 0 && row < count())
        FLines->Note(row, note);
}

void TTextListBox::doItemsLayout()
{
    // Rows that are not alike are laid out one by one.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    static_cast<TDelegate *>(itemDelegate())->RowSize(option);
    setUniformItemSizes(FLines->RowsAlike);
    QListView::doItemsLayout();
}

qint64 TTextListBox::LinesMeasured() const
{
    return FLines->Measured;
}

void TTextListBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        FLines->ForgetSizes();
        scheduleDelayedItemsLayout();
    }
    QListView::changeEvent(event);
}
