// Windows and drop-down lists kept on the screen.

#include "platform/ScreenFit.h"

#include "platform/EntryListModel.h"
#include "platform/UniformListView.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ScreenFit {

QPoint Position(QPoint wanted, QSize size)
{
    QScreen *screen = QGuiApplication::screenAt(wanted);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QRect area = screen->availableGeometry();
    const int x = std::clamp(wanted.x(), area.left(), std::max(area.left(), area.left() + area.width() - size.width()));
    const int y = std::clamp(wanted.y(), area.top(), std::max(area.top(), area.top() + area.height() - size.height()));
    return QPoint(x, y);
}

QSize FrameSize(const QWidget &window)
{
    const QSize frame = window.frameGeometry().size();
    return frame == window.size() ? frame + QSize(8, 40) : frame;
}

void KeepOnScreen(QWidget &window)
{
    QScreen *screen = QGuiApplication::screenAt(window.pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize border = FrameSize(window) - window.size();
    const QSize room = screen->availableGeometry().size() - border;
    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
    const QSize fitted = window.size().boundedTo(room).expandedTo(least);
    if (fitted != window.size())
        window.resize(fitted);
    window.move(Position(window.pos(), fitted + border));
}

namespace {

// Watches a window for its first move, then keeps it on the screen and goes.
class PlacementWatch : public QObject
{
public:
    explicit PlacementWatch(QWidget &window) : QObject(&window), window_(window)
    {
        setObjectName(QStringLiteral("PlacementWatch"));
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &window_ && (event->type() == QEvent::Move || event->type() == QEvent::Hide)) {
            window_.removeEventFilter(this);
            setObjectName(QString());
            deleteLater();
            if (event->type() == QEvent::Move)
                KeepOnScreen(window_);
        }
        return false;
    }

private:
    QWidget &window_;
};

} // namespace

void KeepOnScreenOncePlaced(QWidget &window)
{
    if (!window.findChild<PlacementWatch *>(QStringLiteral("PlacementWatch"), Qt::FindDirectChildrenOnly))
        new PlacementWatch(window);
}

} // namespace ScreenFit

namespace {

// The program's style, except that a drop-down opens as a list below (or
// above) its box, never as the menu-like popup some styles prefer: that
// popup measures every entry each time it opens, which takes seconds in a
// history of a million entries.
class TListDropDownStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// One style for every such box, living as long as the application.
QStyle *ListDropDownStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new TListDropDownStyle;
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

} // namespace

TScreenComboBox::TScreenComboBox(QWidget *parent) : QComboBox(parent), FEntries(new TEntryListModel(this))
{
    // Before the list is made: the list's frame and scroll bars follow it.
    setStyle(ListDropDownStyle());
    setModel(FEntries);
    // Every row is one line of the same font: the open list places its rows
    // by their number, whatever their number and however often it changes.
    setView(new TUniformListView);
    // The rows are drawn as a list draws them, cut at their end as the view
    // says (the menu-like rows of a drop-down cut in the middle).
    setItemDelegate(new QStyledItemDelegate(this));
    view()->setTextElideMode(Qt::ElideRight);
}

TEntryListModel &TScreenComboBox::Entries() const
{
    return *FEntries;
}

int TScreenComboBox::ListWidth() const
{
    // The longest entry at the width of a digit per character: histories
    // hold mostly numbers and expressions, and measuring every entry would
    // cost seconds in a long one.
    const QAbstractItemView &list = *view();
    const qreal digit = QFontMetricsF(list.font()).horizontalAdvance(QLatin1Char('0'));
    const qreal text = std::ceil(digit * FEntries->LongestLength());
    // The row's text margins, as the style's item view draws them.
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    int around = 2 * margin + 2 * list.frameWidth();
    if (count() > maxVisibleItems())
        around += list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list);
    const QWidget &frame = *list.parentWidget();
    around += frame.contentsMargins().left() + frame.contentsMargins().right();
    if (frame.layout())
        around += frame.layout()->contentsMargins().left() + frame.layout()->contentsMargins().right();
    return int(std::min<qreal>(text + around, std::numeric_limits<int>::max()));
}

void TScreenComboBox::showPopup()
{
    // The list takes the width of its longest entry, at least the box's and
    // up to half the screen or twice the box, whichever is wider.
    if (QScreen *s = screen()) {
        const int screenWidth = s->availableGeometry().width();
        const int widest = std::min(screenWidth, std::max(screenWidth / 2, 2 * width()));
        QWidget *frame = view()->parentWidget();
        frame->setMaximumWidth(widest);
        frame->setMinimumWidth(std::min(ListWidth(), widest));
    }
    QComboBox::showPopup();
}
