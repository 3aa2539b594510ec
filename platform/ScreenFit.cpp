// Windows and drop-down lists kept on the screen.

#include "platform/ScreenFit.h"

#include "platform/EntryListModel.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QWidget>

#include <algorithm>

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

TScreenComboBox::TScreenComboBox(QWidget *parent) : QComboBox(parent), FEntries(new TEntryListModel(this))
{
    setModel(FEntries);
    // The rows are drawn as a list draws them, cut at their end as the view
    // says (the menu-like rows of a drop-down cut in the middle).
    setItemDelegate(new QStyledItemDelegate(this));
    view()->setTextElideMode(Qt::ElideRight);
}

TEntryListModel &TScreenComboBox::Entries() const
{
    return *FEntries;
}

void TScreenComboBox::showPopup()
{
    // The list takes the width of its longest entry, up to half the screen
    // or twice the box, whichever is wider.
    if (QScreen *s = screen())
        view()->parentWidget()->setMaximumWidth(
            std::min(s->availableGeometry().width(), std::max(s->availableGeometry().width() / 2, 2 * width())));
    QComboBox::showPopup();
}
